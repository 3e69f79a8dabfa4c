#include "platform/message_box.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

const char* IconLabel(unsigned flags) {
  if (flags & kMbIconStop) return "stop";
  if (flags & kMbIconInformation) return "information";
  if (flags & kMbYes) return "question";
  return "message";
}

// Used when no window layer is present (tools, tests that do not care): the user still sees
// the text, and the answer is the one a user pressing Enter would most often give.
class StderrMessageBox final : public MessageBoxService {
 public:
  int Show(int owner_sheet, const std::string& text, unsigned flags) override {
    std::fprintf(stderr, "[%s, sheet %d] %s\n", IconLabel(flags), owner_sheet, text.c_str());
    return FirstButtonAnswer(flags);
  }
};

StderrMessageBox g_default_service;
std::atomic<MessageBoxService*> g_service{&g_default_service};

}  // namespace

int FirstButtonAnswer(unsigned flags) {
  for (unsigned bit : {kMbOk, kMbYes, kMbNo, kMbButton16, kMbButton32, kMbCancel}) {
    if (flags & bit) return static_cast<int>(bit);
  }
  return kIdOk;
}

MessageBoxService* SetMessageBoxService(MessageBoxService* service) {
  MessageBoxService* previous =
      g_service.exchange(service != nullptr ? service : &g_default_service);
  return previous == &g_default_service ? nullptr : previous;
}

int ShowMessageBox(int owner_sheet, const std::string& text, unsigned flags) {
  return g_service.load()->Show(owner_sheet, text, flags);
}

}  // namespace platform
