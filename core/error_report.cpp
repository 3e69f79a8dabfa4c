#include "core/error_report.h"

#include <cstdio>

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
  return platform::ShowMessageBox(0, FormatErrorCode(code, module_a, module_b),
                                  platform::kMbOk | platform::kMbIconError);
}
