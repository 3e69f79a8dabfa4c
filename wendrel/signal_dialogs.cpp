/*
 * Builds the three property dialogs of the signal objects and moves their values in and out of the
 * controls. A caller fills a values struct and passes it to one of the edit functions, which runs
 * a dialog that points at that struct. The dialog's init copies the values into the controls, and
 * its ok writes the controls back. Radio buttons are driven by two tables that pair a stored kind
 * with a control id, so the same tables serve building, checking and reading them.
 */
#include "wendrel/signal_dialogs.h"

#include <iterator>
#include <string>

#include "wendrel/dialog_fields.h"

namespace wendrel {

namespace {

// The kind is the number stored in the object, the control is the id of its radio button. Neither
// follows the button order, which is given by the position in the table alone.
struct KindButton {
  int32_t kind;
  int control;
};

// Element kinds, in button order.
constexpr KindButton kElementButtons[] = {
    {16, 1004}, {9, 1001},  {7, 1000},  {8, 1002},  {17, 1010}, {18, 1005},
    {19, 1006}, {20, 1007}, {21, 1008}, {22, 1009}, {23, 1011},
};
// Connection kinds, in button order.
constexpr KindButton kConnectionButtons[] = {{15, 1024}, {14, 1027}, {24, 1028}};

// Eleven element buttons make a row of six and a row of five. The index modulo this number is 0
// for buttons 0 and 6, which are the ones that begin a row.
constexpr size_t kKindsPerRow = 6;
constexpr int kLabelShown = 5087;
constexpr int kElementColour = 5010;
constexpr int kDescription = 1021;
constexpr int kArrowAtStart = 1023;
constexpr int kArrowAtEnd = 1026;
constexpr int kSignalLineColour = 5007;

// A table index, not a control id: element kind 18 gives 5 and connection kind 24 gives 2. A kind
// without a button gives -1.
template <size_t N>
int buttonOf(const KindButton (&buttons)[N], int32_t kind) {
  for (size_t i = 0; i < N; ++i)
    if (buttons[i].kind == kind) return static_cast<int>(i);
  return -1;
}

template <size_t N>
void checkButton(DialogHost& host, const KindButton (&buttons)[N], int32_t kind) {
  const int chosen = buttonOf(buttons, kind);
  // Every button is set, so an earlier choice is cleared. The index is cast to int because chosen
  // may be -1; an unknown kind then leaves all buttons unchecked.
  for (size_t i = 0; i < N; ++i) host.SetCheck(buttons[i].control, static_cast<int>(i) == chosen);
}

// The kind of the checked button; `kind` when none is checked.
template <size_t N>
int32_t checkedKind(DialogHost& host, const KindButton (&buttons)[N], int32_t kind) {
  // Falling back to the passed kind means that an object with an unknown kind keeps it when the
  // user confirms without choosing a button.
  for (const KindButton& button : buttons)
    if (host.GetCheck(button.control)) return button.kind;
  return kind;
}

}  // namespace

int signalTypeButton(int32_t type) { return buttonOf(kElementButtons, type); }

// The reverse lookup, from control to kind: 1005 gives 18, while the label check box 5087 gives
// nothing.
std::optional<int32_t> signalTypeOfControl(int control) {
  for (const KindButton& button : kElementButtons)
    if (button.control == control) return button.kind;
  return std::nullopt;
}

int connectionKindButton(int32_t kind) { return buttonOf(kConnectionButtons, kind); }

std::vector<ControlSpec> SignalElementDialog::controls() const {
  std::vector<ControlSpec> controls = {control(5071, ControlKind::kGroupBox, "Signaltyp")};
  for (size_t i = 0; i < std::size(kElementButtons); ++i) {
    // Shown by its picture alone (the window's icon of the kind), six pictures to a row.
    controls.push_back(
        {kElementButtons[i].control, ControlKind::kRadio, "", 0, 1, i % kKindsPerRow != 0});
  }
  controls.push_back(control(kLabelShown, ControlKind::kCheck, "Text einblenden"));
  controls.push_back(control(5068, ControlKind::kLabel, "Farbe"));
  controls.push_back(control(kElementColour, ControlKind::kColorList));
  return controls;
}

// The kind buttons are left out of the list of captions because they are shown without text.
void SignalElementDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(), {5071, 5068, kLabelShown});
  checkButton(host, kElementButtons, values_->type);
  host.SetCheck(kLabelShown, values_->text_shown);
  fillColours(host, kElementColour, values_->color);
}

// Nothing entered here can be out of range, so no problem is ever reported. The old kind and
// colour are passed along as fallbacks for when nothing is chosen.
std::optional<RangeProblem> SignalElementDialog::ok(DialogHost& host) {
  values_->type = checkedKind(host, kElementButtons, values_->type);
  values_->text_shown = host.GetCheck(kLabelShown);
  values_->color = selectedColour(host, kElementColour, values_->color);
  return std::nullopt;
}

std::vector<ControlSpec> SignalLineDialog::controls() const {
  return {
      control(kDescription, ControlKind::kCheck, "Beschreibung einblenden"),
      control(kArrowAtStart, ControlKind::kCheck, "Pfeil am Anfang"),
      control(kArrowAtEnd, ControlKind::kCheck, "Pfeil am Ende"),
      control(5068, ControlKind::kLabel, "Farbe"),
      control(kSignalLineColour, ControlKind::kColorList),
  };
}

void SignalLineDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(), {kDescription, kArrowAtStart, kArrowAtEnd, 5068});
  host.SetCheck(kDescription, values_->description_shown);
  host.SetCheck(kArrowAtStart, values_->arrow_at_start);
  host.SetCheck(kArrowAtEnd, values_->arrow_at_end);
  fillColours(host, kSignalLineColour, values_->color);
}

// Overwrites the caller's struct directly, with no check that could refuse the input.
std::optional<RangeProblem> SignalLineDialog::ok(DialogHost& host) {
  values_->description_shown = host.GetCheck(kDescription);
  values_->arrow_at_start = host.GetCheck(kArrowAtStart);
  values_->arrow_at_end = host.GetCheck(kArrowAtEnd);
  values_->color = selectedColour(host, kSignalLineColour, values_->color);
  return std::nullopt;
}

std::vector<ControlSpec> ConnectionDialog::controls() const {
  return {
      // The same "display" group as the row dialog's: how the connection is drawn.
      control(5086, ControlKind::kGroupBox, "Anzeige"),
      control(1024, ControlKind::kRadio, "ODER-Bedingung / Signalverzweigung", 0, 1),
      control(1027, ControlKind::kRadio, "UND-Bedingung", 0, 1),
      control(1028, ControlKind::kRadio, "UND-Bedingung", 0, 1),
  };
}

// Button 1028 is missing from the caption list on purpose, as its caption is set separately below.
void ConnectionDialog::init(DialogHost& host, const EditorTexts& texts) {
  startDialog(host, texts, dialogId(), {5086, 1024, 1027});
  // The third button reads as the second (both AND, told apart by their pictures); its id
  // carries the sheet dialog's "show 2nd text" in the texts, so it takes the second's words.
  if (texts.has(1027)) host.SetText(1028, texts.lookup(1027));
  checkButton(host, kConnectionButtons, values_->kind);
}

// With no button checked the kind stays as it was, so unknown connection kinds survive the dialog.
std::optional<RangeProblem> ConnectionDialog::ok(DialogHost& host) {
  values_->kind = checkedKind(host, kConnectionButtons, values_->kind);
  return std::nullopt;
}

// The dialog only borrows the values, so they must outlive the call. Callers apply them to their
// object only when this returns true.
bool editSignalElementDialog(SignalElementDialogValues& values) {
  SignalElementDialog dialog(&values);
  return runPropertyDialog(dialog);
}

bool editSignalLineDialog(SignalLineDialogValues& values) {
  SignalLineDialog dialog(&values);
  return runPropertyDialog(dialog);
}

// Works like the other two edit functions; the connection takes over the kind only on true.
bool editConnectionDialog(ConnectionDialogValues& values) {
  ConnectionDialog dialog(&values);
  return runPropertyDialog(dialog);
}

}  // namespace wendrel
