#include "platform/message_box.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

const char* IconLabel(unsigned flags) {
  switch (flags & kMbIconMask) {
    case kMbIconError: return "error";
    case kMbIconQuestion: return "question";
    case kMbIconWarning: return "warning";
    case kMbIconInformation: return "information";
    default: return "message";
  }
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
  switch (flags & kMbButtonsMask) {
    case kMbAbortRetryIgnore: return kIdAbort;
    case kMbYesNoCancel:
    case kMbYesNo: return kIdYes;
    case kMbRetryCancel: return kIdRetry;
    default: return kIdOk;
  }
}

MessageBoxService* SetMessageBoxService(MessageBoxService* service) {
  MessageBoxService* previous = g_service.exchange(service != nullptr ? service : &g_default_service);
  return previous == &g_default_service ? nullptr : previous;
}

int ShowMessageBox(int owner_sheet, const std::string& text, unsigned flags) {
  return g_service.load()->Show(owner_sheet, text, flags);
}

}  // namespace platform
