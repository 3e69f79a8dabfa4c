#pragma once
// What the window tests do with a sheet view as a user and as a camera: drag with the mouse,
// grab what is drawn around a point, count a symbol's ink, and keep the pictures in the build
// tree.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <string>

#include "app/program/sheet_view.h"

namespace program_window_test {

#ifdef KESTRANE_TEST_OUTPUT
// Where a test leaves a picture of what it saw.
inline QString Output(const std::string& name) {
  return QString(KESTRANE_TEST_OUTPUT) + "/" + QString::fromStdString(name);
}
#endif

// A left-button drag in a few steps, as a hand moves: the view sees a move between press and
// release.
inline void Drag(SheetView* view, QPoint from, QPoint to) {
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 6; ++step)
    QTest::mouseMove(view->viewport(), from + (to - from) * step / 6);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

// What the view shows within `half` pixels of `centre`.
inline QImage ShownAround(SheetView* view, QPoint centre, int half) {
  return view->viewport()
      ->grab(QRect(centre - QPoint(half, half), centre + QPoint(half, half)))
      .toImage();
}

// Pixels darker than mid grey: a symbol's ink, not the light grey of the grid.
inline int Ink(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
  return ink;
}

}  // namespace program_window_test
