// The cylinders' dialogs on a scripted user: stroke, piston position, intermediate position
// and areas checked in order against each other and the class's bounds; what OK writes and
// how one undo takes it back; and the marks button, which opens the cylinder's distance scale
// (a new one kept only when its dialog wrote marks) before the cylinder's dialog comes back.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "dialogs/cylinder_branch.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/cylinder_switch.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/property_protocol.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "sheets/numbered_texts.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using names::StringTableText;

// The edits of the two dialogs (the second keeps its areas further down).
constexpr int kStrokeEdit = 2396, kPositionEdit = 2398;
constexpr int kPistonEdit = 2400, kAnnulusEdit = 2402;
constexpr int kIntermediateEdit = 2402, kIntermediatePistonEdit = 2404,
              kIntermediateAnnulusEdit = 2304;
constexpr int kCylinderHelp = 303;

// The lengths typed in millimetres and the areas in square centimetres, the units the slots
// hold: each unit list set to its entry of that unit.
void InSlotUnits(FakeDialogSession& s, bool intermediate) {
  const std::vector<std::pair<int, const char*>> lists =
      intermediate ? std::vector<std::pair<int, const char*>>{{2646, "mm"},
                                                              {2647, "mm"},
                                                              {2649, "mm"},
                                                              {2650, "cm"},
                                                              {2651, "cm"}}
                   : std::vector<std::pair<int, const char*>>{
                         {2646, "mm"}, {2647, "mm"}, {2648, "cm"}, {2649, "cm"}};
  for (const auto& [list, unit] : lists) {
    const std::vector<std::string>& items = s.host.controls[list].items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].rfind(unit, 0) == 0 && items[i].rfind("mm2", 0) != 0) {
        s.Choose(list, i);
        break;
      }
  }
}

const char* CylinderTexts(long number) { return number == 127 ? "%s|%g..%g" : nullptr; }
const char* NoLibraryMessage(int) { return nullptr; }
// The dialog's labels, as the language library numbers them (less 3,000).
const char* CylinderLabels(int number) {
  switch (number + kResourceNumberBase) {
    case names::kRscMaximumStrokeLabel:
      return "Maximum stroke:";
    case names::kRscPistonPositionLabel:
      return "Piston position:";
    case names::kRscIntermediatePositionLabel:
      return "Intermediate position:";
    case names::kRscPistonAreaLabel:
      return "Piston area:";
    case names::kRscAnnulusAreaLabel:
      return "Annulus area:";
    default:
      return nullptr;
  }
}

const char* Named(names::StringTableEntry entry) { return StringTableText(entry); }

class CylinderPropertyTest : public circuit_file_test::CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
    ResetNumberedTexts();
    SetLanguageTextSource({&NoLibraryMessage, &CylinderLabels});
    previous_texts_ = SetMessageTextProvider(CylinderTexts);
  }
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    ResetNumberedTexts();
    CircuitFileTest::TearDown();
  }
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])", "OCO(DXF [rechteck])",
                   std::string("OCO(") + Named(names::kStrCylinderClass) + " [rechteck])",
                   std::string("OCO(") + Named(names::kStrDoublePistonCylinderClass) + " [DXF])",
                   std::string("OCO(") + Named(names::kStrSixLabelClass) + " [rechteck])"});
    // The base file's bounds of a cylinder's stroke and areas.
    Run({"OSV(Cylinder stroke_min FLOAT 1)", "OSV(Cylinder stroke_max FLOAT 5000)",
         "OSV(Cylinder piston_area_min FLOAT 0.01)", "OSV(Cylinder piston_area_max FLOAT 1000)",
         "OSV(Cylinder annulus_area_min FLOAT 0.01)", "OSV(Cylinder annulus_area_max FLOAT 1000)",
         "OSV(Cylinder help_index INT 303)"});
  }
  KbObject* Cylinder(const char* cls, double stroke, double position) {
    KbObject* c =
        Make(("cyl" + std::to_string(count_++)).c_str(), cls, 1, 10240, 10240, 71680, 30720);
    kb::SetSlot(c, Named(names::kStrCylinderStrokeSlot), stroke);
    kb::SetSlot(c, Named(names::kStrPistonPositionSlot), position);
    kb::SetSlot(c, Named(names::kStrPistonAreaSlot), 3.0);
    kb::SetSlot(c, Named(names::kStrAnnulusAreaSlot), 2.0);
    return c;
  }
  static double Real(KbObject* o, names::StringTableEntry entry) {
    return GetSlotReal(o, Named(entry));
  }
  static int Steps() { return GetSheetRow(1)->undo_current; }
  // The scales attached to the cylinder.
  static std::vector<KbObject*> ScalesOf(KbObject* cylinder) {
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i);
          o && IsInstanceOf(o, Named(names::kStrSixLabelClass)) &&
          kb::SlotObject(o, Named(names::kStrAttachmentSlot)) == cylinder)
        found.push_back(o);
    return found;
  }

  MessageTextProvider previous_texts_ = nullptr;
  int count_ = 0;
};

// Each value out of its range names its field and bounds (the intermediate position's upper
// bound the smaller of half the stroke and the piston position; the annulus's the piston area)
// and the dialog opens again on what was typed; then valid values are stored.
TEST_F(CylinderPropertyTest, ValuesAreCheckedInOrderAgainstEachOther) {
  struct Case {
    const char* name;
    bool intermediate;
    std::vector<std::pair<int, const char*>> typed;
    std::string refused;  // the message: the field as labelled, its unit and bounds in that unit
    int focused;          // the field the dialog opens again on
  };
  const std::vector<Case> cases = {
      {"position beyond the stroke",
       true,
       {{kPositionEdit, "60"}},
       "Piston position (mm)|0..50",
       kPositionEdit},
      {"intermediate beyond half the stroke",
       true,
       {{kPositionEdit, "40"}, {kIntermediateEdit, "30"}},
       "Intermediate position (mm)|0..25",
       kIntermediateEdit},
      {"intermediate beyond the position",
       true,
       {{kPositionEdit, "10"}, {kIntermediateEdit, "20"}},
       "Intermediate position (mm)|0..10",
       kIntermediateEdit},
      {"stroke below the class's",
       false,
       {{kStrokeEdit, "0.5"}},
       "Maximum stroke (mm)|1..5000",
       kStrokeEdit},
      {"annulus beyond the piston",
       false,
       {{kAnnulusEdit, "4"}},
       "Annulus area (cm2)|0.01..3",
       kAnnulusEdit},
      {"a piston area of 0",
       false,
       {{kPistonEdit, "0"}},
       "Piston area (cm2)|0.01..1000",
       kPistonEdit},
      {"piston area above the class's",
       true,
       {{kIntermediatePistonEdit, "2000"}},
       "Piston area (cm2)|0.01..1000",
       kIntermediatePistonEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KbObject* cyl = Cylinder(
        Named(c.intermediate ? names::kStrDoublePistonCylinderClass : names::kStrCylinderClass), 50,
        0);
    platform::testing::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxService installed(&boxes);
    std::vector<std::string> reopened_on;
    int focused_again = -1;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      InSlotUnits(s, c.intermediate);
      if (run++ == 0) {
        for (const auto& [edit, text] : c.typed) s.Type(edit, text);
      } else if (run > 2) {
        ADD_FAILURE() << "refused again: " << boxes.asked().back().text;
        return s.Click(kIdCancel);
      } else {
        for (const auto& [edit, text] : c.typed) reopened_on.push_back(s.host.GetText(edit));
        focused_again = s.host.focused;
        s.Type(kPositionEdit, "5");
        if (c.intermediate) s.Type(kIntermediateEdit, "2");
        s.Type(kStrokeEdit, "50");
        s.Type(c.intermediate ? kIntermediatePistonEdit : kPistonEdit, "3");
        s.Type(c.intermediate ? kIntermediateAnnulusEdit : kAnnulusEdit, "2");
      }
      s.Click(kIdOk);
    });
    const int before = Steps();
    EXPECT_EQ(EditObjectProperties(cyl, 1), 1);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, c.refused);
    std::vector<std::string> typed;
    for (const auto& [edit, text] : c.typed) typed.push_back(text);
    EXPECT_EQ(reopened_on, typed);
    EXPECT_EQ(focused_again, c.focused);
    EXPECT_DOUBLE_EQ(Real(cyl, names::kStrPistonPositionSlot), 5);
    EXPECT_EQ(Steps(), before + 1);
  }
}

// The user's case: 9 typed beside "m" for a stroke the class holds to 1..5,000 mm. The refusal
// names the field as its label reads, in metres, and the dialog opens again.
TEST_F(CylinderPropertyTest, ARefusedStrokeIsNamedAsShownInTheUnitTypedIn) {
  KbObject* cyl = Cylinder(Named(names::kStrCylinderClass), 50, 0);
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);
  int run = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (run++ > 0) return s.Click(kIdCancel);
    const std::vector<std::string>& items = s.host.controls[2646].items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].rfind("m ", 0) == 0) s.Choose(2646, i);
    s.Type(kStrokeEdit, "9");
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(cyl, 1), 0);
  EXPECT_EQ(run, 2) << "the dialog opens again";
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_EQ(boxes.asked()[0].text, "Maximum stroke (m)|0.001..5");
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrCylinderStrokeSlot), 50);
}

// OK writes every value, half the stroke as the middle position, the velocity display and an
// area of 0 as unknown; one undo step brings all of it back. Cancel changes nothing.
TEST_F(CylinderPropertyTest, OkWritesTheCylinderAndOneUndoTakesItBack) {
  // Undo keeps the slots the class lists as saved.
  for (names::StringTableEntry slot :
       {names::kStrCylinderStrokeSlot, names::kStrPistonPositionSlot,
        names::kStrIntermediatePositionSlot, names::kStrMiddlePositionSlot,
        names::kStrPistonAreaSlot, names::kStrAnnulusAreaSlot, names::kStrVelocityDisplaySlot})
    Saved(Named(names::kStrDoublePistonCylinderClass), Named(slot));
  KbObject* cyl = Cylinder(Named(names::kStrDoublePistonCylinderClass), 50, 10);
  {
    ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdCancel); });
    EXPECT_EQ(EditObjectProperties(cyl, 1), 0);
  }
  EXPECT_EQ(Steps(), -1);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    InSlotUnits(s, true);
    s.Type(kStrokeEdit, "80");
    s.Type(kPositionEdit, "30");
    s.Type(kIntermediateEdit, "20");
    s.Type(kIntermediatePistonEdit, "5");
    s.Type(kIntermediateAnnulusEdit, "0");
    s.Click(kCylinderShowVelocity);
    s.Click(kIdOk);
  });
  // The annulus's lower bound is the class's: 0 is refused, so the class allows it here.
  Run({std::string("OSV(") + Named(names::kStrDoublePistonCylinderClass) +
       " annulus_area_min FLOAT 0)"});
  ASSERT_EQ(EditObjectProperties(cyl, 1), 1);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrCylinderStrokeSlot), 80);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrPistonPositionSlot), 30);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrIntermediatePositionSlot), 20);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrMiddlePositionSlot), 40);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrPistonAreaSlot), 5);
  EXPECT_EQ(kb::ReadFacet<bool>(cyl, Named(names::kStrAnnulusAreaSlot), "UNKNOWN"), true);
  EXPECT_EQ(kb::ReadFacet<bool>(cyl, Named(names::kStrPistonAreaSlot), "UNKNOWN"), false);
  EXPECT_EQ(kb::ReadSlot<bool>(cyl, Named(names::kStrVelocityDisplaySlot)), true);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);
  EXPECT_EQ(Steps(), 0);
  ASSERT_EQ(UndoLastEdit(1), 1);
  cyl = FindObject(cyl->name);
  ASSERT_NE(cyl, nullptr);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrCylinderStrokeSlot), 50);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrPistonPositionSlot), 10);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrAnnulusAreaSlot), 2);
}

// A cylinder without a scale: the marks button makes one for the scale's dialog, along the
// stroke the cylinder's dialog shows. Cancelled there, it leaves no object and no history, and
// the cylinder's dialog comes back; marks written keep the scale as one undo step that inserts
// it, the cylinder selected. The help topic is the cylinder's again each time.
TEST_F(CylinderPropertyTest, TheMarksButtonMakesAScaleOnlyWhenItGetsMarks) {
  for (bool marks : {false, true}) {
    SCOPED_TRACE(marks ? "marks written" : "scale cancelled");
    KbObject* cyl = Cylinder(Named(names::kStrCylinderClass), 50, 0);
    GetSheetRow(1)->flags &= ~kSheetModified;
    const int before = Steps();
    int run = 0;
    double stroke_seen = 0;
    int help_after_scale = -1;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      switch (run++) {
        case 0:  // the cylinder's: a longer stroke, then the marks
          InSlotUnits(s, false);
          s.Type(kStrokeEdit, "80");
          s.Click(kCylinderMarksButton);
          break;
        case 1:  // the scale's
          stroke_seen = Real(cyl, names::kStrCylinderStrokeSlot);
          if (marks) {
            const std::vector<std::string>& units = s.host.controls[kScaleFirstList].items;
            for (int i = 0; i < static_cast<int>(units.size()); ++i)
              if (units[i].rfind("mm", 0) == 0) s.Choose(kScaleFirstList, i);
            s.Type(kScaleLabelEdits[0], "S1");
            s.Type(kScalePositionEdits[0], "70");
          }
          s.Click(marks ? kIdOk : kIdCancel);
          break;
        default:  // the cylinder's again: left as it was
          help_after_scale = CurrentHelpTopic();
          s.Click(kIdCancel);
      }
    });
    EXPECT_EQ(EditObjectProperties(cyl, 1), marks ? 1 : 0);
    EXPECT_EQ(run, 3);
    EXPECT_DOUBLE_EQ(stroke_seen, 80);
    EXPECT_DOUBLE_EQ(Real(cyl, names::kStrCylinderStrokeSlot), 50) << "the stroke was cancelled";
    EXPECT_EQ(help_after_scale, kCylinderHelp);
    EXPECT_EQ(SuspendUndoRecording(-1), 0);
    const std::vector<KbObject*> scales = ScalesOf(cyl);
    if (!marks) {
      EXPECT_TRUE(scales.empty());
      EXPECT_EQ(Steps(), before);
      EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
      continue;
    }
    ASSERT_EQ(scales.size(), 1u);
    KbObject* scale = scales.front();
    EXPECT_STREQ(kb::SlotText(scale, "mark0"), "S1");
    EXPECT_DOUBLE_EQ(GetSlotReal(scale, "mark0_pos"), 70);
    EXPECT_EQ(scale->box[0], cyl->box[0]);
    EXPECT_EQ(scale->box[3], cyl->box[1] + kNewScaleHeight);
    EXPECT_EQ(cyl->mark, kMarkSelected);
    EXPECT_EQ(scale->mark, kMarkNone);
    // Only the insertion is history: undone, the scale is gone.
    EXPECT_EQ(Steps(), before + 1);
    ASSERT_EQ(UndoLastEdit(1), 1);
    EXPECT_TRUE(ScalesOf(cyl).empty());
  }
}

// A scale's dialog that throws leaves the stroke as it was, no scale, recording on and the
// cylinder's help topic.
TEST_F(CylinderPropertyTest, AThrowingScaleDialogLeavesNoTrace) {
  KbObject* cyl = Cylinder(Named(names::kStrCylinderClass), 50, 0);
  int run = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (run++ == 0) {
      InSlotUnits(s, false);
      s.Type(kStrokeEdit, "80");
      s.Click(kCylinderMarksButton);
      return;
    }
    throw std::runtime_error("scale dialog");
  });
  SetCurrentHelpTopic(0);
  EXPECT_THROW(EditObjectProperties(cyl, 1), std::runtime_error);
  EXPECT_DOUBLE_EQ(Real(cyl, names::kStrCylinderStrokeSlot), 50);
  EXPECT_TRUE(ScalesOf(cyl).empty());
  EXPECT_EQ(SuspendUndoRecording(-1), 0);
  EXPECT_EQ(CurrentHelpTopic(), kCylinderHelp);
  EXPECT_EQ(Steps(), -1);
}

}  // namespace
