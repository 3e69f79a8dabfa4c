#pragma once
// Property dialogs run on the fake dialog host: the dialog's logic starts, a scripted user
// types into its controls, and OK (or Cancel) ends it as the window's runner does.

#include <functional>
#include <optional>

#include "dialogs/testing/fake_dialog_host.h"
#include "editor_fixture.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/undo_ring.h"
#include "wendrel/editor_texts.h"
#include "wendrel/property_dialog.h"

namespace wendrel_test {

class ScriptedDialogs : public wendrel::PropertyDialogRunner {
 public:
  // What the user does before pressing OK; false presses Cancel instead.
  std::function<bool(FakeDialogHost&)> user = [](FakeDialogHost&) { return true; };
  FakeDialogHost host;
  std::optional<wendrel::RangeProblem> problem;
  int runs = 0;
  int last_dialog = 0;
  wendrel::EditorTexts texts;

  bool run(wendrel::PropertyDialog& dialog) override {
    ++runs;
    last_dialog = dialog.dialogId();
    host = FakeDialogHost();
    DialogTemplate layout{dialog.dialogId(), "", dialog.controls()};
    host.Load(layout);
    dialog.init(host, texts);
    if (!user(host)) return false;
    problem = dialog.ok(host);
    return !problem;
  }
};

// A saved default sheet on the host double, its dialogs run by the script.
class SheetDialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    wendrel::editorState().dialogs = &dialogs_;
    sheet_ = new wendrel::DiagramSheet();
    wendrel::appendChild(host_.root, sheet_);
    wendrel::resetUndo();
    host_.is_saved = true;
  }
  ScriptedDialogs dialogs_;
  wendrel::DiagramSheet* sheet_ = nullptr;
};

}  // namespace wendrel_test
