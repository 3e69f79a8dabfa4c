/*
 * Edits the current sheet's grid: text columns, row height, diagram columns and grid colour.
 * editSheetProperties fills a SheetDialogValues from the sheet, or largely from the editor's
 * defaults when the sheet has no rows, and keeps a copy. The dialog shows lengths in whole
 * millimetres and ok() converts them back to drawing units in the same struct. Once accepted, each
 * value is compared with the copy and only the changed ones are applied, in an order that matters
 * for the final width check.
 */
#include "wendrel/sheet_dialog.h"

#include <cmath>
#include <string>

#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/dialog_fields.h"
#include "wendrel/editor_state.h"
#include "wendrel/row_band.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {

constexpr int kColumns = 1019;
constexpr int kColumnWidth = 5054;
constexpr int kRowHeight = 5056;
constexpr int kSteps = 1022;
constexpr int kStepWidth = 5051;
constexpr int kGridColour = 5010;

bool changed(double a, double b) { return std::fabs(a - b) > 0.0001; }

std::string whole(int value) { return std::to_string(value); }

}  // namespace

// The three "mm" labels share kIdStatic, so they cannot be told apart by id; init() leaves them
// out of its list.
std::vector<ControlSpec> SheetDialog::controls() const {
  return {
      control(5072, ControlKind::kGroupBox, "Textspalten"),
      control(5073, ControlKind::kLabel, "Anzahl"),
      control(kColumns, ControlKind::kEdit, "", 4),
      control(5075, ControlKind::kLabel, "Breite"),
      control(kColumnWidth, ControlKind::kEdit, "", 4),
      control(kIdStatic, ControlKind::kLabel, "mm", 0, 0, true),
      control(5077, ControlKind::kLabel, "Zeilenh\xF6he"),
      control(kRowHeight, ControlKind::kEdit, "", 4),
      control(kIdStatic, ControlKind::kLabel, "mm", 0, 0, true),
      control(5078, ControlKind::kGroupBox, "Diagrammspalten"),
      control(5074, ControlKind::kLabel, "Anzahl"),
      control(kSteps, ControlKind::kEdit, "", 4),
      control(5076, ControlKind::kLabel, "Breite"),
      control(kStepWidth, ControlKind::kEdit, "", 4),
      control(kIdStatic, ControlKind::kLabel, "mm", 0, 0, true),
      control(5068, ControlKind::kLabel, "Farbe"),
      control(kGridColour, ControlKind::kColorList),
  };
}

void SheetDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(), {5072, 5073, 5074, 5075, 5076, 5077, 5078, 5068});
  host.SetText(kColumns, whole(values_->columns));
  host.SetText(kColumnWidth, whole(millimetresShown(values_->column_width)));
  host.SetText(kRowHeight, whole(millimetresShown(values_->row_height)));
  host.SetText(kSteps, whole(values_->steps));
  host.SetText(kStepWidth, whole(millimetresShown(values_->step_width)));
  fillColours(host, kGridColour, values_->grid_color);
}

// Nothing is stored until every field has passed its range, so a rejected entry leaves the struct
// untouched, including the old lengths that the conversions below take as their second argument.
std::optional<RangeProblem> SheetDialog::ok(DialogHost& host) {
  FieldReader fields(host);
  const int columns = fields.whole(kColumns, 1, 30);
  const int column_width = fields.whole(kColumnWidth, 1, 1000);
  const int row_height = fields.whole(kRowHeight, 1, 1000);
  const int steps = fields.whole(kSteps, 1, 1000);
  const int step_width = fields.whole(kStepWidth, 1, 1000);
  if (fields.problem()) return fields.problem();
  values_->columns = columns;
  values_->column_width = unitsFromMillimetres(column_width, values_->column_width);
  values_->row_height = unitsFromMillimetres(row_height, values_->row_height);
  values_->steps = steps;
  values_->step_width = unitsFromMillimetres(step_width, values_->step_width);
  values_->grid_color = selectedColour(host, kGridColour, values_->grid_color);
  return std::nullopt;
}

bool editSheetDialog(SheetDialogValues& values) {
  SheetDialog dialog(&values);
  return runPropertyDialog(dialog);
}

void editSheetProperties() {
  EditorState& state = editorState();
  DiagramSheet* sheet = state.current_sheet;
  if (sheet == nullptr) return;
  SheetDialogValues values;
  // A sheet without row bands has no rows to take measurements from, so the editor's defaults are
  // shown instead; the grid colour comes from the sheet in both cases.
  const bool has_rows = sheet->firstRowBand() != nullptr;
  values.columns = has_rows ? sheet->descriptionColumns() : state.defaults.description_columns;
  const double description_width =
      has_rows ? sheet->descriptionWidth() : state.defaults.description_width;
  // The sheet keeps one total width for the description, so 300 over 3 columns is shown as 100
  // each. With no columns the width is 0, which avoids a division by zero.
  values.column_width = values.columns > 0 ? description_width / values.columns : 0;
  const int32_t max_steps = has_rows ? sheet->maxSteps() : state.defaults.max_steps;
  // The sheet's maximum is one more than the number shown: 21 appears as 20, and the 1 is added
  // back when the value is applied.
  values.steps = max_steps - 1;
  values.step_width = has_rows ? sheet->stepWidth() : state.defaults.step_width;
  values.row_height = has_rows ? sheet->rowHeight() : state.defaults.row_height;
  values.grid_color = sheet->gridColor();
  const SheetDialogValues before = values;
  if (!editSheetDialog(values)) return;

  // Column count, steps and step width are applied before the column width, because the width
  // check further down reads the new steps and step width from the sheet.
  if (values.columns != before.columns) sheet->setDescriptionColumns(values.columns);
  if (changed(values.row_height, before.row_height)) sheet->setRowHeight(values.row_height);
  if (values.steps != before.steps) sheet->setMaxSteps(values.steps + 1);
  // With a row present, the new step width is applied through the first band's row; the sheet's
  // own setter serves only when there is none.
  if (changed(values.step_width, before.step_width)) {
    RowBand* first = sheet->firstRowBand();
    DiagramRow* row = first != nullptr ? first->row() : nullptr;
    if (row != nullptr)
      row->setStepWidthFromRow(values.step_width);
    else
      sheet->setStepWidth(values.step_width);
  }
  if (values.grid_color != before.grid_color) {
    sheet->setGridColor(values.grid_color);
    redrawTree(sheet, nullptr);
  }
  if (changed(values.column_width, before.column_width)) {
    const double width = values.columns * values.column_width;
    // The text columns and the diagram must fit side by side: 3 columns of 100 plus 20 steps of 40
    // need 1100. An exact fit is accepted; anything wider shows the message and leaves the
    // description width alone.
    if (width + (sheet->maxSteps() - 1) * sheet->stepWidth() > kDrawingAreaWidth) {
      showEditorMessage(kMsgTooWide);
    } else {
      sheet->setDescriptionWidth(width);
      // The columns are laid out again after the new total width is set, so that the layout works
      // from that width.
      sheet->relayoutColumns();
    }
  }
  // The values applied before a refused width are edits too.
  recordUndoStep();
}

}  // namespace wendrel
