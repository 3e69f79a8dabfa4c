/*
 * Lets the user edit one diagram row's settings in a dialog opened by a double-click. The
 * double-click handler copies the row's fields into a RowDialogValues, the dialog's init shows
 * them in its controls, and its ok writes checked input back into the same struct. The dialog
 * never touches the row: the handler copies the values back only after the dialog was accepted,
 * then redraws and calls for an undo step. The dialog keeps just a pointer to the values, so the
 * struct has to outlive it.
 */
#include "wendrel/row_dialog.h"

#include <string>

#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/dialog_fields.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {

// These ids tie controls(), init() and ok() together: the same id creates a field, fills it and
// reads it back.
constexpr int kStates = 1018;
constexpr int kBaseState = 1020;
constexpr int kStartStep = 1012;
constexpr int kStartNumber = 1013;
constexpr int kNumbers = 1015;
constexpr int kNumberingStep = 1025;
constexpr int kLoop = 1017;
constexpr int kText1 = 1028;
constexpr int kText2 = 1029;
constexpr int kArrows = 1030;
constexpr int kGrid = 1031;
constexpr int kRowLineColour = 5007;

// Changes only `bit` and keeps the other flags: with flags 6 and bit 2, off gives 4 and on gives
// 6.
void setFlag(int32_t* flags, int32_t bit, bool on) { *flags = on ? *flags | bit : *flags & ~bit; }

}  // namespace

// The last argument of each edit field equals the digit count of its upper limit in ok(): 2 for
// 20, 4 for 1000, 5 for 10000. A hex escape such as \xE4 takes in every hex digit that follows, so
// a caption with a to f right after it needs the literal split.
std::vector<ControlSpec> RowDialog::controls() const {
  return {
      control(5079, ControlKind::kGroupBox, "Zust\xE4nde"),
      control(5073, ControlKind::kLabel, "Anzahl"),
      control(kStates, ControlKind::kEdit, "", 2),
      control(5080, ControlKind::kLabel, "Grundzustand"),
      control(kBaseState, ControlKind::kEdit, "", 2),
      control(5081, ControlKind::kGroupBox, "Nummerierung"),
      control(5082, ControlKind::kLabel, "Startspalte"),
      control(kStartStep, ControlKind::kEdit, "", 5),
      control(5083, ControlKind::kLabel, "Startnummer"),
      control(kStartNumber, ControlKind::kEdit, "", 5),
      control(5074, ControlKind::kLabel, "Anzahl"),
      control(kNumbers, ControlKind::kEdit, "", 4),
      control(5084, ControlKind::kLabel, "Schrittweite"),
      control(kNumberingStep, ControlKind::kEdit, "", 2),
      control(kLoop, ControlKind::kCheck, "Schleife"),
      control(5086, ControlKind::kGroupBox, "Anzeige"),
      control(kText1, ControlKind::kCheck, "1. Text einblenden"),
      control(kText2, ControlKind::kCheck, "2. Text einblenden"),
      control(kArrows, ControlKind::kCheck, "Pfeile einblenden"),
      control(kGrid, ControlKind::kCheck, "Gitter einblenden"),
      control(5085, ControlKind::kLabel, "Linienfarbe"),
      control(kRowLineColour, ControlKind::kColorList),
  };
}

// The id list passed to startDialog names exactly the controls that have a caption in controls();
// the edit fields and the colour list are filled one by one below.
void RowDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(),
              {5079, 5073, 5074, 5080, kText1, kText2, 5081, 5085, 5082, 5083, 5084, kLoop, 5086,
               kArrows, kGrid});
  host.SetText(kStates, std::to_string(values_->states));
  // The base state is stored counting from 0 and shown counting from 1, so a stored 0 appears as 1
  // and a stored -1 as 0.
  host.SetText(kBaseState, std::to_string(values_->base_state + 1));
  host.SetText(kStartStep, std::to_string(values_->start_step));
  host.SetText(kStartNumber, std::to_string(values_->start_number));
  host.SetText(kNumbers, std::to_string(values_->numbers));
  host.SetText(kNumberingStep, std::to_string(values_->numbering_step));
  host.SetCheck(kLoop, values_->loop);
  host.SetCheck(kText1, values_->text1_shown);
  host.SetCheck(kText2, values_->text2_shown);
  host.SetCheck(kArrows, values_->arrows);
  host.SetCheck(kGrid, values_->grid);
  fillColours(host, kRowLineColour, values_->line_color);
}

// All six numbers are read and checked before the first one is stored, so a value out of range
// returns the problem and leaves the caller's struct as it was.
std::optional<RangeProblem> RowDialog::ok(DialogHost& host) {
  FieldReader fields(host);
  const int states = fields.whole(kStates, 0, 20);
  const int base_state = fields.whole(kBaseState, 0, 20);
  const int start_step = fields.whole(kStartStep, 1, 10000);
  const int start_number = fields.whole(kStartNumber, 0, 10000);
  const int numbers = fields.whole(kNumbers, 0, 1000);
  const int numbering_step = fields.whole(kNumberingStep, 1, 10);
  if (fields.problem()) return fields.problem();
  values_->states = states;
  // Reverses the shift made in init(): an entered 1 is stored as 0, and an entered 0, which the
  // range allows, as -1.
  values_->base_state = base_state - 1;
  values_->start_step = start_step;
  values_->start_number = start_number;
  values_->numbers = numbers;
  values_->numbering_step = numbering_step;
  values_->loop = host.GetCheck(kLoop);
  values_->text1_shown = host.GetCheck(kText1);
  values_->text2_shown = host.GetCheck(kText2);
  values_->arrows = host.GetCheck(kArrows);
  values_->grid = host.GetCheck(kGrid);
  values_->line_color = selectedColour(host, kRowLineColour, values_->line_color);
  return std::nullopt;
}

bool editRowDialog(RowDialogValues& values) {
  RowDialog dialog(&values);
  return runPropertyDialog(dialog);
}

// The base class gets the double-click first, and any nonzero answer from it ends the handling
// here. The row opens its dialog only for a position that containsGrown accepts.
int DiagramRow::doubleClick(double x, double y) {
  if (const int result = GraphicObject::doubleClick(x, y); result != 0) return result;
  if (!containsGrown(x, y)) return 0;
  TextObject* text1 = text(0);
  TextObject* text2 = text(1);
  RowDialogValues values;
  values.states = numOfStates;
  values.base_state = baseState;
  values.start_step = startStepPos;
  values.start_number = startNo;
  values.numbers = numOfNumbers;
  values.numbering_step = numberingStepWidth;
  values.loop = (rowFlags & kRowLoop) != 0;
  values.line_color = lineColor;
  // A row without this text shows the box unchecked, the same as for a hidden text.
  values.text1_shown = text1 != nullptr && !text1->isHidden();
  values.text2_shown = text2 != nullptr && !text2->isHidden();
  values.arrows = (rowFlags & kRowAxisArrows) != 0;
  values.grid = (rowFlags & kRowGrid) != 0;
  // A dialog that was not accepted still returns 1, so the double-click counts as handled while
  // the row stays unchanged.
  if (!editRowDialog(values)) return 1;
  // The state count goes through its setter; the fields after it are plain assignments and depend
  // on the redraw at the end to become visible.
  setNumOfStates(values.states);
  baseState = values.base_state;
  startStepPos = values.start_step;
  startNo = values.start_number;
  numOfNumbers = values.numbers;
  numberingStepWidth = values.numbering_step;
  setFlag(&rowFlags, kRowLoop, values.loop);
  setFlag(&rowFlags, kRowAxisArrows, values.arrows);
  setFlag(&rowFlags, kRowGrid, values.grid);
  lineColor = values.line_color;
  // The row's texts: reached again by id, the dialog ran in between.
  if (TextObject* t = text(0))
    t->setAttributes(values.text1_shown ? t->attributes() & ~kAttrHidden
                                        : t->attributes() | kAttrHidden);
  // Only the hidden attribute is switched and the others are kept. If the row has no such text,
  // the check box has no effect.
  if (TextObject* t = text(1))
    t->setAttributes(values.text2_shown ? t->attributes() & ~kAttrHidden
                                        : t->attributes() | kAttrHidden);
  redrawTree(this, nullptr);
  // The row may have no sheet, in which case redrawing the row is enough. The undo step comes last
  // so that it covers every change made above.
  if (DiagramSheet* sheet = sheetOf(this)) redrawTree(sheet, nullptr);
  recordUndoStep();
  return 1;
}

}  // namespace wendrel
