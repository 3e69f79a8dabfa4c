#pragma once
// The frame of a sheet window: an MDI child that owns the window's zoom, scroll position,
// placement and one remembered previous view, and applies zoom and scroll to every sheet view
// of its document. The arithmetic is in child_frame_math.h.
#include <QMdiSubWindow>
#include <QPoint>
#include <optional>
#include <vector>

#include "app/view_events/child_frame_math.h"

class CKestraneDoc;
class CKestraneView;
class QMdiArea;
struct SheetWindowInfo;

class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CChildFrame(QWidget* parent = nullptr);
  ~CChildFrame() override;

  // Before the window is shown: takes placement and zoom from the pending record, else from the
  // active child frame, and gives the size (pixels) to create the window with; an empty size
  // lets the MDI area choose. The frame registers itself as the one being created.
  QSize PreCreateWindow(const SheetWindowInfo* pending, CChildFrame* active);

  // Model units; the document gets its size in grid units, the views their scroll sizes. 1.
  int SetSheetSize(int width, int height);
  // 1 when the zoom changed.
  int SetZoom(double factor, bool keep_cursor_point);
  // The same, keeping the model point in the middle of the active view where it is: what the
  // user looks at stays in sight. 1 when the zoom changed.
  int SetZoomAboutMiddle(double factor);
  // Model units; negative values become 0. 1.
  int SetScrollPos(int x, int y);
  void RememberView();
  // Swaps the current and the remembered view; whether any view changed its area. With nothing
  // remembered nothing changes.
  bool RestorePreviousView();

  static bool IsSheetView(const QWidget* window);
  // The document of the frame's active view; null without view.
  CKestraneDoc* GetFrameDocument() const;
  CKestraneView* ActiveSheetView() const;

  // The placement as it stands, the views' own scrolling taken in.
  const ChildFramePlacement& Placement();
  int UnitsPerPixel() const { return units_per_pixel_; }
  // The frame registered by the last PreCreateWindow (the one being created), or null.
  static CChildFrame* FrameBeingCreated();
  // The program's close path has released the frame's sheet: the frame's close goes through.
  void ReleaseForClose() { released_for_close_ = true; }

 protected:
  // Every way a user closes the window (its close button, its menu and keys, the window list)
  // runs the program's close command, which asks to save and releases the sheet; the window
  // goes only once that path has released it.
  void closeEvent(QCloseEvent* event) override;
  // The window's close keys, Ctrl+F4 and Ctrl+W, come before its view's keys, as the window
  // system's keys of a window inside the main window do.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Whether the pointer lies over this frame's active sheet view (the zoom keeps its point).
  virtual bool CursorOverActiveView() const;

 private:
  // Zooms by `factor`, keeping the model point under `kept` (client pixels of the active view)
  // in place, else the top left corner.
  int Zoom(double factor, std::optional<QPoint> kept);
  void OnMove();
  void RecordPlacement();
  void SyncFromView();
  void ApplyToViews(bool scroll_only);

  int units_per_pixel_ = kFrameUnit;
  ChildFramePlacement placement_;
  bool released_for_close_ = false;
};

// The child frames of the MDI area in stacking order, the top one first.
std::vector<QMdiSubWindow*> ChildWindowsInStackingOrder(QMdiArea* area);
// The first child frame showing `sheet`, or null.
CChildFrame* FindSheetFrame(QMdiArea* area, int sheet);
