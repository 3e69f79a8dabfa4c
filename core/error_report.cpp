/*
 * Puts together the texts of the error boxes and opens them over no particular sheet. Fixed
 * wording is looked up by number through Text, and wording with a place for a name goes through
 * FormatChecked. Only ReportErrorCode can be held back by an open deferral; the other reports open
 * their box at once.
 */
#include "core/error_report.h"

#include <cstdio>

#include "core/checked_format.h"
#include "core/message_deferral.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "platform/message_box.h"

namespace {
constexpr long kErrorCodeTrailerText = 51;
constexpr long kFailureHeadingText = 264;
constexpr long kFileErrorFormatText = 18;
constexpr long kPageNotShownFormatText = 645;

// A missing text becomes an empty one, since a std::string must not be built from null.
std::string Text(long number) {
  const char* text = GetMessageText(number);
  return text ? text : "";
}
}  // namespace

// Code 5 from modules 97 and 98 begins "Error Code 5 in Module 97098|".
std::string FormatErrorCode(long code, int module_a, int module_b) {
  // The module numbers are bytes in the report, printed signed.
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Error Code %ld in Module %d%03d|", code,
                static_cast<signed char>(module_a), static_cast<signed char>(module_b));
  return buffer + Text(kErrorCodeTrailerText);
}

int ReportErrorCode(long code, int module_a, int module_b) {
  // Copied into the lambda, which may run after this function has returned.
  const std::string text = FormatErrorCode(code, module_a, module_b);
  // Inside a paint the box waits until the paint has returned; its only button is OK.
  if (DeferMessage([text] { ShowMessageBox(0, text, platform::kMbError); })) return platform::kIdOk;
  return ShowMessageBox(0, text, platform::kMbError);
}

int ReportFailure(const std::string& text) {
  return ShowMessageBox(0, Text(kFailureHeadingText) + ":|" + text, platform::kMbError);
}

int ReportFileError(const std::string& file_name) {
  return ShowMessageBox(0, FormatChecked(Text(kFileErrorFormatText), {file_name}),
                        platform::kMbError);
}

int ReportPageNotShown(const std::string& page) {
  return ShowMessageBox(0, FormatChecked(Text(kPageNotShownFormatText), {page}),
                        platform::kMbError);
}
