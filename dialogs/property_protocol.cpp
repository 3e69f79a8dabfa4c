#include "dialogs/property_protocol.h"

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/show_message.h"

namespace {

constexpr long kRangeFaultMessage = 127;
constexpr unsigned kMessageOk = 1;

std::string MessageOrEmpty(long number) {
  const char* text = GetMessageText(number);
  return text != nullptr ? text : "";
}

}  // namespace

std::string RangeFaultText(const RangeFault& fault) {
  return FormatChecked(MessageOrEmpty(kRangeFaultMessage),
                       {MessageOrEmpty(fault.field_message), fault.lower, fault.upper});
}

std::optional<RangeFault> CheckRange(double value, int field_message, double lower, double upper) {
  // A value that is no number (NaN) lies in no range.
  if (value >= lower && value <= upper) return std::nullopt;
  return RangeFault{field_message, lower, upper};
}

void ShowRangeFault(const RangeFault& fault, int sheet) {
  ShowMessage(RangeFaultText(fault), sheet, kMessageOk);
}

bool RunPropertyDialog(ParameterRecord& record, const RecordDialog& dialog,
                       const RecordCheck& check, int sheet) {
  return RunCheckedDialog<ParameterRecord>(record, dialog, check, sheet);
}
