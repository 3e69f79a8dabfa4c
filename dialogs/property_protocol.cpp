#include "dialogs/property_protocol.h"

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "sheets/numbered_texts.h"

namespace {

constexpr long kRangeFaultMessage = 127;
constexpr unsigned kMessageOk = 1;

std::string MessageOrEmpty(long number) {
  const char* text = GetMessageText(number);
  return text != nullptr ? text : "";
}

// The label a field has in its dialog, without the colon that ends it.
std::string LabelOrEmpty(long number) {
  const char* text = GetResourceText(number);
  std::string label = text != nullptr ? text : "";
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  return label;
}

}  // namespace

std::string RangeFaultText(const RangeFault& fault) {
  const std::string field = fault.field_label != 0 ? LabelOrEmpty(fault.field_label)
                                                   : MessageOrEmpty(fault.field_message);
  return FormatChecked(MessageOrEmpty(kRangeFaultMessage), {field, fault.lower, fault.upper});
}

std::optional<RangeFault> CheckRange(double value, int field_message, double lower, double upper) {
  // A value that is no number (NaN) lies in no range.
  if (value >= lower && value <= upper) return std::nullopt;
  return RangeFault{field_message, lower, upper};
}

std::optional<RangeFault> CheckLabelledRange(double value, int field_label, double lower,
                                             double upper) {
  std::optional<RangeFault> fault = CheckRange(value, 0, lower, upper);
  if (fault) fault->field_label = field_label;
  return fault;
}

void ShowRangeFault(const RangeFault& fault, int sheet) {
  ShowMessage(RangeFaultText(fault), sheet, kMessageOk);
}

bool RunPropertyDialog(ParameterRecord& record, const RecordDialog& dialog,
                       const RecordCheck& check, int sheet) {
  return RunCheckedDialog<ParameterRecord>(record, dialog, check, sheet);
}
