/*
 * Checks numbers against their allowed range and words the message for one that falls outside.
 * CheckRange and CheckLabelledRange produce a RangeFault, which RangeFaultText turns into text and
 * ShowRangeFault displays. RunPropertyDialog passes a parameter record with its dialog and check
 * on to the shared checked-dialog routine.
 */
#include "dialogs/property_protocol.h"

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "sheets/numbered_texts.h"
#include "units/unit_settings.h"

namespace {

constexpr long kRangeFaultMessage = 127;
constexpr unsigned kMessageOk = 1;

// A std::string must not be built from a null pointer, so a missing text becomes an empty one.
std::string MessageOrEmpty(long number) {
  const char* text = GetMessageText(number);
  return text != nullptr ? text : "";
}

// The label a field has in its dialog, without the colon that ends it.
std::string LabelOrEmpty(long number) {
  const char* text = GetResourceText(number);
  std::string label = text != nullptr ? text : "";
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  // "Pressure: " comes back as "Pressure", ready to stand inside a sentence.
  return label;
}

}  // namespace

// A label number, when set, takes precedence over the message number as the field's name.
std::string RangeFaultText(const RangeFault& fault) {
  std::string field = fault.field_label != 0 ? LabelOrEmpty(fault.field_label)
                                             : MessageOrEmpty(fault.field_message);
  double lower = fault.lower, upper = fault.upper;
  // A digit outside this range means the limits have no selectable unit and are shown as they are;
  // it also guards the index below.
  if (fault.unit_digit >= 0 && fault.unit_digit < kUnitDigitCount) {
    // In the unit the user reads beside the field, not the one the record holds.
    const int unit = CurrentUnitSettings().digits[static_cast<std::size_t>(fault.unit_digit)];
    lower = ToDisplayUnit(lower, unit, fault.unit_group);
    upper = ToDisplayUnit(upper, unit, fault.unit_group);
    const std::string name = UnitName(fault.unit_group, unit);
    if (!name.empty()) field += " (" + name + ")";
  }
  return FormatChecked(MessageOrEmpty(kRangeFaultMessage), {field, lower, upper});
}

// Both limits belong to the range: with 0 to 10, the value 10 passes.
std::optional<RangeFault> CheckRange(double value, int field_message, double lower, double upper) {
  // A value that is no number (NaN) lies in no range.
  if (value >= lower && value <= upper) return std::nullopt;
  return RangeFault{field_message, lower, upper};
}

std::optional<RangeFault> CheckLabelledRange(double value, int field_label, double lower,
                                             double upper) {
  // The 0 leaves the message number unset; the label set afterwards names the field instead.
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
