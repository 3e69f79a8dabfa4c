#include "wendrel/qt/editor_icons.h"

#include <QPixmap>
#include <iterator>
#include <optional>

#include "platform/qt/qimage_canvas.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/graphic_object.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/signal_element.h"

#include "data/wendrel/editor_icons.xpm"

namespace wendrel::qt {

namespace {

constexpr int kIconSide = 16;
// An element kind's picture holds the figure at the canvas's scale with the labels that kinds 19
// and 20 write beside and above the circle (24 units left, 10 up), and the double kind (60 x 24).
constexpr int kKindPictureWidth = 68;
constexpr int kKindPictureHeight = 36;
constexpr double kKindLeft = 24;
constexpr double kDoubleKindLeft = 4;
constexpr double kKindTop = 11;
constexpr int kCursorSide = 32;

struct ControlIcon {
  int dialog;
  int control;
  int icon;
};
// The connection kinds' pictures; the element kinds are drawn by the element's own figure.
constexpr ControlIcon kControlIcons[] = {
    {144, 1024, 5100},
    {144, 1027, 5087},
    {144, 1028, 5099},
};
constexpr int kElementDialog = 135;

template <typename Ids>
int indexOf(const Ids& ids, int id) {
  for (int i = 0; i < static_cast<int>(std::size(ids)); ++i)
    if (ids[i] == id) return i;
  return -1;
}

}  // namespace

QIcon editorIcon(int id) {
  const int index = indexOf(editor_icon_ids, id);
  if (index < 0) return QIcon();
  const QPixmap strip(editor_icons_xpm);
  return QIcon(strip.copy(index * kIconSide, 0, kIconSide, kIconSide));
}

QCursor editorCursor(int id) {
  const int index = indexOf(editor_cursor_ids, id);
  if (index < 0) return QCursor(Qt::ArrowCursor);
  const QPixmap strip(editor_cursors_xpm);
  return QCursor(strip.copy(index * kCursorSide, 0, kCursorSide, kCursorSide),
                 editor_cursor_hot_spots[index][0], editor_cursor_hot_spots[index][1]);
}

QImage signalKindPicture(int32_t kind) {
  platform::qt::QImageCanvas canvas(kKindPictureWidth, kKindPictureHeight);
  // A figure object of its own, outside the diagram: never registered, gone with its cache.
  auto* figure = new GraphicObject(true);
  drawSignalFigure(*figure, kind, platform::kColorBlack, false, nullptr);
  const double left = kind == kSignalTypeDouble ? kDoubleKindLeft : kKindLeft;
  paintCached(figure, canvas, left, kKindTop, 1.0, platform::RasterOp::kCopyPen);
  figure->destroy();
  return canvas.image().copy();
}

QIcon dialogControlIcon(int dialog_id, int control_id) {
  if (dialog_id == kElementDialog) {
    const std::optional<int32_t> kind = signalTypeOfControl(control_id);
    return kind ? QIcon(QPixmap::fromImage(signalKindPicture(*kind))) : QIcon();
  }
  for (const ControlIcon& entry : kControlIcons)
    if (entry.dialog == dialog_id && entry.control == control_id) return editorIcon(entry.icon);
  return QIcon();
}

}  // namespace wendrel::qt
