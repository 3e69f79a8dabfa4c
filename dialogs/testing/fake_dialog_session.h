#pragma once
// Plays a user on a FakeDialogHost: opens the dialog as the window would, then types, chooses,
// clicks and moves sliders, reporting each action to the logic as the Qt host does.

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/testing/fake_dialog_host.h"

class FakeDialogSession {
 public:
  explicit FakeDialogSession(DialogLogic& logic) : logic_(logic) {
    host.Load(logic.Template());
    logic.OnInitDialog(host);
  }

  void Type(int id, const std::string& text) {
    host.Type(id, text);
    logic_.OnEditChange(host, id);
  }
  void Choose(int id, int index) {
    host.SetComboSelection(id, index);
    logic_.OnSelChange(host, id);
  }
  // OK and Cancel end the dialog; a check box toggles, a radio button takes its group's
  // mark; then the logic hears of it.
  void Click(int id) {
    if (id == kIdOk) return logic_.OnOK(host);
    if (id == kIdCancel) return logic_.OnCancel(host);
    for (const ControlSpec& c : logic_.Template().controls) {
      if (c.id != id) continue;
      if (c.kind == ControlKind::kCheck) host.SetCheck(id, !host.GetCheck(id));
      if (c.kind == ControlKind::kRadio) {
        for (const ControlSpec& other : logic_.Template().controls)
          if (other.kind == ControlKind::kRadio && other.group == c.group)
            host.SetCheck(other.id, false);
        host.SetCheck(id, true);
      }
    }
    logic_.OnCommand(host, id);
  }
  // A click on a row's check box, then on the up-down arrows.
  void ToggleRow(int id, int row) {
    host.SetListSelection(id, row);
    FakeDialogHost::Control& c = host.controls[id];
    if (row >= 0 && row < static_cast<int>(c.rows.size()))
      c.rows[row].checked = !c.rows[row].checked;
    logic_.OnCommand(host, id);
  }
  void SelectRow(int id, int row) { host.SetListSelection(id, row); }
  // A list view: the user selects `rows` (a click, Ctrl-clicks), which the logic hears of.
  void SelectViewRows(int id, const std::vector<int>& rows) {
    host.SetListViewSelection(id, rows);
    logic_.OnSelChange(host, id);
  }
  // A double-click on the row, the new text typed and Enter.
  void EditViewValue(int id, int row, const std::string& text) {
    host.SetListViewSelection(id, {row});
    logic_.OnListValueEdited(host, id, row, text);
  }
  void Spin(int id, int step) {
    if (host.controls[id].enabled) logic_.OnSpin(host, id, step);
  }
  void MoveSlider(int id, int position) {
    host.SetSliderPosition(id, position);
    logic_.OnSliderMoved(host, id);
  }

  // The dialog's template id, for a user who answers several dialogs in turn.
  int dialog_id() const { return logic_.Template().id; }

  FakeDialogHost host;

 private:
  DialogLogic& logic_;
};

// A runner that opens each dialog on a fake host and lets `user` act; the dialog's result is
// what it ended with, 0 when the user left it open. The last session's host stays readable.
class ScriptedDialogRunner {
 public:
  using User = std::function<void(FakeDialogSession&)>;
  explicit ScriptedDialogRunner(User user) : user_(std::move(user)) {
    previous_ = SetDialogRunner([this](DialogLogic& logic) {
      ++runs;
      FakeDialogSession session(logic);
      user_(session);
      last_host = session.host;
      return session.host.result;
    });
  }
  ~ScriptedDialogRunner() { SetDialogRunner(std::move(previous_)); }
  ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
  ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

  int runs = 0;
  FakeDialogHost last_host;

 private:
  User user_;
  DialogRunner previous_;
};
