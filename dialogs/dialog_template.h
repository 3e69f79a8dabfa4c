#pragma once
// What a dialog shows: a table of controls, each with its id, kind, template text, text limit
// and group. The Qt host lays the table out; the dialog's logic addresses the controls by id.
// Texts are code-page bytes; controls with ids 3000..4000 are localised at run time.

#include <string>
#include <vector>

enum class ControlKind {
  kLabel,          // static text
  kEdit,           // one-line edit
  kMultiEdit,      // edit of several lines
  kCombo,          // drop-down list
  kCheck,          // check box
  kRadio,          // radio button; the buttons of one group exclude each other
  kGroupBox,       // a frame with a heading over the controls of its group
  kButton,         // push button
  kSlider,         // horizontal slider
  kSpin,           // up and down arrows that step the number of the edit before it (its range
                   // set with SetSliderRange)
  kPictureList,    // owner-drawn drop-down list of pictures
  kColorList,      // owner-drawn list of the 16 dialog colours (dialogs/dialog_colors.h)
  kLineStyleList,  // owner-drawn list of the four line styles
  kLineWidthList,  // owner-drawn list of the eight line widths
  kCheckList,      // rows of a text with a check box (DialogHost's list calls)
  kUpDown,         // a pair of arrows; each click a step of -1 (up) or +1 (down)
  kListBox,        // a list of lines; its entries go through the combo calls of the host
  kPictureFrame,   // a frame the window paints with the file the logic names (FramePicturePath)
  kLink,           // a web address shown as a link (its state from the logic's LinkState)
  kListView,       // rows of texts in columns, several selected, the last column edited in place
  kFontButton,     // a push button whose command opens the host's font chooser (ChooseFont)
  kEditCombo,      // a drop-down list whose text the user may also type (GetText reads it)
};

// The ids every dialog answers: OK, Cancel and Help.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 9;
// A static text the logic never addresses.
inline constexpr int kIdStatic = -1;

struct ControlSpec {
  int id = kIdStatic;
  ControlKind kind = ControlKind::kLabel;
  std::string text;
  int limit = 0;  // an edit's most characters, 0 for none; a picture list's item height
  int group = 0;  // radio buttons of one group exclude each other; 0 for none
  // Stays on the row of the control before it (a heading beside a heading, a unit after its
  // field); otherwise a label starts a row and the fields after it follow on that row.
  bool joins_row = false;
  // Begins a row of its own even where it would join the row before (a radio button under
  // the one before it rather than beside it).
  bool starts_row = false;
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  std::vector<ControlSpec> controls;
};

// OK, Cancel and Help, as every dialog ends its table.
void AddStandardButtons(DialogTemplate& t);
