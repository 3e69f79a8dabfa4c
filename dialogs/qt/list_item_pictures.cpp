/*
 * Paints the small sample pictures for list entries, each into a fresh pixmap of the same size
 * that is returned by value.
 */
#include "dialogs/qt/list_item_pictures.h"

#include <QPainter>

QPixmap ColorSwatch(unsigned c) {
  QPixmap p(kListItemWidth, kListItemHeight);
  // Red sits in the low byte: 0x000000FF gives pure red.
  p.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  QPainter painter(&p);
  painter.setPen(Qt::white);
  // drawRect covers one pixel more than the width and height given, hence the -1.
  painter.drawRect(0, 0, kListItemWidth - 1, kListItemHeight - 1);
  return p;
}

QPixmap LineStyleSample(int style) {
  QPixmap p(kListItemWidth, kListItemHeight);
  p.fill(Qt::white);
  QPainter painter(&p);
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                 Qt::DashDotDotLine};
  // A style outside 0 to 4 leaves the sample blank white.
  painter.setPen(QPen(Qt::black, 1, style >= 0 && style < 5 ? styles[style] : Qt::NoPen));
  painter.drawLine(0, kListItemHeight / 2, kListItemWidth, kListItemHeight / 2);
  return p;
}

QPixmap LineWidthSample(int width) {
  QPixmap p(kListItemWidth, kListItemHeight);
  p.fill(Qt::white);
  QPainter painter(&p);
  painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(0, kListItemHeight / 2.0),
                   QPointF(kListItemWidth, kListItemHeight / 2.0));
  return p;
}
