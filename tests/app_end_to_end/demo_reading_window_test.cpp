// What a new user reads first in the demo, and the values its dialogs take. The sensor rail
// lies along its cylinder with its scale. The notes show
// their texts at the size they are set to, whole: each note's box holds its text as the text
// dialog fits it, so an edit of the text changes the box to the new text's width and leaves the
// size alone. The cylinder's dialog takes the values it opens on. The drawn frame's width typed
// as -5 is refused with the field's name and bounds; a pneumatic line set to dark red is drawn
// dark red.
#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "dialogs/attribute_pairs.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/demo_window_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::CentreOf;
using program_window_test::PixelOf;
using program_window_test::ShownView;

constexpr int kLineColourList = 2645;

KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      return o;
  return nullptr;
}

// The demo's note that reads `text`.
KbObject* Note(int row, const std::string& text) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || !IsTextObject(o)) continue;
    const char* shown = kb::SlotText(o, "text_string");
    if (shown && text == shown) return o;
  }
  return nullptr;
}

struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};
Box BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.x1 << "," << b.y1 << " - " << b.x2 << "," << b.y2;
}

// The box the text dialog gives the note for its text, from the same corner.
Box FittedBox(KbObject* note) {
  const Box kept = BoxOf(note);
  FitTextBox(note->sheet_row, note, note->box[0], note->box[1]);
  const Box fitted = BoxOf(note);
  note->box[0] = kept.x1, note->box[1] = kept.y1, note->box[2] = kept.x2, note->box[3] = kept.y2;
  return fitted;
}

using DemoReadingTest = program_window_test::DemoWindowTest;

TEST_F(DemoReadingTest, TheRailAndTheNotesReadWholeAndANoteKeepsItsSizeWhenEdited) {
  ASSERT_TRUE(OpenDemo());
  // Each note's box holds the box its text dialog fits to its text: the text is neither
  // narrowed to the box nor cut at its foot.
  for (const char* text : {"Zylinder", "4/2-Wegeventil"}) {
    KbObject* note = Note(row_, text);
    ASSERT_NE(note, nullptr) << text;
    const Box shown = BoxOf(note), fitted = FittedBox(note);
    EXPECT_TRUE(shown.x1 <= fitted.x1 && shown.y1 <= fitted.y1 && shown.x2 >= fitted.x2 &&
                shown.y2 >= fitted.y2)
        << text << ": " << shown << " does not hold " << fitted;
  }
  EXPECT_TRUE(frame_->grab().save(QString(KESTRANE_TEST_OUTPUT "/demo_reading.png")));

  // The sensor rail lies along its cylinder, as long as it, above it: its scale and the mark
  // "1S1" apart, not drawn into one spot under the label.
  KbObject* rail = FirstOf(row_, "Wegaufnehmer");
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  ASSERT_NE(rail, nullptr);
  ASSERT_NE(cylinder, nullptr);
  EXPECT_EQ(rail->box[2] - rail->box[0], cylinder->box[2] - cylinder->box[0]);
  EXPECT_EQ(rail->box[0], cylinder->box[0]);
  EXPECT_LT(rail->box[3], cylinder->box[1]);
  KbObject* note = Note(row_, "Zylinder");
  const int size = kb::ReadSlot<int>(note, "font_size").value_or(0);
  const int height = note->box[3] - note->box[1];
  {
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      EXPECT_EQ(s.dialog_id(), kComponentPropertiesDialogId);
      s.Type(kPropertiesText, "Cylinder A");
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view_, note));
    WAIT_EQ(user.runs, 1);
  }
  note = Note(row_, "Cylinder A");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(kb::ReadSlot<int>(note, "font_size").value_or(0), size);
  // The edit fits the box to the new text; its height, which the text's size gives, stays.
  EXPECT_EQ(BoxOf(note), FittedBox(note));
  EXPECT_EQ(note->box[3] - note->box[1], height);
  QTest::qWait(0);
  EXPECT_TRUE(frame_->grab().save(QString(KESTRANE_TEST_OUTPUT "/demo_reading_edited.png")));
}

// The cylinder's dialog with the velocity display switched on and its values as they came:
// OK takes it, no value is refused.
TEST_F(DemoReadingTest, TheCylindersDialogTakesTheValuesItOpensOn) {
  ASSERT_TRUE(OpenDemo());
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  ASSERT_NE(cylinder, nullptr);
  int opened = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (++opened > 1) {
      s.Click(kIdCancel);  // opened again after a refusal
      return;
    }
    EXPECT_EQ(s.dialog_id(), kCylinderDialogId);
    s.Click(kCylinderShowVelocity);
    s.Click(kIdOk);
  });
  QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view_, cylinder));
  WAIT_UNTIL(kb::ReadSlot<bool>(FirstOf(row_, "Cylinder"), "displayV").value_or(false) ||
             !box_.asked().empty());
  EXPECT_EQ(user.runs, 1);
  EXPECT_TRUE(box_.asked().empty()) << box_.asked().front().text;
  EXPECT_EQ(kb::ReadSlot<bool>(FirstOf(row_, "Cylinder"), "displayV"), true);
}

TEST_F(DemoReadingTest, ShapesRefuseAWidthOutOfRangeAndLinesDrawInTheirColour) {
  ASSERT_TRUE(OpenDemo());

  // The drawn frame, double-clicked on its left edge (inside, the press is the sheet's): width
  // -5 is refused, the dialog opens again on it, and Cancel there leaves the frame as it was.
  KbObject* frame_rect = FirstOf(row_, "CAD_RECT");
  ASSERT_NE(frame_rect, nullptr);
  const Box kept = BoxOf(frame_rect);
  {
    std::string reopened_on;
    int run = 0;
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      EXPECT_EQ(s.dialog_id(), kRectangleDialogId);
      if (run++ == 0) {
        s.Type(kShapeCoordinateEdits[2], "-5");
        s.Click(kIdOk);
      } else {
        reopened_on = s.host.GetText(kShapeCoordinateEdits[2]);
        s.Click(kIdCancel);
      }
    });
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier,
                       PixelOf(view_, kept.x1, (kept.y1 + kept.y2) / 2));
    WAIT_EQ(user.runs, 2);
    EXPECT_EQ(reopened_on, "-5");
  }
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_NE(box_.asked()[0].text.find("9999"), std::string::npos) << box_.asked()[0].text;
  EXPECT_EQ(BoxOf(frame_rect), kept);

  // A pneumatic line set to dark red in its dialog: the view shows dark red where it showed
  // none.
  KbObject* segment = nullptr;
  for (int i = 2; i < ObjectTableCount() && segment == nullptr; ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row_ &&
                                           o->class_code == kKindLineSegment &&
                                           o->box[1] == o->box[3] && o->box[2] - o->box[0] > 8192)
      segment = o;
  ASSERT_NE(segment, nullptr);
  const QRgb dark_red = qRgb(0x80, 0, 0);
  auto reds = [&] {
    const QImage shown = view_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) == dark_red;
    return n;
  };
  const int before = reds();
  {
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      s.Choose(kLineColourList, DialogColorIndex(0x000080));
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view_, segment));
    WAIT_EQ(user.runs, 1);
  }
  WAIT_UNTIL(reds() > before + 20) << before << " " << reds();
  EXPECT_TRUE(frame_->grab().save(QString(KESTRANE_TEST_OUTPUT "/demo_dark_red_line.png")));
}

}  // namespace
