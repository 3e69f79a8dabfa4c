/*
 * Lets the first start for a given base folder listen on a Unix socket, while later starts send it
 * their argument list and learn whether it was taken. A caller gets the path from
 * InstanceSocketPath, passes it to StartSingleInstance, and in the first role calls ReceiveOne on
 * the listener it gets back. A lock file beside the socket puts competing starts in order. The
 * sockets are non-blocking, and each exchange runs against one deadline shared by its reads and
 * writes.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/handover_frame.h"
#include "platform/paths.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Owns a file descriptor and closes it on every way out of a function; -1 stands for none. Copying
// is forbidden because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Never negative, because poll takes a negative timeout as no limit. Once the deadline has
  // passed, the result 0 makes poll look once and return.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
    // A signal cut the wait short; the next round works out the remaining time afresh, so signals
    // do not extend the deadline.
    if (n < 0 && errno == EINTR) continue;
    // A hang-up or error counts as ready, so the send or recv that follows runs and reports it.
    return n > 0 && (p.revents & (events | POLLHUP | POLLERR));
  }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    if (!WaitFor(fd, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end the
    // process. send may take only part of the bytes, so the rest goes round again.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReceiveAll(int fd, char* out, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    const ssize_t n = ::recv(fd, out, size, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero means the peer closed before sending everything, which counts as failure just like an
    // error.
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The terminating zero must fit as well, so a path exactly as long as sun_path is already too
  // long.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string Hex64(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the terminating zero; the fixed length keeps the socket path short however
  // long the base folder is.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// A folder of this user's own that nobody else may enter.
bool PrivateFolder(const std::string& folder) {
  // An existing folder is accepted here and judged by the checks below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat does not follow a symbolic link, so a link fails the directory test. Any group or other
  // permission also fails: mode 0750 leaves 050 under the mask.
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// Connects and hands over; true when the copy there answered that it took the list.
// `*answered_refusal` is set when it answered with a refusal.
bool HandOver(const std::string& path, const std::string& frame, int answer_ms,
              bool* answered_refusal) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return false;
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return false;
  // One deadline covers connecting, sending and waiting for the answer, so answer_ms limits the
  // whole exchange.
  const auto deadline = Clock::now() + std::chrono::milliseconds(answer_ms);
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS && errno != EAGAIN) return false;  // nobody listens: a stale file
    // The connection may still be under way: once the socket is writable, SO_ERROR tells how it
    // ended.
    int error = 0;
    socklen_t length = sizeof error;
    if (!WaitFor(fd.get(), POLLOUT, deadline) ||
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
      return false;
  }
  if (!SendAll(fd.get(), frame, deadline)) return false;
  char answer = 0;
  if (!ReceiveAll(fd.get(), &answer, 1, deadline)) return false;
  *answered_refusal = answer != kHandOverAccepted;
  return answer == kHandOverAccepted;
}

}  // namespace

std::optional<std::string> InstanceSocketPath(const std::string& base_folder) {
  // The name depends only on the base folder text, so starts with the same text meet at one socket
  // and others stay apart.
  const std::string name = "kestrane-" + Hex64(base_folder) + ".sock";
  sockaddr_un probe;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string path = JoinPath(runtime, name);
    // The probe address only tests the length; a path that does not fit falls through to the
    // temporary folder.
    if (FillAddress(path, probe)) return path;
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder =
      JoinPath(tmp && *tmp ? tmp : "/tmp", "kestrane-" + std::to_string(::getuid()));
  const std::string path = JoinPath(folder, name);
  // The length is tested first, so no folder is created for a path that could not be used.
  if (!FillAddress(path, probe) || !PrivateFolder(folder)) return std::nullopt;
  return path;
}

// Takes over the descriptor, which must already be bound to the path: the inode noted here is how
// the destructor recognises its own socket file.
InstanceListener::InstanceListener(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0) inode_ = st.st_ino;
}

InstanceListener::~InstanceListener() {
  struct stat st;
  // A later start may have taken the place over; its socket stays.
  if (::stat(path_.c_str(), &st) == 0 && st.st_ino == inode_) ::unlink(path_.c_str());
  ::close(fd_);
}

// Takes at most one connection: wait_ms limits the wait for it, read_ms the reading and answering.
// A timeout and a refused peer both return nullopt, so the caller cannot tell them apart.
std::optional<std::vector<std::string>> InstanceListener::ReceiveOne(int wait_ms, int read_ms) {
  if (!WaitFor(fd_, POLLIN, Clock::now() + std::chrono::milliseconds(wait_ms))) return std::nullopt;
  Descriptor peer(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (peer.get() < 0) return std::nullopt;
  ucred credentials{};
  socklen_t length = sizeof credentials;
  const auto deadline = Clock::now() + std::chrono::milliseconds(read_ms);
  auto refuse = [&]() -> std::optional<std::vector<std::string>> {
    const char answer = kHandOverRefused;
    // This can still go out after the deadline has passed, since WaitFor then polls once and a
    // writable socket passes.
    SendAll(peer.get(), std::string_view(&answer, 1), deadline);
    return std::nullopt;
  };
  // The kernel supplies the peer's user id, so it does not depend on anything the peer sends.
  if (::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      credentials.uid != ::getuid())
    return refuse();
  std::string frame(kHandOverHeaderBytes, '\0');
  if (!ReceiveAll(peer.get(), frame.data(), frame.size(), deadline)) return refuse();
  const std::optional<std::size_t> payload = HandOverPayloadLength(frame);
  if (!payload) return refuse();
  // The header alone gives the payload length, so the frame grows only after that length was
  // accepted; decoding then needs header and payload together.
  frame.resize(kHandOverHeaderBytes + *payload);
  if (!ReceiveAll(peer.get(), frame.data() + kHandOverHeaderBytes, *payload, deadline))
    return refuse();
  std::optional<std::vector<std::string>> arguments = DecodeHandOver(frame);
  if (!arguments) return refuse();
  const char answer = kHandOverAccepted;
  SendAll(peer.get(), std::string_view(&answer, 1), deadline);
  return arguments;
}

InstanceStart StartSingleInstance(const std::string& socket_path,
                                  const std::vector<std::string>& arguments, int answer_ms) {
  InstanceStart start;
  // Encoded before the lock or the socket is touched, so an unusable list leaves a running copy
  // undisturbed.
  const std::optional<std::string> frame = EncodeHandOver(arguments);
  if (!frame) {
    start.error = "the argument list cannot be handed over";
    return start;
  }
  sockaddr_un address;
  if (!FillAddress(socket_path, address)) {
    start.error = "socket path too long: " + socket_path;
    return start;
  }
  // Held until this start either handed over or listens, so a start beside it waits its turn.
  Descriptor lock(::open((socket_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // flock waits without a time limit and is repeated if a signal interrupts it. The lock goes when
  // the descriptor closes on return.
  while (lock.get() >= 0 && ::flock(lock.get(), LOCK_EX) != 0 && errno == EINTR) {
  }
  bool refused = false;
  if (HandOver(socket_path, *frame, answer_ms, &refused)) {
    start.role = InstanceRole::kHandedOver;
    return start;
  }
  // A refusal proves that a listener is alive, so its socket file must stay; only a failed or
  // unanswered attempt goes on to replace it.
  if (refused) {
    start.error = "the running copy refused the argument list";
    return start;
  }
  ::unlink(socket_path.c_str());  // a killed copy's file, or a silent listener's
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  // bind creates the socket file under the umask, so this keeps group and others out from the
  // start. The umask belongs to the whole process and is put back straight after.
  const mode_t old_mask = ::umask(077);
  const bool bound =
      fd.get() >= 0 && ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(old_mask);
  if (!bound || ::listen(fd.get(), 16) != 0) {
    start.error = std::string("cannot listen on ") + socket_path + ": " + std::strerror(errno);
    return start;
  }
  start.role = InstanceRole::kFirst;
  // release() hands the descriptor to the listener; otherwise `fd` would close it on return.
  // Listening has begun before the lock is freed, so a start waiting on the lock finds a socket to
  // connect to.
  start.listener = std::make_unique<InstanceListener>(fd.release(), socket_path);
  return start;
}

}  // namespace platform
