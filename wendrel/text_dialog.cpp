/*
 * Edits a text object through a copy of its values. doubleClick() fills the copy, init() shows it
 * in the controls, and ok() checks the entries and writes them back; only an accepted dialog
 * reaches the object, followed by layout, redraw and an undo step. The control ids and the order
 * of the alignment lists link controls(), init() and ok(), so they have to change together.
 */
#include "wendrel/text_dialog.h"

#include <cstdlib>

#include "wendrel/dialog_fields.h"
#include "wendrel/editor_state.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {

constexpr int kText = 1030;
constexpr int kWidth = 5048;
constexpr int kHeight = 5047;
constexpr int kFontSize = 5019;
constexpr int kHorizontal = 5016;
constexpr int kVertical = 5008;
constexpr int kFrame = 5012;
constexpr int kColour = 5010;

// Alignment items in list order, with the bit each sets.
constexpr int32_t kHorizontalBits[3] = {kFontLeft, kFontHCenter, kFontRight};
constexpr int32_t kVerticalBits[3] = {kFontTop, kFontVCenter, kFontBottom};

// Centre wins if several bits are set, and left is the answer when neither centre nor right is.
int horizontalItem(int32_t bits) {
  if (bits & kFontHCenter) return 1;
  if (bits & kFontRight) return 2;
  return 0;
}

int verticalItem(int32_t bits) {
  if (bits & kFontVCenter) return 1;
  if (bits & kFontBottom) return 2;
  return 0;
}

// Clears all three bits of the group before setting one, so two alignments never remain together;
// bits outside the group are kept. Going from right to item 1 drops kFontRight and sets
// kFontHCenter. An item outside 0 to 2, such as no selection, leaves the group clear.
int32_t withItem(int32_t bits, const int32_t (&item_bits)[3], int item) {
  for (int i = 0; i < 3; ++i) bits &= ~item_bits[i];
  return item >= 0 && item < 3 ? bits | item_bits[item] : bits;
}

}  // namespace

std::vector<ControlSpec> TextDialog::controls() const {
  // The labels are single-byte Latin-1 text: \xF6 is one character, and the escape ends there
  // because the h after it is no hexadecimal digit.
  return {
      control(kText, ControlKind::kMultiEdit),
      control(5063, ControlKind::kLabel, "Breite"),
      control(kWidth, ControlKind::kEdit, "", 4),
      control(kIdStatic, ControlKind::kLabel, "mm", 0, 0, true),
      control(5065, ControlKind::kLabel, "H\xF6he"),
      control(kHeight, ControlKind::kEdit, "", 4),
      control(kIdStatic, ControlKind::kLabel, "mm", 0, 0, true),
      control(5067, ControlKind::kLabel, "Schriftgrad"),
      control(kFontSize, ControlKind::kCombo, "", 2),
      control(5069, ControlKind::kLabel, "Horizontale Ausrichtung"),
      control(kHorizontal, ControlKind::kCombo),
      control(5070, ControlKind::kLabel, "Vertikale Ausrichtung"),
      control(kVertical, ControlKind::kCombo),
      control(kFrame, ControlKind::kCheck, "Rahmen"),
      control(5068, ControlKind::kLabel, "Farbe"),
      control(kColour, ControlKind::kColorList),
  };
}

void TextDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(), {5063, 5065, 5067, 5068, 5012, 5069, 5070});
  // Kept so that ok() can tell an edited text from one merely shown.
  shown_text_ = values_->text;
  host.SetText(kText, shown_text_);
  host.SetText(kWidth, std::to_string(millimetresShown(values_->width)));
  host.SetText(kHeight, std::to_string(millimetresShown(values_->height)));
  host.SetComboItems(kFontSize,
                     {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36"});
  host.SetText(kFontSize, std::to_string(pointsShown(values_->font_size)));
  // The items must stand in the order of kHorizontalBits, since ok() uses the selected index to
  // pick the bit; the vertical list follows kVerticalBits likewise.
  host.SetComboItems(kHorizontal, {texts.lookup(-1), texts.lookup(-2), texts.lookup(-3)});
  host.SetComboSelection(kHorizontal, horizontalItem(values_->font_attributes));
  host.SetComboItems(kVertical, {texts.lookup(-4), texts.lookup(-2), texts.lookup(-5)});
  host.SetComboSelection(kVertical, verticalItem(values_->font_attributes));
  // A negative position marks a free text, the only kind whose frame can be set here. ok() repeats
  // the test, so the hidden check box is not read for other texts.
  const bool free_text = values_->position < 0;
  host.Show(kFrame, free_text);
  if (free_text) host.SetCheck(kFrame, (values_->attributes & kAttrFramed) != 0);
  fillColours(host, kColour, values_->color);
}

std::optional<RangeProblem> TextDialog::ok(DialogHost& host) {
  FieldReader fields(host);
  const int width = fields.whole(kWidth, 1, 1000);
  const int height = fields.whole(kHeight, 1, 1000);
  // Returns before anything is written, so a refused width or height leaves the values as they
  // were.
  if (fields.problem()) return fields.problem();

  // A long text is cut only when the user edited it.
  const std::string text = host.GetText(kText);
  // A text of 1500 characters stays whole if left alone; after an edit its first 1000 are kept.
  if (text != shown_text_) values_->text = text.substr(0, kMaxDialogTextLength);
  values_->width = unitsFromMillimetres(width, values_->width);
  values_->height = unitsFromMillimetres(height, values_->height);
  const std::string size = host.GetText(kFontSize);
  char* end = nullptr;
  const long points = std::strtol(size.c_str(), &end, 10);
  // strtol() leaves `end` at the start when it finds no number, so an empty or wordy entry keeps
  // the old size, while "12pt" gives 12.
  if (end != size.c_str())
    values_->font_size = fontSizeFromPoints(static_cast<int>(points), values_->font_size);
  int32_t bits =
      withItem(values_->font_attributes, kHorizontalBits, host.GetComboSelection(kHorizontal));
  // Works on the result of the horizontal step, so both choices end up in the same value.
  values_->font_attributes = withItem(bits, kVerticalBits, host.GetComboSelection(kVertical));
  if (values_->position < 0) {
    values_->attributes = host.GetCheck(kFrame) ? values_->attributes | kAttrFramed
                                                : values_->attributes & ~kAttrFramed;
  }
  values_->color = selectedColour(host, kColour, values_->color);
  return std::nullopt;
}

bool editTextDialog(TextDialogValues& values) {
  TextDialog dialog(&values);
  return runPropertyDialog(dialog);
}

// The base class gets the double-click first. A cancelled dialog still returns 1, as the click was
// used, but changes nothing and records no undo step.
int TextObject::doubleClick(double x, double y) {
  if (const int result = GraphicObject::doubleClick(x, y); result != 0) return result;
  if (!containsGrown(x, y)) return 0;
  TextDialogValues values;
  values.text = string_.value_or(std::string());
  values.color = text_color_;
  values.attributes = attributes();
  values.position = position_;
  values.width = getWidth();
  values.height = getHeight();
  values.font_size = font_size_;
  values.font_attributes = font_attributes_;
  if (!editTextDialog(values)) return 1;
  // An empty entry is stored as no string at all, the reverse of the value_or() above.
  setText(values.text.empty() ? std::nullopt : std::optional<std::string_view>(values.text));
  text_color_ = values.color;
  setAttributes(values.attributes);
  font_attributes_ = values.font_attributes;
  if (values.width != getWidth()) setWidth(values.width);
  if (values.height != getHeight()) setHeight(values.height);
  font_size_ = values.font_size;
  // A line's description number (or the text under it) is placed by its line: a new size
  // re-centres it on its anchor.
  GraphicObject* owner = parentOf(this);
  if (owner != nullptr && objectAs<SignalLine>(owner) == nullptr) owner = parentOf(owner);
  // Runs after the new size and font are set, because the line places the text by them.
  if (auto* line = objectAs<SignalLine>(owner)) line->layout();
  redrawTree(this, nullptr);
  // Comes last, so the step is recorded with the text already laid out.
  recordUndoStep();
  return 1;
}

}  // namespace wendrel
