// Relays, contacts and switches on a scripted user: each family's dialog shows the label and
// the state or switch type its component holds, OK writes back what changed in one undo step
// (the texts alone when only the label changed), undo and redo swap the two sheets, and a save
// read back keeps the values.
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "dialogs/component_families.h"
#include "dialogs/cylinder_switch.h"
#include "dialogs/property_protocol.h"
#include "dialogs/property_switch.h"
#include "dialogs/relay_families.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/kb_value.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_history.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using names::StringTableText;

constexpr int kEdit1 = 2394, kEdit2 = 2396;
constexpr int kSwitchTypeRadio[] = {3302, 3303, 3304};
constexpr const char* kDesignation = "designation";

const char* Texts(long number) {
  switch (number) {
    case 127:
      return "%s|%g..%g";
    case 271:
      return "Counter value";
    default:
      return nullptr;
  }
}

class RelayFamilyTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
    previous_texts_ = SetMessageTextProvider(Texts);
  }
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    CircuitFileTest::TearDown();
  }
  // The base knowledge base's classes: undo and the circuit file keep only the slots a class
  // lists.
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])"});
    std::ifstream basis(KESTRANE_BASE_KB_LINES);
    std::string line;
    while (std::getline(basis, line)) {
      if (line.empty() || line[0] == '#') continue;
      if (line.rfind("OCO(", 0) == 0)
        RunForMissing({line});
      else
        Run({line});
    }
  }
  // Named as the program names a sheet's objects, so that undo's copies keep the name.
  KbObject* Component(const char* class_name, const char* designation) {
    KbObject* o =
        Make(("0001c" + std::to_string(count_++)).c_str(), class_name, 1, 0, 0, 10240, 10240);
    kb::SetSlot(o, kDesignation, kb::Symbol{MakeSymbol(designation, 1)});
    return o;
  }
  int UndoSteps() { return GetSheetRow(1)->undo_current; }
  // Sheet 1's objects and slots without their marks: undo selects what it brings back.
  // The class's symbol is left out too: where the class saves it, undo's copy holds it as the
  // object's own, which draws the same.
  std::string Model() {
    return std::regex_replace(Dump(1), std::regex(" mark [0-9]+|\n  symbol = '[^']*'"), "");
  }
  // The component of `class_name` read back onto sheet 2 from sheet 1's save, by designation.
  KbObject* SavedAndReadBack(const char* class_name, const std::string& designation) {
    EXPECT_GE(ReadBytes(SaveToBytes(1), 2, 0, 0), 0);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      const char* text = o != nullptr ? kb::SlotText(o, kDesignation) : nullptr;
      if (o != nullptr && o->sheet_row == 2 && IsInstanceOf(o, class_name) && text != nullptr &&
          designation == text)
        return o;
    }
    return nullptr;
  }

  MessageTextProvider previous_texts_ = nullptr;
  int count_ = 0;
};

const char* Text(KbObject* o, const char* slot) {
  const char* text = kb::SlotText(o, slot);
  return text != nullptr ? text : "";
}

// One family: a component as the class and `prepare` leave it, the dialog it opens, what the
// user changes, and what its slots then hold.
struct FamilyCase {
  const char* name;
  const char* class_name;
  std::function<void(KbObject*)> prepare;
  int dialog;
  int label_edit;
  std::function<void(FakeDialogSession&)> change;  // beside the new label "X9"
  std::function<void(KbObject*)> check;            // beside the label
};

std::vector<FamilyCase> FamilyCases() {
  const auto state = [](const char* slot, const char* text) {
    return [slot, text](KbObject* o) { kb::SetSlot(o, slot, kb::Symbol{MakeSymbol(text, 1)}); };
  };
  const auto state_kept = [](const char* slot, const char* text) {
    return [slot, text](KbObject* o) { EXPECT_STREQ(Text(o, slot), text); };
  };
  const auto nothing = [](const auto&) {};
  const auto switch_type = [](KbObject* o) {
    kb::SetSlot(o, StringTableText(names::kStrSwitchTypeSlot), 1);
  };
  const auto second_type = [](FakeDialogSession& s) {
    EXPECT_TRUE(s.host.GetCheck(kSwitchTypeRadio[0]));
    s.Click(kSwitchTypeRadio[1]);
  };
  const auto second_type_kept = [](KbObject* o) {
    EXPECT_EQ(kb::ReadSlot<int>(o, StringTableText(names::kStrSwitchTypeSlot)), 2);
  };
  const char* contact = StringTableText(names::kStrContactStateSlot);
  return {
      {"relay", "Relaismagnet", state(kRelayStateSlot, "ON"), 2070, kEdit1, nothing,
       state_kept(kRelayStateSlot, "ON")},
      {"latching relay", "LRelaismagnet", state(kRelayStateSlot, "OFF"), 2070, kEdit1, nothing,
       state_kept(kRelayStateSlot, "OFF")},
      {"auxiliary relay", "Hilfsrelais", state(kRelayStateSlot, "ON"), 2070, kEdit1, nothing,
       state_kept(kRelayStateSlot, "ON")},
      {"counting relay: a new count starts again", "Relaismagnet_zaehl",
       [](KbObject* o) {
         kb::SetSlot(o, StringTableText(names::kStrCounterValueSlot), 5.0);
         kb::SetSlot(o, StringTableText(names::kStrValueSlot), 3.0);
       },
       2076, kEdit2,
       [](FakeDialogSession& s) {
         EXPECT_EQ(s.host.GetText(kEdit1), "5");
         s.Type(kEdit1, "12");
       },
       [](KbObject* o) {
         EXPECT_DOUBLE_EQ(GetSlotReal(o, StringTableText(names::kStrCounterValueSlot)), 12);
         EXPECT_DOUBLE_EQ(GetSlotReal(o, StringTableText(names::kStrValueSlot)), 0);
       }},
      {"delay relay: its delay in tenths and its state", "Verzoegerungsrelais",
       [state](KbObject* o) {
         state(kRelayStateSlot, "ON")(o);
         kb::SetSlot(o, StringTableText(names::kStrDelayTimeSlot), 40.0);
       },
       2072, kEdit2,
       [](FakeDialogSession& s) {
         EXPECT_EQ(s.host.GetText(kEdit1), "4");
         s.Type(kEdit1, "2.5");
       },
       [](KbObject* o) {
         EXPECT_DOUBLE_EQ(GetSlotReal(o, StringTableText(names::kStrDelayTimeSlot)), 25);
         EXPECT_STREQ(Text(o, kRelayStateSlot), "ON");
       }},
      {"contact named by its relay", "MakeContact", nothing, 2070, kEdit1, nothing, nothing},
      {"counter contact", "CounterContact", nothing, 2070, kEdit1, nothing, nothing},
      {"push switch", "PushSwitch", switch_type, 2762, kEdit1, second_type, second_type_kept},
      {"the demo's make contact", "Schliesser", switch_type, 2762, kEdit1, second_type,
       second_type_kept},
      {"rotary switch without a drawing: a contact", "RotarySwitch", state(contact, "CLOSED"), 2070,
       kEdit1, nothing, state_kept(contact, "CLOSED")},
      {"contact", "Kontakt_S", state(contact, "OPEN"), 2070, kEdit1, nothing,
       state_kept(contact, "OPEN")},
  };
}

class RelayFamilyCaseTest : public RelayFamilyTest,
                            public ::testing::WithParamInterface<FamilyCase> {};

// Cancel and OK untouched change nothing; OK after changing every shown field writes them in
// one step that undo and redo swap; a save read back keeps them.
TEST_P(RelayFamilyCaseTest, EditUndoRedoAndSave) {
  const FamilyCase& c = GetParam();
  KbObject* o = Component(c.class_name, "B1");
  c.prepare(o);
  const std::string name = o->name;
  GetSheetRow(1)->flags &= ~kSheetModified;
  const std::string opened = Model();
  const int steps = UndoSteps();

  for (int answer : {kIdCancel, kIdOk}) {
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      EXPECT_EQ(s.dialog_id(), c.dialog);
      EXPECT_EQ(s.host.GetText(c.label_edit), "B1");
      s.Click(answer);
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(user.runs, 1);
    EXPECT_EQ(Model(), opened);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
  }

  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    s.Type(c.label_edit, "x9");
    c.change(s);
    s.Click(kIdOk);
  });
  const size_t redraws = host_.sheet_redraws.size();
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_GT(host_.sheet_redraws.size(), redraws);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  EXPECT_STREQ(Text(o, kDesignation), "X9");
  c.check(o);
  EXPECT_EQ(UndoSteps(), steps + 1);
  const std::string edited = Model();
  EXPECT_NE(edited, opened);

  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_EQ(Model(), opened);
  ASSERT_EQ(RedoLastEdit(1), 1);
  EXPECT_EQ(Model(), edited);

  o = FindObject(name.c_str());
  ASSERT_NE(o, nullptr);
  KbObject* read = SavedAndReadBack(c.class_name, "X9");
  ASSERT_NE(read, nullptr);
  c.check(read);
}

INSTANTIATE_TEST_SUITE_P(Families, RelayFamilyCaseTest, ::testing::ValuesIn(FamilyCases()),
                         [](const auto& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p != '\0' && *p != ':'; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

// The string-table entries the chain's relay rows name, each the class of a relay: every one
// opens its row's dialog, whichever number the program gave its own slot names. Classes the
// base knowledge base does not seed are made as a library file would make them.
TEST_F(RelayFamilyTest, EveryRelayEntryOfTheChainOpensItsRowsDialog) {
  constexpr int kRelayDialog = 2070, kDelayRelayDialog = 2072, kCountingRelayDialog = 2076;
  const struct {
    int entry;
    int dialog;
  } rows[] = {{388, kRelayDialog},       {1054, kRelayDialog},      {391, kRelayDialog},
              {1285, kRelayDialog},      {148, kDelayRelayDialog},  {149, kDelayRelayDialog},
              {1286, kDelayRelayDialog}, {1287, kDelayRelayDialog}, {353, kCountingRelayDialog}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entry);
    const char* class_name = StringTableText(row.entry);
    ASSERT_NE(class_name, nullptr);
    if (FindObject(class_name) == nullptr) Run({std::string("OCO(") + class_name + " [rechteck])"});
    KbObject* o = Component(class_name, "K1");
    int shown = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      shown = s.dialog_id();
      s.Click(kIdCancel);
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(shown, row.dialog) << class_name;
  }
  // The library's own slots no longer sit on the relays' entries.
  for (int slot : {names::kStrLibraryTextSlot, names::kStrLibraryPictureSlot,
                   names::kStrLibraryPictureSizeSlot})
    for (const auto& row : rows) EXPECT_NE(slot, row.entry);
}

// The window layer's answer to a stopped run, recorded.
class StopRecordingWindows : public sheets::testing::FakeSheetWindows {
 public:
  void StopSimulation(int sheet) override { stopped.push_back(sheet); }
  std::vector<int> stopped;
};

// A relay relabelled while the circuit runs stops the run; one undo step (the texts) brings the
// old label back and leaves its state as it was.
TEST_F(RelayFamilyTest, ARelayRelabelledWhileRunningStopsItAndOneUndoRestores) {
  KbObject* o = Component("Relaismagnet", "K1");
  kb::SetSlot(o, kRelayStateSlot, kb::Symbol{MakeSymbol("ON", 1)});
  GetSheetRow(1)->run_state = kRunRunning;
  StopRecordingWindows windows;
  SheetWindowLayer* previous = GetSheetTable().windows;
  GetSheetTable().windows = &windows;
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kEdit1, "K7");
    s.Click(kIdOk);
  });
  const int steps = UndoSteps();
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  GetSheetTable().windows = previous;
  EXPECT_EQ(windows.stopped, std::vector<int>{1});
  EXPECT_STREQ(Text(o, kDesignation), "K7");
  EXPECT_EQ(UndoSteps(), steps + 1);
  GetSheetRow(1)->run_state = kRunEditing;
  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_STREQ(Text(o, kDesignation), "K1");
  EXPECT_STREQ(Text(o, kRelayStateSlot), "ON");
}

// A cleared label deletes the component's own label slot (its class's shows again); undo
// brings it back.
TEST_F(RelayFamilyTest, AClearedLabelDeletesItsOwnLabel) {
  Run({"OSV(Relaismagnet designation SYMBOL K?)"});
  KbObject* o = Component("Relaismagnet", "K1");
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kEdit1, "");
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_EQ(FindOwnSlot(o, kDesignation), -1);
  EXPECT_STREQ(Text(o, kDesignation), "K?");
  ASSERT_EQ(UndoLastEdit(1), 1);
  o = FindObject(o->name);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(Text(o, kDesignation), "K1");
}

// A family whose dialog is played by `answers`, one per run.
ComponentFamily Played(KbObject* component,
                       int (*answers)(ParameterRecord&, const std::string&, KbObject*)) {
  const ComponentFamily* family = FindComponentFamily(component);
  EXPECT_NE(family, nullptr);
  ComponentFamily played = *family;
  played.run = answers;
  return played;
}

// A state alone (the relay's dialog shows none; a dialog that sets one is played here) is no
// text: the one undo step holds the whole relay, state, set flag and "UNKNOWN" facet.
// The delay relays keep their state by the same rule.
TEST_F(RelayFamilyTest, ARelayStateAloneIsWrittenAndUndoneInOneStep) {
  for (const char* relay_class :
       {"Relaismagnet", "Verzoegerungsrelais", "Verzoegerungsrelais_Ab"}) {
    SCOPED_TRACE(relay_class);
    KbObject* o = Component(relay_class, "K1");
    kb::SetSlot(o, kRelayStateSlot, kb::Symbol{MakeSymbol("ON", 1)});
    const std::string opened = Model();
    const ComponentFamily family = Played(o, [](ParameterRecord& r, const std::string&, KbObject*) {
      EXPECT_EQ(r.radio[0], 1);
      r.radio = {0, 1, 0};
      r.flag_b = 1;
      return 1;
    });
    const int steps = UndoSteps();
    EXPECT_EQ(EditComponentFamily(family, o, "K1"), 1);
    EXPECT_STREQ(Text(o, kRelayStateSlot), "OFF");
    EXPECT_EQ(kb::ReadSlot<bool>(o, "STATUS_set"), true);
    EXPECT_EQ(kb::ReadFacet<bool>(o, kRelayStateSlot, "UNKNOWN"), false);
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_EQ(UndoLastEdit(1), 1);
    o = FindObject(o->name);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(Text(o, kRelayStateSlot), "ON");
    EXPECT_EQ(kb::ReadSlot<bool>(o, "STATUS_set").value_or(false), false);
    EXPECT_EQ(kb::ReadFacet<bool>(o, kRelayStateSlot, "UNKNOWN"), true);
    EXPECT_EQ(Model(), opened);
  }
}

// A switch type alone, through the switch's own dialog: written, the sheet marked and redrawn,
// result 1, and one undo step takes it back with the label untouched.
TEST_F(RelayFamilyTest, ASwitchTypeAloneIsReportedRedrawnAndUndoneInOneStep) {
  KbObject* o = Component("Schliesser", "S1");
  const char* type_slot = StringTableText(names::kStrSwitchTypeSlot);
  kb::SetSlot(o, type_slot, 1);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(kSwitchTypeRadio[2]);
    s.Click(kIdOk);
  });
  GetSheetRow(1)->flags &= ~kSheetModified;
  const size_t redraws = host_.sheet_redraws.size();
  const int steps = UndoSteps();
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_EQ(kb::ReadSlot<int>(o, type_slot), 3);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  EXPECT_GT(host_.sheet_redraws.size(), redraws);
  EXPECT_EQ(UndoSteps(), steps + 1);
  ASSERT_EQ(UndoLastEdit(1), 1);
  o = FindObject(o->name);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(kb::ReadSlot<int>(o, type_slot), 1);
  EXPECT_STREQ(Text(o, kDesignation), "S1");
}

// A counter beyond four digits (a dialog that takes more is played here) names its field and
// bounds, and the dialog opens again on it; the value then given is stored whole.
TEST_F(RelayFamilyTest, ACounterBeyondItsRangeIsRefusedThenStoredWhole) {
  KbObject* o = Component("Relaismagnet_zaehl", "C1");
  kb::SetSlot(o, StringTableText(names::kStrCounterValueSlot), 5.0);
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);
  static int run;
  static double reopened_on;
  run = 0;
  const ComponentFamily family = Played(o, [](ParameterRecord& r, const std::string&, KbObject*) {
    if (run++ == 0) {
      r.values[0] = 10000;
    } else {
      reopened_on = r.values[0];
      r.values[0] = 12.7;
    }
    return 1;
  });
  EXPECT_EQ(EditComponentFamily(family, o, "C1"), 1);
  EXPECT_EQ(run, 2);
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_EQ(boxes.asked()[0].text, RangeFaultText({271, 0, 9999}));
  EXPECT_EQ(reopened_on, 10000);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, StringTableText(names::kStrCounterValueSlot)), 12);
}

// A pressure or rotary switch drawn from its own list is a switch with a type; without one it
// is a contact with a state.
TEST_F(RelayFamilyTest, ADrawingListMakesAPressureSwitchASwitch) {
  for (const char* class_name : {"PressureSwitch", "RotarySwitch"}) {
    SCOPED_TRACE(class_name);
    KbObject* o = Component(class_name, "S1");
    std::vector<int> dialogs;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      dialogs.push_back(s.dialog_id());
      s.Click(kIdCancel);
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    kb::SetSlot(o, kSwitchDrawingSlot, 1);
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(dialogs, (std::vector<int>{2070, 2762}));
    DeleteSlot(o, FindOwnSlot(o, kSwitchDrawingSlot));
  }
}

// The cylinder's marks button opens the sensor rail the painter attached to it, as drawn in
// the demo, instead of making a second scale.
TEST_F(RelayFamilyTest, TheMarksButtonOpensTheCylindersSensorRail) {
  KbObject* cylinder = Make("0001cyl", "Cylinder", 1, 40960, 10240, 102400, 30720);
  KbObject* rail = Make("0001rail", "Wegaufnehmer", 1, 40960, -18432, 102400, -12288);
  kb::SetSlot(rail, StringTableText(names::kStrAttachmentSlot), cylinder);
  const int objects = ObjectTableCount();
  std::vector<int> dialogs;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    dialogs.push_back(s.dialog_id());
    s.Click(kIdCancel);
  });
  EXPECT_EQ(EditCylinderSwitch(cylinder, 1), 0);
  EXPECT_EQ(dialogs, std::vector<int>{2078});
  EXPECT_EQ(ObjectTableCount(), objects);
}

}  // namespace
