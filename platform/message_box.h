#pragma once
// The message-box service. The program asks through ShowMessageBox with its own button bits
// and reads back which button was chosen; the window layer installs a service that shows a
// real dialog, tests install platform::testing::ScriptedMessageBox.

#include <string>

namespace platform {

// Button sets (the low four bits of the flags).
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbAbortRetryIgnore = 0x2;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbRetryCancel = 0x5;
inline constexpr unsigned kMbButtonsMask = 0xF;

// Icons (the next four bits).
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbIconMask = 0xF0;

// Answers: the button that was chosen.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows `text` (code-page bytes) over sheet `owner_sheet` (0 for none) and returns the answer.
  virtual int Show(int owner_sheet, const std::string& text, unsigned flags) = 0;
};

// The answer of the first button of the set in `flags`: OK, OK, Abort, Yes, Yes, Retry.
int FirstButtonAnswer(unsigned flags);

// Installs `service` for the whole process and returns the one it replaces; nullptr
// reinstalls the default service, which writes the text to stderr and answers the first
// button. The caller keeps ownership and must keep the service alive while installed.
MessageBoxService* SetMessageBoxService(MessageBoxService* service);

int ShowMessageBox(int owner_sheet, const std::string& text, unsigned flags);

// Installs a service for a scope and puts the previous one back.
class ScopedMessageBoxService {
 public:
  explicit ScopedMessageBoxService(MessageBoxService* service)
      : previous_(SetMessageBoxService(service)) {}
  ~ScopedMessageBoxService() { SetMessageBoxService(previous_); }
  ScopedMessageBoxService(const ScopedMessageBoxService&) = delete;
  ScopedMessageBoxService& operator=(const ScopedMessageBoxService&) = delete;

 private:
  MessageBoxService* previous_;
};

}  // namespace platform
