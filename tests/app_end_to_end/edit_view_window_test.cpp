// A new user's edits and views of the demo in the real program on the offscreen platform,
// driven by the menus, the mouse and the keys, each checked by what the window draws: Mirror
// offered only where it changes the drawing; Undo of a cylinder's drag taking its sensor rail
// back along; a refused stroke named as its field reads, in the unit beside it; Show Grid
// drawing a grid; Paste landing clear of what is drawn; an electric power source dragged up as
// far as the mouse goes; a T-junction drawn as one dot; tiled windows painted whole and
// minimised ones shown once; Zoom In keeping the middle of the window in sight. The pictures
// stay in the build tree.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/library_index.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/demo_window_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/object_pixels.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

namespace fs = std::filesystem;
constexpr int U = 1024;
using program_window_test::CentreOf;
using program_window_test::Click;
using program_window_test::Drag;
using program_window_test::Ink;
using program_window_test::MenuEntry;
using program_window_test::Output;
using program_window_test::PixelHitting;
using program_window_test::PixelOf;
using program_window_test::ShownAround;
using program_window_test::ShownView;
using program_window_test::ZoomOf;

KbObject* FirstOf(int row, const char* cls) {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && IsInstanceOf(o, cls))
      return o;
  return nullptr;
}

std::vector<int> BoxOf(const KbObject* o) { return {o->box, o->box + 4}; }

QImage Shown(SheetView* view) { return view->viewport()->grab().toImage(); }

// Pixels drawn in a light grey, as grid points are.
int LightGrey(const QImage& image) {
  int grey = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      grey += c.red() == c.green() && c.green() == c.blue() && c.red() >= 128 && c.red() < 240;
    }
  return grey;
}

class EditViewWindowTest : public program_window_test::DemoWindowTest {
 protected:
  // Clicks the object where the sheet's own hit test finds it; true once it alone is selected.
  bool Select(KbObject* o) {
    const QPoint at = PixelHitting(view_, row_, o);
    if (at.x() < 0) return false;
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([&] { return o->mark == 1 && program_window_test::Marked(row_) == 1; },
                           kGuiWaitMilliseconds);
  }
  bool Enabled(int command) {
    QAction* entry = MenuEntry(*frame_, command);
    return entry != nullptr && entry->isEnabled();
  }
};

// A contact and the cylinder are drawn from their symbols: mirroring changes nothing of them,
// so Edit > Mirror is greyed while either alone is selected and the sheet keeps no undo step
// and stays unmodified. The arc of the drawn ellipse does mirror: the entry is offered, the
// window shows the arc the other way round, and Undo draws it as it was.
TEST_F(EditViewWindowTest, MirrorIsOfferedWhereItChangesTheDrawing) {
  ASSERT_TRUE(OpenDemo());
  const int undo = GetSheetRow(row_)->undo_current;
  for (const char* cls : {"Schliesser", "Cylinder"}) {
    SCOPED_TRACE(cls);
    KbObject* o = FirstOf(row_, cls);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(Select(o));
    WAIT_UNTIL(!Enabled(names::kCmdMirrorHorizontal) && !Enabled(names::kCmdMirrorVertical));
    EXPECT_TRUE(Enabled(names::kCmdRotate90)) << "the part turns";
  }
  EXPECT_EQ(GetSheetRow(row_)->undo_current, undo);
  EXPECT_EQ(GetSheetRow(row_)->flags & kSheetModified, 0);

  KbObject* ellipse = FirstOf(row_, "CAD_ELLIPSE");
  ASSERT_NE(ellipse, nullptr);
  ASSERT_TRUE(Select(ellipse));
  const QPoint centre = CentreOf(view_, ellipse);
  const int half = (ellipse->box[2] - ellipse->box[0]) / std::max(1, view_->UnitsPerPixel());
  const QImage before = ShownAround(view_, centre, half);
  WAIT_UNTIL(Enabled(names::kCmdMirrorHorizontal));
  ASSERT_TRUE(Click(*frame_, names::kCmdMirrorHorizontal));
  WAIT_EQ(GetSheetRow(row_)->undo_current, undo + 1);
  WAIT_UNTIL(platform::qt::CountChangedPixels(ShownAround(view_, centre, half), before) > 20);
  ShownAround(view_, centre, half).save(Output("mirrored_arc.png"));
  ASSERT_TRUE(Click(*frame_, names::kCmdUndo));
  WAIT_EQ(platform::qt::CountChangedPixels(ShownAround(view_, centre, half), before), 0);
}

// The window's pixels of the area from `o`'s box less `above` units at its top down to
// `below`'s bottom, `margin` units wider each side: a rail with its scale and name above it.
QRect AreaOf(SheetView* view, const std::vector<int>& o, const std::vector<int>& below, int above,
             int margin) {
  return QRect(PixelOf(view, o[0] - margin * U, o[1] - above * U),
               PixelOf(view, o[2] + margin * U, below[3]))
      .normalized();
}

// The cylinder dragged away takes its sensor rail, with the rail's scale and the name "1S1",
// along; Undo draws the rail, scale and cylinder where they were and the dragged place as it
// was; Redo draws them at the dragged place again.
TEST_F(EditViewWindowTest, UndoOfACylindersDragTakesItsRailAlong) {
  ASSERT_TRUE(OpenDemo());
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  KbObject* rail = FirstOf(row_, "Wegaufnehmer");
  ASSERT_NE(cylinder, nullptr);
  ASSERT_NE(rail, nullptr);
  const std::vector<int> cylinder_before = BoxOf(cylinder), rail_before = BoxOf(rail);
  // Selected first: Undo leaves the cylinder selected, as it was when the drag began. The
  // mouse then rests on empty sheet, where it lights no port up.
  ASSERT_TRUE(Select(cylinder));
  QPoint rest;
  ASSERT_TRUE(program_window_test::EmptyPoint(view_, row_, &rest, 20));
  QTest::mouseMove(view_->viewport(), rest);
  const QImage before = Shown(view_);
  const QPoint grab = PixelHitting(view_, row_, cylinder);
  ASSERT_GE(grab.x(), 0);
  // Right, out of the drawing frame onto empty sheet.
  Drag(view_, grab, grab + QPoint(640, 0));
  WAIT_UNTIL(BoxOf(cylinder) != cylinder_before && BoxOf(rail) != rail_before);
  const std::vector<int> cylinder_dragged = BoxOf(cylinder), rail_dragged = BoxOf(rail);
  EXPECT_EQ(rail_dragged[0] - rail_before[0], cylinder_dragged[0] - cylinder_before[0]);
  EXPECT_EQ(rail_dragged[1] - rail_before[1], cylinder_dragged[1] - cylinder_before[1]);
  QTest::mouseMove(view_->viewport(), rest);
  // Where the rail, its scale and the cylinder lie before the drag, and after it.
  const QRect first = AreaOf(view_, rail_before, cylinder_before, 14, 10);
  const QRect moved = AreaOf(view_, rail_dragged, cylinder_dragged, 14, 10);
  ASSERT_FALSE(first.intersects(moved)) << "the drag goes clear of where the rail was";
  ASSERT_TRUE(view_->viewport()->rect().contains(moved));
  auto shown = [&](const QRect& area) { return view_->viewport()->grab(area).toImage(); };
  const QImage dragged_there = shown(moved);
  EXPECT_GT(Ink(dragged_there), 100) << "rail, scale and cylinder at the dragged place";
  frame_->grab().save(Output("cylinder_dragged.png"));

  ASSERT_TRUE(Click(*frame_, names::kCmdUndo));
  WAIT_EQ(BoxOf(cylinder), cylinder_before);
  WAIT_EQ(platform::qt::CountChangedPixels(shown(first), before.copy(first)), 0);
  frame_->grab().save(Output("cylinder_drag_undone.png"));
  WAIT_EQ(platform::qt::CountChangedPixels(shown(moved), before.copy(moved)), 0);
  EXPECT_EQ(BoxOf(rail), rail_before);
  // The wires too run as they ran before the drag.
  WAIT_EQ(platform::qt::CountChangedPixels(Shown(view_), before), 0);

  ASSERT_TRUE(Click(*frame_, names::kCmdRedo));
  WAIT_EQ(BoxOf(cylinder), cylinder_dragged);
  WAIT_EQ(platform::qt::CountChangedPixels(shown(moved), dragged_there), 0);
  EXPECT_EQ(BoxOf(rail), rail_dragged);
}

// The cylinder's "Maximum stroke" given 9 with "m" chosen beside it (the list reads 0.001..5
// in metres) is refused by a message that names that field, in metres, with that range; the
// dialog opens again and the stroke stays.
TEST_F(EditViewWindowTest, ARefusedStrokeIsNamedAsItsFieldReadsInItsUnit) {
  ASSERT_TRUE(OpenDemo());
  KbObject* cylinder = FirstOf(row_, "Cylinder");
  ASSERT_NE(cylinder, nullptr);
  const double stroke =
      GetSlotReal(cylinder, names::StringTableText(names::kStrCylinderStrokeSlot));
  constexpr int kStrokeList = 2646, kStrokeEdit = 2396;
  std::string unit_entry;
  int run = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (run++ > 0) return s.Click(kIdCancel);
    EXPECT_EQ(s.dialog_id(), kCylinderDialogId);
    const std::vector<std::string>& items = s.host.controls[kStrokeList].items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].rfind("m ", 0) == 0) {
        s.Choose(kStrokeList, i);
        unit_entry = items[i];
      }
    s.Type(kStrokeEdit, "9");
    s.Click(kIdOk);
  });
  QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier,
                     PixelHitting(view_, row_, cylinder));
  WAIT_EQ(user.runs, 2);
  EXPECT_NE(unit_entry.find("0.001..5"), std::string::npos) << unit_entry;
  ASSERT_EQ(box_.asked().size(), 1u);
  const std::string& told = box_.asked()[0].text;
  EXPECT_NE(told.find("Maximum stroke (m)"), std::string::npos) << told;
  EXPECT_NE(told.find("0.001 and 5."), std::string::npos) << told;
  EXPECT_EQ(GetSlotReal(cylinder, names::StringTableText(names::kStrCylinderStrokeSlot)), stroke);
}

// View > Show Grid draws light grey grid points over the empty sheet, and a second click takes
// them away again.
TEST_F(EditViewWindowTest, ShowGridDrawsTheGrid) {
  ASSERT_TRUE(OpenDemo());
  // A square of empty sheet well inside the window.
  QPoint empty;
  ASSERT_TRUE(program_window_test::EmptyPoint(view_, row_, &empty, 70));
  const QRect inside = view_->viewport()->rect().adjusted(40, 40, -40, -40);
  empty.setX(std::clamp(empty.x(), inside.left(), inside.right()));
  empty.setY(std::clamp(empty.y(), inside.top(), inside.bottom()));
  const QRect area(empty - QPoint(30, 30), empty + QPoint(30, 30));
  auto grid_shown = [&] { return LightGrey(view_->viewport()->grab(area).toImage()); };
  const int before = grid_shown();
  ASSERT_TRUE(Click(*frame_, names::kCmdGridVisible));

  WAIT_UNTIL(grid_shown() >= before + 4);
  frame_->grab().save(Output("grid_shown.png"));
  ASSERT_TRUE(Click(*frame_, names::kCmdGridVisible));
  WAIT_EQ(grid_shown(), before);
}

// With the window's middle over the parts list, Edit > Copy and Edit > Paste of the lamp put
// the copy on free sheet in sight: it covers no other part, and the parts list is drawn as
// before.
TEST_F(EditViewWindowTest, PasteLandsClearOfWhatIsDrawn) {
  ASSERT_TRUE(OpenDemo());
  KbObject* list = FirstOf(row_, "PART_LIST");
  KbObject* lamp = FirstOf(row_, "Lampe");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(lamp, nullptr);
  // The window sized so that its middle falls on the parts list.
  const QPoint on_list = CentreOf(view_, list);
  frame_->resize(frame_->size() - view_->viewport()->size() +
                 QSize(2 * on_list.x(), 2 * on_list.y()));
  WAIT_UNTIL((view_->viewport()->rect().center() - CentreOf(view_, list)).manhattanLength() < 12);
  const QRect list_area =
      QRect(PixelOf(view_, list->box[0], list->box[1]), PixelOf(view_, list->box[2], list->box[3]))
          .adjusted(-2, -2, 2, 2);
  const QImage list_before = view_->viewport()->grab(list_area).toImage();
  ASSERT_TRUE(Select(lamp));
  const std::vector<KbObject*> before = program_window_test::Components(row_);
  ASSERT_TRUE(Click(*frame_, names::kCmdCopy));
  ASSERT_TRUE(Click(*frame_, names::kCmdPaste));
  KbObject* pasted = nullptr;
  WAIT_UNTIL((pasted = [&]() -> KbObject* {
               for (KbObject* o : program_window_test::Components(row_))
                 if (std::find(before.begin(), before.end(), o) == before.end()) return o;
               return nullptr;
             }()) != nullptr);
  const QRect pasted_area = QRect(PixelOf(view_, pasted->box[0], pasted->box[1]),
                                  PixelOf(view_, pasted->box[2], pasted->box[3]))
                                .normalized();
  EXPECT_TRUE(view_->viewport()->rect().contains(pasted_area)) << "the copy is in sight";
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o == pasted || o->sheet_row != row_ || o->mark == 1 || IsCadRectObject(o) ||
        (o->box[0] == 0 && o->box[2] == 0) ||
        kb::SlotObject(o, circuit_slots::Sym(names::kSymOwner)) == pasted)
      continue;
    const bool apart = o->box[2] < pasted->box[0] || pasted->box[2] < o->box[0] ||
                       o->box[3] < pasted->box[1] || pasted->box[3] < o->box[1];
    EXPECT_TRUE(apart) << "the copy covers " << o->name;
  }
  WAIT_EQ(
      platform::qt::CountChangedPixels(view_->viewport()->grab(list_area).toImage(), list_before),
      0);
  WAIT_UNTIL(Ink(view_->viewport()->grab(pasted_area).toImage()) > 10);
  frame_->grab().save(Output("lamp_pasted.png"));
}

// The library's "+24 V" electric power source, placed from the library menu and dragged 150
// pixels up and back down, follows the mouse both ways: it is drawn where the mouse left it,
// not a few grid steps from where it started.
TEST_F(EditViewWindowTest, AnElectricPowerSourceDraggedUpFollowsTheMouse) {
  ASSERT_TRUE(OpenDemo());
  int item = -1;
  for (int i = 0; const LibraryIndexEntry* r = LibraryIndexRow(i); ++i)
    if (fs::path(r->path).filename() == "quelle_263.ct") item = i;
  ASSERT_GE(item, 0) << "the library's +24 V source is not in the library menu";
  const std::vector<KbObject*> placed = program_window_test::Components(row_);
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(*frame_, names::kCmdLibraryItemFirst + item),
                                           names::kCmdLibraryItemFirst + item));
  KbObject* source = nullptr;
  WAIT_UNTIL((source = [&]() -> KbObject* {
               for (KbObject* o : program_window_test::Components(row_))
                 if (std::find(placed.begin(), placed.end(), o) == placed.end()) return o;
               return nullptr;
             }()) != nullptr);
  const int units = std::max(1, view_->UnitsPerPixel());
  for (const int dy : {-150, 150}) {
    SCOPED_TRACE(dy);
    const int top = source->box[1];
    const QPoint from = PixelHitting(view_, row_, source);
    ASSERT_GE(from.x(), 0);
    const QImage at_start = ShownAround(view_, from, 12);
    Drag(view_, from, from + QPoint(0, dy));
    WAIT_UNTIL(source->box[1] != top);
    EXPECT_NEAR(source->box[1] - top, dy * units, 8 * U) << "moved " << (source->box[1] - top) / U;
    const QPoint there = from + QPoint(0, (source->box[1] - top) / units);
    WAIT_UNTIL(Ink(ShownAround(view_, there, 12)) >= Ink(at_start) / 2);
    EXPECT_LT(Ink(ShownAround(view_, from, 12)), Ink(at_start) / 2) << "nothing left behind";
  }
  frame_->grab().save(Output("power_source_dragged.png"));
}

// What the screen holds of a widget: the main window's picture as the window system has it
// (not painted anew for the look, as a grab of the widget would be).
QImage OnScreen(QWidget* widget) {
  const QPixmap window = QGuiApplication::primaryScreen()->grabWindow(widget->window()->winId());
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  return window.copy(QRect(at, widget->size())).toImage();
}

// The demo and a new circuit tiled one way, then the other (Window > Tile Vertically and
// Horizontally): each window shows its whole sheet painted, with no band of the area behind
// it left where it grew.
TEST_F(EditViewWindowTest, TiledWindowsArePaintedWhole) {
  ASSERT_TRUE(OpenDemo());
  ASSERT_TRUE(Click(*frame_, names::kCmdNewCircuit));
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  for (const int tile :
       {names::kCmdTileSideBySide, names::kCmdTileStacked, names::kCmdTileSideBySide}) {
    SCOPED_TRACE(tile);
    ASSERT_TRUE(Click(*frame_, tile));
    for (QMdiSubWindow* child : frame_->MdiArea()->subWindowList()) {
      auto* view = qobject_cast<SheetView*>(child->widget());
      ASSERT_NE(view, nullptr);
      QWidget* client = view->viewport();
      WAIT_EQ(platform::qt::CountChangedPixels(OnScreen(client), client->grab().toImage()), 0);
    }
  }
  QGuiApplication::primaryScreen()->grabWindow(frame_->winId()).save(Output("tiled.png"));
}

// Two circuits minimised: the MDI area shows one bar for each, where Qt put it, and none where
// the window stood; an icon moved away is put back in the row by Window > Arrange Icons.
TEST_F(EditViewWindowTest, MinimisedWindowsShowOneIconEach) {
  ASSERT_TRUE(OpenDemo());
  ASSERT_TRUE(Click(*frame_, names::kCmdNewCircuit));
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  ASSERT_TRUE(Click(*frame_, names::kCmdTileSideBySide));
  QMdiArea* area = frame_->MdiArea();
  QWidget* client = area->viewport();
  const QList<QMdiSubWindow*> children = area->subWindowList();
  std::vector<QRect> stood;
  for (QMdiSubWindow* child : children) {
    stood.push_back(child->geometry());
    child->showMinimized();
    WAIT_UNTIL(child->isMinimized() && child->height() < 60);
  }
  // Where each window stood and no icon lies now: the area's own background, as a fresh
  // paint of the area shows it.
  auto stale = [&] {
    const QImage shown = OnScreen(client), fresh = client->grab().toImage();
    int differ = 0;
    for (const QRect& was : stood) {
      QRect free = was.intersected(client->rect());
      for (QMdiSubWindow* child : children)
        if (child->geometry().intersects(free)) free.setBottom(child->geometry().top() - 1);
      if (!free.isEmpty())
        differ += platform::qt::CountChangedPixels(shown.copy(free), fresh.copy(free));
    }
    return differ;
  };
  WAIT_EQ(stale(), 0);
  QGuiApplication::primaryScreen()->grabWindow(frame_->winId()).save(Output("minimised.png"));

  // An icon moved into the middle goes back to the bottom row.
  const QPoint row = children.front()->pos();
  children.front()->move(client->width() / 2, client->height() / 2);
  ASSERT_TRUE(Click(*frame_, names::kCmdArrangeIcons));
  WAIT_EQ(children.front()->y(), row.y());
  WAIT_EQ(stale(), 0);
}

// Zoom In keeps the point of the drawing in the middle of the window where it is: the part drawn
// nearest the middle is drawn as far again from it as the zoom grows, still in sight.
TEST_F(EditViewWindowTest, ZoomInKeepsTheMiddleOfTheWindowInSight) {
  ASSERT_TRUE(OpenDemo());
  const QPoint middle = view_->viewport()->rect().center();
  const int units = std::max(1, view_->UnitsPerPixel());
  const int mx = (middle.x() + view_->ScrollX()) * units;
  const int my = (middle.y() + view_->ScrollY()) * units;
  KbObject* seen = nullptr;
  for (KbObject* o : program_window_test::Components(row_))
    if (seen == nullptr || (CentreOf(view_, o) - middle).manhattanLength() <
                               (CentreOf(view_, seen) - middle).manhattanLength())
      seen = o;
  ASSERT_NE(seen, nullptr);
  const QPoint away = CentreOf(view_, seen) - middle;
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    const double before = ZoomOf(row_);
    ASSERT_TRUE(Click(*frame_, names::kCmdZoomIn));
    WAIT_UNTIL(ZoomOf(row_) > before);
    const QPoint kept = PixelOf(view_, mx, my);
    EXPECT_LE((kept - middle).manhattanLength(), 4)
        << "the middle went to " << kept.x() << "," << kept.y();
    if (step == 1) {
      const double grown = ZoomOf(row_) / before;
      const QPoint expected = middle + QPoint(qRound(away.x() * grown), qRound(away.y() * grown));
      ASSERT_TRUE(view_->viewport()->rect().contains(expected));
      WAIT_UNTIL(Ink(ShownAround(view_, expected, 10)) > 8);
      frame_->grab().save(Output("zoomed_in.png"));
    }
  }
}

}  // namespace
