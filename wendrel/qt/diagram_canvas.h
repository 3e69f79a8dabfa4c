#pragma once
// The canvas of the editor window: it owns the root object (parent of the current sheet),
// replays the tree's drawing caches into a back buffer kept between paints, and paints the
// overlay not-XOR over that buffer on every paint. Mouse events go to the root in drawing
// units; a drag outside the canvas scrolls towards the pointer.

#include <QWidget>
#include <memory>

#include "platform/qt/qimage_canvas.h"

namespace wendrel {
class GraphicObject;
}

namespace wendrel::qt {

class EditorDialog;

class DiagramCanvas : public QWidget {
 public:
  explicit DiagramCanvas(EditorDialog* dialog);
  ~DiagramCanvas() override;

  GraphicObject* root() const { return root_; }
  // Replays the tree into the back buffer at the next paint (tree changes, scroll, zoom).
  void redraw();
  // Paints the overlay as it is now over the kept buffer.
  void updateOverlay() { update(); }
  // Window pixels to drawing units at the current zoom and scroll.
  QPointF toUnits(QPointF pixel) const;
  // Whether a press at `units` reaches the sheet (up to 3 units left of or above it).
  bool pressReachesSheet(QPointF units) const;
  void setCursorMode(int mode);
  int cursorMode() const { return cursor_mode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void autoScroll(QPointF pixel);
  bool insideSheetArea(QPointF units) const;

  EditorDialog* dialog_;
  GraphicObject* root_;
  std::unique_ptr<platform::qt::QImageCanvas> buffer_;  // the replayed tree
  std::unique_ptr<platform::qt::QImageCanvas> frame_;   // buffer plus overlay, shown
  bool replay_ = true;
  int cursor_mode_ = 0;
};

}  // namespace wendrel::qt
