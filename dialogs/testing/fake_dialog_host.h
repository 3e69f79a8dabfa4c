#pragma once
// A DialogHost without windows: it keeps each control's state in maps so tests can set what a
// user would type and read what the logic put there.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"

class FakeDialogHost final : public DialogHost {
 public:
  struct Control {
    std::string text;
    int limit = -1;
    bool checked = false;
    std::vector<std::string> items;
    int selection = -1;
    bool enabled = true;
    bool shown = true;
    int slider_min = 0, slider_max = 100, slider_position = 0, tick_frequency = 0, page = 0;
    std::vector<CheckListRow> rows;
    int row_selection = -1;
    bool bold = false;
    ControlKind kind = ControlKind::kLabel;
    std::vector<ListViewColumn> columns;
    std::vector<ListViewRow> view_rows;
    std::vector<int> view_selection;
  };

  void SetCaption(const std::string& text) override { caption = text; }
  void SetFocus(int id) override { focused = id; }
  void SetText(int id, const std::string& text) override {
    Control& c = controls[id];
    c.text =
        c.limit >= 0 && static_cast<int>(text.size()) > c.limit ? text.substr(0, c.limit) : text;
  }
  std::string GetText(int id) override { return controls[id].text; }
  void SetTextLimit(int id, int characters) override { controls[id].limit = characters; }
  void SetCheck(int id, bool checked) override { controls[id].checked = checked; }
  bool GetCheck(int id) override { return controls[id].checked; }
  void SetComboItems(int id, const std::vector<std::string>& items) override {
    controls[id].items = items;
    controls[id].selection = -1;
  }
  void SetComboSelection(int id, int index) override {
    Control& c = controls[id];
    c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    // A list the user may type into shows the chosen entry as its text.
    if (c.kind == ControlKind::kEditCombo && c.selection >= 0) SetText(id, c.items[c.selection]);
  }
  int GetComboSelection(int id) override { return controls[id].selection; }
  std::string GetComboItemText(int id, int index) override {
    const Control& c = controls[id];
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[index] : "";
  }
  void Enable(int id, bool enabled) override { controls[id].enabled = enabled; }
  void Show(int id, bool shown) override { controls[id].shown = shown; }
  void SetSliderRange(int id, int minimum, int maximum) override {
    controls[id].slider_min = minimum;
    controls[id].slider_max = maximum;
  }
  void SetSliderPosition(int id, int position) override {
    Control& c = controls[id];
    c.slider_position = position < c.slider_min   ? c.slider_min
                        : position > c.slider_max ? c.slider_max
                                                  : position;
  }
  int GetSliderPosition(int id) override { return controls[id].slider_position; }
  void SetSliderTicks(int id, int frequency, int page) override {
    controls[id].tick_frequency = frequency;
    controls[id].page = page;
  }
  void SetListRows(int id, const std::vector<CheckListRow>& rows) override {
    controls[id].rows = rows;
    controls[id].row_selection = -1;
  }
  std::vector<CheckListRow> GetListRows(int id) override { return controls[id].rows; }
  void SetListSelection(int id, int index) override {
    Control& c = controls[id];
    c.row_selection = index >= 0 && index < static_cast<int>(c.rows.size()) ? index : -1;
  }
  int GetListSelection(int id) override { return controls[id].row_selection; }
  void SetListViewColumns(int id, const std::vector<ListViewColumn>& columns) override {
    controls[id].columns = columns;
  }
  void SetListViewRows(int id, const std::vector<ListViewRow>& rows) override {
    controls[id].view_rows = rows;
    controls[id].view_selection.clear();
  }
  std::vector<ListViewRow> GetListViewRows(int id) override { return controls[id].view_rows; }
  void SetListViewSelection(int id, const std::vector<int>& rows) override {
    Control& c = controls[id];
    c.view_selection.clear();
    for (int row : rows)
      if (row >= 0 && row < static_cast<int>(c.view_rows.size())) c.view_selection.push_back(row);
  }
  std::vector<int> GetListViewSelection(int id) override { return controls[id].view_selection; }
  // The user's answer to the font chooser: none (Cancel) unless a test sets one. The font the
  // chooser opened with is kept.
  bool ChooseFont(int id, FontChoice& font) override {
    ++font_choosers[id];
    font_shown = font;
    if (!font_answer) return false;
    font = *font_answer;
    return true;
  }
  void Repaint(int id) override { ++repaints[id]; }
  void SetBold(int id, bool bold) override { controls[id].bold = bold; }
  void End(int r) override { result = r; }

  // Every control of the table with its template text and limit, as a window would start.
  void Load(const DialogTemplate& t) {
    controls.clear();
    for (const ControlSpec& c : t.controls) {
      Control& control = controls[c.id];
      control.text = c.text;
      control.kind = c.kind;
      if (c.kind == ControlKind::kEdit && c.limit > 0) control.limit = c.limit;
    }
  }

  // What a user typing into an edit control gets: the text cut at the limit.
  void Type(int id, const std::string& text) { SetText(id, text); }

  std::string caption;
  int focused = -1;  // the control the logic last gave the focus
  std::map<int, int> repaints;
  std::map<int, int> font_choosers;
  FontChoice font_shown;
  std::optional<FontChoice> font_answer;
  std::map<int, Control> controls;
  int result = 0;  // 0 while the dialog is open
};
