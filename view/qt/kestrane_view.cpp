/*
 * Shows a sheet through two pictures: the sheet painter draws into a reusable canvas, the finished
 * area is copied into the screen picture, and paint events copy that picture to the window.
 * Invalidating, scrolling and resizing add to a dirty region, and a paint event redraws from the
 * sheet just the part of it that was asked for. Positions live twice, as scroll bar values in
 * pixels and as placement values in drawing units, tied by the units per pixel that the zoom
 * gives. User scrolls and zooms tell the host before and after the placement changes, and a flag
 * silences the bars while the view moves them itself.
 */
#include "view/qt/kestrane_view.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/code_page.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_window.h"
#include "view/paint_state.h"
#include "view/primitive_drawer.h"
#include "view/qt/kestrane_doc.h"
#include "view/sheet_painter.h"
#include "view/view_host.h"
#include "view/view_keys.h"
#include "view/view_mode.h"
#include "view/view_utilities.h"
#include "commands/command_ids.h"

namespace {

// Drawing units in one grid unit: a sheet 10 grid units wide spans 10240. Window records use the
// same scale for the frame's place, so an x of 5120 is pixel 5.
constexpr int kUnit = 1024;
constexpr unsigned kWindowColor = 0xFFFFFF;
constexpr int kPaintMargin = 16;  // pixels painted around an area and not shown

// Holds 1252 until SetTitleCodePage is called. The value is read at a view's first paint, so a
// later call leaves titles already set as they are.
int& TitleCodePage() {
  static int code_page = 1252;
  return code_page;
}

// The constructor appends and the destructor removes, which keeps the list in creation order and
// free of dead views.
std::vector<CKestraneView*>& Views() {
  static std::vector<CKestraneView*> views;
  return views;
}

// Products are formed in 64 bits and then held to the int range: 3,000,000 grid units times 1024
// is 3,072,000,000, which becomes 2,147,483,647 instead of wrapping to a negative size.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

const std::vector<CKestraneView*>& AllSheetViews() { return Views(); }

CKestraneView::CKestraneView(CKestraneDoc* document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
  setObjectName("CKestraneView");
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the viewport before a paint, so paintEvent has to cover every pixel it is
  // asked for; the copy from the screen picture does that.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setMouseTracking(true);
  // A one-pixel stand-by picture keeps screen_ non-null until the first resize puts one of the
  // client's size in its place.
  screen_ = std::make_unique<platform::qt::QImageCanvas>(1, 1);
  if (document_) document_->AddView(this);
  Views().push_back(this);
  // valueChanged also fires when the view sets a bar in code; OnScrollBarChanged tells the two
  // cases apart by applying_.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { OnScrollBarChanged(true); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { OnScrollBarChanged(false); });
}

// The document is reached through a plain pointer, so it must still be alive when its views are
// destroyed.
CKestraneView::~CKestraneView() {
  if (CapturingView() == this) ReleaseCapture();
  ForgetViewSurface(this);
  if (document_) document_->RemoveView(this);
  auto& views = Views();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

int CKestraneView::SheetNumber() const { return document_ ? document_->SheetNumber() : -1; }

// Null when the parent is not an MDI child frame or there is no parent; callers have to test for
// it.
QMdiSubWindow* CKestraneView::ChildFrame() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

int CKestraneView::ScrollX() { return horizontalScrollBar()->value(); }
int CKestraneView::ScrollY() { return verticalScrollBar()->value(); }

const QImage& CKestraneView::ScreenImage() const { return screen_->image(); }

void CKestraneView::SendWindowChange(int code) {
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  e.code = code;
  GetViewHost().HandleViewEvent(e);
}

void CKestraneView::OnInitialUpdate(const SheetWindowInfo* pending) {
  ApplyScrollSizes();
  if (!pending) return;
  QMdiSubWindow* frame = ChildFrame();
  if (!frame) return;
  // Division truncates towards zero, so -1024 gives -1 while -500 gives 0. The pair -1, -1 means
  // the frame stays where it is.
  const int x = pending->x / kUnit, y = pending->y / kUnit;
  // The sums skip a frame that would lie wholly left of or above the area: x -20480 with width
  // 10240 ends at -10240. They are taken in 64 bits so that extreme records cannot overflow.
  if (!(x == -1 && y == -1) && std::int64_t{pending->x} + pending->width > 0 &&
      std::int64_t{pending->y} + pending->height > 0) {
    frame->move(x, y);
  }
  if (pending->x == kMaximisedMarker) frame->showMaximized();
  // Comes after the maximise step, so a record that meets both conditions ends up minimised.
  if (placement_.flags == 0 || pending->width == 0) frame->showMinimized();
}

void CKestraneView::ApplyWindowInfo(const SheetWindowInfo& info) {
  placement_.zoom = info.zoom;
  placement_.scroll_x = info.scroll_x;
  placement_.scroll_y = info.scroll_y;
  ApplyScrollSizes();
}

// Brings everything that depends on zoom or sheet size into line, in a fixed order: zoom, units
// per pixel, scroll sizes, bar ranges, bar positions, view area. Call it after any change to the
// placement's zoom or scroll position. Without a document it works with a 10 × 10 sheet and zero
// for limits and grid steps.
void CKestraneView::ApplyScrollSizes() {
  const double min_zoom = document_ ? document_->MinZoom() : 0.0;
  const double max_zoom = document_ ? document_->MaxZoom() : 0.0;
  // Zooms come from files: held usable before anything divides by them.
  placement_.zoom = SanitizeZoom(placement_.zoom, min_zoom, max_zoom);
  units_per_pixel_ = UnitsPerPixelForZoom(placement_.zoom);
  const int w = document_ ? document_->SheetWidth() : 10;
  const int h = document_ ? document_->SheetHeight() : 10;
  placement_.sheet_width = Saturate(std::int64_t{w} * kUnit);
  placement_.sheet_height = Saturate(std::int64_t{h} * kUnit);
  sizes_ = ComputeScrollSizes(placement_.zoom, w, h, document_ ? document_->GridStepX() : 0,
                              document_ ? document_->GridStepY() : 0);
  // Both setRange and setValue can emit valueChanged; unflagged, that would be reported to the
  // host as a user scroll and overwrite the placement being applied.
  applying_ = true;
  const QSize client = viewport()->size();
  // The range is what does not fit: 2000 pixels of sheet in an 800 pixel client gives 0 to 1200,
  // and a sheet that fits gives 0.
  horizontalScrollBar()->setRange(0, std::max(0, sizes_.total_x - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, sizes_.total_y - client.height()));
  // Steps are at least 1, so a computed step of 0 cannot leave a bar that does not respond.
  horizontalScrollBar()->setPageStep(std::max(1, sizes_.page_x));
  verticalScrollBar()->setPageStep(std::max(1, sizes_.page_y));
  horizontalScrollBar()->setSingleStep(std::max(1, sizes_.line_x));
  verticalScrollBar()->setSingleStep(std::max(1, sizes_.line_y));
  // Drawing units to pixels: 20480 at 1024 units per pixel is position 20. The ranges must be set
  // first because setValue clamps to the current range.
  horizontalScrollBar()->setValue(placement_.scroll_x / units_per_pixel_);
  verticalScrollBar()->setValue(placement_.scroll_y / units_per_pixel_);
  applying_ = false;
  last_scroll_x_ = ScrollX();
  last_scroll_y_ = ScrollY();
  UpdateViewArea();
  InvalidateAll(false);
}

// The last two entries are a size, not a far corner: a client 800 pixels wide at 512 units per
// pixel gives 409600 wherever the view is scrolled.
void CKestraneView::UpdateViewArea() {
  view_area_[0] = Saturate(std::int64_t{units_per_pixel_} * ScrollX());
  view_area_[1] = Saturate(std::int64_t{units_per_pixel_} * ScrollY());
  view_area_[2] = Saturate(std::int64_t{units_per_pixel_} * viewport()->width());
  view_area_[3] = Saturate(std::int64_t{units_per_pixel_} * viewport()->height());
}

void CKestraneView::RememberViewArea() { std::copy(view_area_, view_area_ + 4, saved_view_area_); }

// Puts back the four numbers alone; the scroll bars and the placement do not move. Before the
// first RememberViewArea the saved copy is -1 throughout.
int CKestraneView::RestoreViewArea() {
  std::copy(saved_view_area_, saved_view_area_ + 4, view_area_);
  return 1;
}

void CKestraneView::OnScrollBarChanged(bool horizontal) {
  if (applying_) return;
  // What the original's handlers do at the end of each scroll.
  const int position = horizontal ? ScrollX() : ScrollY();
  const int units = Saturate(std::int64_t{units_per_pixel_} * position);
  int& stored = horizontal ? placement_.scroll_x : placement_.scroll_y;
  // The host is told and the view remembered while the placement still holds the old position,
  // then the new one is stored and announced. Storing first would make the remembered view the one
  // just reached. An unchanged position sends nothing.
  if (units != stored) {
    SendWindowChange(kChangeBeforeScroll);
    GetViewHost().RememberView(SheetNumber());
    stored = units;
    SendWindowChange(kChangeScrolled);
  }
  UpdateViewArea();
  GetViewHost().UpdateZoomCommandStates();
}

// Qt calls this whenever a bar's value changes, also while applying_ is set, so the picture keeps
// step with the bars in either case.
void CKestraneView::scrollContentsBy(int dx, int dy) {
  // The screen picture moves with the sheet (what was drawn on it moves too); the strips that
  // come into view are painted from the sheet.
  const int w = viewport()->width(), h = viewport()->height();
  if (w > 0 && h > 0 && (dx != 0 || dy != 0)) {
    // The blit reads a copy of its source: the picture can move onto itself.
    screen_->StretchBlit({dx, dy, dx + w, dy + h}, *screen_, {0, 0, w, h},
                         platform::BlitOp::kSrcCopy);
    // Pixels still waiting to be painted have moved with the picture, so their region moves too
    // before the new strips join it. With an 800 × 600 client and dx -30, the strip is x 770 to
    // 799 over the full height.
    dirty_.translate(dx, dy);
    dirty_ += QRegion(0, 0, w, h) - QRegion(dx, dy, w, h);
  }
  last_scroll_x_ = ScrollX();
  last_scroll_y_ = ScrollY();
  // The whole viewport is refreshed since every pixel may have moved, but only the dirty part is
  // painted from the sheet.
  viewport()->update();
}

void CKestraneView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const QSize client = viewport()->size();
  // The new picture and its dirty region are in place before the ranges change, because a bar
  // clamped by its new range runs scrollContentsBy, which blits within screen_. The minimum of 1
  // covers a client of no size.
  screen_ = std::make_unique<platform::qt::QImageCanvas>(std::max(1, client.width()),
                                                         std::max(1, client.height()));
  dirty_ = QRegion(0, 0, client.width(), client.height());
  applying_ = true;
  horizontalScrollBar()->setRange(0, std::max(0, sizes_.total_x - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, sizes_.total_y - client.height()));
  applying_ = false;
  const int u = units_per_pixel_;
  // The frame's outer size is recorded, or the view's own when it has no child frame.
  const QWidget* frame = ChildFrame() ? static_cast<QWidget*>(ChildFrame()) : this;
  placement_.frame_width = Saturate(std::int64_t{u} * frame->width());
  placement_.frame_height = Saturate(std::int64_t{u} * frame->height());
  UpdateViewArea();
  if (SheetNumber() > 0) SendWindowChange(kChangeResized);
  // The new picture is blank until painted: the whole of it, also where Qt, taking the old
  // part for kept, would ask only for what the window grew by.
  viewport()->update();
}

void CKestraneView::SetRepaintRect(int left, int top, int right, int bottom) {
  repaint_[0] = left;
  repaint_[1] = top;
  repaint_[2] = right;
  repaint_[3] = bottom;
}

// Takes two opposite corners in either order. A negative first corner asks for the whole view.
void CKestraneView::InvalidateSheetRect(int x0, int y0, int x1, int y1, bool now) {
  if (x0 < 0 || y0 < 0) {
    InvalidateAll(now);
    return;
  }
  SetRepaintRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  const ::PaintArea area =
      ComputePaintArea(repaint_[0], repaint_[1], repaint_[2], repaint_[3], units_per_pixel_,
                       ScrollX(), ScrollY(), viewport()->width(), viewport()->height());
  repaint_[2] = repaint_[3] = -1;
  if (area.Empty()) return;
  // The area counts pixels from the sheet's origin; taking off the scroll position gives viewport
  // pixels, so x 500 scrolled by 450 lands at 50.
  const QRect rect(area.x - ScrollX(), area.y - ScrollY(), area.w, area.h);
  // Without this the paint event would just copy the old screen picture, since it paints from the
  // sheet only where the region is dirty.
  dirty_ += rect;
  if (now)
    viewport()->repaint(rect);
  else
    viewport()->update(rect);
}

void CKestraneView::InvalidateAll(bool now) {
  dirty_ = QRegion(viewport()->rect());
  if (now)
    viewport()->repaint();
  else
    viewport()->update();
}

void CKestraneView::SetTitleCodePage(int code_page) { TitleCodePage() = code_page; }

// Leaves dirty_ alone, so what was drawn straight into the screen picture is shown and not painted
// over.
void CKestraneView::ShowScreen() { viewport()->update(); }

void CKestraneView::paintEvent(QPaintEvent* event) {
  // The flag is set before the frame is looked up, so there is one attempt per view; a title
  // changed later has to reach the frame another way.
  if (!title_set_) {
    title_set_ = true;
    if (QMdiSubWindow* frame = ChildFrame(); frame && document_) {
      frame->setWindowTitle(QString::fromStdString(
          platform::CodePageToUtf8(document_->FrameTitle(), TitleCodePage())));
    }
  }
  // One rectangle encloses all the dirty parts asked for: 10 × 10 spots at (0, 0) and (100, 50)
  // are painted as a single 110 × 60 area. Dirty pixels outside the event's region wait for a
  // later paint.
  const QRect todo = (dirty_ & event->region()).boundingRect();
  if (!todo.isEmpty()) {
    PaintArea({ScrollX() + todo.x(), ScrollY() + todo.y(), todo.width(), todo.height()});
    dirty_ -= todo;
  }
  QPainter painter(viewport());
  painter.drawImage(event->rect(), screen_->image(), event->rect());
}

// The area is in pixels from the sheet's origin at the current zoom, not in viewport pixels.
void CKestraneView::PaintArea(const ::PaintArea& area) {
  if (area.Empty()) return;
  ++paint_count_;
  if (document_ && (document_->Flags() & kDocBackBuffer) && document_->BackBuffer()) {
    PaintBackBuffer(area);
    return;
  }
  const int u = units_per_pixel_;
  // Painted with a margin and copied without it: what overhangs its box (anti-aliased lines,
  // glyphs) lands the same in a partial paint as in a full one.
  const int m = kPaintMargin;
  // An area of 100 × 50 at (200, 80) is painted as 132 × 82 at (184, 64).
  const ::PaintArea wide{area.x - m, area.y - m, area.w + 2 * m, area.h + 2 * m};
  // One canvas kept for the view's paints: its fonts and measured labels stay warm.
  if (!paint_canvas_ || paint_canvas_->SurfaceSize().cx < wide.w + 2 ||
      paint_canvas_->SurfaceSize().cy < wide.h + 2) {
    // Made large enough for the whole viewport with its margins even when a small area is asked
    // for, so a full paint afterwards need not replace the canvas and lose what it keeps warm.
    paint_canvas_ = std::make_unique<platform::qt::QImageCanvas>(
        std::max(wide.w + 2, viewport()->width() + 2 * m + 2),
        std::max(wide.h + 2, viewport()->height() + 2 * m + 2));
  }
  platform::qt::QImageCanvas& canvas = *paint_canvas_;
  // The canvas is reused, so a clip left from an earlier paint would hold back the background
  // fill.
  canvas.ClearClip();
  canvas.FillRect({0, 0, wide.w + 2, wide.h + 2}, GetSystemColor(kColorIndexWindow));
  canvas.SetClipRect({0, 0, wide.w + 2, wide.h + 2});
  // The paint state is shared, not the view's own: it is reset, filled for this paint and reset
  // again at the end, as its pointers refer to pictures that a resize or a larger paint replaces.
  ResetPaintState();
  PaintState& state = GetPaintState();
  state.target = screen_.get();
  state.drawing = &canvas;
  state.units_per_pixel = u;
  state.origin_x = wide.x;
  state.origin_y = wide.y;
  if (document_) {
    // Drawn ahead of the sheet's layers, so the layers cover the overlay where they overlap.
    if (DrawPrimitive* overlay = document_->GetViewOverlayPrimitive()) {
      DrawSymbolPrimitives(*overlay);
    }
  }
  state.visible_left = wide.x;
  state.visible_right = wide.x + wide.w;
  state.visible_top = wide.y;
  state.visible_bottom = wide.y + wide.h;
  SetDrawTarget(kDrawTargetScreen);
  // The painter takes its bounds in drawing units. At the sheet's edge the margin makes them
  // negative: -16 pixels at 1024 units each is -16384.
  PaintSheetLayers(SheetNumber(), Saturate(std::int64_t{wide.x} * u),
                   Saturate(std::int64_t{wide.y} * u),
                   Saturate((std::int64_t{wide.x} + wide.w) * u),
                   Saturate((std::int64_t{wide.y} + wide.h) * u), kPaintModeScreen);
  RestoreSavedObjects();
  ResetPaintState();
  canvas.ClearClip();
  repaint_[2] = repaint_[3] = -1;
  const int left = area.x - ScrollX(), top = area.y - ScrollY();
  // Reading the canvas from (m, m) drops the margin; the target is the area in viewport pixels.
  screen_->StretchBlit({left, top, left + area.w, top + area.h}, canvas,
                       {m, m, m + area.w, m + area.h}, platform::BlitOp::kSrcCopy);
}

void CKestraneView::PaintBackBuffer(const ::PaintArea& area) {
  platform::qt::QImageCanvas& buffer = *document_->BackBuffer();
  const int u = units_per_pixel_;
  const int sx = ScrollX(), sy = ScrollY();
  const std::int64_t W = document_->SheetWidth(), H = document_->SheetHeight();
  // The picture has one pixel per grid unit, so 1280 grid units at 512 units per pixel are shown
  // 2560 pixels wide.
  const std::int64_t shown_w = W * kUnit / u, shown_h = H * kUnit / u;
  const int left = area.x - sx, top = area.y - sy;
  // White beyond the sheet's picture.
  if (area.x + area.w > shown_w) {
    // Filling starts at the sheet's edge or at the area's, whichever lies further right: an area
    // from 2500 to 2700 over a sheet shown 2560 wide is filled from 2560.
    const int from = static_cast<int>(std::max<std::int64_t>(area.x, shown_w)) - sx;
    screen_->FillRect({from, top, left + area.w, top + area.h}, kWindowColor);
  }
  if (area.y + area.h > shown_h) {
    const int from = static_cast<int>(std::max<std::int64_t>(area.y, shown_h)) - sy;
    screen_->FillRect({left, from, left + area.w, top + area.h}, kWindowColor);
  }
  // The picture is read only inside itself, whatever the sheet size claims.
  const platform::Size size = buffer.SurfaceSize();
  const int pic_w = static_cast<int>(std::min<std::int64_t>(W, size.cx));
  const int pic_h = static_cast<int>(std::min<std::int64_t>(H, size.cy));
  if (pic_w <= 0 || pic_h <= 0) return;
  const BackBufferCopy copy = BackBufferCopyFor(u);
  if (copy == BackBufferCopy::kOneToOne) {
    // Source and target differ by the scroll offset alone here, so the area is simply cut to the
    // picture on all four sides.
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, pic_w), y1 = std::min(area.y + area.h, pic_h);
    if (x1 <= x0 || y1 <= y0) return;
    screen_->StretchBlit({x0 - sx, y0 - sy, x1 - sx, y1 - sy}, buffer, {x0, y0, x1, y1},
                         platform::BlitOp::kSrcCopy);
    return;
  }
  const platform::StretchMode old = screen_->SetStretchMode(
      copy == BackBufferCopy::kNearest ? platform::StretchMode::kColorOnColor
                                       : platform::StretchMode::kHalftone);
  screen_->SaveState();
  // The whole picture is stretched and clipped to the area rather than stretching a part of it, so
  // a partial paint rounds to the same pixels as a full one and leaves no seams.
  screen_->IntersectClipRect({left, top, left + area.w, top + area.h});
  screen_->StretchBlit({-sx, -sy, Saturate(std::int64_t{pic_w} * kUnit / u - sx),
                        Saturate(std::int64_t{pic_h} * kUnit / u - sy)},
                       buffer, {0, 0, pic_w, pic_h}, platform::BlitOp::kSrcCopy);
  screen_->RestoreState();
  screen_->SetStretchMode(old);
}

unsigned CKestraneView::GetSystemColor(int index) {
  unsigned color = kWindowColor;
  if (index == kColorIndexInfoBackground) color = 0xE1FFFF;
  if (index == kColorIndexInfoText) color = 0;
  return AdjustSystemColor(index, color);
}

int CKestraneView::SetViewMode(int mode) { return ChangeViewMode(&mode_, mode); }

void CKestraneView::ZoomToRect(int x1, int y1, int x2, int y2) {
  const ZoomToRectResult r = ComputeZoomToRect(
      x1, y1, x2, y2, viewport()->width(), viewport()->height(), placement_.zoom,
      document_ ? document_->MinZoom() : 0.0, document_ ? document_->MaxZoom() : 0.0,
      placement_.scroll_x, placement_.scroll_y);
  // A rectangle that does not apply leaves no trace: no events are sent and no view is remembered.
  if (!r.applies) return;
  ViewHost& host = GetViewHost();
  SendWindowChange(kChangeBeforeScroll);
  host.RememberView(SheetNumber());
  SheetWindowInfo* info = host.GetSheetWindowInfo(SheetNumber());
  if (info) {
    info->zoom = r.zoom;
    info->scroll_x = r.scroll_x;
    info->scroll_y = r.scroll_y;
    host.ApplySheetWindowInfo(info);
  }
  // The view takes the new zoom itself as well, so it never waits on the shell's record.
  placement_.zoom = r.zoom;
  placement_.scroll_x = r.scroll_x;
  placement_.scroll_y = r.scroll_y;
  ApplyScrollSizes();
  // Both events go out after the placement and the bars hold the new values, so a listener reads
  // the finished state.
  SendWindowChange(kChangeScrolled);
  SendWindowChange(kChangeZoomed);
}

int CKestraneView::OnMouseWheel(int keys, int delta) {
  ViewHost& host = GetViewHost();
  // An exact match: Control together with Shift or a mouse button scrolls instead of zooming. The
  // reset drops a part-turned notch so that it does not count towards a later scroll.
  if (keys == kMouseKeyControl) {
    wheel_.Reset();
    host.PostMainFrameCommand(names::kMenuMessageBase +
                              (delta >= 1 ? names::kCmdZoomIn : names::kCmdZoomOut));
    return 1;
  }
  const int notches = wheel_.Add(delta);
  // Small deltas are gathered until they make a notch; until then the message counts as handled
  // and nothing moves.
  if (notches == 0) return 1;
  ScrollRange range{ScrollX(), ScrollY(), horizontalScrollBar()->maximum(),
                    verticalScrollBar()->maximum()};
  const WheelScroll step = ComputeWheelScroll(keys, notches, document_ ? document_->GridStepX() : 0,
                                              document_ ? document_->GridStepY() : 0, range);
  if (!step.Moves()) return 1;
  SendWindowChange(kChangeBeforeScroll);
  host.RememberView(SheetNumber());
  // Silences the bars so that one wheel step sends one pair of events from here, not a pair for
  // each bar that moves.
  applying_ = true;
  horizontalScrollBar()->setValue(ScrollX() + step.dx);
  verticalScrollBar()->setValue(ScrollY() + step.dy);
  applying_ = false;
  // Where the view got, not where it was asked to go.
  placement_.scroll_x = Saturate(std::int64_t{units_per_pixel_} * ScrollX());
  placement_.scroll_y = Saturate(std::int64_t{units_per_pixel_} * ScrollY());
  UpdateViewArea();
  // The range still holds the position from before the step, so a view already at the end of its
  // range does not announce a scroll.
  if (ScrollX() != range.position_x || ScrollY() != range.position_y) {
    if (document_) document_->UpdateAllViews(this);
    SendWindowChange(kChangeScrolled);
  }
  return 1;
}

void CKestraneView::wheelEvent(QWheelEvent* event) {
  // Because a sideways turn adds the Shift bit, it scrolls even with Control held: the keys no
  // longer equal Control alone.
  const int keys = platform::qt::MouseKeysFromQt(event->buttons(), event->modifiers());
  const QPoint delta = event->angleDelta();
  // A sideways wheel reads as the Shift wheel.
  if (delta.y() == 0 && delta.x() != 0)
    OnMouseWheel(keys | kMouseKeyShift, delta.x());
  else
    OnMouseWheel(keys, delta.y());
  event->accept();
}

bool CKestraneView::event(QEvent* event) {
  // The view takes every key, also those the frame's shortcuts would take.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of
    // triggering the shortcut.
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

// Refusing the focus change lets Tab and Shift+Tab reach keyPressEvent like other keys.
bool CKestraneView::focusNextPrevChild(bool) { return false; }

void CKestraneView::keyPressEvent(QKeyEvent* event) {
  const int vk = platform::qt::VirtualKeyFromQt(event->key(), event->modifiers());
  // A key without a translation is still accepted, so Qt does not pass it on to the parent.
  if (vk == 0) {
    event->accept();
    return;
  }
  const int m = platform::qt::ModifierFlagsFromQt(event->modifiers(), event->key(), true);
  const bool system = (m & kModifierAlt) != 0;
  if (system) {
    // Alt combinations go to the active sheet as the host knows it, not necessarily this view's.
    HandleViewSysKeyDown(vk, m, GetViewHost().GetActiveSheet());
    event->accept();
    return;
  }
  KeyDownContext context;
  context.sheet = SheetNumber();
  context.has_document = document_ != nullptr;
  context.mouse_captured = CapturingView() != nullptr;
  context.this_view_captures = CapturingView() == this;
  // Remembers the view before anything moves, then clears the scroll position both in the active
  // sheet's record and in this view.
  context.scroll_to_origin = [this] {
    ViewHost& host = GetViewHost();
    host.RememberView(SheetNumber());
    if (SheetWindowInfo* info = host.GetSheetWindowInfo(host.GetActiveSheet())) {
      info->scroll_x = 0;
      info->scroll_y = 0;
      host.ApplySheetWindowInfo(info);
    }
    placement_.scroll_x = placement_.scroll_y = 0;
    ApplyScrollSizes();
  };
  const KeyDownOutcome out = HandleViewKeyDown(vk, m, context);
  if (out.bar != ScrollBar::kNone) {
    // triggerAction moves the bar with applying_ off, so a key scroll runs through
    // OnScrollBarChanged and sends the same events as a drag of the bar.
    QScrollBar* bar = out.bar == ScrollBar::kVertical ? verticalScrollBar() : horizontalScrollBar();
    switch (out.request) {
      case ScrollRequest::kLineUp:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
      case ScrollRequest::kLineDown:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
      case ScrollRequest::kPageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
      case ScrollRequest::kPageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
      case ScrollRequest::kEndScroll:
        break;
    }
  }
  if (out.release_capture) OnViewDragEscape(*this);
  if (out.recompute_drag_cursor) RecomputeDragCursor(*this, m);
  event->accept();
}

void CKestraneView::keyReleaseEvent(QKeyEvent* event) {
  // During a drag the modifier keys affect the cursor, so letting one go has to work it out again.
  if (CapturingView() == this) {
    RecomputeDragCursor(*this,
                        platform::qt::ModifierFlagsFromQt(event->modifiers(), event->key(), false));
  }
  event->accept();
}

void CKestraneView::OnActivateView(bool activate) {
  if (!activate) return;
  ViewHost& host = GetViewHost();
  // A view without a numbered sheet sends no event, but the zoom commands are still brought up to
  // date.
  if (SheetNumber() > 0) {
    ViewEvent e;
    e.kind = ViewEventKind::kWindowChange;
    e.code = kChangeActivated;
    e.info = host.GetSheetWindowInfo(SheetNumber());
    host.HandleViewEvent(e);
  }
  host.UpdateZoomCommandStates();
}

void CKestraneView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  OnActivateView(true);
}

void CKestraneView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A drag cannot go on once the keys go elsewhere, so both the mouse capture and the view mode
  // end with the focus.
  ReleaseCapture();
  SetViewMode(kViewModeNone);
}
