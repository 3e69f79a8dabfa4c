// The program's launcher on a scripted user: which dialog each kind of object opens, and what
// OK, OK without a change and Cancel leave in the object.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_switch/edit/program_edit_handlers.h"
#include "app/program/program_object_launcher.h"
#include "app/session/shell_settings.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/kb_value.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;

constexpr int kLabelEdit = 2394;

class ProgramObjectLauncherTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
  }
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])", "OCO(Connection [rechteck])", "OCO(CAD_RECT [rechteck])",
                   "OCO(CAD_ELLIPSE [rechteck])", "OCO(Relaismagnet [rechteck])",
                   "OCO(Lampe [rechteck])", "OCO(Versorgung [rechteck])",
                   "OCO(UEConnection [Connection])", "OCO(PConnection [Connection])",
                   "OCO(DXF [rechteck])", "OCO(DDEInput [DXF])"});
  }
  int UndoSteps(int row) { return GetSheetRow(row)->undo_current; }

  ProgramObjectLauncher launcher_;
};

// The dialog each kind opens (by its template id), or none.
TEST_F(ProgramObjectLauncherTest, EachKindOpensItsDialog) {
  struct Case {
    const char* class_name;
    int dialog;  // 0: none
  } cases[] = {{"Relaismagnet", 2070}, {"Lampe", kLampDialogId}, {"CAD_RECT", 2018},
               {"CAD_ELLIPSE", 2016},  {"UEConnection", 2040},   {"PConnection", 2769},
               {"Versorgung", 0}};
  int n = 0;
  for (const Case& c : cases) {
    int opened = 0;
    const DialogRunner previous = SetDialogRunner([&](DialogLogic& logic) {
      opened = logic.Template().id;
      FakeDialogSession user(logic);
      user.Click(kIdCancel);
      return user.host.result;
    });
    KbObject* o = Make(("o" + std::to_string(n++)).c_str(), c.class_name, 1, 0, 0, 10240, 10240);
    EXPECT_FALSE(launcher_.EditObjectProperties(o)) << c.class_name;
    EXPECT_EQ(opened, c.dialog) << c.class_name;
    SetDialogRunner(previous);
  }
}

// A DDE input's address lists can be changed only while the options file's DDE mode is on; the
// launcher reads the mode each time, so a project's options take effect.
TEST_F(ProgramObjectLauncherTest, DdeAddressListsFollowTheOptionsFile) {
  KbObject* dde = Make("dde", "DDEInput", 1, 0, 0, 10240, 10240);
  OptionValues& options = GetShellSettings().options;
  const int kept = options.dde_vrn_mode;
  for (int mode : {0, 1, 0}) {
    options.dde_vrn_mode = mode;
    int opened = 0;
    bool lists_enabled = false;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      opened = s.dialog_id();
      lists_enabled = s.host.controls[kDdeModuleList].enabled &&
                      s.host.controls[kDdeWordList].enabled &&
                      s.host.controls[kDdeByteList].enabled;
      s.Click(kIdCancel);
    });
    launcher_.EditObjectProperties(dde);
    EXPECT_EQ(opened, kDdeInputDialogId);
    EXPECT_EQ(lists_enabled, mode != 0) << "mode " << mode;
  }
  options.dde_vrn_mode = kept;
}

// The objects whose label dialog edits a text: a relay's designation (the slot the painter
// draws and the file saves) and a plain port's label.
struct LabelCase {
  const char* class_name;
  const char* object;
  const char* slot;
};
std::vector<LabelCase> LabelCases() {
  return {{"Relaismagnet", "relay", names::StringTableText(names::kStrDesignationSlot)},
          {"UEConnection", "port", "label"}};
}

// A label typed into a relay (its designation, the slot the painter draws and the file saves)
// or a plain port (its label) is stored normalised as a SYMBOL with one undo step; OK without a
// change records nothing; a cleared label takes the object's own slot away.
TEST_F(ProgramObjectLauncherTest, LabelsAreStoredOnceAndClearedAway) {
  for (const LabelCase& c : LabelCases()) {
    SCOPED_TRACE(c.class_name);
    KbObject* o = Make(c.object, c.class_name, 1, 0, 0, 10240, 10240);
    std::string typed = " k 1 ";
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      s.Type(kLabelEdit, typed);
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1);
    EXPECT_TRUE(launcher_.EditObjectProperties(o));
    ASSERT_NE(kb::SlotText(o, c.slot), nullptr);
    std::string expected = typed;
    NormalizeName(expected.data());
    EXPECT_STREQ(kb::SlotText(o, c.slot), expected.c_str());
    EXPECT_EQ(GetSlotValueType(o, c.slot), kKbSymbolValue);
    EXPECT_EQ(UndoSteps(1), before + 1);

    typed = expected;  // the same text: no change
    EXPECT_FALSE(launcher_.EditObjectProperties(o));
    EXPECT_EQ(UndoSteps(1), before + 1);

    typed = "";
    EXPECT_TRUE(launcher_.EditObjectProperties(o));
    EXPECT_EQ(FindOwnSlot(o, c.slot), -1);
    EXPECT_EQ(UndoSteps(1), before + 2);
  }
}

// The dialog opens on the text the object holds; one undo puts the old text back.
TEST_F(ProgramObjectLauncherTest, LabelDialogOpensOnTheTextUndoPutsItBack) {
  for (const LabelCase& c : LabelCases()) {
    SCOPED_TRACE(c.class_name);
    KbObject* o = Make(c.object, c.class_name, 1, 0, 0, 10240, 10240);
    kb::SetSlot(o, c.slot, kb::Symbol{MakeSymbol("K1", 1)});
    std::string opened_on;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      opened_on = s.host.GetText(kLabelEdit);
      s.Type(kLabelEdit, "K7");
      s.Click(kIdOk);
    });
    EXPECT_TRUE(launcher_.EditObjectProperties(o));
    EXPECT_EQ(opened_on, "K1");
    EXPECT_STREQ(kb::SlotText(o, c.slot), "K7");
    ASSERT_EQ(UndoLastEdit(1), 1);
    EXPECT_STREQ(kb::SlotText(o, c.slot), "K1");
  }
}

// The rectangle's box in whole grid units: x, y, width and height with both edges counted.
TEST_F(ProgramObjectLauncherTest, RectangleBoxIsEditedInGridUnits) {
  KbObject* r = Make("frame", "CAD_RECT", 1, 2048, 3072, 11264, 7168);  // 2,3 .. 11,7
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    EXPECT_EQ(s.host.GetText(kShapeCoordinateEdits[0]), "2");
    EXPECT_EQ(s.host.GetText(kShapeCoordinateEdits[2]), "10");
    EXPECT_EQ(s.host.GetText(kShapeCoordinateEdits[3]), "5");
    s.Type(kShapeCoordinateEdits[2], "4");
    s.Click(kIdOk);
  });
  EXPECT_TRUE(launcher_.EditObjectProperties(r));
  EXPECT_EQ(r->box[0], 2048);
  EXPECT_EQ(r->box[2], 5 * 1024);
  EXPECT_EQ(r->box[3], 7168);
}

// Objects of the knowledge-base sheet open nothing.
TEST_F(ProgramObjectLauncherTest, KnowledgeBaseSheetOpensNothing) {
  GetSheetRow(3)->type = kSheetKnowledgeBase;
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  EXPECT_FALSE(launcher_.EditObjectProperties(Make("r", "Relaismagnet", 3, 0, 0, 1024, 1024)));
  EXPECT_EQ(user.runs, 0);
}

// The Edit area's handler for an object just placed opens it through the installed launcher;
// an index outside the table or an object of another sheet opens nothing.
TEST_F(ProgramObjectLauncherTest, EditHandlerOpensThroughTheInstalledLauncher) {
  KbObject* relay = Make("relay", "Relaismagnet", 1, 0, 0, 10240, 10240);
  GetSheetRow(1)->name = std::string("circuit");
  int index = -1;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i) == relay) index = i;
  ASSERT_GE(index, 2);
  ObjectLauncher* previous = SetObjectLauncher(&launcher_);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kLabelEdit, "K7");
    s.Click(kIdOk);
  });
  ProgramEditHandlers handlers;
  EXPECT_EQ(handlers.EditObjectProperties(2, index), 0);
  EXPECT_EQ(handlers.EditObjectProperties(1, ObjectTableCount()), 0);
  EXPECT_EQ(user.runs, 0);
  EXPECT_EQ(handlers.EditObjectProperties(1, index), 1);
  EXPECT_STREQ(kb::SlotText(relay, names::StringTableText(names::kStrDesignationSlot)), "K7");
  SetObjectLauncher(previous);
}

}  // namespace
