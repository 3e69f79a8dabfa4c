// The property switch on a scripted user: each family's ranges (the message naming the field
// and its bounds, then the dialog again on what was typed), what OK writes back and how one
// undo step takes it back, and the help topic and refusals every object goes through.
#include "dialogs/property_switch.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "dialogs/component_families.h"
#include "dialogs/dde_input_dialog.h"
#include "kb/circuit_geometry_context.h"
#include "dialogs/help_context.h"
#include "dialogs/layer_choices.h"
#include "dialogs/diagram_branch.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/distance_scale_branch.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/parts_list_properties_edit.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/port_branches.h"
#include "dialogs/property_protocol.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/state_diagram_branch.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_frame.h"
#include "kb/record_pool.h"
#include "kb/selection.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_lines.h"
#include "sheets/numbered_texts.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/dialogs/component_family_store.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using circuit_slots::Sym;
using names::StringTableText;

constexpr int kEdit1 = 2394, kEdit2 = 2396, kEdit3 = 2398;

const char* Texts(long number) {
  switch (number) {
    case 127:
      return "%s|%g..%g";
    case 270:
      return "Delay time";
    case 271:
      return "Counter value";
    case 276:
      return "Switching pressure";
    case 279:
      return "Set pressure";
    case 280:
      return "Flow";
    case 281:
      return "Charging state";
    case 274:
      return "Operating pressure";
    case 277:
      return "Set flow";
    case 41:
      return "twice: %s";
    case 364:
      return "Differential pressure";
    default:
      return nullptr;
  }
}

std::string Class(int entry) { return StringTableText(entry); }

class PropertySwitchTest : public CircuitFileTest {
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
  // The families' classes and slots as the base knowledge base gives them: undo and the
  // circuit file keep only the slots a class lists.
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])", "OCO(Relaismagnet [rechteck])", "OCO(PART_LIST [rechteck])",
                   "OCO(Connection [rechteck])", "OCO(PConnection [Connection])",
                   "OCO(EConnection [Connection])", "OCO(HConnection [Connection])",
                   "OCO(CAD_RECT [rechteck])", "OCO(DIAGRAM [CAD_RECT])",
                   "OCO(Cylinder [rechteck])", "OCO(Wegaufnehmer [rechteck])"});
    const ComponentFamilyLines lines = ReadComponentFamilyLines(KESTRANE_BASE_KB_LINES);
    ASSERT_TRUE(lines.found);
    RunForMissing(lines.classes);
    Run(lines.slots);
  }
  int UndoSteps(int row) { return GetSheetRow(row)->undo_current; }
  KbObject* Component(int entry, const char* slot, double value) {
    KbObject* o =
        Make(("c" + std::to_string(count_++)).c_str(), Class(entry).c_str(), 1, 0, 0, 10240, 10240);
    kb::SetSlot(o, slot, value);
    return o;
  }

  MessageTextProvider previous_texts_ = nullptr;
  int count_ = 0;
};

const char* Slot(int entry) { return StringTableText(entry); }

// The window layer's answer to a stopped run, recorded.
class StopRecordingWindows : public sheets::testing::FakeSheetWindows {
 public:
  void StopSimulation(int sheet) override { stopped.push_back(sheet); }
  std::vector<int> stopped;
};

struct RangeCase {
  const char* name;
  int class_entry;
  int slot_entry;
  double stored;       // what the component holds
  int edit;            // the edit typed into
  const char* typed;   // out of range
  RangeFault refused;  // what the message names
  const char* valid;   // typed in the second run
  double kept;         // what the slot then holds
};

std::vector<RangeCase> RangeCases() {
  return {
      {"relief valve pressure",
       names::kStrReliefValveClass,
       names::kStrSetPressureSlot,
       5,
       kEdit1,
       "400",
       {279, 0, 350},
       "6",
       6},
      {"accumulator charging state, stored five times",
       names::kStrAccumulatorClass,
       names::kStrChargingStateSlot,
       25,
       kEdit3,
       "0.5",
       {281, 1, 350},
       "10",
       50},
      {"relief valve flow",
       names::kStrReliefValveClass2,
       names::kStrSetFlowSlot,
       5,
       kEdit2,
       "17",
       {280, 0, 16},
       "12",
       12},
      {"vacuum head",
       names::kStrVacuumHeadClass,
       names::kStrSetPressureSlot,
       -0.3,
       kEdit1,
       "-0.2",
       {279, -0.6, -0.25},
       "-0.5",
       -0.5},
      {"pressure switch to 20 bar",
       names::kStrLowPressureSwitchClass,
       names::kStrSwitchingPressureSlot,
       2,
       kEdit1,
       "25",
       {276, 0.001, 20},
       "6",
       6},
      {"pressure switch",
       names::kStrPressureSwitchKindClass,
       names::kStrSwitchingPressureSlot,
       2,
       kEdit1,
       "351",
       {276, 0.001, 350},
       "300",
       300},
      {"differential pressure switch",
       names::kStrDifferentialSwitchClass,
       names::kStrDifferentialPressureSlot,
       1,
       kEdit1,
       "21",
       {364, 0.001, 20},
       "0.5",
       0.5},
      {"flow control valve",
       names::kStrFlowControlValveClass,
       names::kStrSetFlowSlot,
       4,
       kEdit1,
       "0",
       {277, 0.01, 16},
       "16",
       16},
      {"compressor",
       names::kStrCompressorClass,
       names::kStrOperatingPressureSlot,
       6,
       kEdit1,
       "21",
       {274, 0, 20},
       "8",
       8},
      {"reducing valve",
       names::kStrReducingValveClass,
       names::kStrSetPressureSlot,
       6,
       kEdit1,
       "351",
       {279, 0, 350},
       "350",
       350},
      {"reducing valve to 20 bar",
       names::kStrLowReducingValveClass,
       names::kStrSetPressureSlot,
       6,
       kEdit1,
       "20.5",
       {279, 0, 20},
       "0",
       0},
      {"delay relay, tenths stored",
       names::kStrDelayRelayClass,
       names::kStrDelayTimeSlot,
       20,
       kEdit1,
       "101",
       {270, 0, 100},
       "0.3",
       3},
  };
}

std::string Refusal(const RangeFault& f) { return RangeFaultText(f); }

// A value out of range names its field and bounds and opens the dialog again on what was
// typed; a valid value then is stored, marked set and known, and one undo takes it back.
TEST_F(PropertySwitchTest, OutOfRangeValuesAreRefusedThenStored) {
  for (const RangeCase& c : RangeCases()) {
    SCOPED_TRACE(c.name);
    KbObject* o = Component(c.class_entry, Slot(c.slot_entry), c.stored);
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    std::string reopened_on;
    int focused_first = 0, focused_again = 0;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (run++ == 0) {
        focused_first = s.host.focused;
        s.Type(c.edit, c.typed);
      } else {
        reopened_on = s.host.GetText(c.edit);
        focused_again = s.host.focused;
        s.Type(c.edit, c.valid);
      }
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(o, 1), 1);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, Refusal(c.refused));
    EXPECT_EQ(reopened_on, c.typed);
    // Opened again on the refused field, and only then.
    EXPECT_EQ(focused_first, -1);
    EXPECT_EQ(focused_again, c.edit);
    EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(c.slot_entry)), c.kept);
    const std::string set_flag = std::string(Slot(c.slot_entry)) + "_set";
    EXPECT_EQ(kb::ReadSlot<bool>(o, set_flag.c_str()), true);
    EXPECT_EQ(kb::ReadFacet<bool>(o, Slot(c.slot_entry), "UNKNOWN"), false);
    EXPECT_EQ(UndoSteps(1), before + 1);
    ASSERT_EQ(UndoLastEdit(1), 1);
    o = FindObject(o->name);  // undo puts a copy in the object's place
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(c.slot_entry)), c.stored);
  }
}

// The accumulator's charging state goes into the two slots its runs start from and run on as
// well; its pressure and flow stay.
TEST_F(PropertySwitchTest, AccumulatorChargeGoesToItsCompanionsToo) {
  KbObject* o = Component(names::kStrAccumulatorClass, Slot(names::kStrSetPressureSlot), 100);
  kb::SetSlot(o, Slot(names::kStrChargingStateSlot), 25.0);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.GetText(kEdit3), "5");
    s.Type(kEdit3, "8");
    s.Click(kIdOk);
  });
  ASSERT_EQ(EditObjectProperties(o, 1), 1);
  for (int slot : {names::kStrChargingStateSlot, names::kStrChargingStateStartSlot,
                   names::kStrChargingStateRunSlot})
    EXPECT_DOUBLE_EQ(GetSlotReal(o, StringTableText(slot)), 40) << StringTableText(slot);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrSetPressureSlot)), 100);
}

// After a refusal, Cancel or the old value typed back leaves the component, its history and
// its sheet as they were.
TEST_F(PropertySwitchTest, CancelOrTheOldValueAfterARefusalChangeNothing) {
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancel" : "old value");
    KbObject* o = Component(names::kStrReliefValveClass, Slot(names::kStrSetPressureSlot), 5);
    GetSheetRow(1)->flags &= ~kSheetModified;
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (run++ == 0) {
        s.Type(kEdit1, "400");
        s.Click(kIdOk);
      } else if (cancel) {
        s.Click(kIdCancel);
      } else {
        s.Type(kEdit1, "5");
        s.Click(kIdOk);
      }
    });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(run, 2);
    EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrSetPressureSlot)), 5);
    EXPECT_EQ(FindOwnSlot(o, (std::string(Slot(names::kStrSetPressureSlot)) + "_set").c_str()), -1);
    EXPECT_EQ(UndoSteps(1), before);
    EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
  }
}

// The labels the shapes' refusals name their fields by (resource texts 3097, 3098, 3139-3142).
const char* ShapeLabels(int number) {
  switch (number) {
    case 97:
      return "Width:";
    case 98:
      return "Height:";
    case 139:
      return "Radius X:";
    case 140:
      return "Radius Y:";
    case 141:
      return "Start angle:";
    case 142:
      return "End angle:";
    default:
      return nullptr;
  }
}

// A drawn rectangle's or ellipse's value out of what its dialog takes (a side or radius below
// one unit, an angle beyond a turn) names its field and bounds and opens the dialog again on
// what was typed; the valid value typed then is stored, in one undo step.
TEST_F(PropertySwitchTest, ShapeValuesOutOfRangeAreRefusedThenStored) {
  RunForMissing({"OCO(CAD_ELLIPSE [rechteck])"});
  const LanguageTextSource previous =
      SetLanguageTextSource({[](int n) { return Texts(n); }, &ShapeLabels});
  struct Case {
    const char* class_name;
    int edit;
    const char* typed;
    const char* refusal;
    const char* valid;
  };
  const Case cases[] = {
      {"CAD_RECT", kShapeCoordinateEdits[2], "-5", "Width|1..9999", "30"},
      {"CAD_RECT", kShapeCoordinateEdits[3], "0", "Height|1..9999", "7"},
      {"CAD_ELLIPSE", kShapeCoordinateEdits[2], "0", "Radius X|1..9999", "12"},
      {"CAD_ELLIPSE", kEllipseStartAngle, "-10", "Start angle|0..360", "45"},
      {"CAD_ELLIPSE", kEllipseEndAngle, "400", "End angle|0..360", "270"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    KbObject* o =
        Make(("shape" + std::to_string(n++)).c_str(), c.class_name, 1, 10240, 10240, 30720, 30720);
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    std::string reopened_on;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (run++ == 0) {
        s.Type(c.edit, c.typed);
      } else {
        reopened_on = s.host.GetText(c.edit);
        s.Type(c.edit, c.valid);
      }
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(o, 1), 1);
    EXPECT_EQ(run, 2);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, c.refusal);
    EXPECT_EQ(reopened_on, c.typed);
    EXPECT_EQ(UndoSteps(1), before + 1);
    const int valid = std::atoi(c.valid);
    if (c.edit == kEllipseStartAngle) {
      EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrStartAngleSlot)), valid);
    } else if (c.edit == kEllipseEndAngle) {
      EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrEndAngleSlot)), valid);
    } else {
      // The box grew or shrank to the valid side (a rectangle's width counts both edges; an
      // ellipse's box is two radii wide).
      const bool width = c.edit == kShapeCoordinateEdits[2];
      const int extent = width ? o->box[2] - o->box[0] : o->box[3] - o->box[1];
      EXPECT_EQ(extent, (std::string(c.class_name) == "CAD_RECT" ? valid - 1 : 2 * valid) * 1024);
    }
  }
  SetLanguageTextSource(previous);
  ResetNumberedTexts();
  SetMessageTextProvider(Texts);
}

// A pressure switch whose pressure alone changed is written, marked, redrawn and reported (the
// caller takes 0 for a cancel), and its one undo step holds the pressure, not only the texts.
TEST_F(PropertySwitchTest, APressureAloneIsReportedAndUndoneInOneStep) {
  KbObject* o =
      Component(names::kStrPressureSwitchKindClass, Slot(names::kStrSwitchingPressureSlot), 2);
  kb::SetSlot(o, Slot(names::kStrDesignationSlot), kb::Symbol{MakeSymbol("S1", 1)});
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kEdit1, "4");
    s.Click(kIdOk);
  });
  const int redraws = static_cast<int>(host_.sheet_redraws.size());
  GetSheetRow(1)->flags &= ~kSheetModified;
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  EXPECT_GT(static_cast<int>(host_.sheet_redraws.size()), redraws);
  ASSERT_EQ(UndoLastEdit(1), 1);
  o = FindObject(o->name);
  ASSERT_NE(o, nullptr);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrSwitchingPressureSlot)), 2);
  EXPECT_STREQ(kb::SlotText(o, Slot(names::kStrDesignationSlot)), "S1");
}

// A new designation alone is one texts step and touches nothing else; the run stops for it.
TEST_F(PropertySwitchTest, ADesignationAloneStopsTheRunAndIsOneTextStep) {
  KbObject* o = Component(names::kStrDelayRelayClass, Slot(names::kStrDelayTimeSlot), 20);
  kb::SetSlot(o, Slot(names::kStrDesignationSlot), kb::Symbol{MakeSymbol("K1", 1)});
  GetSheetRow(1)->run_state = kRunRunning;
  StopRecordingWindows windows;
  SheetWindowLayer* previous = GetSheetTable().windows;
  GetSheetTable().windows = &windows;
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kEdit2, "K7");
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(o, 1), 1);
  EXPECT_STREQ(kb::SlotText(o, Slot(names::kStrDesignationSlot)), "K7");
  EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(names::kStrDelayTimeSlot)), 20);
  // The delay was not set: the texts' undo step must not leave anything else changed.
  EXPECT_EQ(FindOwnSlot(o, (std::string(Slot(names::kStrDelayTimeSlot)) + "_set").c_str()), -1);
  GetSheetTable().windows = previous;
  EXPECT_EQ(windows.stopped, std::vector<int>{1});
  GetSheetRow(1)->run_state = kRunEditing;
  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_STREQ(kb::SlotText(o, Slot(names::kStrDesignationSlot)), "K1");
}

// Every object sets the help topic from its own slot; rectangles and ellipses use their own.
// A knowledge-base sheet and a hand-operated switch of a running sheet open nothing.
TEST_F(PropertySwitchTest, HelpTopicsAndRefusals) {
  KbObject* valve = Component(names::kStrReliefValveClass, Slot(names::kStrSetPressureSlot), 5);
  kb::SetSlot(valve, "help_index", 4711);
  int runs = 0;
  int topic = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    ++runs;
    topic = CurrentHelpTopic();
    s.Click(kIdCancel);
  });
  EXPECT_EQ(EditObjectProperties(valve, 1), 0);
  EXPECT_EQ(topic, 4711);
  EXPECT_EQ(EditObjectProperties(Make("r", "CAD_RECT", 1, 0, 0, 10240, 10240), 1), 0);
  EXPECT_EQ(topic, 6205);
  EXPECT_EQ(EditObjectProperties(Make("e", "CAD_ELLIPSE", 1, 0, 0, 10240, 10240), 1), 0);
  EXPECT_EQ(topic, 7726);
  EXPECT_EQ(runs, 3);

  Run({"OSFV(" + std::string(valve->name) + " SWITCH_SLOT USER_SWITCH BOOLEAN TRUE)"});
  GetSheetRow(1)->run_state = 0x02;
  EXPECT_EQ(EditObjectProperties(valve, 1), 0);
  GetSheetRow(1)->run_state = kRunEditing;
  GetSheetRow(3)->type = kSheetKnowledgeBase;
  EXPECT_EQ(EditObjectProperties(Make("k", "Relaismagnet", 3, 0, 0, 1024, 1024), 1), 0);
  EXPECT_EQ(runs, 3);
  // While the start still loads the knowledge base nothing opens; afterwards it does again.
  SetKbFileMode(1);
  EXPECT_EQ(EditObjectProperties(Make("r2", "CAD_RECT", 1, 0, 0, 10240, 10240), 1), 0);
  EXPECT_EQ(runs, 3);
  SetKbFileMode(0);
  EXPECT_EQ(EditObjectProperties(Make("r3", "CAD_RECT", 1, 0, 0, 10240, 10240), 1), 0);
  EXPECT_EQ(runs, 4);
}

// A drawn DDE input or output: its label, its three-digit address and its mode. OK writes all
// three as one undo step, marks the sheet modified only (a DDE edit needs no new check) and
// redraws; Cancel and an untouched OK change nothing.
TEST_F(PropertySwitchTest, DdeObjectsEditLabelAddressAndMode) {
  RunForMissing({"OCO(DXF [rechteck])", "OCO(DDEInput [DXF])", "OCO(DDEOutput [DXF])"});
  const char* address = Slot(names::kStrDuvLabelSlot);
  const char* mode = Slot(names::kStrDdeModeSlot);
  // Undo keeps the slots a class lists.
  for (const char* cls : {"DDEInput", "DDEOutput"})
    for (const char* slot : {"designation", "designation_set", address, mode})
      Run({std::string("OAV(") + cls + " all_params SET SYMBOL " + slot + ")",
           std::string("OSFV(") + cls + " " + slot + " editable BOOLEAN TRUE)"});
  struct Case {
    const char* class_name;
    const char* stored_address;  // null: none
    int module, word, byte;      // the lists' choices the dialog opens on
    bool normal_mode;            // the normal mode stored; else none, which reads inverted
  } cases[] = {
      {"DDEInput", "311", 2, 1, 1, true},
      {"DDEOutput", nullptr, 0, 0, 0, true},
      {"DDEOutput", "27", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_name) + " " + (c.stored_address ? c.stored_address : "-"));
    // Named as the program names a sheet's objects, so that undo's copy keeps the name.
    KbObject* o =
        Make(("0001d" + std::to_string(count_++)).c_str(), c.class_name, 1, 0, 0, 10240, 10240);
    const std::string name = o->name;
    if (c.stored_address) kb::SetSlot(o, address, kb::Symbol{MakeSymbol(c.stored_address, 1)});
    if (c.normal_mode)
      kb::SetSlot(o, mode, kb::Symbol{MakeSymbol(Slot(names::kStrDdeNormalModeText), 1)});
    kb::SetSlot(o, "designation", kb::Symbol{MakeSymbol("A1", 1)});
    EXPECT_EQ(PropertyBranchOf(o), PropertyBranch::kDde);
    GetSheetRow(1)->flags = 0x40;
    const int steps = UndoSteps(1);
    for (int answer : {kIdCancel, kIdOk}) {
      ScriptedDialogRunner user([&](FakeDialogSession& s) {
        EXPECT_EQ(s.dialog_id(), kDdeInputDialogId);
        EXPECT_EQ(s.host.GetText(kDdeLabelEdit), "A1");
        EXPECT_EQ(s.host.GetComboSelection(kDdeModuleList), c.module);
        EXPECT_EQ(s.host.GetComboSelection(kDdeWordList), c.word);
        EXPECT_EQ(s.host.GetComboSelection(kDdeByteList), c.byte);
        EXPECT_EQ(s.host.GetCheck(kDdeInvert), !c.normal_mode);
        s.Click(answer);
      });
      EXPECT_EQ(EditObjectProperties(o, 1), 0);
      EXPECT_EQ(UndoSteps(1), steps);
      EXPECT_EQ(GetSheetRow(1)->flags, 0x40);
    }
    ScriptedDialogRunner user([](FakeDialogSession& s) {
      s.Type(kDdeLabelEdit, "A2");
      s.Click(kDdeInvert);
      s.Click(kIdOk);
    });
    const size_t redraws = host_.sheet_redraws.size();
    EXPECT_EQ(EditObjectProperties(o, 1), 1);
    EXPECT_GT(host_.sheet_redraws.size(), redraws);
    EXPECT_EQ(GetSheetRow(1)->flags & (0x40 | 0x01 | 0x02 | kSheetModified), kSheetModified);
    EXPECT_STREQ(kb::SlotText(o, "designation"), "A2");
    EXPECT_EQ(kb::ReadSlot<bool>(o, "designation_set"), true);
    // The box clicked: the other mode.
    EXPECT_STREQ(kb::SlotText(o, mode), Slot(c.normal_mode ? names::kStrDdeInvertedModeText
                                                           : names::kStrDdeNormalModeText));
    const std::string written = std::string(1, static_cast<char>('1' + c.module)) +
                                static_cast<char>('0' + c.word) + static_cast<char>('0' + c.byte);
    EXPECT_STREQ(kb::SlotText(o, address), written.c_str());
    EXPECT_EQ(UndoSteps(1), steps + 1);
    ASSERT_EQ(UndoLastEdit(1), 1);
    o = FindObject(name.c_str());
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(kb::SlotText(o, "designation"), "A1");
  }
}

// A sheet without a layer block offers the layer numbers; one with a block offers the names it
// sets and the numbers of the others. An index outside the eight layers becomes the first.
TEST_F(PropertySwitchTest, LayerChoicesAreTheSheetsNamesElseNumbers) {
  std::vector<std::string> names = {"left over"};
  int index = 9;
  FillLayerChoices(1, names, index);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(index, 0);

  GetSheetRow(1)->layers = std::make_unique<SheetLayerBlock>();
  GetSheetRow(1)->layers->names[1] = "Pneumatik";
  index = 7;
  FillLayerChoices(1, names, index);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "Pneumatik", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(index, 7);
  index = -1;
  FillLayerChoices(99, names, index);  // no such sheet
  EXPECT_EQ(names[1], "2");
  EXPECT_EQ(index, 0);
}

// OK on what the dialog opened with, in every family, writes nothing and records nothing: the
// values read back from their edits are the numbers stored (a delay of 3 tenths too).
TEST_F(PropertySwitchTest, OkUntouchedChangesNothingInAnyFamily) {
  for (const ComponentFamily& family : ComponentFamilies()) {
    if (family.run == nullptr) continue;  // the chain's end opens no dialog
    const std::string class_name = Class(family.classes.front());
    SCOPED_TRACE(class_name);
    KbObject* o =
        Make(("u" + std::to_string(count_++)).c_str(), class_name.c_str(), 1, 0, 0, 10240, 10240);
    for (const FamilyValue& v : family.values) kb::SetSlot(o, Slot(v.slot), 3.0);
    if (family.designated)
      kb::SetSlot(o, Slot(names::kStrDesignationSlot), kb::Symbol{MakeSymbol("B1", 1)});
    GetSheetRow(1)->flags &= ~kSheetModified;
    ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(o, 1), 0);
    EXPECT_EQ(user.runs, 1);
    EXPECT_EQ(UndoSteps(1), before);
    EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
    for (const FamilyValue& v : family.values) {
      EXPECT_DOUBLE_EQ(GetSlotReal(o, Slot(v.slot)), 3.0);
      EXPECT_EQ(FindOwnSlot(o, (std::string(Slot(v.slot)) + "_set").c_str()), -1);
    }
  }
}

// Every element of a list slot as text.
std::vector<std::string> ListTexts(KbObject* object, const char* slot) {
  std::vector<std::string> texts;
  const int type = kb::ReadSlotWord(object, slot).type;
  for (int i = 0; i < GetSlotValueCount(object, slot); ++i) {
    const char* text = kb::TextOf({type, GetSlotListValue(object, slot, i)});
    texts.emplace_back(text != nullptr ? text : "");
  }
  return texts;
}

// The stored sort column is a count of the visible columns in the order of their places, the
// first counted as 3; the dialog takes the column's position. Places of any size count by
// their order alone.
TEST(PartsListSortColumnTest, StoredCountsMapToPositionsAndBack) {
  const ColumnPairs columns = {{"A", "2"}, {"B", "-1"}, {"C", "1"}, {"D", "3"}};
  EXPECT_EQ(SortColumnPosition(columns, 3), 3);  // C
  EXPECT_EQ(SortColumnPosition(columns, 4), 1);  // A
  EXPECT_EQ(SortColumnPosition(columns, 5), 4);  // D
  EXPECT_EQ(SortColumnPosition(columns, 6), 6);  // none: the stored number as it is
  EXPECT_EQ(SortColumnPosition({{"A", "2000000000"}, {"B", "1"}}, 4), 1);
  EXPECT_EQ(SortColumnPosition({{"A", "5"}, {"B", "5"}}, 4), 2);  // equal places: pair order

  const ColumnPairs edited = {{"B", "-1"}, {"C", "2"}, {"A", "3"}, {"D", "4"}};
  EXPECT_EQ(SortColumnCount(columns, edited, 1), 4);  // A
  EXPECT_EQ(SortColumnCount(columns, edited, 2), 0);  // B is hidden
  EXPECT_EQ(SortColumnCount(columns, edited, 0), 0);
  EXPECT_EQ(SortColumnCount(columns, edited, 5), 0);
}

// A parts list opens on its sort column, and OK writes every edited place into the pair of the
// same name where it stands, with the sort column counted again.
TEST_F(PropertySwitchTest, PartsListPlacesLandInPlaceWithTheSortColumn) {
  KbObject* list = Make("list", "PART_LIST", 1, 0, 0, 10240, 10240);
  for (const char* text : {"A", "2", "B", "-1", "C", "1", "D", "3"})
    kb::AppendSlot(list, "attrib", text);
  kb::SetSlot(list, "sort_col", "4");
  int opened_on = -1;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    opened_on = s.host.GetComboSelection(2647);
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(list, 1), 1);
  EXPECT_EQ(opened_on, 1);
  EXPECT_EQ(CurrentHelpTopic(), 11378);
  EXPECT_EQ(ListTexts(list, "attrib"),
            (std::vector<std::string>{"A", "3", "B", "-1", "C", "2", "D", "4"}));
  EXPECT_STREQ(kb::SlotText(list, "sort_col"), "4");
}

// A column arrangement of any length comes back whole through an OK that changed another value;
// the sort column's place "2000000000" still opens on its column.
TEST_F(PropertySwitchTest, PartsListKeepsEveryColumnPair) {
  KbObject* list = Make("long", "PART_LIST", 1, 0, 0, 10240, 10240);
  constexpr int kPairs = 5000;
  std::vector<std::string> expected;
  for (int i = 0; i < kPairs; ++i) {
    const std::string name = "N" + std::to_string(i);
    const std::string place = i == 0 ? "2000000000" : std::to_string(i);
    kb::AppendSlot(list, "attrib", name.c_str());
    kb::AppendSlot(list, "attrib", place.c_str());
    expected.push_back(name);
    expected.push_back(std::to_string(i == 0 ? kPairs : i));
  }
  kb::SetSlot(list, "sort_col", std::to_string(3 + kPairs - 1).c_str());  // N0, the last shown
  int opened_on = -1;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    opened_on = s.host.GetComboSelection(2647);
    s.Type(2396, "12");
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(list, 1), 1);
  EXPECT_EQ(opened_on, 1);
  EXPECT_EQ(ListTexts(list, "attrib"), expected);
  EXPECT_EQ(kb::ReadSlot<int>(list, "text_size"), 12);
  EXPECT_EQ(std::string(kb::SlotText(list, "sort_col")), std::to_string(3 + kPairs - 1));
}

}  // namespace

// The ports' dialogs write the port back on every OK; undo keeps the port's attributes only
// when its designation or an unwired port's termination changed.
class PortBranchTest : public PropertySwitchTest {
 protected:
  void SeedStore() override {
    PropertySwitchTest::SeedStore();
    RunForMissing({"OCO(PLine [])", "OCO(Leitung [])"});
  }
  KbObject* Port(const char* class_name) {
    KbObject* p =
        Make(("p" + std::to_string(count_++)).c_str(), class_name, 1, 20480, 20480, 21504, 21504);
    kb::SetSlot(p, kPortDescriptionSlot, "P1");
    kb::SetSlot(p, kPortOpenResistanceSlot, 0.7);
    kb::SetSlot(p, "R_H", 0.7);
    return p;
  }
  int Redraws() const { return static_cast<int>(host_.rect_redraws.size()); }
};

TEST_F(PortBranchTest, PneumaticPortShowsItsValuesAndKeepsItsDesignationForUndo) {
  struct Case {
    const char* name;
    const char* designation;  // typed; null leaves it
    bool show_pressure;       // clicked on
    int mask_before, mask_after;
    int undo_steps;
  } cases[] = {
      {"designation", "P2", false, 0x00, 0x00, 1},
      {"show pressure into mask 0x08", nullptr, true, 0x08, 0x0A, 0},
      {"show pressure, mask already shows it otherwise", nullptr, true, 0x04, 0x04, 0},
      {"untouched", nullptr, false, 0x08, 0x08, 0},
  };
  // The sheet's drawing, which the redraw covers.
  Make("body", "rechteck", 1, 0, 0, 20480, 20480);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KbObject* port = Port("PConnection");
    GetSheetRow(1)->view_options[kViewValues] = c.mask_before;
    GetSheetRow(1)->flags = 0x40;
    int topic = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      topic = CurrentHelpTopic();
      EXPECT_EQ(s.host.GetText(kConnectionDesignation), "P1");
      if (c.designation != nullptr) s.Type(kConnectionDesignation, c.designation);
      if (c.show_pressure) s.Click(kConnectionShowPressure);
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1), redraws = Redraws();
    EXPECT_EQ(EditObjectProperties(port, 1), 1);
    EXPECT_EQ(topic, 7228);
    EXPECT_EQ(GetSheetRow(1)->view_options[kViewValues], c.mask_after);
    EXPECT_EQ(kb::ReadSlot<bool>(port, Slot(names::kStrPortShowPressureSlot)), c.show_pressure);
    EXPECT_STREQ(kb::SlotText(port, kPortDescriptionSlot), c.designation ? c.designation : "P1");
    // Open to the air: the reset value is the port's own open value.
    EXPECT_DOUBLE_EQ(GetSlotReal(port, "R_H"), 0.7);
    EXPECT_EQ(GetSheetRow(1)->flags & (0x40 | 0x01 | 0x02 | kSheetModified),
              0x01 | 0x02 | kSheetModified);
    EXPECT_GT(Redraws(), redraws);
    ASSERT_EQ(UndoSteps(1), before + c.undo_steps);
    if (c.undo_steps == 0) continue;
    ASSERT_EQ(UndoLastEdit(1), 1);
    EXPECT_STREQ(kb::SlotText(FindObject(port->name), kPortDescriptionSlot), "P1");
  }
}

// A hydraulic port has no dialog: it is rewritten with its own values. An electric port's
// dialog shows voltage and current; Cancel leaves the port and its sheet alone.
TEST_F(PortBranchTest, ElectricAndHydraulicPorts) {
  KbObject* hydraulic = Port("HConnection");
  kb::SetSlot(hydraulic, "R_H", 0.0);
  kb::SetSlot(hydraulic, kPortClosedSlot, true);
  ScriptedDialogRunner none([](FakeDialogSession& s) { s.Click(kIdCancel); });
  EXPECT_EQ(EditObjectProperties(hydraulic, 1), 1);
  EXPECT_EQ(none.runs, 0);
  EXPECT_EQ(kb::ReadSlot<bool>(hydraulic, kPortClosedSlot), true);
  EXPECT_DOUBLE_EQ(GetSlotReal(hydraulic, "R_H"), 0.0);
  EXPECT_EQ(kb::ReadSlot<bool>(hydraulic, Slot(names::kStrPortShowPressureSlot)), false);

  KbObject* electric = Port("EConnection");
  GetSheetRow(1)->flags = 0;
  EXPECT_EQ(EditObjectProperties(electric, 1), 0);
  EXPECT_EQ(none.runs, 1);
  EXPECT_EQ(FindOwnSlot(electric, Slot(names::kStrPortShowSecondElectricSlot)), -1);
  EXPECT_EQ(GetSheetRow(1)->flags, 0);

  // The voltage box makes the sheet show voltages (0x80/0x100) at ticked ports, the current
  // box currents (0x20/0x40), each unless the sheet already shows it at every port.
  struct Case {
    const char* what;
    bool voltage, current;
    int mask_before, mask_after;
  } cases[] = {
      {"both", true, true, 0, 0x80 | 0x20},
      {"voltage alone", true, false, 0, 0x80},
      {"current alone", false, true, 0, 0x20},
      {"voltage, shown at every port", true, false, 0x100, 0x100},
      {"current, shown at every port", false, true, 0x40, 0x40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KbObject* port = Port("EConnection");
    GetSheetRow(1)->view_options[kViewValues] = c.mask_before;
    GetSheetRow(1)->flags = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (c.voltage) s.Click(3215);
      if (c.current) s.Click(3216);
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(port, 1), 1);
    EXPECT_EQ(kb::ReadSlot<bool>(port, "displayU"), c.voltage);
    EXPECT_EQ(kb::ReadSlot<bool>(port, "displayI"), c.current);
    EXPECT_EQ(GetSheetRow(1)->view_options[kViewValues], c.mask_after);
    EXPECT_EQ(UndoSteps(1), before);
    EXPECT_EQ(GetSheetRow(1)->flags & (0x01 | kSheetModified), kSheetModified);
  }
}

// A click on a pneumatic line's segment edits the connection behind it: its colour (the one
// its segments are drawn in), pen style and layer, one undo step; a segment of an electric
// port opens nothing.
TEST_F(PortBranchTest, LineSegmentEditsItsConnection) {
  KbObject* port = Port("PConnection");
  KbObject* wire = Make("w1", "PLine", 1, 0, 0, 0, 0);
  kb::SetSlot(port, Sym(names::kSymWire), wire);
  KbObject* segment = Make("s1", "Leitung", 1, 0, 20480, 40960, 21504);
  kb::SetSlot(segment, Sym(names::kSymGate), port);
  ASSERT_EQ(PropertyBranchOf(segment), PropertyBranch::kLine);
  const int kDarkRed = DialogColorIndex(0x000080);
  kb::SetSlot(segment, Sym(names::kSymDrawType), 2);  // drawn as a line, as every "linie" is
  int topic = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    topic = CurrentHelpTopic();
    s.Choose(2645, kDarkRed);
    s.Choose(2646, 1);
    s.Choose(2647, 4);
    s.Click(kIdOk);
  });
  const int before = UndoSteps(1);
  EXPECT_EQ(EditObjectProperties(segment, 1), 1);
  EXPECT_EQ(topic, 28454);
  EXPECT_EQ(kb::ReadSlot<int>(wire, Sym(names::kSymLineColor)), 0x000080);
  DrawPrimitive drawn;
  ASSERT_NE(GetObjectPrimitive(&drawn, segment), nullptr);
  EXPECT_EQ(drawn.line_color, 0x000080) << "the segment draws in the colour chosen";
  EXPECT_EQ(kb::ReadSlot<int>(wire, Slot(names::kStrPenStyleSlot)), 1);
  EXPECT_EQ(kb::ReadSlot<int>(wire, Sym(names::kSymLayer)), 5);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  ASSERT_EQ(UndoSteps(1), before + 1);
  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_EQ(FindOwnSlot(FindObject("w1"), Sym(names::kSymLineColor)), -1);

  KbObject* electric = Port("EConnection");
  kb::SetSlot(segment, Sym(names::kSymGate), electric);
  EXPECT_EQ(PropertyBranchOf(segment), PropertyBranch::kNone);
}

// The diagram editor plug-in, scripted: what it was handed, and what it does to the file.
class ScriptedDiagramEditor : public DiagramEditorPlugin {
 public:
  std::string LibraryPath() override { return "/plugins/libeditor.so"; }
  int Run(const std::string& library, const std::string& folder, const std::string& file,
          char** texts, int value) override {
    ++runs;
    SetCurrentHelpTopic(999);  // the editor's own pages
    this->library = library;
    this->folder = folder;
    this->file = file;
    this->value = value;
    lines = 0;
    while (texts[lines] != nullptr) ++lines;
    std::ifstream in(file, std::ios::binary);
    handed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return edit ? edit(file) : 0;
  }
  std::function<int(const std::string& file)> edit;
  int runs = 0, value = -1, lines = 0;
  std::string library, folder, file, handed;
};

class DiagramBranchTest : public PropertySwitchTest {
 protected:
  void SetUp() override {
    PropertySwitchTest::SetUp();
    previous_plugin_ = SetDiagramEditorPlugin(&editor_);
  }
  void TearDown() override {
    SetDiagramEditorPlugin(previous_plugin_);
    PropertySwitchTest::TearDown();
  }
  static char* Block(const std::string& text) {
    char* copy = static_cast<char*>(AllocBlock(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  }
  // A selected drawing carrying a one-line function diagram. Its name has the sheet's
  // prefix, as every placed object's: the reader matches what it reads back by it.
  KbObject* Diagram(const char* name, const std::string& line) {
    KbObject* o = Make(name, "DXF", 1, 0, 0, 10240, 10240);
    AddSlotValue(o, kb_slot::kDiagramLines, 0, kKbNone, kb::WordOf(Block(line)));
    o->mark = kMarkSelected;
    return o;
  }
  static std::string FirstLine(const char* name) {
    KbObject* o = FindObject(name);
    if (o == nullptr || GetSlotValueCount(o, kb_slot::kDiagramLines) < 1) return "(none)";
    return kb::PointerOf<char>(GetSlotListValue(o, kb_slot::kDiagramLines, 0));
  }
  // What an editor that saved `line` as the diagram leaves in the file.
  std::function<int(const std::string&)> Saves(const char* name, const std::string& line) {
    return [name, line](const std::string& file) {
      KbObject* o = FindObject(name);
      const KbValue old = GetSlotListValue(o, kb_slot::kDiagramLines, 0);
      char* edited = Block(line);
      SetSlotListValue(o, kb_slot::kDiagramLines, 0, kKbNone, kb::WordOf(edited));
      EXPECT_EQ(SaveDocument(1, file.c_str(), 1, 0), 1);
      SetSlotListValue(o, kb_slot::kDiagramLines, 0, kKbNone, old);
      FreeBlock(edited);
      return 1;
    };
  }
  std::filesystem::path TmpFolder() const {
    return std::filesystem::path(scratch_base_) / kDiagramExchangeFolder;
  }

  ScriptedDiagramEditor editor_;
  DiagramEditorPlugin* previous_plugin_ = nullptr;
};

// The editor gets the base folder's bin, the selection in tmp/dsd$$$.tmp, the 69 texts and 0;
// what it saved lands as one undo step, the sheet marked and redrawn, the file gone and the
// help topic back.
TEST_F(DiagramBranchTest, WhatTheEditorSavedLandsAndOneUndoRestores) {
  Diagram("0001d1", "first");
  ASSERT_EQ(PropertyBranchOf(FindObject("0001d1")), PropertyBranch::kFunctionDiagram);
  editor_.edit = Saves("0001d1", "edited");
  GetSheetRow(1)->flags = 0;
  GetCircuitLineIo().compress_option = true;
  kb::SetSlot(FindObject("0001d1"), "help_index", 55);
  const int before = UndoSteps(1), redraws = static_cast<int>(host_.rect_redraws.size());
  EXPECT_EQ(EditObjectProperties(FindObject("0001d1"), 1), 1);
  EXPECT_EQ(editor_.library, "/plugins/libeditor.so");
  EXPECT_EQ(editor_.folder, scratch_base_ + "/bin");
  EXPECT_EQ(editor_.file, scratch_base_ + "/tmp/dsd$$$.tmp");
  EXPECT_EQ(editor_.lines, 69);
  EXPECT_EQ(editor_.value, 0);
  EXPECT_EQ(FirstLine("0001d1"), "edited");
  EXPECT_EQ(UndoSteps(1), before + 1);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  EXPECT_GT(static_cast<int>(host_.rect_redraws.size()), redraws);
  EXPECT_TRUE(GetCircuitLineIo().compress_option);
  EXPECT_EQ(CurrentHelpTopic(), 55);
  EXPECT_FALSE(std::filesystem::exists(TmpFolder() / kDiagramExchangeFile));
  // The file held the selected drawing with its diagram.
  ASSERT_GE(ReadBytes(editor_.handed, 2, 0, 0), 0);
  int carried = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == 2)
      carried += CarriesFunctionDiagram(o) ? 1 : 0;
  EXPECT_EQ(carried, 1);

  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_EQ(FirstLine("0001d1"), "first");
}

// An editor left without saving, a file whose header is not a circuit's, or no editor at all:
// nothing changes, no history, nothing marked; the compression option stays as the user had
// it and the exchange file is gone every time.
TEST_F(DiagramBranchTest, NothingSavedOrABadFileChangesNothing) {
  Diagram("0001d2", "first");
  struct Case {
    const char* name;
    std::function<int(const std::string&)> edit;
    bool installed;
    bool compress;
  } cases[] = {
      {"left without saving", [](const std::string&) { return 0; }, true, false},
      {"a bad header",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a circuit\n";
         return 1;
       },
       true, true},
      {"no editor", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.edit = c.edit;
    if (!c.installed) SetDiagramEditorPlugin(nullptr);
    GetCircuitLineIo().compress_option = c.compress;
    GetSheetRow(1)->flags = 0;
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(FindObject("0001d2"), 1), 0);
    EXPECT_EQ(FirstLine("0001d2"), "first");
    EXPECT_EQ(UndoSteps(1), before);
    EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
    EXPECT_EQ(GetCircuitLineIo().compress_option, c.compress);
    EXPECT_FALSE(std::filesystem::exists(TmpFolder() / kDiagramExchangeFile));
    SetDiagramEditorPlugin(&editor_);
  }
}

// A selection that cannot be saved whole is never handed to the editor (it would edit a cut
// diagram); an editor that throws leaves the file, the compression option and the help topic
// as they were.
TEST_F(DiagramBranchTest, ACutSaveOrAThrowingEditorLeaveNoTrace) {
  Diagram("0001d4", "first");
  kb::SetSlot(FindObject("0001d4"), "help_index", 77);
  editor_.edit = Saves("0001d4", "edited");
  SetCircuitSaveFaults(40, false);
  EXPECT_EQ(EditObjectProperties(FindObject("0001d4"), 1), 0);
  SetCircuitSaveFaults(-1, false);
  EXPECT_EQ(editor_.runs, 0);
  EXPECT_FALSE(std::filesystem::exists(TmpFolder() / kDiagramExchangeFile));

  editor_.edit = [](const std::string&) -> int { throw std::runtime_error("editor failed"); };
  GetCircuitLineIo().compress_option = false;
  const int before = UndoSteps(1);
  EXPECT_THROW(EditObjectProperties(FindObject("0001d4"), 1), std::runtime_error);
  EXPECT_EQ(editor_.runs, 1);
  EXPECT_FALSE(GetCircuitLineIo().compress_option);
  EXPECT_EQ(CurrentHelpTopic(), 77);
  EXPECT_FALSE(std::filesystem::exists(TmpFolder() / kDiagramExchangeFile));
  EXPECT_EQ(UndoSteps(1), before);
  EXPECT_EQ(FirstLine("0001d4"), "first");
}

// Round after round, each edit lands and is undone again: nothing piles up or leaks.
TEST_F(DiagramBranchTest, TwentyRounds) {
  Diagram("0001d3", "first");
  std::string current = "first";
  for (int round = 0; round < 20; ++round) {
    const std::string line = "round " + std::to_string(round);
    editor_.edit = Saves("0001d3", line);
    ASSERT_EQ(EditObjectProperties(FindObject("0001d3"), 1), 1);
    ASSERT_EQ(FirstLine("0001d3"), line);
    if (round % 2 == 0) {
      ASSERT_EQ(UndoLastEdit(1), 1);
      ASSERT_EQ(FirstLine("0001d3"), current);
    } else {
      current = line;
    }
    FindObject("0001d3")->mark = kMarkSelected;
  }
  EXPECT_EQ(editor_.runs, 20);
  EXPECT_FALSE(std::filesystem::exists(TmpFolder() / kDiagramExchangeFile));
}

// A state diagram's time range is checked in the order the messages name it; the typed
// values come back for correction; valid ones land with the rest of the dialog in one step,
// and survive saving.
TEST_F(PropertySwitchTest, StateDiagramRangesAndWriteBack) {
  struct Case {
    const char* start;
    const char* end;
    RangeFault refused;
  } cases[] = {
      {"5", "5", {kDiagramEndMessage, 6, 10000}},
      {"-1", "10", {kDiagramStartMessage, 0, 9}},
      // The edits take four digits: a start above 9,999 or an end above 10,000 cannot be typed.
      {"20", "10", {kDiagramEndMessage, 21, 10000}},
      {"9999", "9999", {kDiagramEndMessage, 10000, 10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "/" + c.end);
    KbObject* d =
        Make(("0001sd" + std::to_string(count_++)).c_str(), "DIAGRAM", 1, 0, 0, 40960, 20480);
    kb::SetSlot(d, Slot(names::kStrDiagramStartSlot), 0.0);
    kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), 10.0);
    kb::SetSlot(d, Slot(names::kStrDiagramSkipSlot), 1);
    kb::SetSlot(d, kDiagramStepSlot, 0.1);
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    std::string reopened_start, reopened_end;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      if (run++ == 0) {
        EXPECT_TRUE(s.host.GetCheck(kDiagramAutoAdjust));
        EXPECT_TRUE(s.host.GetCheck(kDiagramStepRadios[1]));
        s.Type(kDiagramStartEdit, c.start);
        s.Type(kDiagramEndEdit, c.end);
      } else {
        reopened_start = s.host.GetText(kDiagramStartEdit);
        reopened_end = s.host.GetText(kDiagramEndEdit);
        s.Type(kDiagramStartEdit, "2");
        s.Type(kDiagramEndEdit, "20");
        s.Click(kDiagramAutoAdjust);
        s.Click(kDiagramLogChanges);
        s.Click(kDiagramStepRadios[3]);
        s.Type(kDiagramPathEdit, "/logs/run.txt");
      }
      s.Click(kIdOk);
    });
    const int before = UndoSteps(1);
    EXPECT_EQ(EditObjectProperties(d, 1), 1);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, Refusal(c.refused));
    EXPECT_EQ(reopened_start, c.start);
    EXPECT_EQ(reopened_end, c.end);
    EXPECT_DOUBLE_EQ(GetSlotReal(d, Slot(names::kStrDiagramStartSlot)), 2);
    EXPECT_DOUBLE_EQ(GetSlotReal(d, Slot(names::kStrDiagramEndSlot)), 20);
    EXPECT_EQ(kb::ReadSlot<int>(d, Slot(names::kStrDiagramSkipSlot)), 0);
    EXPECT_EQ(kb::ReadSlot<bool>(d, kDiagramLogChangesSlot), true);
    EXPECT_DOUBLE_EQ(GetSlotReal(d, kDiagramStepSlot), 0.001);
    EXPECT_STREQ(kb::SlotText(d, kDiagramLogFileSlot), "/logs/run.txt");
    EXPECT_EQ(UndoSteps(1), before + 1);

    // Saved and read back onto another sheet, the frame keeps what its dialog set.
    ASSERT_GE(ReadBytes(SaveToBytes(1), 2, 0, 0), 0);
    KbObject* copy = nullptr;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o != nullptr && o->sheet_row == 2 && IsInstanceOf(o, "DIAGRAM") &&
          GetSlotReal(o, Slot(names::kStrDiagramEndSlot)) == 20)
        copy = o;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(kb::ReadSlot<bool>(copy, kDiagramLogChangesSlot), true);
    EXPECT_STREQ(kb::SlotText(copy, kDiagramLogFileSlot), "/logs/run.txt");
    EXPECT_DOUBLE_EQ(GetSlotReal(copy, kDiagramStepSlot), 0.001);
    DeleteObject(copy);
    ASSERT_EQ(UndoLastEdit(1), 1);
    d = FindObject(d->name);
    EXPECT_DOUBLE_EQ(GetSlotReal(d, Slot(names::kStrDiagramEndSlot)), 10);
  }
}

// A step below the four choices selects none, and OK then writes 0.0; an untouched OK writes
// nothing.
TEST_F(PropertySwitchTest, StateDiagramStepBelowTheChoices) {
  KbObject* d = Make("0001sdstep", "DIAGRAM", 1, 0, 0, 40960, 20480);
  kb::SetSlot(d, Slot(names::kStrDiagramEndSlot), 10.0);
  kb::SetSlot(d, kDiagramStepSlot, 0.0005);
  bool none_selected = false;
  ScriptedDialogRunner untouched([&](FakeDialogSession& s) {
    none_selected = true;
    for (int id : kDiagramStepRadios) none_selected = none_selected && !s.host.GetCheck(id);
    s.Click(kIdOk);
  });
  const int before = UndoSteps(1);
  EXPECT_EQ(EditObjectProperties(d, 1), 0);
  EXPECT_TRUE(none_selected);
  EXPECT_EQ(UndoSteps(1), before);
  EXPECT_DOUBLE_EQ(GetSlotReal(d, kDiagramStepSlot), 0.0005);
  ScriptedDialogRunner filled([](FakeDialogSession& s) {
    s.Click(kDiagramFill);
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(d, 1), 1);
  EXPECT_DOUBLE_EQ(GetSlotReal(d, kDiagramStepSlot), 0.0);
}

// The window layer's answers, recorded: stopped runs and messages by number.
class MessageRecordingWindows : public StopRecordingWindows {
 public:
  int ShowMessageById(int number, int sheet, int flags) override {
    (void)sheet;
    (void)flags;
    messages.push_back(number);
    return 1;
  }
  std::vector<int> messages;
};

// A sensor rail's marks: a label given twice (names compared as names) is refused with the
// label named and the dialog opens again; the accepted marks replace all six, the run stops,
// one undo brings the old marks back. A rail without a cylinder opens nothing.
TEST_F(PropertySwitchTest, DistanceScaleMarks) {
  MessageRecordingWindows windows;
  SheetWindowLayer* previous = GetSheetTable().windows;
  GetSheetTable().windows = &windows;
  // The base file lists the first three marks; the fixture loads only its later blocks.
  for (const char* slot : {"mark0", "mark0_pos", "mark1", "mark1_pos", "mark2", "mark2_pos"})
    Saved("Wegaufnehmer", slot);
  KbObject* cylinder = Make("0001cyl", "Cylinder", 1, 0, 0, 40960, 10240);
  kb::SetSlot(cylinder, Slot(names::kStrCylinderStrokeSlot), 50.0);
  KbObject* rail = Make("0001rail", "Wegaufnehmer", 1, 0, 12288, 40960, 14336);
  kb::SetSlot(rail, Slot(names::kStrAttachmentSlot), cylinder);
  kb::SetSlot(rail, "mark0", kb::Symbol{MakeSymbol("A0", 1)});
  kb::SetSlot(rail, "mark0_pos", 5.0);
  ASSERT_EQ(PropertyBranchOf(rail), PropertyBranch::kDistanceScale);
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);
  int run = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (run++ == 0) {
      EXPECT_EQ(s.host.GetText(kScaleLabelEdits[0]), "A0");
      // Positions show in metres and are kept in millimetres.
      EXPECT_EQ(s.host.GetText(kScalePositionEdits[0]), "0.005");
      s.Type(kScaleLabelEdits[1], "S1");
      s.Type(kScalePositionEdits[1], "0.01");
      s.Type(kScaleLabelEdits[2], "s1");
      s.Type(kScalePositionEdits[2], "0.02");
    } else {
      s.Type(kScaleLabelEdits[2], "S2");
    }
    s.Click(kIdOk);
  });
  GetSheetRow(1)->flags = 0;
  EXPECT_EQ(EditObjectProperties(rail, 1), 1);
  EXPECT_EQ(run, 2);
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_NE(boxes.asked()[0].text.find("S1"), std::string::npos) << boxes.asked()[0].text;
  EXPECT_STREQ(kb::SlotText(rail, "mark1"), "S1");
  EXPECT_DOUBLE_EQ(GetSlotReal(rail, "mark1_pos"), 10);
  EXPECT_STREQ(kb::SlotText(rail, "mark2"), "S2");
  EXPECT_DOUBLE_EQ(GetSlotReal(rail, "mark2_pos"), 20);
  EXPECT_EQ(FindOwnSlot(rail, "mark3"), -1);
  EXPECT_EQ(windows.stopped, std::vector<int>{1});
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  ASSERT_EQ(UndoLastEdit(1), 1);
  rail = FindObject("0001rail");
  EXPECT_STREQ(kb::SlotText(rail, "mark0"), "A0");
  EXPECT_EQ(FindOwnSlot(rail, "mark1"), -1);

  KbObject* loose = Make("0001loose", "Wegaufnehmer", 1, 0, 0, 1024, 1024);
  EXPECT_EQ(EditObjectProperties(loose, 1), 0);
  EXPECT_EQ(windows.messages, std::vector<int>{kScaleWithoutCylinderMessage});
  EXPECT_EQ(run, 2);
  GetSheetTable().windows = previous;
}
