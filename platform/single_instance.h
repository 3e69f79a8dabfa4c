#pragma once
// One running copy per user and base folder. The first start listens on a local socket; a later
// start connects, hands over its argument list (platform/handover_frame.h) and ends once the
// first copy has answered. A socket nobody listens on (a killed copy's) or a listener that does
// not answer within the time limit counts as no copy: the new start takes the place over. A
// lock file beside the socket keeps two starts at once from both becoming the first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kHandOverAnswerMilliseconds = 3000;

// The socket for `base_folder`: in $XDG_RUNTIME_DIR, else in a folder of this user's own
// (mode 0700) under $TMPDIR or /tmp. nullopt when no safe folder can be had.
std::optional<std::string> InstanceSocketPath(const std::string& base_folder);

class InstanceListener {
 public:
  InstanceListener(int fd, std::string path);
  // Closes the socket and removes its file while it is still this listener's.
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // Readable when a start is waiting (for an event loop's socket notifier).
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Takes one waiting start (waiting at most `wait_ms` for one), reads its frame, giving it at
  // most `read_ms`, and answers it. The arguments, possibly none, or nullopt when no start came
  // or its frame was refused.
  std::optional<std::vector<std::string>> ReceiveOne(int wait_ms,
                                                     int read_ms = kHandOverAnswerMilliseconds);

 private:
  int fd_;
  std::string path_;
  unsigned long long inode_ = 0;
};

enum class InstanceRole {
  kFirst,       // this start is the running copy: keep `listener` for the program's life
  kHandedOver,  // a running copy took the arguments: end this start with status 0
  kFailed,      // neither: the reason is in `error` (the program may run alone)
};

struct InstanceStart {
  InstanceRole role = InstanceRole::kFailed;
  std::unique_ptr<InstanceListener> listener;
  std::string error;
};

// Hands `arguments` to the copy listening on `socket_path`, or becomes that copy.
InstanceStart StartSingleInstance(const std::string& socket_path,
                                  const std::vector<std::string>& arguments,
                                  int answer_ms = kHandOverAnswerMilliseconds);

}  // namespace platform
