#include "core/error_report.h"

#include <cstdio>

#include "core/message_deferral.h"
#include "core/message_texts.h"
#include "platform/message_box.h"

namespace {
constexpr long kErrorCodeTrailerText = 51;
}

std::string FormatErrorCode(long code, int module_a, int module_b) {
  const char* trailer = GetMessageText(kErrorCodeTrailerText);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "Error Code %ld in Module %d%03d|%s", code, module_a,
                module_b, trailer ? trailer : "");
  return buffer;
}

int ReportErrorCode(long code, int module_a, int module_b) {
  const std::string text = FormatErrorCode(code, module_a, module_b);
  const auto show = [text] {
    return platform::ShowMessageBox(0, text, platform::kMbOk | platform::kMbIconError);
  };
  // Inside a paint the box waits; its only button is OK.
  if (DeferMessage([show] { show(); })) return platform::kIdOk;
  return show();
}
