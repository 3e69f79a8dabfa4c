// The property switch's text and attribute branches on a scripted user: what the properties
// dialog shows and writes back, the text box fitted to its text, the designation text made,
// rewritten and deleted beside its component, each undone in its own step, and all of it
// saved and read back.
#include "dialogs/text_attribute_branches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/attribute_actions.h"
#include "dialogs/attribute_pairs.h"
#include "dialogs/attribute_settings.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/object_under_edit.h"
#include "dialogs/parts_list_slots.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/selection.h"
#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/testing/recording_canvas.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"
#include "tests/service_defaults/paint_services_defaults.h"
#include "view/paint_state_services.h"
#include "view/view_utilities.h"

namespace {

using circuit_file_test::CircuitFileTest;
namespace slot = parts_list_slots;

const char* Str(int entry) { return names::StringTableText(entry); }
const char* TextSlot() { return Str(names::kStrTextObjectTextSlot); }

const char* Messages(long number) {
  switch (number) {
    case 495:
      return "Typ";
    case 496:
      return "Bauteil";
    default:
      return nullptr;
  }
}

// One view whose canvas measures a character 8 pixels wide and a line as high as its font.
class MeasuringView : public PaintServicesDefaults {
 public:
  bool AcquireViewCanvas(int, ViewCanvas* view) override {
    view->canvas = &canvas;
    return true;
  }
  void ReleaseViewCanvas(int, platform::Canvas*) override {}
  platform::testing::RecordingCanvas canvas;
};

// The width a one-line text of `n` characters gets in the measuring view, with its margin.
int FittedWidth(int n) { return (n * 8 - 2) * 1024 + 10240; }

class TextAttributeBranchTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
    previous_texts_ = SetMessageTextProvider(Messages);
    SetPaintServices(&view_);
    ini_ = scratch_base_ + "/halvard.ini";
    SetAttributeSettingsFile({ini_, "Kestrane"});
  }
  void TearDown() override {
    SetAttributeSettingsFile({});
    SetPaintServices(nullptr);
    SetMessageTextProvider(previous_texts_);
    CircuitFileTest::TearDown();
  }
  // What the properties dialog writes, listed as the base knowledge base lists it.
  void SeedStore() override {
    RunForMissing({"OCO(rechteck [])", "OCO(TEXT [rechteck])", "OCO(DXF [rechteck])",
                   "OCO(group [rechteck])"});
    std::ifstream basis(KESTRANE_BASE_KB_LINES);
    bool in_block = false;
    for (std::string line; std::getline(basis, line);) {
      if (line.rfind("# Texts and drawn components", 0) == 0) in_block = true;
      if (!in_block || line.empty() || line[0] == '#') continue;
      Run({line});
    }
    ASSERT_TRUE(in_block);
    // The text and its size, as the base knowledge base lists them for files.
    Saved("TEXT", TextSlot());
    Saved("TEXT", Str(names::kStrTextObjectSizeSlot));
  }
  KbObject* Text(const char* name, const char* words, int x, int y) {
    KbObject* t = Make(name, "TEXT", 1, x, y, x + 10240, y + 10240);
    kb::SetSlot(t, TextSlot(), kb::Symbol{S(words)});
    return t;
  }
  int UndoSteps() { return GetSheetRow(1)->undo_current; }
  // The objects of sheet `row` that are texts saying `words`.
  std::vector<KbObject*> TextsSaying(int row, const std::string& words) {
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o != nullptr && o->sheet_row == row && IsTextObject(o)) {
        const char* t = kb::SlotText(o, TextSlot());
        if (t != nullptr && words == t) found.push_back(o);
      }
    }
    return found;
  }
  KbObject* OnlyTextSaying(int row, const std::string& words) {
    const std::vector<KbObject*> found = TextsSaying(row, words);
    EXPECT_EQ(found.size(), 1u) << words;
    return found.size() == 1 ? found[0] : nullptr;
  }
  KbObject* SavedAndReadBack(const char* class_name, const char* slot_name,
                             const std::string& value) {
    const std::string bytes = SaveToBytes(1);
    EXPECT_GE(ReadBytes(bytes, 2, 0, 0), 0);

    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      const char* text = o != nullptr ? kb::SlotText(o, slot_name) : nullptr;
      if (o != nullptr && o->sheet_row == 2 && IsInstanceOf(o, class_name) && text != nullptr &&
          value == text)
        return o;
    }
    return nullptr;
  }

  MessageTextProvider previous_texts_ = nullptr;
  MeasuringView view_;
  std::string ini_;
};

// The text form: what the text holds, then a new text, alignment, frame and font; the box
// keeps its corner and fits the new text; the old and new extents are redrawn; one undo step
// takes it back, redo brings it again, and a save keeps it.
TEST_F(TextAttributeBranchTest, ATextIsRewrittenRefittedUndoneAndSaved) {
  KbObject* t = Text("t1", "abc", 10240, 20480);
  kb::SetSlot(t, slot::kPartNumber, kb::Symbol{S(std::string(300, 'P').c_str())});
  int topic = 0;
  KbObject* under_edit = nullptr;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    topic = CurrentHelpTopic();
    under_edit = ObjectUnderEdit();
    EXPECT_EQ(s.host.GetText(kPropertiesText), "abc");
    EXPECT_FALSE(s.host.controls[kPropertiesDesignation].shown);
    // Fewer than two pairs: the usual names come with empty values.
    EXPECT_EQ(s.host.GetListViewRows(kPropertiesAttributes).size(), 6u);
    s.Type(kPropertiesText, "Hallo Welt");
    s.Click(kPropertiesAlignRight);
    s.Click(kPropertiesFrameText);
    s.host.font_answer = FontChoice{"Courier", 20, true, false, false, false, 0xFF};
    s.Click(kPropertiesFont);
    s.Click(kIdOk);
  });
  const int steps = UndoSteps();
  const std::size_t rects = host_.rect_redraws.size();
  EXPECT_EQ(EditObjectProperties(t, 1), 1);
  EXPECT_EQ(topic, 28464);
  EXPECT_EQ(under_edit, t);
  EXPECT_EQ(ObjectUnderEdit(), nullptr);
  EXPECT_STREQ(kb::SlotText(t, TextSlot()), "Hallo Welt");
  EXPECT_EQ(kb::ReadSlot<int>(t, Str(names::kStrTextObjectAlignmentSlot)), 2);
  EXPECT_EQ(kb::ReadSlot<int>(t, Str(names::kStrTextObjectFrameSlot)), 1);
  EXPECT_EQ(kb::ReadSlot<int>(t, Str(names::kStrTextObjectSizeSlot)), 20);
  EXPECT_EQ(kb::ReadSlot<int>(t, Str(names::kStrTextObjectStyleSlot)), 3);
  EXPECT_STREQ(kb::SlotText(t, Str(names::kStrTextObjectFaceSlot)), "Courier");
  EXPECT_EQ(kb::SlotText(t, slot::kPartNumber), std::string(300, 'P'));  // untouched: whole
  EXPECT_EQ(t->box[0], 10240);
  EXPECT_EQ(t->box[1], 20480);
  EXPECT_EQ(t->box[2] - t->box[0], FittedWidth(10));
  EXPECT_EQ(t->box[3] - t->box[1], 18 * 1024 + 8192);
  EXPECT_EQ(UndoSteps(), steps + 1);
  ASSERT_GT(host_.rect_redraws.size(), rects);
  EXPECT_NE(GetSheetRow(1)->flags & kSheetModified, 0);

  ASSERT_EQ(UndoLastEdit(1), 1);
  // Undo puts a copy read back from its snapshot in the text's place.
  t = OnlyTextSaying(1, "abc");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(kb::SlotText(t, TextSlot()), "abc");
  EXPECT_EQ(t->box[2], 20480);
  ASSERT_EQ(RedoLastEdit(1), 1);
  t = OnlyTextSaying(1, "Hallo Welt");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->box[2] - t->box[0], FittedWidth(10));

  KbObject* copy = SavedAndReadBack("TEXT", TextSlot(), "Hallo Welt");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(kb::ReadSlot<int>(copy, Str(names::kStrTextObjectAlignmentSlot)), 2);
  EXPECT_EQ(kb::ReadSlot<int>(copy, Str(names::kStrTextObjectStyleSlot)), 3);
  EXPECT_EQ(kb::SlotText(copy, slot::kPartNumber), std::string(300, 'P'));
  EXPECT_EQ(ReadAttributePairs(copy).size(), 6u);
}

// Cancel, and OK on what the dialog showed, change nothing and record nothing.
TEST_F(TextAttributeBranchTest, CancelOrUntouchedOkChangeNothing) {
  KbObject* t = Text("t2", "abc", 0, 0);
  KbObject* c = Make("c2", "DXF", 1, 0, 40960, 20480, 51200);
  kb::SetSlot(c, slot::kDesignation, kb::Symbol{S("-V1")});
  for (bool cancel : {true, false}) {
    ScriptedDialogRunner user([&](FakeDialogSession& s) { s.Click(cancel ? kIdCancel : kIdOk); });
    GetSheetRow(1)->flags &= ~kSheetModified;
    const int steps = UndoSteps();
    EXPECT_EQ(EditObjectProperties(t, 1), 0);
    EXPECT_EQ(EditObjectProperties(c, 1), 0);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(GetSheetRow(1)->flags & kSheetModified, 0);
    EXPECT_EQ(t->box[2], 10240);
    EXPECT_EQ(TextsSaying(1, "-V1").size(), 0u);
  }
}

// A designation typed for a component without one: a text right of it, vertically centred,
// linked; one undo removes the text and leaves the component's own step; clearing the
// designation deletes the text. The help topic and the object under edit are the component's
// while the dialog is open, and gone after.
TEST_F(TextAttributeBranchTest, ANewDesignationTextIsMadeUndoneAndCleared) {
  KbObject* c = Make("c3", "DXF", 1, 10240, 20480, 30720, 40960);
  int topic = 0;
  KbObject* under_edit = nullptr;
  std::string typed = "-V1";
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    topic = CurrentHelpTopic();
    under_edit = ObjectUnderEdit();
    s.Type(kPropertiesDesignation, typed);
    s.Click(kIdOk);
  });
  const int steps = UndoSteps();
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(topic, 83);
  EXPECT_EQ(under_edit, c);
  EXPECT_EQ(ObjectUnderEdit(), nullptr);
  EXPECT_STREQ(kb::SlotText(c, slot::kDesignation), "-V1");
  KbObject* text = OnlyTextSaying(1, "-V1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->box[0], 30720 + 3072);
  EXPECT_EQ(text->box[1], 30720 - 3072);
  EXPECT_EQ(text->box[2] - text->box[0], FittedWidth(3));
  EXPECT_EQ(kb::SlotObject(c, Str(names::kStrTextCompSlot)), text);
  EXPECT_EQ(kb::ReadSlot<bool>(text, slot::kNotListed), true);
  EXPECT_EQ(UndoSteps(), steps + 2);  // the component's step and the text's

  // Saved and read back, the link and the designation stay.
  KbObject* copy = SavedAndReadBack("DXF", slot::kDesignation, "-V1");
  ASSERT_NE(copy, nullptr);
  KbObject* linked = LiveDesignationText(copy);
  ASSERT_NE(linked, nullptr);
  EXPECT_STREQ(kb::SlotText(linked, TextSlot()), "-V1");

  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_EQ(TextsSaying(1, "-V1").size(), 0u);
  c = FindObject("c3");
  EXPECT_STREQ(kb::SlotText(c, slot::kDesignation), "-V1");
  EXPECT_EQ(LiveDesignationText(c), nullptr);
  ASSERT_EQ(RedoLastEdit(1), 1);
  ASSERT_EQ(TextsSaying(1, "-V1").size(), 1u);

  // Rewritten: the same text says the new designation, in a step of its own.
  typed = "-V2";
  c = FindObject("c3");
  kb::SetSlot(c, Str(names::kStrTextCompSlot), TextsSaying(1, "-V1")[0]);
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(TextsSaying(1, "-V1").size(), 0u);
  ASSERT_EQ(TextsSaying(1, "-V2").size(), 1u);
  ASSERT_EQ(UndoLastEdit(1), 1);
  EXPECT_EQ(TextsSaying(1, "-V1").size(), 1u);
  ASSERT_EQ(RedoLastEdit(1), 1);

  // Cleared: the text goes, the component says it is designated by hand.
  typed = "";
  c = FindObject("c3");
  kb::SetSlot(c, Str(names::kStrTextCompSlot), TextsSaying(1, "-V2")[0]);
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(TextsSaying(1, "-V2").size(), 0u);
  EXPECT_EQ(kb::ReadSlot<bool>(c, slot::kManualDesignation), true);
  EXPECT_EQ(FindOwnSlot(c, Str(names::kStrTextCompSlot)), -1);
}

// Whatever else was selected (a group in run mode, three objects the command ran on) stays
// selected and is neither recorded with the new text nor deleted with it.
TEST_F(TextAttributeBranchTest, TheSelectionIsPutAsideForTheText) {
  KbObject* c = Make("c4", "group", 1, 0, 0, 20480, 20480);
  KbObject* a = Make("a4", "DXF", 1, 40960, 0, 51200, 10240);
  KbObject* b = Make("b4", "TEXT", 1, 0, 40960, 10240, 51200);
  kb::SetSlot(b, TextSlot(), kb::Symbol{S("other")});
  KbObject* member = Make("m4", "DXF", 1, 0, 0, 10240, 10240);
  kb::AppendSlot(c, circuit_file::MemberSlot(), member);
  kb::SetSlot(member, circuit_file::GroupLinkSlot(), c);
  for (KbObject* o : {c, a, b}) o->mark = kMarkSelected;
  GetSheetRow(1)->run_state = 1;  // a group edited in run mode
  std::string typed = "-K1";
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    s.Type(kPropertiesDesignation, typed);
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  GetSheetRow(1)->run_state = 0;
  ASSERT_EQ(TextsSaying(1, "-K1").size(), 1u);
  EXPECT_EQ(TextsSaying(1, "-K1")[0]->mark, kMarkNone);
  for (const char* name : {"c4", "a4", "b4"}) EXPECT_EQ(FindObject(name)->mark, kMarkSelected);
  ASSERT_EQ(UndoLastEdit(1), 1);  // the text alone
  EXPECT_EQ(TextsSaying(1, "-K1").size(), 0u);
  for (const char* name : {"a4", "b4"}) EXPECT_NE(FindObject(name), nullptr);
  ASSERT_EQ(RedoLastEdit(1), 1);
  c = FindObject("c4");
  kb::SetSlot(c, Str(names::kStrTextCompSlot), TextsSaying(1, "-K1")[0]);
  for (const char* name : {"c4", "a4", "b4"}) FindObject(name)->mark = kMarkSelected;
  typed = "";
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(TextsSaying(1, "-K1").size(), 0u);
  EXPECT_EQ(TextsSaying(1, "other").size(), 1u);
  for (const char* name : {"c4", "a4", "b4"}) {
    ASSERT_NE(FindObject(name), nullptr) << name;
    EXPECT_EQ(FindObject(name)->mark, kMarkSelected) << name;
  }
}

// A "textcomp" that names a component, or an object no longer there, is no designation text:
// a new text is made and the named component is left as it was.
TEST_F(TextAttributeBranchTest, ALinkToAComponentIsNoDesignationText) {
  KbObject* c = Make("c5", "DXF", 1, 0, 0, 20480, 20480);
  KbObject* other = Make("o5", "DXF", 1, 40960, 0, 61440, 20480);
  kb::SetSlot(c, slot::kDesignation, kb::Symbol{S("-V7")});
  kb::SetSlot(other, slot::kDesignation, kb::Symbol{S("-V8")});
  kb::SetSlot(c, Str(names::kStrTextCompSlot), other);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Type(kPropertiesDesignation, "-V9");
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(TextsSaying(1, "-V9").size(), 1u);
  EXPECT_STREQ(kb::SlotText(other, slot::kDesignation), "-V8");
  EXPECT_EQ(kb::SlotText(other, TextSlot()), nullptr);
}

// Five thousand attribute pairs, one placed at "2000000000", and a 300-character part number
// come back whole when only the layer changed; the type text is the "Typ" pair's value.
TEST_F(TextAttributeBranchTest, LongListsAndTextsAreKeptThroughAnOk) {
  KbObject* c = Make("c6", "DXF", 1, 0, 0, 20480, 20480);
  std::vector<AttributePair> pairs;
  for (int i = 0; i < 5000; ++i) pairs.push_back({"N" + std::to_string(i), std::to_string(i)});
  pairs[1] = {"typ", "MFH-5/2"};
  pairs[4999] = {"place", "2000000000"};
  WriteAttributePairs(c, pairs);
  kb::SetSlot(c, slot::kPartNumber, kb::Symbol{S(std::string(300, '7').c_str())});
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.GetListViewRows(kPropertiesAttributes).size(), 5000u);
    EXPECT_EQ(s.host.GetText(kPropertiesTypeText), "MFH-5/2");
    s.Choose(kPropertiesLayer, 3);
    s.Click(kIdOk);
  });
  EXPECT_EQ(EditObjectProperties(c, 1), 1);
  EXPECT_EQ(kb::ReadSlot<int>(c, "layer"), 4);
  EXPECT_EQ(ReadAttributePairs(c), pairs);
  EXPECT_EQ(kb::SlotText(c, slot::kPartNumber), std::string(300, '7'));
  KbObject* copy = SavedAndReadBack("DXF", slot::kPartNumber, std::string(300, '7'));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ReadAttributePairs(copy), pairs);
}

// The text form's catalogue button asks about the text itself: after a component's dialog
// and the component's deletion, no word names the deleted component.
TEST_F(TextAttributeBranchTest, TheTextFormNeverAsksAboutAnotherObject) {
  KbObject* c = Make("c7", "DXF", 1, 0, 0, 20480, 20480);
  std::vector<KbObject*> asked;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    asked.push_back(ObjectUnderEdit());
    s.Click(kIdCancel);
  });
  EditObjectProperties(c, 1);
  DeleteObject(c);
  EXPECT_EQ(ObjectUnderEdit(), nullptr);
  KbObject* t = Text("t7", "abc", 0, 0);
  EditObjectProperties(t, 1);
  EXPECT_EQ(asked, (std::vector<KbObject*>{c, t}));
}

// Fitting: a height below 1 measures as the system font (-3); a text without a view to
// measure in keeps its box; the sheet's text measure gives 0 for nothing and 11 units a
// character without a view.
TEST_F(TextAttributeBranchTest, FittingAndMeasuringWithoutAView) {
  KbObject* zero = Text("z8", "abc", 0, 0);
  KbObject* system = Text("s8", "abc", 0, 0);
  kb::SetSlot(system, Str(names::kStrTextObjectSizeSlot), -3);
  ASSERT_TRUE(FitTextBox(1, zero, 1024, 2048));
  ASSERT_TRUE(FitTextBox(1, system, 1024, 2048));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zero->box[i], system->box[i]) << i;
  EXPECT_EQ(zero->box[0], 1024);
  // Near the end of the coordinates the box is cut there, never turned inside out.
  ASSERT_TRUE(FitTextBox(1, system, INT32_MAX - 100, 0));
  EXPECT_EQ(system->box[0], INT32_MAX - 100);
  EXPECT_EQ(system->box[2], INT32_MAX);
  SetPaintServices(nullptr);
  EXPECT_FALSE(FitTextBox(1, zero, 0, 0));
  EXPECT_EQ(zero->box[0], 1024);
  EXPECT_EQ(MeasureSheetText(1, ""), 0);
  EXPECT_EQ(MeasureSheetText(1, "abc"), 33792);
}

}  // namespace
