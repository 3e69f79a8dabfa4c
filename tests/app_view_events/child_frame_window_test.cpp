// The child frame as a window: its placement when maximised and minimised, stacking order,
// zooming its views and the previous view, and what unusable zooms in a record do.
#include "app/child_frame.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "sheets/sheet_window.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/view_host.h"

namespace {

// Numbers the documents and records the window changes the frames report.
class CountingHost : public ViewHost {
 public:
  int RegisterViewWindow(void*) override { return ++registered; }
  int HandleViewEvent(const ViewEvent& event) override {
    if (event.kind == ViewEventKind::kWindowChange) codes.push_back(event.code);
    return 1;
  }
  int registered = 0;
  std::vector<int> codes;
};

class ChildFrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    SetViewHost(previous_);
  }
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
    const QSize size = frame->PreCreateWindow(&info, nullptr);
    auto* view = new CKestraneView(document.get());
    view->GetFramePlacement().zoom = BoundedZoom(info.zoom);
    frame->setWidget(view);
    area_->addSubWindow(frame);
    frame->resize(size.isValid() ? size : QSize(400, 300));
    frame->show();
    view->OnInitialUpdate(&info);
    documents_.push_back(std::move(document));
    return frame;
  }
  void Grab(const char* name) {
    main_.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/" + name + ".png");
  }

  CountingHost host_;
  ViewHost* previous_ = nullptr;
  QMainWindow main_;
  QMdiArea* area_ = nullptr;
  std::vector<std::unique_ptr<CKestraneDoc>> documents_;
};

TEST_F(ChildFrameWindowTest, MaximisedAndMinimisedPlacements) {
  CChildFrame* frame = Open(1.0);
  frame->move(30, 40);
  EXPECT_EQ(frame->Placement().x, 30 * 1024);
  EXPECT_EQ(frame->Placement().y, 40 * 1024);
  EXPECT_EQ(frame->Placement().window_width, frame->width() * 1024);
  // The frame reports the move of its sheet.
  EXPECT_NE(std::find(host_.codes.begin(), host_.codes.end(), kChangeResized), host_.codes.end());
  frame->showMaximized();
  QTRY_VERIFY(frame->isMaximized());
  EXPECT_EQ(frame->Placement().x, -10240000);
  EXPECT_EQ(frame->Placement().y, -10240000);
  EXPECT_EQ(frame->Placement().shown, 1);
  Grab("child_frame_maximised");
  frame->showMinimized();
  QTRY_VERIFY(frame->isMinimized());
  EXPECT_EQ(frame->Placement().window_width, 0);
  EXPECT_EQ(frame->Placement().window_height, 0);
  EXPECT_EQ(frame->Placement().shown, 0);
}

TEST_F(ChildFrameWindowTest, ChildrenCountInStackingOrderTopFirst) {
  CChildFrame* a = Open(1.0);
  CChildFrame* b = Open(1.0);
  CChildFrame* c = Open(1.0);
  area_->setActiveSubWindow(a);
  QTRY_COMPARE(area_->activeSubWindow(), static_cast<QMdiSubWindow*>(a));
  std::vector<QMdiSubWindow*> order = ChildWindowsInStackingOrder(area_);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], a);
  EXPECT_EQ(order[1], c);
  EXPECT_EQ(order[2], b);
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
  frame->RememberView();
  EXPECT_EQ(frame->SetZoom(2.0, false), 1);
  EXPECT_DOUBLE_EQ(view->GetFramePlacement().zoom, 2.0);
  EXPECT_EQ(frame->UnitsPerPixel(), 512);
  EXPECT_EQ(frame->SetScrollPos(-5, 20480), 1);
  EXPECT_EQ(frame->Placement().scroll_x, 0);
  EXPECT_EQ(frame->Placement().scroll_y, 20480);
  // Within the tolerance: no change.
  EXPECT_EQ(frame->SetZoom(1.0000000001, false), 0);
  frame->RestorePreviousView();
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 1.0);
  EXPECT_EQ(frame->Placement().scroll_y, 0);
  frame->RestorePreviousView();
  EXPECT_DOUBLE_EQ(frame->Placement().zoom, 2.0);
  EXPECT_EQ(frame->Placement().scroll_y, 20480);
  Grab("child_frame_zoomed");
}

TEST_F(ChildFrameWindowTest, UnusableZoomsInTheRecordAreSafe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double zoom;
    double expected;
  };
  for (const Case c : {Case{0.0, 1.0}, Case{nan, 1.0}, Case{2000.0, 1024.0}}) {
    CChildFrame* frame = Open(c.zoom, 400 * 1024, 300 * 1024);
    EXPECT_GE(frame->UnitsPerPixel(), 1);
    EXPECT_DOUBLE_EQ(frame->Placement().zoom, std::min(c.expected, 8.0)) << c.zoom;
    // The window stays usable: zooming and restoring work on it.
    frame->SetZoom(0.5, false);
    EXPECT_TRUE(std::isfinite(frame->Placement().zoom));
  }
}

}  // namespace
