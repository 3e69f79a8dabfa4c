#pragma once
// A dialog is a table of controls addressed by integer ids. Its logic talks to a DialogHost:
// the Qt host builds the widgets, a fake host (dialogs/testing/fake_dialog_host.h) runs the
// same logic in tests. Texts are code-page bytes.

#include <string>
#include <vector>

struct CheckListRow {
  std::string text;
  bool checked = false;
  bool operator==(const CheckListRow&) const = default;
};

// A list view's column: its heading and width in dialog units.
struct ListViewColumn {
  std::string heading;
  int width = 0;
};
// A list view's row: one text per column.
using ListViewRow = std::vector<std::string>;

// What a font chooser shows and gives back. The height is in pixels.
struct FontChoice {
  std::string face;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  unsigned colour = 0;  // 0x00BBGGRR
  bool operator==(const FontChoice&) const = default;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetText(int control, const std::string& text) = 0;
  virtual std::string GetText(int control) = 0;
  // The most characters an edit control takes.
  virtual void SetTextLimit(int control, int characters) = 0;
  virtual void SetCheck(int control, bool checked) = 0;
  virtual bool GetCheck(int control) = 0;
  virtual void SetComboItems(int control, const std::vector<std::string>& items) = 0;
  virtual void SetComboSelection(int control, int index) = 0;
  virtual int GetComboSelection(int control) = 0;  // -1 for none
  // The text of entry `index`; empty when there is no such entry.
  virtual std::string GetComboItemText(int control, int index) = 0;
  virtual void Enable(int control, bool enabled) = 0;
  virtual void Show(int control, bool shown) = 0;
  // Where the user's typing goes when the dialog opens (or at once, when it is open).
  virtual void SetFocus(int control) = 0;
  // Sliders: the range, the position, ticks every `frequency` and a page of `page` steps. A spin
  // button takes its range from SetSliderRange too.
  virtual void SetSliderRange(int control, int minimum, int maximum) = 0;
  virtual void SetSliderPosition(int control, int position) = 0;
  virtual int GetSliderPosition(int control) = 0;
  virtual void SetSliderTicks(int control, int frequency, int page) = 0;
  // Check lists: rows of a text with a check box, at most one selected. Hosts without them
  // show none.
  virtual void SetListRows(int control, const std::vector<CheckListRow>& rows) {
    (void)control;
    (void)rows;
  }
  virtual std::vector<CheckListRow> GetListRows(int control) {
    (void)control;
    return {};
  }
  virtual void SetListSelection(int control, int index) {
    (void)control;
    (void)index;
  }
  virtual int GetListSelection(int control) {  // -1 for none
    (void)control;
    return -1;
  }
  // List views: columns, rows of texts, any number of rows selected. The user edits the text
  // of a row's last column in place; the host reports it through OnListValueEdited and the
  // logic decides what the row keeps. Hosts without them show none.
  virtual void SetListViewColumns(int control, const std::vector<ListViewColumn>& columns) {
    (void)control;
    (void)columns;
  }
  virtual void SetListViewRows(int control, const std::vector<ListViewRow>& rows) {
    (void)control;
    (void)rows;
  }
  virtual std::vector<ListViewRow> GetListViewRows(int control) {
    (void)control;
    return {};
  }
  // Selects exactly `rows` (ascending); the first becomes the focused row.
  virtual void SetListViewSelection(int control, const std::vector<int>& rows) {
    (void)control;
    (void)rows;
  }
  virtual std::vector<int> GetListViewSelection(int control) {  // ascending
    (void)control;
    return {};
  }
  // The font chooser of a font button: runs it from `font`; true with the user's choice in
  // `font` on OK. Hosts without one answer false.
  virtual bool ChooseFont(int control, FontChoice& font) {
    (void)control;
    (void)font;
    return false;
  }
  // A label's text in the bold weight; hosts without fonts ignore it.
  virtual void SetBold(int control, bool bold) {
    (void)control;
    (void)bold;
  }
  // Paints a picture frame again.
  virtual void Repaint(int control) { (void)control; }
  // Ends the dialog with `result` (1 OK, 2 Cancel).
  virtual void End(int result) = 0;
};

inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;
