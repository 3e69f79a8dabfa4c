/*
 * Loads the six marks of a scale from its slots into a ParameterRecord, lets the dialog edit that
 * record, and writes the marks back. Mark 0 keeps its label in `label` and marks 1 to 5 in
 * `more_labels`, so label access goes through that split. The dialog runs again while two marks
 * share a label; a cancel or an unchanged record ends the edit before the object is touched.
 */
#include "dialogs/distance_scale_branch.h"

#include <optional>
#include <string>

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "dialogs/launchers.h"
#include "dialogs/parameter_record.h"
#include "kb/cylinders.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_recorders.h"
#include "units/number_text.h"
#include "view/actuating_classes.h"

namespace {

using circuit_slots::LinkedObject;
using circuit_slots::Str;

constexpr int kMarks = 6;
constexpr double kDefaultStroke = 100;
constexpr int kScaleMessageOk = 1;
constexpr int kOkAndWarning = 0x101;

std::string LabelSlot(int i) { return actuating::NumberedName(names::kStrMarkNameFormat, i); }
std::string PositionSlot(int i) {
  return actuating::NumberedName(names::kStrMarkPositionFormat, i);
}

const std::string& MarkLabelOf(const ParameterRecord& r, int k) {
  return k == 0 ? r.label : r.more_labels[k - 1];
}

std::string NormalizedMark(std::string label) {
  // The name is normalised in the string's own buffer, so the size is then cut at the first NUL.
  // Otherwise size and text could disagree.
  NormalizeName(label.data());
  label.resize(std::char_traits<char>::length(label.c_str()));
  return label;
}

// The first label given to two marks, none when all differ.
std::optional<std::string> RepeatedLabel(const ParameterRecord& r) {
  for (int a = 0; a < kMarks; ++a) {
    const std::string first = NormalizedMark(MarkLabelOf(r, a));
    // Unlabelled marks are skipped, so several empty ones never count as a repeat.
    if (first.empty()) continue;
    for (int b = a + 1; b < kMarks; ++b)
      if (CompareNames(first.c_str(), NormalizedMark(MarkLabelOf(r, b)).c_str()) == 0) return first;
  }
  return std::nullopt;
}

void DeleteOwn(KbObject* object, const std::string& slot) {
  const int own = FindOwnSlot(object, slot.c_str());
  if (own >= 0) DeleteSlot(object, own);
}

}  // namespace

bool IsDistanceScale(KbObject* object) { return IsAttachableObject(object); }

int EditDistanceScale(KbObject* scale, const std::string& title) {
  const int row = scale->sheet_row;
  KbObject* cylinder = LinkedObject(scale, Str(names::kStrAttachmentSlot));
  if (cylinder == nullptr) {
    GetSheetTable().windows->ShowMessageById(kScaleWithoutCylinderMessage, row, kOkAndWarning);
    return 0;
  }
  double stroke = GetSlotReal(cylinder, Str(names::kStrCylinderStrokeSlot));
  // The stroke is the upper limit for the positions, and a limit of 0 would leave no room for
  // marks.
  if (stroke == 0) stroke = kDefaultStroke;

  ParameterRecord record;
  const char* format = names::StringTableText(names::kStrDialogNumberFormat);
  for (int k = 0; k < kMarks; ++k) {
    const char* label = kb::SlotText(scale, LabelSlot(k).c_str());
    (k == 0 ? record.label : record.more_labels[k - 1]) = label != nullptr ? label : "";
    // The rail's own position only: its class holds the slot for the facets it lists, with no
    // value, which showed a zero that an untouched OK then took for an edit.
    if (FindOwnSlot(scale, PositionSlot(k).c_str()) >= 0)
      record.positions[k] = FormatNumbers(format, {GetSlotReal(scale, PositionSlot(k).c_str())});
  }
  const ParameterRecord snapshot = record;
  if (RunDistanceScaleDialog(record, title, stroke) != 1) return 0;
  for (;;) {
    // Tested on every round: typing the old texts back after a duplicate message also ends with 0
    // and no undo step.
    if (record == snapshot) return 0;
    // The dialog keeps each position within the stroke; a label may still repeat.
    const std::optional<std::string> repeated = RepeatedLabel(record);
    if (!repeated) break;
    const char* text = GetMessageText(kDuplicateMarkMessage);
    ShowMessage(FormatChecked(text != nullptr ? text : "", {*repeated}), row, kScaleMessageOk);
    if (RunDistanceScaleDialog(record, title, stroke) != 1) return 0;
  }

  // Recorded while the scale still has its old marks, before the first deletion.
  RecordUndoReplacedObject(row, nullptr, scale);
  // All own mark slots go first, so a mark that is now incomplete leaves no stale label or
  // position.
  for (int k = 0; k < kMarks; ++k) {
    DeleteOwn(scale, LabelSlot(k));
    DeleteOwn(scale, PositionSlot(k));
  }
  GetSheetTable().windows->StopSimulation(row);
  for (int k = 0; k < kMarks; ++k) {
    const std::string label = NormalizedMark(MarkLabelOf(record, k));
    // Marks keep their index and are not closed up: with only marks 0 and 2 complete, slot pairs 0
    // and 2 are written and pair 1 stays absent.
    if (label.empty() || record.positions[k].empty()) continue;
    kb::SetSlot(scale, LabelSlot(k).c_str(), kb::Symbol{MakeSymbol(label.c_str(), 1)});
    kb::SetSlot(scale, PositionSlot(k).c_str(), ReadNumber(record.positions[k]));
  }
  return 1;
}
