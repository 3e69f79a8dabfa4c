#include "wendrel/qt/editor_icons.h"

#include <QPixmap>
#include <iterator>

#include "data/wendrel/editor_icons.xpm"

namespace wendrel::qt {

namespace {

constexpr int kIconSide = 16;
constexpr int kCursorSide = 32;

struct ControlIcon {
  int dialog;
  int control;
  int icon;
};
constexpr ControlIcon kControlIcons[] = {
    {135, 1004, 5089}, {135, 1001, 5090}, {135, 1000, 5091}, {135, 1002, 5092}, {135, 1010, 5093},
    {135, 1005, 5088}, {135, 1006, 5094}, {135, 1007, 5095}, {135, 1008, 5096}, {135, 1009, 5097},
    {135, 1011, 5098}, {144, 1024, 5100}, {144, 1027, 5087}, {144, 1028, 5099},
};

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

QIcon dialogControlIcon(int dialog_id, int control_id) {
  for (const ControlIcon& entry : kControlIcons)
    if (entry.dialog == dialog_id && entry.control == control_id) return editorIcon(entry.icon);
  return QIcon();
}

}  // namespace wendrel::qt
