/*
 * Answers requests that name a sheet by number by finding its views in the list of all sheet
 * views. Repaints go to each view of the sheet, the visible area comes from the view the user
 * works in, and the paint services draw and measure on the sheet's first view. A sheet without a
 * view still gets a canvas, a shared one for measuring. Bitmap files are drawn and sized through
 * one common request, so both look up the same cache entry data.
 */
#include "view/qt/view_windows.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "view/dib_cache.h"
#include "platform/qt/qimage_canvas.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/measure_primitive.h"
#include "view/view_keys.h"

namespace {

// A sheet number of 0 or below finds nothing, even if a view reports that number.
CKestraneView* FirstView(int sheet) {
  for (CKestraneView* v : AllSheetViews()) {
    if (v->SheetNumber() == sheet && sheet > 0) return v;
  }
  return nullptr;
}

// The view a user works in on `sheet`: the active window's when it shows the sheet (a sheet
// may have several windows, each with its own scroll and zoom), else the sheet's first.
CKestraneView* WorkingView(int sheet) {
  for (CKestraneView* v : AllSheetViews()) {
    if (v->SheetNumber() != sheet || sheet <= 0) continue;
    // A view whose parent is not an MDI window cannot be the active one; it can still be returned
    // as the first view below.
    auto* window = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    if (window != nullptr && window->mdiArea() != nullptr &&
        window->mdiArea()->activeSubWindow() == window)
      return v;
  }
  return FirstView(sheet);
}

// Texts of sheets without a view are measured here.
platform::qt::QImageCanvas& MeasuringCanvas() {
  // Built on first use and never deleted, so no destructor runs for it when the program exits.
  // Callers share this one canvas.
  static auto* canvas = new platform::qt::QImageCanvas(1, 1);
  return *canvas;
}

}  // namespace

// Returns how many views were told to repaint, 0 when the sheet has none.
int RedrawSheetViews(int sheet, bool update_now) {
  int count = 0;
  for (CKestraneView* v : AllSheetViews()) {
    if (v->SheetNumber() != sheet) continue;
    v->InvalidateAll(update_now);
    ++count;
  }
  return count;
}

void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now) {
  for (CKestraneView* v : AllSheetViews()) {
    if (v->SheetNumber() == sheet) v->InvalidateSheetRect(x0, y0, x1, y1, update_now);
  }
}

bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area) {
  CKestraneView* v = WorkingView(sheet);
  if (!v) return false;
  // The products are formed in 64 bits and capped: 1024 units a pixel times a scroll of 3,000,000
  // pixels is 3,072,000,000, which an int cannot hold, so the result is INT32_MAX.
  const std::int64_t u = v->GetUnitsPerPixel();
  area->scroll_x = static_cast<int>(std::min<std::int64_t>(u * v->ScrollX(), INT32_MAX));
  area->scroll_y = static_cast<int>(std::min<std::int64_t>(u * v->ScrollY(), INT32_MAX));
  area->width = static_cast<int>(std::min<std::int64_t>(u * v->ClientWidth(), INT32_MAX));
  area->height = static_cast<int>(std::min<std::int64_t>(u * v->ClientHeight(), INT32_MAX));
  return true;
}

CKestraneView* SheetWorkingView(int sheet) { return WorkingView(sheet); }

// One scroll bar plus both frame borders on the left and right. With a 16-pixel bar, a default
// frame of 1 and a window frame of 4 that is 16 + 2 * (1 + 4) = 26.
int GetFrameExtraWidth() {
  QStyle* style = QApplication::style();
  return style->pixelMetric(QStyle::PM_ScrollBarExtent) +
         2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
              style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
}

// As for the width, with the title bar's height added.
int GetFrameExtraHeight() {
  QStyle* style = QApplication::style();
  return style->pixelMetric(QStyle::PM_TitleBarHeight) +
         style->pixelMetric(QStyle::PM_ScrollBarExtent) +
         2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
              style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
}

void UpdateHoveredViewCursor() {
  const QPoint global = QCursor::pos();
  for (CKestraneView* v : AllSheetViews()) {
    const QPoint local = v->viewport()->mapFromGlobal(global);
    if (v->isVisible() && v->viewport()->rect().contains(local)) {
      // No key event comes with an idle call, so the keyboard's present state is asked for.
      const Qt::KeyboardModifiers mods = QApplication::queryKeyboardModifiers();
      UpdateViewCursor(
          *v, ModifierFlags(mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier),
                            mods.testFlag(Qt::AltModifier)));
      return;
    }
  }
}

// Always succeeds. Without a view the caller gets 1024 units a pixel, no scroll and zoom 1, so its
// arithmetic works unchanged.
bool SheetViewPaintServices::AcquireViewCanvas(int sheet_row, ViewCanvas* view) {
  CKestraneView* v = FirstView(sheet_row);
  if (!v) {
    view->canvas = &MeasuringCanvas();
    view->units_per_pixel = 1024;
    view->scroll_x = view->scroll_y = 0;
    view->zoom = 1.0;
    return true;
  }
  view->canvas = v->ClientCanvas();
  view->units_per_pixel = v->GetUnitsPerPixel();
  view->scroll_x = v->ScrollX();
  view->scroll_y = v->ScrollY();
  view->zoom = v->GetFramePlacement().zoom;
  return true;
}

int SheetViewPaintServices::MeasureSizedTextLength(int sheet_row, const char* text, int size,
                                                   int angle, int style) {
  // A measured length of 0 or less counts as a failure and gives way to the estimate. The style is
  // passed on as a plain yes or no.
  const int measured = MeasureSizedText(sheet_row, text, size, angle, style != 0);
  return measured > 0 ? measured : EstimatedSizedTextLength(text, size);
}

void SheetViewPaintServices::ReleaseViewCanvas(int sheet_row, platform::Canvas* canvas) {
  CKestraneView* v = FirstView(sheet_row);
  // Only the first view's own canvas has anything to show; the measuring canvas, or a canvas whose
  // view has gone since it was acquired, is left alone.
  if (v && canvas == v->ClientCanvas()) v->ShowScreen();
}

bool SheetViewPaintServices::SetDocumentOverlay(int sheet_row, DrawPrimitive* copy) {
  CKestraneView* v = FirstView(sheet_row);
  if (!v || !v->GetDocument()) return false;
  // The overlay belongs to the document, so all views of the sheet are repainted, not just the one
  // used to reach it.
  v->GetDocument()->SetOverlayPrimitive(copy);
  RedrawSheetViews(sheet_row, false);
  return true;
}

namespace {

// The bitmap file a type-11 record names, as the cache keys it: shared, palette in front,
// evictable, at its own size.
view::BitmapRequest BitmapFileRequest(const DrawPrimitive& record, double scale) {
  view::BitmapRequest request;
  request.name = record.picture != nullptr ? record.picture : "";
  request.file_offset = FileOffset(record);
  request.scale = scale;
  request.use_palette = 1;
  request.palette_foreground = 1;
  request.evictable = 1;
  request.natural_size = 1;
  return request;
}

}  // namespace

void SheetViewPaintServices::DrawBitmapFile(const DrawPrimitive& record, platform::Canvas* canvas,
                                            int x, int y, double scale,
                                            const platform::Rect& clip) {
  if (canvas == nullptr || record.picture == nullptr) return;
  view::BitmapRequest request = BitmapFileRequest(record, scale);
  // The request holds the addresses of this rectangle and of the clip, so both must live until the
  // draw call returns.
  const platform::Rect corner{x, y, 0, 0};  // no size: the scale decides it
  request.destination = &corner;
  request.clip = &clip;
  view::DrawBitmapPrimitive(request, *canvas);
}

bool SheetViewPaintServices::BitmapFileSize(const DrawPrimitive& record, double scale, int* width,
                                            int* height) {
  if (record.picture == nullptr) return false;
  view::BitmapRequest request = BitmapFileRequest(record, scale);
  // Angles up to 360 are taken as degrees, larger ones as 1024ths of a degree: 90 stays 90, and
  // 92160 / 1024 gives 90 too.
  request.rotation = record.angle < 361 ? record.angle : record.angle / 1024;
  request.transparent = (record.justify & 4) != 0 ? 1 : 0;
  // The size goes to a local pair first, so a failed lookup leaves the caller's width and height
  // untouched.
  int size[2] = {0, 0};
  if (!view::GetBitmapExtent(request, size)) return false;
  *width = size[0];
  *height = size[1];
  return true;
}
