#pragma once
// The picture files the picture-window tests open: 64 x 48 pixels, the left half red, the right
// half blue, as a GIF (written by giflib), a JPEG, a BMP and a placeable metafile of one bitmap
// copy; and the check that a view shows the two halves where they belong.
#include <gif_lib.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"

namespace program_window_test {

inline constexpr int kHalvesWidth = 64, kHalvesHeight = 48;
inline const QColor kHalvesLeft(220, 30, 30), kHalvesRight(30, 30, 220);

inline QImage HalvesImage() {
  QImage image(kHalvesWidth, kHalvesHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHalvesHeight; ++y)
    for (int x = 0; x < kHalvesWidth; ++x)
      image.setPixelColor(x, y, x < kHalvesWidth / 2 ? kHalvesLeft : kHalvesRight);
  return image;
}

inline bool WriteHalvesGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) return false;
  GifColorType colors[2] = {
      {static_cast<GifByteType>(kHalvesLeft.red()), static_cast<GifByteType>(kHalvesLeft.green()),
       static_cast<GifByteType>(kHalvesLeft.blue())},
      {static_cast<GifByteType>(kHalvesRight.red()), static_cast<GifByteType>(kHalvesRight.green()),
       static_cast<GifByteType>(kHalvesRight.blue())}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  bool ok = EGifPutScreenDesc(gif, kHalvesWidth, kHalvesHeight, 1, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, kHalvesWidth, kHalvesHeight, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(kHalvesWidth);
  for (int x = 0; x < kHalvesWidth; ++x) row[x] = x < kHalvesWidth / 2 ? 0 : 1;
  for (int y = 0; ok && y < kHalvesHeight; ++y)
    ok = EGifPutLine(gif, row.data(), kHalvesWidth) == GIF_OK;
  GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// A placeable metafile of one bitmap copy, 72 units to the inch: one unit a pixel.
inline bool WriteHalvesWmf(const std::string& path) {
  const std::string bmp = path + ".bmp";
  if (!HalvesImage()
           .convertToFormat(QImage::Format_RGB888)
           .save(QString::fromStdString(bmp), "BMP"))
    return false;
  view::DibData dib;
  std::string error;
  if (!view::ReadBmpFile(bmp, 0, &dib, &error)) return false;
  const std::vector<std::uint8_t> wmf = view::AddPlaceableHeader(
      view::WriteBitmapMetafile(dib), {0, 0, kHalvesWidth, kHalvesHeight}, 72);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(wmf.data(), 1, wmf.size(), f) == wmf.size();
  return std::fclose(f) == 0 && written;
}

// One picture file of the halves and how it is opened.
struct HalvesPicture {
  std::string file;
  int kind_word;  // the picture window's kind: 1 bitmap pictures, 2 the metafile
  int tolerance;  // JPEG's blocks blur the colours a little
};

// The four kinds written into `folder`: a GIF, a JPEG, a BMP and a metafile; empty when one
// could not be written.
inline std::vector<HalvesPicture> WriteHalvesPictures(const std::string& folder) {
  std::vector<HalvesPicture> pictures = {{folder + "/halves.gif", 1, 0},
                                         {folder + "/halves.jpg", 1, 24},
                                         {folder + "/halves.bmp", 1, 0},
                                         {folder + "/halves.wmf", 2, 0}};
  const bool written = WriteHalvesGif(pictures[0].file) &&
                       HalvesImage().save(QString::fromStdString(pictures[1].file), "JPG", 95) &&
                       HalvesImage()
                           .convertToFormat(QImage::Format_RGB888)
                           .save(QString::fromStdString(pictures[2].file), "BMP") &&
                       WriteHalvesWmf(pictures[3].file);
  return written ? pictures : std::vector<HalvesPicture>{};
}

inline bool NearColour(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The view shows the picture's two halves at their place; its PNG is kept in `folder` as
// picture_window_`name`.png.
inline void ExpectHalves(SheetView* view, const std::string& folder, const std::string& name,
                         int tolerance) {
  const QImage shot = view->viewport()->grab().toImage();
  shot.save(QString::fromStdString(folder + "/picture_window_" + name + ".png"));
  // Inside each half, away from the edge between them, and its corners: the last column and
  // row are the picture's too.
  for (const auto& [x, y, colour] :
       {std::tuple{8, 8, kHalvesLeft}, std::tuple{24, 40, kHalvesLeft},
        std::tuple{40, 8, kHalvesRight}, std::tuple{56, 40, kHalvesRight},
        std::tuple{0, kHalvesHeight - 1, kHalvesLeft},
        std::tuple{kHalvesWidth - 1, kHalvesHeight - 1, kHalvesRight},
        std::tuple{kHalvesWidth - 1, 0, kHalvesRight}}) {
    const QPoint at = PixelOf(view, x * 1024, y * 1024);
    const QColor seen = shot.pixelColor(at);
    EXPECT_TRUE(NearColour(seen, colour, tolerance))
        << name << " (" << x << ", " << y << ") is " << seen.name().toStdString() << ", not "
        << colour.name().toStdString();
  }
}

}  // namespace program_window_test
