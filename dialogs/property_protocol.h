#pragma once
// The edit protocol every property dialog of a placed object follows: keep a copy of the
// record, run the dialog, and accept only a record that OK changed and whose values lie in
// their ranges. A value out of range names its field and bounds in a message and the same
// dialog opens again on what the user typed.
#include <functional>
#include <optional>
#include <string>

#include "dialogs/parameter_record.h"
#include "units/unit_conversion.h"

// A value out of its range: the message naming the field, and the bounds it must lie in. A
// field no message names is named by its label in the dialog (a resource text; its closing
// colon left out).
struct RangeFault {
  int field_message = 0;
  double lower = 0;
  double upper = 0;
  int field_label = 0;
  int value_index = -1;  // the record's value refused, when the check knows it
  // The unit list beside the field (a digit of the unit settings), -1 for none: the bounds,
  // held in the base unit, are then shown in the unit that list has chosen, and the field is
  // named with it.
  int unit_digit = -1;
  UnitGroup unit_group = UnitGroup::kLength;
  bool operator==(const RangeFault&) const = default;
};

// The first value of `record` out of its range, none when all are valid.
using RecordCheck = std::function<std::optional<RangeFault>(const ParameterRecord&)>;
// Runs the dialog on the record; 1 for OK (the record then holds what was typed), else 0.
using RecordDialog = std::function<int(ParameterRecord&)>;

// The message shown for `fault`: message 127 with the field's name and the two bounds.
std::string RangeFaultText(const RangeFault& fault);

// Shows `fault`'s message over `sheet`.
void ShowRangeFault(const RangeFault& fault, int sheet);

// The protocol over any record type compared with ==: see RunPropertyDialog.
template <class Record>
bool RunCheckedDialog(Record& record, const std::function<int(Record&)>& dialog,
                      const std::function<std::optional<RangeFault>(const Record&)>& check,
                      int sheet) {
  const Record snapshot = record;
  if (dialog(record) != 1) return false;
  for (;;) {
    // Values put back to what they were are no edit, even after a refusal.
    if (record == snapshot) return false;
    const std::optional<RangeFault> fault = check ? check(record) : std::nullopt;
    if (!fault) return true;
    ShowRangeFault(*fault, sheet);
    // The dialog opens again on the refused field.
    if constexpr (requires { record.focus_value; }) record.focus_value = fault->value_index;
    const int answer = dialog(record);
    if constexpr (requires { record.focus_value; }) record.focus_value = -1;
    if (answer != 1) return false;
  }
}

// Runs `dialog` on `record` until it is cancelled, confirmed without a change from the
// record it opened on, or confirmed with values that `check` (may be empty) accepts. True
// only in the last case; the refusals are shown over `sheet`.
bool RunPropertyDialog(ParameterRecord& record, const RecordDialog& dialog,
                       const RecordCheck& check, int sheet);

// A check of one value against its bounds, both inclusive.
std::optional<RangeFault> CheckRange(double value, int field_message, double lower, double upper);
// The same for a field named by its dialog label.
std::optional<RangeFault> CheckLabelledRange(double value, int field_label, double lower,
                                             double upper);
