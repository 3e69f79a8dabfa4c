#pragma once
// The message-box service. The program asks through ShowMessageBox with its own flag word, one
// bit per button plus icon and placement bits, and the answer is the bit of the button chosen.
// The window layer installs a service that shows the program's dialog; tests install
// platform::testing::ScriptedMessageBox.

#include <string>

namespace platform {

// Buttons: each bit adds one button and is also its answer.
inline constexpr unsigned kMbOk = 0x001;      // first button, default push button
inline constexpr unsigned kMbCancel = 0x002;  // also the Escape answer
inline constexpr unsigned kMbYes = 0x004;     // default push button
inline constexpr unsigned kMbNo = 0x008;
inline constexpr unsigned kMbButton16 = 0x010;  // caption from button-text entry 6
inline constexpr unsigned kMbButton32 = 0x020;  // caption from button-text entry 5
inline constexpr unsigned kMbHelp = 0x040;      // opens help, does not close the box
inline constexpr unsigned kMbButtonsMask = 0x07F;
// Icons and placement.
inline constexpr unsigned kMbIconStop = 0x080;
inline constexpr unsigned kMbIconInformation = 0x100;
inline constexpr unsigned kMbTopMost = 0x200;

// Common combinations.
inline constexpr unsigned kMbOkCancel = kMbOk | kMbCancel;
inline constexpr unsigned kMbYesNo = kMbYes | kMbNo;
inline constexpr unsigned kMbYesNoCancel = kMbYes | kMbNo | kMbCancel;
inline constexpr unsigned kMbError = kMbOk | kMbIconStop;  // 129: the report boxes

// Answers: the bit of the button chosen.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 4;
inline constexpr int kIdNo = 8;
inline constexpr int kId16 = 16;
inline constexpr int kId32 = 32;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows `text` (code-page bytes) over sheet `owner_sheet` (0 for none) and returns the answer.
  virtual int Show(int owner_sheet, const std::string& text, unsigned flags) = 0;
};

// The answer of the first button in the box's order (OK, Yes, No, 16, 32, Cancel); OK for a
// box without buttons.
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
