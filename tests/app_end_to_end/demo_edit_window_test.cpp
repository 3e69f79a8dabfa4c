// What a new user sees of the demo after a few edits, in the real program on the offscreen
// platform, driven by the menus, the mouse and the keys: the valve switched while it runs and
// drawn back at rest by Stop and by Reset; a band started on empty sheet inside the drawing
// frame; a pasted part dragged with the mouse; and the picture Edit > Copy puts on the
// clipboard, with every text the sheet shows. The pictures stay in the build tree.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/run_commands.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "platform/qt/snapshot_compare.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

constexpr int U = 1024;

using DemoEditWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Drag;
using program_window_test::Marked;
using program_window_test::Output;
using program_window_test::PixelOf;
using program_window_test::ShownView;

// The first object of the row of that class.
KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsInstanceOf(o, cls)) return o;
  }
  return nullptr;
}

// The components a user can grab, in table order.
std::vector<KbObject*> Components(int row) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && IsFramedObject(o) && !IsConnectionObject(o) &&
        !IsTextObject(o) && !IsGroupObject(o) && !IsCadRectObject(o) && !IsCadEllipseObject(o))
      out.push_back(o);
  }
  return out;
}

std::string StateOf(KbObject* valve) {
  const char* slot = kb::SlotText(valve, circuit_slots::Sym(names::kSymSwitchSlot));
  const char* state = slot != nullptr ? kb::SlotText(valve, slot) : nullptr;
  return state != nullptr ? state : "";
}

// What the view shows of the object and a margin of `units` around it.
QImage Shown(SheetView* view, const KbObject* o, int units) {
  const QRect area(PixelOf(view, o->box[0] - units * U, o->box[1] - units * U),
                   PixelOf(view, o->box[2] + units * U, o->box[3] + units * U));
  return view->viewport()->grab(area.normalized()).toImage();
}

int Box(const KbObject* o, int i) { return o->box[i]; }

// True when no object of the row but `except` comes within `margin` units of the point.
bool FreeAt(int row, int x, int y, const KbObject* except, int margin) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o == except || o->sheet_row != row) continue;
    const int left = std::min(o->box[0], o->box[2]), right = std::max(o->box[0], o->box[2]);
    const int top = std::min(o->box[1], o->box[3]), bottom = std::max(o->box[1], o->box[3]);
    if (x > left - margin * U && x < right + margin * U && y > top - margin * U &&
        y < bottom + margin * U)
      return false;
  }
  return true;
}

// The picture Edit > Copy put on the clipboard.
QImage ClipboardPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat("image/png")) return {};
  return QImage::fromData(data->data("image/png"), "PNG");
}

// Stop and Reset each end a run in which a click switched the valve: the model is back at
// rest and so is what the window shows, pixel for pixel as before the run.
TEST_F(DemoEditWindowTest, StopAndResetDrawTheSwitchedValveBackAtRest) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* valve = FirstOf(row, "Magnetspule");
  ASSERT_NE(valve, nullptr);
  const std::string rest = StateOf(valve);
  ASSERT_FALSE(rest.empty());
  struct End {
    const char* name;
    int command;
  };
  for (const End end : {End{"stop", names::kCmdStopRun}, End{"reset", names::kCmdResetRun}}) {
    SCOPED_TRACE(end.name);
    const QImage at_rest = Shown(view, valve, 4);
    ASSERT_TRUE(Click(frame, names::kCmdStartRun));
    WAIT_EQ(GetSheetRow(row)->run_state, kRunRunning);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, valve));
    WAIT_UNTIL(StateOf(valve) != rest);
    const QImage switched = Shown(view, valve, 4);
    EXPECT_GT(platform::qt::CountChangedPixels(switched, at_rest), 0) << "the switch shows";
    ASSERT_TRUE(Click(frame, end.command));
    WAIT_EQ(GetSheetRow(row)->run_state, kRunEditing);
    EXPECT_EQ(StateOf(valve), rest);
    const QImage ended = Shown(view, valve, 4);
    EXPECT_EQ(platform::qt::CountChangedPixels(ended, at_rest), 0) << "drawn at rest again";
    at_rest.save(Output(std::string("valve_rest_before_") + end.name + ".png"));
    switched.save(Output(std::string("valve_switched_before_") + end.name + ".png"));
    ended.save(Output(std::string("valve_after_") + end.name + ".png"));
  }
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// A band started on empty sheet inside the dashed drawing frame selects what it holds and
// leaves the frame where it is; a part pasted inside the frame follows the mouse that drags it.
TEST_F(DemoEditWindowTest, BandAndDragInsideTheDrawingFrame) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  KbObject* drawing_frame = FirstOf(row, "CAD_RECT");
  KbObject* lamp = FirstOf(row, "Lampe");
  ASSERT_NE(drawing_frame, nullptr);
  ASSERT_NE(lamp, nullptr);
  const std::vector<int> frame_box(drawing_frame->box, drawing_frame->box + 4);

  // The band: from below right of the lamp, inside the frame, up and left past the lamp.
  const int sx = Box(lamp, 2) + 8 * U, sy = Box(lamp, 3) + 6 * U;
  ASSERT_TRUE(FreeAt(row, sx, sy, drawing_frame, 3)) << "the demo leaves room by the lamp";
  ASSERT_GT(sx, Box(drawing_frame, 0) + 10 * U);
  ASSERT_LT(sy, Box(drawing_frame, 3) - 10 * U);
  Drag(view, PixelOf(view, sx, sy), PixelOf(view, Box(lamp, 0) - 3 * U, Box(lamp, 1) - 3 * U));
  WAIT_EQ(view->ViewMode(), kViewModeNone);
  EXPECT_EQ(lamp->mark, 1) << "the band holds the lamp";
  EXPECT_NE(drawing_frame->mark, 1);
  EXPECT_EQ(std::vector<int>(drawing_frame->box, drawing_frame->box + 4), frame_box)
      << "the frame stays";
  frame.grab().save(Output("band_inside_frame.png"));

  // The lamp alone selected, Edit > Copy, Edit > Paste: the pasted lamp, selected, dragged
  // right and down with the mouse, lands there.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, lamp));
  WAIT_UNTIL(lamp->mark == 1 && Marked(row) == 1);
  const size_t before = Components(row).size();
  ASSERT_TRUE(Click(frame, names::kCmdCopy));
  ASSERT_TRUE(Click(frame, names::kCmdPaste));
  WAIT_EQ(Components(row).size(), before + 1);
  KbObject* pasted = nullptr;
  for (KbObject* o : Components(row))
    if (o != lamp && o->mark == 1 && IsInstanceOf(o, "Lampe")) pasted = o;
  ASSERT_NE(pasted, nullptr) << "the pasted lamp is selected";
  const int left = pasted->box[0], top = pasted->box[1];
  const int units = std::max(1, view->UnitsPerPixel());
  // Grabbed low on its body, where its free port's reach begins.
  const QPoint grab_at =
      PixelOf(view, (pasted->box[0] + pasted->box[2]) / 2, pasted->box[3] - 3 * U);
  Drag(view, grab_at, grab_at + QPoint(24 * U / units, 12 * U / units));
  WAIT_UNTIL(pasted->box[0] != left);
  EXPECT_GT(pasted->box[0], left + 12 * U);
  EXPECT_GT(pasted->box[1], top + 6 * U);
  EXPECT_EQ(std::vector<int>(drawing_frame->box, drawing_frame->box + 4), frame_box);
  frame.grab().save(Output("pasted_lamp_dragged.png"));
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

void SetText(KbObject* o, const char* slot, const std::string& text) {
  kb::SetSlot(o, slot, kb::Symbol{MakeSymbol(text.c_str(), 1)});
}

// The pixels of two copies that differ within the box of `o` widened by `units`, the copy's
// pixel (0, 0) lying at the drawing point `origin` (one pixel a unit).
int ChangedAround(const QImage& a, const QImage& b, const KbObject* o, QPoint origin, int units) {
  if (a.size() != b.size()) return a.width() * a.height();
  const QRect area = QRect(QPoint(o->box[0] / U - units, o->box[1] / U - units),
                           QPoint(o->box[2] / U + units, o->box[3] / U + units))
                         .translated(-origin)
                         .intersected(a.rect());
  return platform::qt::CountChangedPixels(a.copy(area), b.copy(area));
}

// Edit > Copy of the whole sheet (Select All first) and of the lamp alone: the picture on the
// clipboard holds each object's designation and each text of the parts list, as the window
// does: a copy with one text changed differs from the first around its object.
TEST_F(DemoEditWindowTest, EditCopyTakesEveryDesignationAndPartsListText) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  auto copy_all = [&] {
    EXPECT_TRUE(Click(frame, names::kCmdSelectAll));
    EXPECT_TRUE(Click(frame, names::kCmdCopy));
    return ClipboardPicture();
  };
  const QImage whole = copy_all();
  ASSERT_FALSE(whole.isNull()) << "Edit > Copy leaves a PNG";
  whole.save(Output("edit_copy_whole.png"));
  // The copy holds what is selected, with as much room on its left as on its right.
  int left = 0, top = 0, right = -1, bottom = -1;
  ASSERT_EQ(GetSheetExtents(row, &left, &top, &right, &bottom, nullptr, true, false, false), 1);
  const int room = (whole.width() - ((right - left) / U + 1)) / 2;
  const QPoint origin(left / U - room, top / U);

  // Each designation the window shows, and the sensor's name on the cylinder's rail, by the
  // slot that holds it.
  struct Named {
    const char* text;
    const char* slot;
  };
  for (const Named named :
       {Named{"1V1", designation}, Named{"S2", designation}, Named{"K1", designation},
        Named{"H1", designation}, Named{"1S1", "mark0"}}) {
    KbObject* o = nullptr;
    for (int i = 2; i < ObjectTableCount() && o == nullptr; ++i) {
      KbObject* candidate = ObjectTableEntry(i);
      const char* text = candidate != nullptr && candidate->sheet_row == row
                             ? kb::SlotText(candidate, named.slot)
                             : nullptr;
      if (text != nullptr && std::string(text) == named.text) o = candidate;
    }
    ASSERT_NE(o, nullptr) << named.text;
    SetText(o, named.slot, "Q9");
    const QImage renamed = copy_all();
    SetText(o, named.slot, named.text);
    EXPECT_GT(ChangedAround(whole, renamed, o, origin, 16), 0) << named.text << " is in the copy";
  }

  // Each note the parts list lists: its text in a cell of the list.
  KbObject* list = FirstOf(row, "PART_LIST");
  ASSERT_NE(list, nullptr);
  int notes = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsTextObject(o)) continue;
    const char* text = kb::SlotText(o, "text_string");
    if (text == nullptr || *text == '\0') continue;
    const std::string kept = text;
    SetText(o, "text_string", "Q9");
    TouchSheet(row);
    const QImage changed = copy_all();
    SetText(o, "text_string", kept);
    TouchSheet(row);
    EXPECT_GT(ChangedAround(whole, changed, list, origin, 0), 0) << kept << " is in the list";
    ++notes;
  }
  EXPECT_GT(notes, 0);

  // The lamp alone: its picture and its "H1", nothing else of the sheet.
  KbObject* lamp = FirstOf(row, "Lampe");
  ASSERT_NE(lamp, nullptr);
  // A click on the empty sheet below the drawing ends the Select All.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->viewport()->rect().bottomRight() - QPoint(8, 8));
  WAIT_EQ(Marked(row), 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, lamp));
  WAIT_UNTIL(lamp->mark == 1 && Marked(row) == 1);
  ASSERT_TRUE(Click(frame, names::kCmdCopy));
  const QImage alone = ClipboardPicture();
  ASSERT_FALSE(alone.isNull());
  alone.save(Output("edit_copy_lamp.png"));
  EXPECT_LT(alone.width(), whole.width() / 4) << "only the lamp is taken";
  // Its first letter too, which stands farthest from the lamp.
  SetText(lamp, designation, "W1");
  ASSERT_TRUE(Click(frame, names::kCmdCopy));
  const QImage renamed = ClipboardPicture();
  SetText(lamp, designation, "H1");
  // Both copies end at the lamp's right: compared from there.
  const int width = std::min(renamed.width(), alone.width());
  ASSERT_EQ(renamed.height(), alone.height());
  EXPECT_GT(platform::qt::CountChangedPixels(
                alone.copy(alone.width() - width, 0, width, alone.height()),
                renamed.copy(renamed.width() - width, 0, width, renamed.height())),
            0)
      << "the lamp's H1 is in the copy";
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
