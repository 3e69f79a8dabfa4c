#pragma once
// The diagram view of a sheet: a scroll area that paints its sheet through the sheet painter
// into an off-screen picture, keeps the child frame's placement current while the user
// scrolls, sizes and zooms, and turns window events into view events for the shell's hub.
//
// The view keeps what its window shows as a picture of its own (the screen): paints of the
// sheet land in it, drawing outside a paint (focus rectangles, highlights) goes straight into
// it, a scroll moves it, and a later paint of the sheet covers what was drawn there.
#include <QAbstractScrollArea>
#include <QRegion>
#include <memory>

#include "view/view_mouse_edit.h"
#include "view/view_placement.h"
#include "view/view_scroll_math.h"

class CKestraneDoc;
struct SheetWindowInfo;
class QMdiSubWindow;

namespace platform::qt {
class QImageCanvas;
}

class CKestraneView : public QAbstractScrollArea, public ViewSurface {
 public:
  CKestraneView(CKestraneDoc* document, QWidget* parent = nullptr);
  ~CKestraneView() override;

  CKestraneDoc* GetDocument() const { return document_; }
  int SheetNumber() const;
  FramePlacement& GetFramePlacement() { return placement_; }
  int GetUnitsPerPixel() const { return units_per_pixel_; }

  // Scroll sizes from the placement's zoom; places the child frame by the pending record.
  void OnInitialUpdate(const SheetWindowInfo* pending);
  // Takes zoom and scroll position (drawing units) of a window record, as the shell applies it.
  void ApplyWindowInfo(const SheetWindowInfo& info);

  // The view became the active one: the hub hears of it, the zoom commands follow.
  void OnActivateView(bool activate);
  int ViewMode() const { return mode_; }
  int SetViewMode(int mode);
  // Client pixels; the end of a zoom-rectangle drag.
  void ZoomToRect(int x1, int y1, int x2, int y2) override;
  // The wheel message: MK_ bits and the delta (120 a notch).
  int OnMouseWheel(int keys, int delta);

  // Repaints of the sheet: a rectangle in drawing units, or everything.
  void InvalidateSheetRect(int x0, int y0, int x1, int y1, bool now);
  void InvalidateAll(bool now);
  // Sets the repaint rectangle the next paint covers (drawing units).
  void SetRepaintRect(int left, int top, int right, int bottom);

  // The view area and its saved copy: origin and client size in drawing units.
  void RememberViewArea();
  int RestoreViewArea();

  // Scroll position in pixels.
  int ScrollX() override;
  int ScrollY() override;
  ScrollSizes CurrentScrollSizes() const { return sizes_; }

  // What the window shows now.
  const QImage& ScreenImage() const;
  platform::qt::QImageCanvas& ScreenCanvas() { return *screen_; }
  // Drawing outside a paint has finished: show it.
  void ShowScreen();

  static unsigned GetSystemColor(int index);
  // The view holding the mouse for a drag, or null.
  static CKestraneView* CapturingView();
  // The code page of the window titles, the program's language's (set once at start-up).
  static void SetTitleCodePage(int code_page);
  // The cursor last chosen for the client area: its shape and resource id.
  ViewCursorShape CurrentCursorShape() const { return cursor_shape_; }
  int CurrentCursorId() const { return cursor_id_; }

  // Mouse editing's face of the view.
  int Sheet() override { return SheetNumber(); }
  int UnitsPerPixel() override { return units_per_pixel_; }
  int ClientWidth() override;
  int ClientHeight() override;
  int MaxScrollX() override;
  int MaxScrollY() override;
  int LineStepX() override { return sizes_.line_x; }
  int LineStepY() override { return sizes_.line_y; }
  int DocumentFlags() override;
  int CursorId(int index) override;
  int Mode() override { return mode_; }
  int SetMode(int mode) override { return SetViewMode(mode); }
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() override { return CapturingView() == this; }
  void SetCursorShape(ViewCursorShape shape, int resource) override;
  platform::Canvas* ClientCanvas() override;
  void ShowClient() override { ShowScreen(); }
  ViewSurface* SurfaceAt(int x, int y, int* target_x, int* target_y) override;
  void ScrollWindowBy(int dx, int dy) override;
  void SetPlacementScroll(int x, int y) override;
  void RememberView() override;
  void UpdateNow() override;
  // The frame's title has been set by the first paint.
  bool TitleSet() const { return title_set_; }
  // Paints of the sheet so far (areas painted from the sheet, not copies of the screen).
  int PaintCount() const { return paint_count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The pointer left the window: the outline of what it was over goes.
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QMdiSubWindow* ChildFrame() const;
  void ApplyScrollSizes();
  void OnScrollBarChanged(bool horizontal);
  void PaintArea(const ::PaintArea& area);
  void PaintBackBuffer(const ::PaintArea& area);
  void UpdateViewArea();
  void SendWindowChange(int code);

  CKestraneDoc* document_;
  FramePlacement placement_;
  int units_per_pixel_ = 1024;
  ScrollSizes sizes_;
  int view_area_[4] = {0, 0, 0, 0};
  int saved_view_area_[4] = {-1, -1, -1, -1};
  int mode_ = kViewModeNone;
  int repaint_[4] = {0, 0, -1, -1};
  bool title_set_ = false;
  int last_scroll_x_ = 0, last_scroll_y_ = 0;  // pixels, as the screen picture stands
  bool applying_ = false;                      // scroll bars moved by the view itself, not the user
  WheelAccumulator wheel_;
  std::unique_ptr<platform::qt::QImageCanvas> screen_;
  std::unique_ptr<platform::qt::QImageCanvas> paint_canvas_;
  QRegion dirty_;  // viewport pixels the sheet must be painted into before showing
  ViewCursorShape cursor_shape_ = ViewCursorShape::kArrow;
  int cursor_id_ = 1;
  int paint_count_ = 0;
};

// Every sheet view alive, in creation order (the shell and the painter's services find views
// of a sheet here).
const std::vector<CKestraneView*>& AllSheetViews();
