// The valve, throttle, compressor and cylinder families on a scripted user: what each dialog
// opens on, what OK writes, that one undo takes it all back and redo brings it again, that
// a save keeps it, and that Cancel or an untouched OK leave everything as it was.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "dialogs/property_protocol.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "dialogs/throttle_dialog.h"
#include "kb/circuit_geometry_context.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/dialogs/component_family_store.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using names::StringTableText;

constexpr int kFirstEdit = 2394, kSecondEdit = 2396;
constexpr int kLeft = 3217, kRight = 3218;
constexpr int kOnExtend = 3213, kOnRetract = 3214;
constexpr int kOneBar = 2418, kFiveBar = 2420;

const char* ValveFieldTexts(long number) {
  switch (number) {
    case 127:
      return "%s|%g..%g";
    case 274:
      return "Operating pressure";
    case 279:
      return "Set pressure";
    default:
      return nullptr;
  }
}

const char* Entry(int entry) { return StringTableText(entry); }

// A slot as the test reads it back: a real, a flag or a text.
struct SlotValue {
  int slot;
  enum { kReal, kFlag, kText, kSetFlag } type;
  double real = 0;
  const char* text = nullptr;
};
SlotValue Real(int slot, double v) { return {slot, SlotValue::kReal, v}; }
SlotValue Flag(int slot, bool on) { return {slot, SlotValue::kFlag, on ? 1.0 : 0.0}; }
SlotValue Text(int slot, const char* t) { return {slot, SlotValue::kText, 0, t}; }
// The value was set by the user: its set flag is on and it is no longer unknown.
SlotValue SetFlag(int slot) { return {slot, SlotValue::kSetFlag}; }

class ValveFamilyTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
    previous_texts_ = SetMessageTextProvider(ValveFieldTexts);
    previous_windows_ = GetSheetTable().windows;
    GetSheetTable().windows = &windows_;
  }
  void TearDown() override {
    GetSheetTable().windows = previous_windows_;
    SetMessageTextProvider(previous_texts_);
    CircuitFileTest::TearDown();
  }
  // The families' classes and slots as the base knowledge base gives them.
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])", "OCO(DXF [rechteck])", "OCO(Cylinder [rechteck])",
                   "OCO(Wegaufnehmer [rechteck])", "OCO(Relaismagnet [rechteck])"});
    const ComponentFamilyLines lines = ReadComponentFamilyLines(KESTRANE_BASE_KB_LINES);
    ASSERT_TRUE(lines.found);
    RunForMissing(lines.classes);
    Run(lines.slots);
  }
  // Named as the program names a sheet's objects (the sheet's number first), so that undo
  // finds what it read back.
  KbObject* Place(int class_entry) {
    return Make(("0001V" + std::to_string(count_++)).c_str(), Entry(class_entry), 1, 0, 0, 10240,
                10240);
  }
  void Seed(KbObject* o, const SlotValue& v) {
    if (v.type == SlotValue::kText)
      kb::SetSlot(o, Entry(v.slot), kb::Symbol{MakeSymbol(v.text, 1)});
    else if (v.type == SlotValue::kFlag)
      kb::SetSlot(o, Entry(v.slot), v.real != 0);
    else
      kb::SetSlot(o, Entry(v.slot), v.real);
  }
  static void ExpectSlot(KbObject* o, const SlotValue& v) {
    SCOPED_TRACE(Entry(v.slot));
    if (v.type == SlotValue::kSetFlag) {
      EXPECT_EQ(kb::ReadSlot<bool>(o, (std::string(Entry(v.slot)) + "_set").c_str()), true);
      // Not marked unknown (a circuit file keeps no facet that is off).
      EXPECT_NE(kb::ReadFacet<bool>(o, Entry(v.slot), "UNKNOWN"), std::optional<bool>(true));
    } else if (v.type == SlotValue::kText)
      EXPECT_STREQ(kb::SlotText(o, Entry(v.slot)), v.text);
    else if (v.type == SlotValue::kFlag)
      EXPECT_EQ(kb::ReadSlot<bool>(o, Entry(v.slot)).value_or(false), v.real != 0);
    else
      EXPECT_DOUBLE_EQ(GetSlotReal(o, Entry(v.slot)), v.real);
  }
  static void DeleteObjectsOfRow(int row) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row)
        DeleteCircuitObject(o);
  }
  // The sheet's objects and slots; undo selects what it brings back, so marks are left out.
  std::string Model() {
    std::string dump = Dump(1);
    for (size_t at = dump.find(" mark "); at != std::string::npos; at = dump.find(" mark ", at)) {
      const size_t end = dump.find('\n', at);
      dump.erase(at, end - at);
    }
    return dump;
  }
  int LastUndoKind() {
    const SheetRow* sheet = GetSheetRow(1);
    return sheet->undo_current >= 0 ? sheet->undo[sheet->undo_current].kind : -1;
  }

  struct StopRecordingWindows : sheets::testing::FakeSheetWindows {
    void StopSimulation(int sheet) override { stopped.push_back(sheet); }
    std::vector<int> stopped;
  };
  StopRecordingWindows windows_;
  SheetWindowLayer* previous_windows_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
  int count_ = 0;
};

struct FamilyCase {
  const char* name;
  std::vector<int> classes;  // each class of the family is tried
  int dialog;                // the dialog it opens
  std::vector<SlotValue> seeded;
  std::function<void(FakeDialogSession&)> shows;  // checks what the dialog opened on
  std::function<void(FakeDialogSession&)> edits;  // changes every field
  std::vector<SlotValue> written;
  int undo_kind;
};

void Checked(FakeDialogSession& s, int on, int off) {
  EXPECT_TRUE(s.host.GetCheck(on));
  EXPECT_FALSE(s.host.GetCheck(off));
}

std::vector<FamilyCase> Cases() {
  using names::kStrOperatingPressureSlot;
  using names::kStrSetPressureSlot;
  const auto type = [](int edit, const char* text) {
    return [=](FakeDialogSession& s) { s.Type(edit, text); };
  };
  const auto shows_text = [](int edit, const char* text) {
    return [=](FakeDialogSession& s) { EXPECT_EQ(s.host.GetText(edit), text); };
  };
  return {
      {"check valve below 5 bar",
       {names::kStrSpringCheckValveClass},
       2084,
       {Real(names::kStrOpeningPressureSlot, 3)},
       [](FakeDialogSession& s) { Checked(s, kOneBar, kFiveBar); },
       [](FakeDialogSession& s) { s.Click(kFiveBar); },
       {Real(names::kStrOpeningPressureSlot, 5), SetFlag(names::kStrOpeningPressureSlot)},
       17},
      {"check valve of 5 bar",
       {names::kStrSpringCheckValveClass},
       2084,
       {Real(names::kStrOpeningPressureSlot, 5)},
       [](FakeDialogSession& s) { Checked(s, kFiveBar, kOneBar); },
       [](FakeDialogSession& s) { s.Click(kOneBar); },
       {Real(names::kStrOpeningPressureSlot, 1)},
       17},
      {"throttles",
       {names::kStrThrottleValveClass, names::kStrThrottleValveClass2,
        names::kStrThrottleCheckValveClass, names::kStrThrottleCheckValveClass2,
        names::kStrOrificeClass, names::kStrOrificeClass2},
       2046,
       {Real(names::kStrOpeningDegreeSlot, 40)},
       [](FakeDialogSession& s) {
         EXPECT_EQ(s.host.GetText(kThrottleEdit), "40");
         EXPECT_EQ(s.host.GetSliderPosition(kThrottleSlider), 40);
         EXPECT_FALSE(s.host.GetCheck(kThrottleShowOpening));
       },
       [](FakeDialogSession& s) {
         s.Type(kThrottleEdit, "75");
         s.Click(kThrottleShowOpening);
       },
       {Real(names::kStrOpeningDegreeSlot, 75), SetFlag(names::kStrOpeningDegreeSlot),
        Flag(names::kStrOpeningDisplaySlot, true)},
       17},
      // The shown-opening flag alone is a change of its own: the degree stays as it was.
      {"throttle's shown opening alone",
       {names::kStrThrottleValveClass},
       2046,
       {Real(names::kStrOpeningDegreeSlot, 40)},
       [](FakeDialogSession& s) { EXPECT_FALSE(s.host.GetCheck(kThrottleShowOpening)); },
       [](FakeDialogSession& s) { s.Click(kThrottleShowOpening); },
       {Real(names::kStrOpeningDegreeSlot, 40), Flag(names::kStrOpeningDisplaySlot, true)},
       17},
      {"roller lever valve",
       {names::kStrRollerLeverValveClass},
       2056,
       {Text(names::kStrRollerPositionSlot, Entry(names::kStrRollerOnExtendText))},
       [](FakeDialogSession& s) { Checked(s, kOnExtend, kOnRetract); },
       [](FakeDialogSession& s) { s.Click(kOnRetract); },
       {Text(names::kStrRollerPositionSlot, Entry(names::kStrRollerOnRetractText))},
       17},
      {"hand and impulse valves",
       {names::kStrHandValveClass, names::kStrHandValveClass2, names::kStrImpulseValveClass},
       2030,
       {Text(names::kStrHandSideSlot, Entry(names::kStrHandSideRightText))},
       [](FakeDialogSession& s) { Checked(s, kRight, kLeft); },
       [](FakeDialogSession& s) { s.Click(kLeft); },
       {Text(names::kStrHandSideSlot, Entry(names::kStrHandSideLeftText))},
       15},
      {"compressors",
       {names::kStrCompressorClass2, names::kStrPumpClass, names::kStrCompressorUnitClass},
       2094,
       {Real(kStrOperatingPressureSlot, 6)},
       shows_text(kFirstEdit, "6"),
       type(kFirstEdit, "8.5"),
       {Real(kStrOperatingPressureSlot, 8.5), SetFlag(kStrOperatingPressureSlot)},
       17},
      {"reducing valve to 350 bar",
       {names::kStrHighReducingValveClass},
       2052,
       {Real(kStrSetPressureSlot, 6)},
       shows_text(kFirstEdit, "6"),
       type(kFirstEdit, "300"),
       {Real(kStrSetPressureSlot, 300), SetFlag(kStrSetPressureSlot)},
       17},
      {"swivel cylinder",
       {names::kStrSwivelCylinderClass},
       2057,
       {Text(names::kStrLabelSlot1, "A1"), Text(names::kStrLabelSlot2, "A2"),
        Real(names::kStrSwivelOrientationSlot, 0)},
       [](FakeDialogSession& s) {
         EXPECT_EQ(s.host.GetText(kFirstEdit), "A1");
         EXPECT_EQ(s.host.GetText(kSecondEdit), "A2");
         Checked(s, kLeft, kRight);
       },
       [](FakeDialogSession& s) {
         s.Type(kFirstEdit, " b 1 ");
         s.Type(kSecondEdit, "B2");
         s.Click(kRight);
       },
       {Text(names::kStrLabelSlot1, "B_1"), Text(names::kStrLabelSlot2, "B2"),
        Real(names::kStrSwivelOrientationSlot, 1), Real(names::kStrPistonPositionSlot, 1)},
       17},
  };
}

// Every class of every family: the dialog opens on the stored values; OK after changing every
// field writes them, reports the change (the sheet is marked and redrawn) and records one undo
// step of the family's kind; undo gives the model back, redo the edited one, and a save keeps
// what was written.
TEST_F(ValveFamilyTest, OkWritesEveryFieldAndUndoRedoAndSaveKeepIt) {
  for (const FamilyCase& c : Cases()) {
    for (int class_entry : c.classes) {
      SCOPED_TRACE(std::string(c.name) + " / " + Entry(class_entry));
      KbObject* o = Place(class_entry);
      for (const SlotValue& v : c.seeded) Seed(o, v);
      GetSheetRow(1)->flags &= ~kSheetModified;
      const std::string before = Model();
      const int redraws = static_cast<int>(host_.sheet_redraws.size());
      int dialog = 0;
      ScriptedDialogRunner user([&](FakeDialogSession& s) {
        dialog = s.dialog_id();
        c.shows(s);
        c.edits(s);
        s.Click(kIdOk);
      });
      EXPECT_EQ(EditObjectProperties(o, 1), 1);
      EXPECT_EQ(user.runs, 1);
      EXPECT_EQ(dialog, c.dialog);
      for (const SlotValue& v : c.written) ExpectSlot(o, v);
      EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
      EXPECT_GT(static_cast<int>(host_.sheet_redraws.size()), redraws);
      EXPECT_EQ(LastUndoKind(), c.undo_kind);
      const std::string after = Model();
      EXPECT_NE(after, before);

      ASSERT_EQ(UndoLastEdit(1), 1);
      EXPECT_EQ(Model(), before);
      ASSERT_EQ(RedoLastEdit(1), 1);
      EXPECT_EQ(Model(), after);

      o = FindObject(o->name);
      ASSERT_NE(o, nullptr);
      const std::string bytes = SaveToBytes(1);
      const std::string name = o->name;
      DeleteObjectsOfRow(1);
      ASSERT_GT(ReadBytes(bytes, 1), 0);
      KbObject* read = FindObject(name.c_str());
      ASSERT_NE(read, nullptr);
      for (const SlotValue& v : c.written) ExpectSlot(read, v);
      DeleteObjectsOfRow(1);
    }
  }
}

// Cancel after changing every field, and OK on what the dialog opened with, leave the model,
// its history and the sheet's flags as they were.
TEST_F(ValveFamilyTest, CancelOrAnUntouchedOkChangeNothing) {
  for (const FamilyCase& c : Cases()) {
    for (bool cancel : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (cancel ? " / cancel" : " / untouched"));
      KbObject* o = Place(c.classes.front());
      for (const SlotValue& v : c.seeded) Seed(o, v);
      GetSheetRow(1)->flags &= ~kSheetModified;
      const std::string before = Model();
      const int steps = GetSheetRow(1)->undo_current;
      ScriptedDialogRunner user([&](FakeDialogSession& s) {
        if (cancel) c.edits(s);
        s.Click(cancel ? kIdCancel : kIdOk);
      });
      EXPECT_EQ(EditObjectProperties(o, 1), 0);
      EXPECT_EQ(user.runs, 1);
      EXPECT_EQ(Model(), before);
      EXPECT_EQ(GetSheetRow(1)->undo_current, steps);
      EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
    }
  }
}

// Out of range: the message names the field and its bounds and the dialog opens again on what
// was typed.
TEST_F(ValveFamilyTest, OutOfRangeValuesAreRefused) {
  const struct {
    int class_entry, slot;
    const char* typed;
    RangeFault refused;
  } cases[] = {
      {names::kStrCompressorClass2, names::kStrOperatingPressureSlot, "21", {274, 0, 20}},
      {names::kStrPumpClass, names::kStrOperatingPressureSlot, "-1", {274, 0, 20}},
      {names::kStrCompressorUnitClass, names::kStrOperatingPressureSlot, "25", {274, 0, 20}},
      {names::kStrHighReducingValveClass, names::kStrSetPressureSlot, "351", {279, 0, 350}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Entry(c.class_entry));
    KbObject* o = Place(c.class_entry);
    kb::SetSlot(o, Entry(c.slot), 5.0);
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    std::string reopened_on;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (user.runs == 1) {
        s.Type(kFirstEdit, c.typed);
        s.Click(kIdOk);
      } else {
        reopened_on = s.host.GetText(kFirstEdit);
        s.Click(kIdCancel);
      }
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, RangeFaultText(c.refused));
    EXPECT_EQ(reopened_on, c.typed);
    EXPECT_DOUBLE_EQ(GetSlotReal(o, Entry(c.slot)), 5.0);
  }
}

// The families that end a run: a new side, position or orientation stops it; a hand or
// impulse valve's running copy takes the new side first.
TEST_F(ValveFamilyTest, ARunningSheetStopsAndTheValveTakesItsSideLive) {
  const struct {
    int class_entry;
    int click;
  } cases[] = {{names::kStrHandValveClass, kLeft},  // an unset side reads as the second
               {names::kStrImpulseValveClass, kLeft},
               {names::kStrRollerLeverValveClass, kOnExtend},
               {names::kStrSwivelCylinderClass, kRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Entry(c.class_entry));
    KbObject* o = Place(c.class_entry);
    GetSheetRow(1)->run_state = kRunRunning;
    windows_.stopped.clear();
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      s.Click(c.click);
      s.Click(kIdOk);
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 1);
    GetSheetRow(1)->run_state = kRunEditing;
    EXPECT_EQ(windows_.stopped, std::vector<int>{1});
    if (c.class_entry != names::kStrHandValveClass && c.class_entry != names::kStrImpulseValveClass)
      continue;
    EXPECT_STREQ(kb::SlotText(o, Entry(names::kStrHandSideLiveSlot)),
                 Entry(names::kStrHandSideLeftText));
  }
  // Not running: the running copy is left alone.
  windows_.stopped.clear();
  KbObject* o = Place(names::kStrHandValveClass);
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    s.Click(kLeft);
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_EQ(kb::SlotText(o, Entry(names::kStrHandSideLiveSlot)), nullptr);
  EXPECT_TRUE(windows_.stopped.empty());
}

// The classes that end the chain open no dialog and change nothing.
TEST_F(ValveFamilyTest, TheChainsEndOpensNothing) {
  for (int entry : {names::kStrNoDialogClass, names::kStrNoDialogClass2}) {
    KbObject* o = Place(entry);
    EXPECT_EQ(PropertyBranchOf(o), PropertyBranch::kNone);
    const std::string before = Model();
    ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(user.runs, 0);
    EXPECT_EQ(Model(), before);
  }
}

// The second cylinder class and the two drawn cylinders of the base knowledge base open the
// cylinder dialogs: the plain one, or the one with an intermediate position.
TEST_F(ValveFamilyTest, PlacedCylindersOpenTheirDialogs) {
  const struct {
    int class_entry;
    int dialog;
  } cases[] = {{names::kStrCylinderClass2, 2104},
               {names::kStrDrawnCylinderClass, 2104},
               {names::kStrDoublePistonCylinderClass, 2105}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Entry(c.class_entry));
    KbObject* o = Place(c.class_entry);
    std::vector<int> dialogs;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      dialogs.push_back(s.dialog_id());
      s.Click(kIdCancel);
    });
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.front(), c.dialog);
  }
}

}  // namespace
