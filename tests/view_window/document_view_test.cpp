// The sheet document and view as a user meets them: creation, placement, painting (whole,
// partial, back-buffer pictures), scroll sizes, the wheel, the zoom rectangle and the
// interaction modes.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>

#include "platform/code_page.h"
#include "view/overlay_copy.h"
#include "view/view_utilities.h"
#include "view_window_fixture.h"

namespace view_window {
namespace {

// Keeps the order of the events of one kind and drops the others, so a test can compare the exact
// sequence.
std::vector<int> Codes(const std::vector<ViewEvent>& events, ViewEventKind kind) {
  std::vector<int> codes;
  for (const ViewEvent& e : events) {
    if (e.kind == kind) codes.push_back(e.code);
  }
  return codes;
}

// A delta of 120 is one notch, positive away from the user. The event is delivered before
// sendEvent returns, so its effects can be checked at once.
void Wheel(CKestraneView* view, int delta, Qt::KeyboardModifiers modifiers) {
  const QPointF at(10, 10);
  QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &event);
}

using DocumentViewTest = ViewWindowTest;

// Without a record the document keeps its defaults and does not register with the host. With one,
// it takes the index the host hands out and writes it back into the record, replacing the row it
// came with.
TEST_F(DocumentViewTest, ADocumentWithoutAPendingRecordHasATinySheetAndNoRow) {
  CKestraneDoc doc;
  EXPECT_EQ(doc.OnNewDocument(nullptr), 1);
  EXPECT_EQ(doc.SheetWidth(), 10);
  EXPECT_EQ(doc.SheetHeight(), 10);
  EXPECT_EQ(doc.SheetNumber(), -1);
  EXPECT_TRUE(host_.registered_documents.empty());

  SheetWindowInfo pending = Pending(kRow, 300, 200);
  pending.second_name = "shown";
  CKestraneDoc bound;
  host_.next_document_index = 7;
  bound.OnNewDocument(&pending);
  EXPECT_EQ(bound.SheetNumber(), 7);
  EXPECT_EQ(pending.sheet, 7);
  EXPECT_EQ(bound.SheetWidth(), 300);
  EXPECT_EQ(bound.FrameTitle(), "shown");
  EXPECT_EQ(bound.BackBuffer(), nullptr);
}

// The record holds the state in its numbers: the far negative x asks for a maximised frame, a
// width of 0 for a minimised one, and ordinary values for neither.
TEST_F(DocumentViewTest, PendingRecordsMaximiseOrMinimiseTheChildFrame) {
  struct Case {
    int x, width;
    bool maximised, minimised;
  } cases[] = {{-10240000, 400 * U, true, false}, {0, 0, false, true}, {0, 400 * U, false, false}};
  frames_ = std::make_unique<QMdiArea>();
  frames_->resize(800, 600);
  frames_->show();
  for (const Case& c : cases) {
    SheetWindowInfo pending = Pending(kRow, 300, 200);
    pending.x = c.x;
    pending.width = c.width;
    auto doc = std::make_unique<CKestraneDoc>();
    doc->OnNewDocument(&pending);
    auto* view = new CKestraneView(doc.get());
    QMdiSubWindow* frame = frames_->addSubWindow(view);
    frame->show();
    // The view must already sit in its frame here, since it is the frame's state that this call
    // changes.
    view->OnInitialUpdate(&pending);
    EXPECT_EQ(frame->isMaximized(), c.maximised) << c.x << " " << c.width;
    EXPECT_EQ(frame->isMinimized(), c.minimised) << c.x << " " << c.width;
    // The frame deletes the view inside it. The document is still held at this point, so the view
    // does not outlive what it points at.
    delete frame;
    documents_.push_back(std::move(doc));
  }
}

TEST_F(DocumentViewTest, ScrollSizesFollowZoomSheetAndGridSteps) {
  CKestraneView* view = MakeView(Pending(kRow, 100, 100, 5000, 5000, 0x22, 1.5), 60, 40);
  EXPECT_EQ(view->CurrentScrollSizes().total_x, 150);
  EXPECT_EQ(view->CurrentScrollSizes().page_x, 58);
  EXPECT_EQ(view->CurrentScrollSizes().line_x, 6);
  EXPECT_EQ(view->MaxScrollX(), 90);
  EXPECT_EQ(view->GetUnitsPerPixel(), 682);
}

TEST_F(DocumentViewTest, AZoomFromADamagedFileIsHeldWithinTheLimits) {
  // Every ordered comparison with a NaN is false, so it slips through a plain test against two
  // bounds. For the same reason the expectations below fail if one is left in the placement.
  for (double zoom : {0.0, -4.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    SheetWindowInfo pending = Pending(kRow, 100, 100, 5120, 5120, 0x22, zoom);
    CKestraneView* view = MakeView(pending, 80, 60);
    EXPECT_GE(view->GetUnitsPerPixel(), 1) << zoom;
    EXPECT_LE(view->GetFramePlacement().zoom, 8.0) << zoom;
    EXPECT_GE(view->GetFramePlacement().zoom, 0.125) << zoom;
  }
}

// Compares the window's own image with a direct paint of the same view, pixel for pixel. The ink
// count comes first, because two blank images would also be equal.
TEST_F(DocumentViewTest, TheViewShowsWhatThePainterPaints) {
  LoadDemo();
  CKestraneView* view = MakeView(Pending(kRow, 400, 300), 280, 150);
  const QImage shown = view->ScreenImage().copy();
  const QImage direct = DirectPaint(view);
  int inked = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) inked += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_GT(inked, 500);
  EXPECT_EQ(CountDifferent(shown, direct, shown.rect()), 0);
  // The first paint gives the frame its title.
  EXPECT_TRUE(view->TitleSet());
}

// The frame's title is the sheet's caption read in the program's language's code page: a
// Russian caption in 1251, a Polish one in 1250.
TEST_F(DocumentViewTest, TheTitleIsReadInTheLanguagesCodePage) {
  const struct {
    int code_page;
    const char* caption;  // UTF-8
  } cases[] = {{1251, "\u0421\u0442\u0430\u043d\u043e\u043a"},
               {1250, "Pr\u00f3ba \u0142\u0105cznika"}};
  for (const auto& c : cases) {
    // The code page is static and shared by all views, so it is set before the view exists and put
    // back to 1252 after the loop.
    CKestraneView::SetTitleCodePage(c.code_page);
    SheetWindowInfo pending = Pending(kRow, 300, 200);
    // The caption is stored as bytes of the case's code page, so the title comes out right only if
    // it is decoded with that same page.
    pending.second_name = platform::Utf8ToCodePage(c.caption, c.code_page);
    host_.next_document_index = pending.sheet;
    CKestraneDoc doc;
    doc.OnNewDocument(&pending);
    // Stored after OnNewDocument, which writes the document's index into the record; that index is
    // the key here.
    host_.windows[pending.sheet] = pending;
    QMdiArea area;
    area.resize(400, 300);
    auto* view = new CKestraneView(&doc);
    QMdiSubWindow* frame = area.addSubWindow(view);
    area.show();
    frame->show();
    view->OnInitialUpdate(&pending);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The title comes with the first paint, which needs the event loop, so the test waits up to
    // five seconds instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->TitleSet(); }, 5000));
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(c.caption)) << c.code_page;
    frame->close();
    delete frame;
  }
  CKestraneView::SetTitleCodePage(1252);
}

// A full paint serves as the model. The screen is then filled with one colour and a single
// rectangle repainted, so leftover colour shows what was not touched.
TEST_F(DocumentViewTest, APartialRepaintEqualsThatAreaOfAFullOne) {
  LoadDemo();
  for (int flags : {0x22, 0x2A}) {
    CKestraneView* view = MakeView(Pending(kRow, 400, 300, 5120, 5120, flags), 280, 150);
    if (flags & kDocBackBuffer) {
      platform::qt::QImageCanvas* buffer = view->GetDocument()->BackBuffer();
      ASSERT_NE(buffer, nullptr);
      // A slanting row of small bars, so that a picture copied from the wrong offset would differ
      // from the full paint.
      for (int i = 0; i < 100; ++i) buffer->FillRect({i * 3, i, i * 3 + 2, i + 7}, 0x3070A0);
      view->InvalidateAll(true);
    }
    const QImage full = view->ScreenImage().copy();
    // A ColorRef has red in its low byte and a QImage pixel has it in the high one, so this
    // 0x0000FF is read back as 0xFF0000.
    view->ScreenCanvas().FillRect({0, 0, 280, 150}, 0x0000FF);
    // The rectangle is 100 by 60 pixels; two more each way make the 102 by 62 compared below,
    // columns 40 to 141 and rows 30 to 91. Pixel (143, 93) lies just outside.
    view->InvalidateSheetRect(40 * U, 30 * U, 140 * U, 90 * U, true);
    const QImage part = view->ScreenImage().copy();
    // The rectangle and 2 pixels more are painted from the sheet, the rest is left alone.
    EXPECT_EQ(CountDifferent(part, full, QRect(40, 30, 102, 62)), 0) << flags;
    EXPECT_EQ(part.pixel(20, 20) & 0xFFFFFF, 0xFF0000u) << flags;
    EXPECT_EQ(part.pixel(143, 93) & 0xFFFFFF, 0xFF0000u) << flags;
  }
}

TEST_F(DocumentViewTest, AHugeRepaintRectangleRepaintsTheWindowOnly) {
  LoadDemo();
  CKestraneView* view = MakeView(Pending(kRow, 400, 300), 200, 100);
  view->ScreenCanvas().FillRect({0, 0, 200, 100}, 0x0000FF);
  // These edges are close to the 32-bit limit of 2,147,483,647, where an added margin could
  // overflow. The result must match a full paint, with none of the fill left.
  view->InvalidateSheetRect(0, 0, 2000000000, 2000000000, true);
  EXPECT_EQ(CountDifferent(view->ScreenImage(), DirectPaint(view), QRect(0, 0, 200, 100)), 0);
}

// A chequerboard shows how the picture was scaled: a copy or a plain doubling keeps its two
// colours, while smooth shrinking mixes neighbours into greys.
TEST_F(DocumentViewTest, BackBufferPicturesAreCopiedOrStretched) {
  struct Case {
    double zoom;
    bool sharp;  // every shown pixel is one of the picture's two colours
  } cases[] = {{1.0, true}, {2.0, true}, {0.5, false}};
  for (const Case& c : cases) {
    CKestraneView* view = MakeView(Pending(kRow, 200, 100, 5120, 5120, 0x2A, c.zoom), 300, 120);
    platform::qt::QImageCanvas* buffer = view->GetDocument()->BackBuffer();
    ASSERT_NE(buffer, nullptr);
    for (int y = 0; y < 100; ++y) {
      // Pixels whose x + y is even are white, so (0, 0) is white and (1, 0) black.
      for (int x = 0; x < 200; ++x) buffer->SetPixel(x, y, (x + y) % 2 ? 0x000000 : 0xFFFFFF);
    }
    view->InvalidateAll(true);
    const QImage shown = view->ScreenImage();
    const int picture_w = static_cast<int>(200 * c.zoom),
              picture_h = static_cast<int>(100 * c.zoom);
    int other = 0;
    // Held to the window of 300 by 120, since at zoom 2 the picture is 400 by 200 and runs past
    // it.
    for (int y = 0; y < std::min(picture_h, 120); ++y) {
      for (int x = 0; x < std::min(picture_w, 300); ++x) {
        const unsigned p = shown.pixel(x, y) & 0xFFFFFF;
        other += p != 0 && p != 0xFFFFFF;
      }
    }
    if (c.sharp)
      EXPECT_EQ(other, 0) << c.zoom;
    else
      EXPECT_GT(other, picture_w * picture_h / 2) << c.zoom;
    if (c.zoom == 1.0) EXPECT_EQ(shown.pixel(1, 0) & 0xFFFFFF, 0u);
    if (c.zoom == 2.0) {
      // Each picture pixel is two by two on the screen.
      EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
      // Screen column 2 shows picture column 1, which is black in row 0.
      EXPECT_EQ(shown.pixel(2, 0) & 0xFFFFFF, 0u);
    }
    // Right of the picture is white.
    if (picture_w < 300) EXPECT_EQ(shown.pixel(299, 5) & 0xFFFFFF, 0xFFFFFFu) << c.zoom;
  }
}

TEST_F(DocumentViewTest, ABackBufferLargerThanClaimedIsReadOnlyInside) {
  // A sheet that claims more than the picture holds: nothing is read beyond its edge.
  CKestraneView* view = MakeView(Pending(kRow, 5000, 5000, 5120, 5120, 0x2A), 300, 200);
  // Scrolling to 1200 puts the pixel checked below 200 columns further right, in a part the sheet
  // claims and the picture does not fill.
  view->horizontalScrollBar()->setValue(1200);
  view->InvalidateAll(true);
  EXPECT_EQ(view->ScreenImage().pixel(200, 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DocumentViewTest, ViewModesChangeAsTheMouseHandlersAsk) {
  CKestraneView* view = MakeView(Pending(kRow, 100, 100));
  host_.events.clear();
  // The steps run in order on one view, and each starts from the mode the last one left. From 2, a
  // request for 1 is refused and the mode stays 2. Entering 2 or 1 reports change 7, entering 6 or
  // 7 reports nothing, and going back to 0 reports 8 from any of them. The toolbar is told only
  // about entering and leaving 2.
  struct Step {
    int request;
    int mode_after;
    std::vector<int> changes;
    std::vector<std::pair<int, int>> toolbar;
  } steps[] = {
      {2, 2, {7}, {{149, 9}}}, {1, 2, {}, {}}, {0, 0, {8}, {{149, 5}}}, {6, 6, {}, {}},
      {0, 0, {8}, {}},         {7, 7, {}, {}}, {0, 0, {8}, {}},         {1, 1, {7}, {}},
  };
  for (const Step& s : steps) {
    host_.events.clear();
    host_.toolbar_states.clear();
    view->SetViewMode(s.request);
    EXPECT_EQ(view->ViewMode(), s.mode_after) << s.request;
    EXPECT_EQ(Codes(host_.events, ViewEventKind::kWindowChange), s.changes) << s.request;
    EXPECT_EQ(host_.toolbar_states, s.toolbar) << s.request;
  }
  host_.events.clear();
  // The last step left mode 1, so this return to 0 gives one event. The next request adds another,
  // whose value is the mode entered.
  view->SetViewMode(0);
  ASSERT_EQ(host_.events.size(), 1u);
  view->SetViewMode(2);
  EXPECT_EQ(host_.events.back().value, 2);
}

TEST_F(DocumentViewTest, CtrlWheelZoomsAndTheWheelScrollsByGridSteps) {
  // The grid steps differ, 5,120 units across and 10,240 down, which are 5 and 10 pixels at 1,024
  // units each, so a step taken from the wrong axis shows in the numbers.
  CKestraneView* view = MakeView(Pending(kRow, 2000, 2000, 5120, 10240), 200, 150);
  host_.events.clear();
  // With Ctrl the wheel posts a command, 32901 for up and 32902 for down, and leaves the scroll
  // position alone.
  Wheel(view, 120, Qt::ControlModifier);
  Wheel(view, -120, Qt::ControlModifier);
  EXPECT_EQ(host_.posted_commands, (std::vector<int>{32901, 32902}));
  EXPECT_EQ(view->ScrollY(), 0);

  // Up at 0: nothing, no event.
  Wheel(view, 120, Qt::NoModifier);
  EXPECT_TRUE(host_.events.empty());

  // Two notches in one event move two grid steps, 2 x 10 pixels.
  Wheel(view, -240, Qt::NoModifier);
  EXPECT_EQ(view->ScrollY(), 20);
  EXPECT_EQ(view->GetFramePlacement().scroll_y, 20 * U);
  EXPECT_EQ(Codes(host_.events, ViewEventKind::kWindowChange), (std::vector<int>{9, 3}));

  // Ctrl+Shift is neither the zoom nor the sideways wheel.
  Wheel(view, -120, Qt::ControlModifier | Qt::ShiftModifier);
  // It scrolls down by one step like the plain wheel, from 20 to 30, with no sideways movement.
  EXPECT_EQ(view->ScrollY(), 30);
  EXPECT_EQ(view->ScrollX(), 0);
  Wheel(view, -120, Qt::ShiftModifier);
  EXPECT_EQ(view->ScrollX(), 5);

  // Half notches add up.
  Wheel(view, -60, Qt::NoModifier);
  // Half a notch moves nothing yet but is remembered; the second half completes 120 and gives one
  // step.
  EXPECT_EQ(view->ScrollY(), 30);
  Wheel(view, -60, Qt::NoModifier);
  EXPECT_EQ(view->ScrollY(), 40);
}

TEST_F(DocumentViewTest, TheWheelStopsAtTheEndAndRecordsWhereItGot) {
  // At zoom 2 the scroll range is twice the sheet's grid size: the wheel reaches its end.
  CKestraneView* view = MakeView(Pending(kRow, 100, 100, 5120, 40960, 0x22, 2.0), 100, 100);
  // The sheet's 100 pixels at zoom 2 are 200, less the window's 100.
  const int end = view->MaxScrollY();
  EXPECT_EQ(end, 100);
  for (int i = 0; i < 5; ++i) Wheel(view, -120, Qt::NoModifier);
  EXPECT_EQ(view->ScrollY(), end);
  // The placement must hold the position really reached, not the one the five notches asked for,
  // or the recorded and shown positions would drift apart.
  EXPECT_EQ(view->GetFramePlacement().scroll_y, end * view->GetUnitsPerPixel());
}

TEST_F(DocumentViewTest, ZoomToRectFillsTheWindow) {
  CKestraneView* view = MakeView(Pending(kRow, 4000, 4000), 800, 600);
  host_.events.clear();
  // The rectangle is 200 by 100 and the window 800 by 600, which allow zooms of 4 and 6; the
  // smaller one fits both ways. Its corner at 100 is 102,400 units, or 400 pixels at the new 256
  // units per pixel.
  view->ZoomToRect(100, 100, 300, 200);
  EXPECT_DOUBLE_EQ(view->GetFramePlacement().zoom, 4.0);
  EXPECT_EQ(view->GetFramePlacement().scroll_x, 102400);
  EXPECT_EQ(view->GetFramePlacement().scroll_y, 102400);
  EXPECT_EQ(view->ScrollX(), 400);
  // The new placement also reaches the host's record of the window, is applied once, and the view
  // is remembered.
  EXPECT_EQ(host_.windows[kRow].zoom, 4.0);
  EXPECT_EQ(host_.applied_windows, 1);
  EXPECT_EQ(Codes(host_.events, ViewEventKind::kWindowChange), (std::vector<int>{9, 3, 4}));
  EXPECT_EQ(host_.remembered_views, std::vector<int>{kRow});
  host_.events.clear();
  // A rectangle without width gives no zoom to work out, so the call changes nothing and sends no
  // event.
  view->ZoomToRect(10, 10, 10, 80);
  EXPECT_TRUE(host_.events.empty());
}

TEST_F(DocumentViewTest, ScrollBarsRecordThePlacementOnceAScrollEnds) {
  CKestraneView* view = MakeView(Pending(kRow, 2000, 2000), 200, 150);
  host_.events.clear();
  // Setting the bar's value takes the same path as a scroll by the user. The placement is kept in
  // sheet units, the events once per scroll.
  view->verticalScrollBar()->setValue(37);
  EXPECT_EQ(view->GetFramePlacement().scroll_y, 37 * U);
  EXPECT_EQ(Codes(host_.events, ViewEventKind::kWindowChange), (std::vector<int>{9, 3}));
  EXPECT_GE(host_.zoom_state_updates, 1);
}

TEST_F(DocumentViewTest, AnOverlayDrawnTwiceIsGoneAndAScrollMovesIt) {
  CKestraneView* view = MakeView(Pending(kRow, 2000, 2000), 200, 150);
  const QImage before = view->ScreenImage().copy();
  // The focus rectangle is drawn by inverting pixels, so a second drawing at the same place
  // restores what was there.
  view->ScreenCanvas().DrawFocusRect({20, 20, 60, 50});
  EXPECT_NE(CountDifferent(view->ScreenImage(), before, QRect(0, 0, 200, 150)), 0);
  view->ScreenCanvas().DrawFocusRect({20, 20, 60, 50});
  EXPECT_EQ(CountDifferent(view->ScreenImage(), before, QRect(0, 0, 200, 150)), 0);

  // The block covers rows 40 to 49. Scrolling down by 10 moves the picture up to rows 30 to 39,
  // where the pixel at row 35 is checked: the existing pixels were moved, not painted again.
  view->ScreenCanvas().FillRect({20, 40, 30, 50}, 0x0000FF);
  view->verticalScrollBar()->setValue(10);
  EXPECT_EQ(view->ScreenImage().pixel(25, 35) & 0xFFFFFF, 0xFF0000u);
  // A repaint of the sheet there drops it.
  view->InvalidateSheetRect(0, 0, 100 * U, 100 * U, true);
  EXPECT_EQ(view->ScreenImage().pixel(25, 35) & 0xFFFFFF, 0xFFFFFFu);
}

// SetOverlayPrimitive takes over the pointer it is given, so the test hands it copies and frees
// neither. The record itself is on the stack with its text and must not be passed.
TEST_F(DocumentViewTest, TheDocumentOwnsItsOverlayRecord) {
  CKestraneDoc doc;
  DrawPrimitive record{};
  record.type = DrawPrimitiveType::kText;
  char text[] = "first";
  record.text = text;
  EXPECT_EQ(doc.GetViewOverlayPrimitive(), nullptr);
  DrawPrimitive* first = CopyDrawPrimitive(record);
  doc.SetOverlayPrimitive(first);
  DrawPrimitive* second = CopyDrawPrimitive(record);
  doc.SetOverlayPrimitive(second);  // the first is freed (the leak checker would say so)
  EXPECT_EQ(doc.GetViewOverlayPrimitive(), second);
}

// A document bound to a sheet refuses to close by itself and sends command 140 to the host
// instead. One without a sheet has nothing to ask and agrees at once.
TEST_F(DocumentViewTest, ClosingASheetWindowGoesThroughTheShell) {
  SheetWindowInfo pending = Pending(kRow, 100, 100);
  CKestraneDoc doc;
  doc.OnNewDocument(&pending);
  host_.windows[kRow] = pending;
  EXPECT_FALSE(doc.OnCloseDocument());
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].kind, ViewEventKind::kCommand);
  EXPECT_EQ(host_.events[0].code, 140);
  CKestraneDoc untitled;
  EXPECT_TRUE(untitled.OnCloseDocument());
}

TEST_F(DocumentViewTest, ActivatingAViewTellsTheHub) {
  CKestraneView* view = MakeView(Pending(kRow, 100, 100));
  host_.events.clear();
  // Making the view may already have caused updates, so the check compares with this count.
  const int updates = host_.zoom_state_updates;
  view->OnActivateView(true);
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].code, kChangeActivated);
  // The addresses are compared: the event must point at the host's own record, not at a copy.
  // Deactivating adds no further event.
  EXPECT_EQ(host_.events[0].info, &host_.windows[kRow]);
  EXPECT_EQ(host_.zoom_state_updates, updates + 1);
  view->OnActivateView(false);
  EXPECT_EQ(host_.events.size(), 1u);
}

// A system colour of 0 for the tip background is replaced by 0xB0FFFF, a light yellow with red in
// the low byte, since dark text on black could not be read.
TEST_F(DocumentViewTest, TheTipBackgroundIsNeverBlack) {
  EXPECT_NE(CKestraneView::GetSystemColor(kColorIndexInfoBackground), 0u);
  EXPECT_EQ(AdjustSystemColor(kColorIndexInfoBackground, 0), 0xB0FFFFu);
}

}  // namespace
}  // namespace view_window
