// The child frame as a window: its placement when maximised and minimised, stacking order,
// zooming its views and the previous view, and what unusable zooms in a record do; then the
// program's sheet windows built on it.
#include "../app_support/gtest_wait.h"
#include "app/view_events/child_frame.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/services/command_path.h"
#include "tests/service_defaults/command_path_defaults.h"
#include "app/menus/menu_node.h"
#include "app/qt/qt_menu_surface.h"
#include "app/command_switch/command_switch.h"
#include "app/file_commands/file_commands.h"
#include "app/view_events/view_events.h"
#include "sheets/project_files.h"
#include "app/shell/main_frame.h"
#include "app/program/program_view_host.h"
#include "app/program/sheet_view.h"
#include "app/program/sheet_windows.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "tests/service_defaults/view_host_defaults.h"
#include "view/view_host.h"
#include "view/view_mouse_edit.h"
#include "view/view_placement.h"
#include "commands/command_ids.h"

namespace {

// Numbers the documents and records the window changes the frames report.
class CountingHost : public ViewHostDefaults {
 public:
  // Numbers start at 1 and rise with each registration, so no two documents in a test share a
  // sheet number.
  int RegisterViewWindow(void*) override { return ++registered; }
  int HandleViewEvent(const ViewEvent& event) override {
    if (event.kind == ViewEventKind::kWindowChange) codes.push_back(event.code);
    return 1;
  }
  int registered = 0;
  std::vector<int> codes;
};

// Gives each test a shown main window with an MDI area and puts host_ in place of the program's
// view host. Frames made by Open belong to the area, their documents to the fixture.
class ChildFrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host goes in before a document or frame is made, because documents take their numbers
    // from it and frames report to it.
    previous_ = SetViewHost(&host_);
    main_.resize(900, 700);
    area_ = new QMdiArea(&main_);
    main_.setCentralWidget(area_);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
  }
  void TearDown() override {
    // Windows before their documents.
    for (QMdiSubWindow* w : area_->subWindowList()) delete w;
    documents_.clear();
    // The old host comes back last, so whatever the windows and documents report while they are
    // destroyed still reaches host_.
    SetViewHost(previous_);
  }
  // Builds one sheet window from a record: document, frame, then the view on the document inside
  // the frame. The zoom goes in as given, so tests can pass unusable values. The limits are 0.125
  // and 8.0, the position 10 pixels from the area's corner.
  CChildFrame* Open(double zoom, int width = 400 * 1024, int height = 300 * 1024) {
    SheetWindowInfo info;
    info.zoom = zoom;
    info.x = 10 * 1024;
    info.y = 10 * 1024;
    info.width = width;
    info.height = height;
    info.min_zoom = 0.125;
    info.max_zoom = 8.0;
    info.line_step_x = info.line_step_y = 5120;
    auto document = std::make_unique<CKestraneDoc>();
    document->OnNewDocument(&info);
    auto* frame = new CChildFrame();
    // The record's size is in model units; the frame turns it into pixels here. An invalid size
    // falls back to 400 × 300 below.
    const QSize size = frame->PreCreateWindow(&info, nullptr);
    auto* view = new CKestraneView(document.get());
    // The placement gets a bounded zoom before the frame takes the view, so no later step works
    // with 0 or NaN from the record.
    view->GetFramePlacement().zoom = BoundedZoom(info.zoom);
    frame->setWidget(view);
    area_->addSubWindow(frame);
    frame->resize(size.isValid() ? size : QSize(400, 300));
    frame->show();
    // The first update runs once the view sits in a shown frame, and takes the same record the
    // frame was made from.
    view->OnInitialUpdate(&info);
    // The view was built on a raw pointer. Moving the unique_ptr leaves the document at its
    // address, so that pointer stays valid until TearDown clears the list.
    documents_.push_back(std::move(document));
    return frame;
  }
  // Saves a picture for a person to look at; no test compares it.
  void Grab(const char* name) {
    main_.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/" + name + ".png");
  }

  CountingHost host_;
  ViewHost* previous_ = nullptr;
  QMainWindow main_;
  // Owned by main_ as its central widget.
  QMdiArea* area_ = nullptr;
  std::vector<std::unique_ptr<CKestraneDoc>> documents_;
};

TEST_F(ChildFrameWindowTest, MaximisedAndMinimisedPlacements) {
  CChildFrame* frame = Open(1.0);
  // The placement is read right after the move with no wait, so the frame must record it while the
  // move is being handled.
  frame->move(30, 40);
  EXPECT_EQ(frame->Placement().x, 30 * 1024);
  EXPECT_EQ(frame->Placement().y, 40 * 1024);
  // At zoom 1.0 a pixel is 1,024 units, hence the factor for the width.
  EXPECT_EQ(frame->Placement().window_width, frame->width() * 1024);
  // The frame reports the move of its sheet.
  EXPECT_NE(std::find(host_.codes.begin(), host_.codes.end(), kChangeResized), host_.codes.end());
  frame->showMaximized();
  WAIT_UNTIL(frame->isMaximized());
  // The same fixed position the placement arithmetic records for a maximised window, not where the
  // area put it.
  EXPECT_EQ(frame->Placement().x, -10240000);
  EXPECT_EQ(frame->Placement().y, -10240000);
  EXPECT_EQ(frame->Placement().shown, 1);
  Grab("child_frame_maximised");
  frame->showMinimized();
  WAIT_UNTIL(frame->isMinimized());
  // Goes straight from maximised to minimised, so the maximised size must be overwritten with
  // zeros.
  EXPECT_EQ(frame->Placement().window_width, 0);
  EXPECT_EQ(frame->Placement().window_height, 0);
  EXPECT_EQ(frame->Placement().shown, 0);
}

TEST_F(ChildFrameWindowTest, ChildrenCountInStackingOrderTopFirst) {
  CChildFrame* a = Open(1.0);
  CChildFrame* b = Open(1.0);
  CChildFrame* c = Open(1.0);
  // The frames were opened a, b, c, so c is on top. Activating a raises it above the others, which
  // keep their order: a, c, b.
  area_->setActiveSubWindow(a);
  WAIT_EQ(area_->activeSubWindow(), static_cast<QMdiSubWindow*>(a));
  std::vector<QMdiSubWindow*> order = ChildWindowsInStackingOrder(area_);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], a);
  EXPECT_EQ(order[1], c);
  EXPECT_EQ(order[2], b);
  // The frame is found by its document's sheet number, whatever its place in the stack.
  EXPECT_EQ(FindSheetFrame(area_, a->GetFrameDocument()->SheetNumber()), a);
  Grab("child_frame_stacking");
}

TEST_F(ChildFrameWindowTest, ZoomAppliesToTheViewAndTwoRestoresCancelOut) {
  CChildFrame* frame = Open(1.0);
  CKestraneView* view = frame->ActiveSheetView();
  ASSERT_NE(view, nullptr);
  // Nothing remembered yet: nothing changes.
  EXPECT_FALSE(frame->RestorePreviousView());
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 1.0);
  // Remembers zoom 1.0 at scroll 0, the view that the first restore below must bring back.
  frame->RememberView();
  // The argument is a factor on the present zoom, not a target, and the result is 1 for a change
  // and 0 for none.
  EXPECT_EQ(frame->SetZoom(2.0, false), 1);
  EXPECT_DOUBLE_EQ(view->GetFramePlacement().zoom, 2.0);
  EXPECT_EQ(frame->UnitsPerPixel(), 512);
  // A negative position is raised to 0, and the other axis is still applied.
  EXPECT_EQ(frame->SetScrollPos(-5, 20480), 1);
  EXPECT_EQ(frame->Placement().scroll_x, 0);
  EXPECT_EQ(frame->Placement().scroll_y, 20480);
  // Within the tolerance: no change.
  EXPECT_EQ(frame->SetZoom(1.0000000001, false), 0);
  // Restoring swaps the present view with the remembered one: the first call gives 1.0 at scroll
  // 0, the second returns to 2.0 at 20,480. Zoom and scroll position travel together.
  frame->RestorePreviousView();
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 1.0);
  EXPECT_EQ(frame->Placement().scroll_y, 0);
  frame->RestorePreviousView();
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 2.0);
  EXPECT_EQ(frame->Placement().scroll_y, 20480);
  Grab("child_frame_zoomed");
}

TEST_F(ChildFrameWindowTest, ZoomAtTheCursorKeepsThePointUnderIt) {
  CChildFrame* frame = Open(1.0);
  CKestraneView* view = frame->ActiveSheetView();
  ASSERT_NE(view, nullptr);
  // The same start as the arithmetic test for the cursor point, so the expected positions are the
  // same too.
  frame->SetScrollPos(10240, 0);
  // The pointer over the view at (100, 50), where the view saw it last.
  const QPoint at(100, 50);
  QTest::mouseMove(view->viewport(), at);
  QCursor::setPos(view->viewport()->mapToGlobal(at));
  // The view's last mouse position is also set by hand, so the test does not hang on the move
  // event having been delivered.
  view->last_x = at.x();
  view->last_y = at.y();
  // Some platforms ignore a request to move the pointer. Without the pointer over the view there
  // is no cursor point to keep, so the test is skipped and not failed.
  if (QApplication::widgetAt(QCursor::pos()) != view->viewport()) {
    GTEST_SKIP() << "the platform does not place the pointer";
  }
  ASSERT_EQ(frame->SetZoom(2.0, true), 1);
  // 10,240 + 102,400 - 51,200 = 61,440.
  EXPECT_EQ(frame->Placement().scroll_x, 61440);
  EXPECT_EQ(frame->Placement().scroll_y, 25600);
  // Away from the view the zoom keeps the scroll position.
  QCursor::setPos(main_.mapToGlobal(QPoint(890, 690)));
  // The cursor option is on, but the pointer lies outside the view. Had the old point been kept,
  // the scroll would go to 61,440 + 51,200 - 102,400 = 10,240.
  ASSERT_EQ(frame->SetZoom(0.5, true), 1);
  EXPECT_EQ(frame->Placement().scroll_x, 61440);
}

TEST_F(ChildFrameWindowTest, UnusableZoomsInTheRecordAreSafe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double zoom;
    double expected;
  };
  for (const Case c : {Case{0.0, 1.0}, Case{nan, 1.0}, Case{2000.0, 1024.0}}) {
    CChildFrame* frame = Open(c.zoom, 400 * 1024, 300 * 1024);
    // One unit per pixel is the least that can be divided by.
    EXPECT_GE(frame->UnitsPerPixel(), 1);
    // The document's upper limit of 8.0 applies on top of the general bound: 2,000 is first cut to
    // 1,024 and then ends at 8.0.
    EXPECT_DOUBLE_EQ(frame->Placement().zoom, std::min(c.expected, 8.0)) << c.zoom;
    // The window stays usable: zooming and restoring work on it.
    frame->SetZoom(0.5, false);
    EXPECT_TRUE(std::isfinite(frame->Placement().zoom));
  }
}

}  // namespace

// The program's sheet windows: documents, child frames and views made in the framework's
// order, their records, activation and the record applied back.
namespace {

// Counts the requests to refresh the zoom commands; the rest of the command path keeps its
// defaults.
class ZoomStatesPath : public CommandPathDefaults {
 public:
  void UpdateZoomCommandStates() override { ++zoom_updates; }
  int zoom_updates = 0;
};

class ProgramSheetWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<CMainFrame>();
    frame_->resize(1000, 800);
    windows_ = std::make_unique<ProgramSheetWindows>(frame_.get());
    // The host works on plain pointers to the frame and the sheet windows, so both are made before
    // it.
    host_ = std::make_unique<ProgramViewHost>(frame_.get(), windows_.get());
    previous_host_ = SetViewHost(host_.get());
    previous_path_ = SetCommandPath(&path_);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
  }
  void TearDown() override {
    // The sheet windows go first, while the host and command path they may call are still
    // installed. Both are then put back before host_ is destroyed, and the main frame goes last
    // because the others were given pointers to it.
    windows_.reset();
    SetCommandPath(previous_path_);
    SetViewHost(previous_host_);
    host_.reset();
    frame_.reset();
  }
  // Returns the number that opening writes into the record. The check is an EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  int Open(const char* title, double zoom) {
    SheetWindowInfo info;
    info.title = title;
    info.zoom = zoom;
    info.x = 20 * 1024;
    info.y = 30 * 1024;
    info.width = 320 * 1024;
    info.height = 240 * 1024;
    info.line_step_x = info.line_step_y = 5120;
    EXPECT_TRUE(windows_->OpenSheetWindow(info));
    return info.sheet;
  }

  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ProgramSheetWindows> windows_;
  std::unique_ptr<ProgramViewHost> host_;
  ZoomStatesPath path_;
  ViewHost* previous_host_ = nullptr;
  CommandPath* previous_path_ = nullptr;
};

TEST_F(ProgramSheetWindowsTest, SheetWindowsAreChildFramesWithTheirRecords) {
  const int a = Open("A.ct", 1.0);
  const int b = Open("B.ct", 0.5);
  ASSERT_GT(a, 0);
  // Sheet numbers rise in the order of opening.
  ASSERT_GT(b, a);
  CChildFrame* frame_b = windows_->Frame(b);
  ASSERT_NE(frame_b, nullptr);
  EXPECT_EQ(frame_b->GetFrameDocument()->SheetNumber(), b);
  // Made at zoom 0.5: the record's size is in model units, so the window is half as wide.
  EXPECT_EQ(frame_b->width(), 160);
  const SheetWindowInfo* info = windows_->GetSheetWindowInfo(b);
  ASSERT_NE(info, nullptr);
  EXPECT_DOUBLE_EQ(info->zoom, 0.5);
  // 1,024 / 0.5 is 2,048 units per pixel, so 160 pixels give back the 320 × 1,024 the sheet was
  // opened with.
  EXPECT_EQ(info->width, frame_b->width() * 2048);
  EXPECT_EQ(windows_->GetSheetWindowInfo(999), nullptr);
  // The record from the document alone finds its frame, and from the frame alone its document.
  SheetWindowInfo from_document, from_frame;
  // Either the document or the frame may be null; the one given leads to the other and both ways
  // must fill the same record.
  CopyViewState(from_document, frame_b->GetFrameDocument(), nullptr);
  CopyViewState(from_frame, nullptr, frame_b);
  EXPECT_EQ(from_document.sheet, b);
  EXPECT_EQ(from_frame.sheet, b);
  EXPECT_EQ(from_document.width, info->width);
  EXPECT_EQ(from_frame.zoom, 0.5);

  // Activation arrives through the event loop, so the active sheet is waited for before its record
  // is read.
  WAIT_EQ(windows_->GetActiveSheet(), b);
  ASSERT_NE(windows_->GetActiveSheetWindowInfo(), nullptr);
  EXPECT_EQ(windows_->GetActiveSheetWindowInfo()->sheet, b);
  // Minimised first, so that activating has to restore the window as well as raise it.
  windows_->Frame(a)->showMinimized();
  EXPECT_EQ(windows_->ActivateSheetWindow(a), 1);
  WAIT_EQ(windows_->GetActiveSheet(), a);
  EXPECT_FALSE(windows_->Frame(a)->isMinimized());
  EXPECT_EQ(ChildWindowsInStackingOrder(frame_->MdiArea()).front(), windows_->Frame(a));
  frame_->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/program_sheet_windows.png");
}

TEST_F(ProgramSheetWindowsTest, AnAppliedRecordZoomsScrollsAndRetitles) {
  const int a = Open("A.ct", 1.0);
  SheetWindowInfo* info = windows_->GetSheetWindowInfo(a);
  ASSERT_NE(info, nullptr);
  info->zoom = 2.0;
  info->scroll_x = 10240;
  info->second_name = "Lift";
  // The edited record is applied in one call: zoom, scroll position and name reach the frame
  // together.
  EXPECT_EQ(windows_->ApplySheetWindowInfo(info), 1);
  CChildFrame* frame = windows_->Frame(a);
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 2.0);
  EXPECT_EQ(frame->Placement().scroll_x, 10240);
  // A second name takes the place of the title in the window's caption.
  EXPECT_EQ(frame->windowTitle(), "Lift");
  EXPECT_GE(path_.zoom_updates, 1);
  // The remembered view of the hub's view host is the frame's.
  host_->RememberView(a);
  info = windows_->GetSheetWindowInfo(a);
  info->zoom = 1.0;
  windows_->ApplySheetWindowInfo(info);
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 1.0);
  // The view remembered above was zoom 2.0 at scroll 10,240, so both come back after the record
  // set 1.0.
  frame->RestorePreviousView();
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 2.0);
  EXPECT_EQ(frame->Placement().scroll_x, 10240);
  // The zoom commands zoom the active frame and remember the view before.
  WAIT_EQ(windows_->GetActiveSheet(), a);
  EXPECT_EQ(windows_->ZoomActiveSheet(1.4142135623730951), 1);
  // 2.0 × 1.41421 = 2.8284, which is near no snap target and stays as computed.
  EXPECT_NEAR(frame->Placement().zoom, 2.8284, 1e-3);
  EXPECT_EQ(windows_->RestoreActivePreviousView(), 1);
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 2.0);
  // At the document's limit nothing changes.
  EXPECT_EQ(windows_->ZoomActiveSheet(100.0), 1);
  // The call before stopped at the limit and counts as a change; from there a further factor of 2
  // leads nowhere and returns 0.
  EXPECT_EQ(windows_->ZoomActiveSheet(2.0), 0);
}

TEST_F(ProgramSheetWindowsTest, AnAppliedRecordReachesTheDocument) {
  const int a = Open("A.ct", 1.0);
  CChildFrame* frame = windows_->Frame(a);
  CKestraneDoc* document = frame->GetFrameDocument();
  ASSERT_NE(document, nullptr);
  SheetWindowInfo* info = windows_->GetSheetWindowInfo(a);
  ASSERT_NE(info, nullptr);
  // The record is the document's as it stands.
  EXPECT_EQ(info->line_step_x, 5120);
  // The sixth cursor word is read from the document but not written back, as checked below.
  EXPECT_EQ(info->modes[5], document->CursorId(5));
  // A knowledge-base sheet's words at zoom 2.0, a larger sheet, new cursors and flags.
  info->line_step_x = 245760;
  info->line_step_y = 122880;
  // The record holds the drawing size in model units, the document in grid units of 1,024: 200 ×
  // 1,024 is read back as 200.
  info->drawing_width = 200 * 1024;
  info->drawing_height = 100 * 1024;
  info->placement = 0x22;
  for (int i = 0; i < 6; ++i) info->modes[i] = 40 + i;
  // Kept before applying, since the record now holds 45 for this word and the document must not
  // take it over.
  const int sixth = document->CursorId(5);
  EXPECT_EQ(windows_->ApplySheetWindowInfo(info), 1);
  EXPECT_EQ(document->GridStepX(), 245760);
  EXPECT_EQ(document->GridStepY(), 122880);
  EXPECT_EQ(document->SheetWidth(), 200);
  EXPECT_EQ(document->SheetHeight(), 100);
  // The frame's placement keeps model units, unlike the document's sheet size.
  EXPECT_EQ(frame->Placement().sheet_width, 200 * 1024);
  EXPECT_EQ(document->Flags(), 0x22);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(document->CursorId(i), 40 + i) << i;
  // The sixth word is not written back.
  EXPECT_EQ(document->CursorId(5), sixth);
  // A fresh record reads them back, and applying it unchanged keeps them.
  info = windows_->GetSheetWindowInfo(a);
  EXPECT_EQ(info->line_step_x, 245760);
  EXPECT_EQ(info->drawing_width, 200 * 1024);
  // The conversions must cancel out: a record applied as read may not shift the grid steps or the
  // sheet size.
  EXPECT_EQ(windows_->ApplySheetWindowInfo(info), 1);
  EXPECT_EQ(document->GridStepY(), 122880);
  EXPECT_EQ(document->SheetWidth(), 200);
  // Names: the second name shows and is the document's; the title stays.
  info->second_name = "Lift";
  windows_->ApplySheetWindowInfo(info);
  EXPECT_EQ(document->SecondName(), "Lift");
  EXPECT_EQ(document->Title(), "A.ct");
  EXPECT_EQ(document->FrameTitle(), "Lift");
  EXPECT_EQ(frame->windowTitle(), "Lift");
  // Without a second name the title is shown again, so changing the title now changes the caption.
  info->second_name.clear();
  info->title = "B.ct";
  windows_->ApplySheetWindowInfo(info);
  EXPECT_EQ(document->FrameTitle(), "B.ct");
  EXPECT_EQ(frame->windowTitle(), "B.ct");
}

TEST_F(ProgramSheetWindowsTest, TheFramesSheetSizeIsTheDocumentsInGridUnits) {
  const int a = Open("A.ct", 1.0);
  CChildFrame* frame = windows_->Frame(a);
  // The 500 units left over are less than half a grid unit and do not count: the width is 3,000.
  EXPECT_EQ(frame->SetSheetSize(3000 * 1024 + 500, 50 * 1024), 1);
  EXPECT_EQ(frame->GetFrameDocument()->SheetWidth(), 3000);
  EXPECT_EQ(frame->GetFrameDocument()->SheetHeight(), 50);
  // The view's scroll range follows: 3,000 grid units at zoom 1.0 are 3,000 pixels.
  CKestraneView* view = frame->ActiveSheetView();
  ASSERT_NE(view, nullptr);
  // A scroll bar's maximum is the content less the visible page, so adding the viewport's width
  // gives the whole sheet in pixels.
  EXPECT_EQ(view->horizontalScrollBar()->maximum() + view->viewport()->width(), 3000);
}

TEST_F(ProgramSheetWindowsTest, HintsOfNumberedCommandsShowTheirPathsAndNames) {
  const int a = Open("A.ct", 1.0);
  // The lists set here are shared by the whole program, so the test empties them again at its end.
  SetRecentFileList({"/data/lift.ct", "/data/press.ct"});
  MakeProjectRecord("/data/plant").members = {"/data/one.ct", "/data/two.ct"};
  GetCommandSwitch().Recent().Assign({{"valve.sym", "Valve"}});
  // Sends a hint event as a highlighted command would and returns the text then in the first
  // status pane. The pane is not cleared between calls, which the missing entries below rely on.
  auto hint = [&](int command) {
    ViewEvent e;
    e.kind = ViewEventKind::kCommandHint;
    e.code = command;
    e.info = windows_->GetSheetWindowInfo(a);
    HandleViewEvent(e);
    return frame_->PaneText(0);
  };
  // Command numbers count from the start of their range: 9001 is the second recent file, 9511 the
  // second project member and 8600 the first recent component.
  EXPECT_EQ(hint(9001), "/data/press.ct");
  EXPECT_EQ(hint(9511), "/data/two.ct");
  EXPECT_EQ(hint(8600), "Valve");
  // An entry that is not there leaves the hint before it.
  EXPECT_EQ(hint(9005), "Valve");
  // The project has two members, so 9512 would be a third.
  EXPECT_EQ(hint(9512), "Valve");
  // The context menu's recent components are the switch's, by name.
  EXPECT_EQ(GetViewEventShell().RecentComponents(), std::vector<std::string>{"Valve"});
  GetCommandSwitch().Recent().Clear();
  ResetProjectRecord();
  SetRecentFileList({});
}

TEST_F(ProgramSheetWindowsTest, AHighlightedMenuEntryShowsItsHint) {
  Open("A.ct", 1.0);
  SetRecentFileList({"/data/lift.ct"});
  QMenu menu(frame_.get());
  QAction* entry = menu.addAction("lift");
  // The entry carries its message number as a property: the command, here the first recent file,
  // plus the menu base.
  entry->setProperty(kMessageIdProperty, 9000 + names::kMenuMessageBase);
  QAction* plain = menu.addAction("plain");
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.setActiveAction(entry);
  WAIT_EQ(frame_->PaneText(0), std::string("/data/lift.ct"));
  // An action that is no run-time menu entry gives no hint.
  frame_->SetPaneText(0, "before");
  menu.setActiveAction(plain);
  // Lets a hint that was still on its way arrive, so the unchanged text really shows that none was
  // sent.
  QCoreApplication::processEvents();
  EXPECT_EQ(frame_->PaneText(0), "before");
  menu.close();
  SetRecentFileList({});
}

TEST_F(ProgramSheetWindowsTest, ZoomingTheKnowledgeBaseScalesItsDocumentsGridSteps) {
  // The hub reads the sheet's row: the table's window layer is this one.
  ResetSheetTable(windows_.get());
  const int kb = Open("kb", 1.0);
  // The sheet number is the index into the rows, so the table needs kb + 1 of them before the row
  // can be marked as the knowledge base.
  GetSheetTable().rows.resize(kb + 1);
  GetSheetRow(kb)->type = kSheetKnowledgeBase;
  WAIT_EQ(windows_->GetActiveSheet(), kb);
  EXPECT_EQ(windows_->ZoomActiveSheet(2.0), 1);
  CKestraneDoc* document = windows_->Frame(kb)->GetFrameDocument();
  // Both steps were opened at 5,120. The zoom leaves them at 245,760 and 122,880, so they are set
  // apart per axis and reach the document as well as the record.
  EXPECT_EQ(document->GridStepX(), 245760);
  EXPECT_EQ(document->GridStepY(), 122880);
  EXPECT_EQ(windows_->GetSheetWindowInfo(kb)->line_step_x, 245760);
  // Done while windows_ still exists, because the table was given a pointer to it.
  ResetSheetTable();
}

TEST_F(ProgramSheetWindowsTest, ThePendingInsertPointStartsADragAtItsPixel) {
  const int a = Open("A.ct", 2.0);
  WAIT_EQ(windows_->GetActiveSheet(), a);
  SheetWindowInfo* info = windows_->GetSheetWindowInfo(a);
  info->scroll_x = 10 * 1024;
  info->scroll_y = 4 * 1024;
  // The view now begins at grid point (10, 4) with two pixels to the grid unit, so the pixel
  // differs from the grid point on both axes.
  windows_->ApplySheetWindowInfo(info);
  SheetView* view = windows_->View(a);
  // Records what reaches the view's client area.
  struct Recorder : QObject {
    // Returns true for every event, not just the recorded ones, so the viewport itself handles
    // nothing while the filter is installed.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        seen.push_back({event->type(), mouse->position().toPoint(), mouse->buttons()});
      }
      return true;  // the drag itself is the view's business, tested with the view
    }
    struct Seen {
      QEvent::Type type;
      QPoint at;
      Qt::MouseButtons buttons;
    };
    std::vector<Seen> seen;
  } recorder;
  // Installed before the point is placed, so the press cannot reach the view unseen.
  view->viewport()->installEventFilter(&recorder);
  GetCommandSwitch().PendingInsertPoint() = {30, 24};
  GetViewEventShell().PlacePendingInsertPoint(a);
  // Taken up once: the point is cleared at once, the view waits for its press.
  EXPECT_FALSE(GetCommandSwitch().PendingInsertPoint().IsSet());
  // Checked before any event is processed: the view's mode and the clock in the drag state are set
  // within the call, while the press and the move follow through the event loop.
  EXPECT_EQ(view->ViewMode(), kViewModeSynthesizedPress);
  EXPECT_NE(GetDragState().synthesized_press_clock, 0);
  WAIT_EQ(recorder.seen.size(), size_t{2});
  // (30 - 10) x 2 and (24 - 4) x 2 pixels.
  EXPECT_EQ(recorder.seen[0].type, QEvent::MouseButtonPress);
  EXPECT_EQ(recorder.seen[0].at, QPoint(40, 40));
  EXPECT_EQ(recorder.seen[1].type, QEvent::MouseMove);
  // The move goes to the pixel of the press with the left button held, so the drag starts without
  // any travel of the pointer.
  EXPECT_EQ(recorder.seen[1].at, QPoint(40, 40));
  EXPECT_EQ(recorder.seen[1].buttons, Qt::LeftButton);
  // Nothing pending: nothing happens.
  view->SetViewMode(kViewModeNone);
  GetViewEventShell().PlacePendingInsertPoint(a);
  // Gives a wrongly posted press the chance to arrive before the count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(view->ViewMode(), kViewModeNone);
  view->viewport()->removeEventFilter(&recorder);
  // The drag state is shared, so the clock set by this test must not carry over into the next.
  ResetDragState();
}

}  // namespace
