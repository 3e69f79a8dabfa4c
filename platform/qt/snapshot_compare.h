#pragma once
// Comparing a painted picture with a stored snapshot. Font hinting moves glyph pixels between
// machines: a pixel counts as changed only when neither the expected picture's pixel at its
// place nor any of that pixel's neighbours holds its colour.
#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

namespace platform::qt {

inline int CountChangedPixels(const QImage& actual_image, const QImage& expected_image) {
  const QImage actual = actual_image.convertToFormat(QImage::Format_RGB32);
  const QImage expected = expected_image.convertToFormat(QImage::Format_RGB32);
  int changed = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int ex = x + dx, ey = y + dy;
          if (ex < 0 || ey < 0 || ex >= expected.width() || ey >= expected.height()) continue;
          found = expected.pixel(ex, ey) == actual.pixel(x, y);
        }
      }
      if (!found) ++changed;
    }
  }
  return changed;
}

// Compares `actual` with the snapshot PNG at `path` (with KESTRANE_UPDATE_SNAPSHOTS set, writes
// it there instead; look at it before committing). Empty when they match: a few pixels may
// differ where font hinting moved them, one in 200; else what differs.
inline std::string CompareWithSnapshot(const QImage& actual, const std::string& path) {
  if (std::getenv("KESTRANE_UPDATE_SNAPSHOTS") != nullptr)
    return actual.save(QString::fromStdString(path)) ? "" : "cannot write " + path;
  const QImage expected(QString::fromStdString(path));
  if (expected.isNull()) return "no snapshot at " + path;
  if (actual.size() != expected.size()) return "size differs from " + path;
  const int changed = CountChangedPixels(actual, expected);
  if (changed > actual.width() * actual.height() / 200)
    return std::to_string(changed) + " pixels differ from " + path;
  return "";
}

}  // namespace platform::qt
