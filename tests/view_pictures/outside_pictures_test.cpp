// Pictures as other programs write them (Pillow, ImageMagick): every bitmap header version,
// masked 16- and 32-bit pixels, run-length data, top-down rows, GIFs of several writers, CMYK
// and turned JPEGs, each drawn by the program's own readers and compared pixel by pixel with
// Pillow's reading; and damaged ones, which the readers refuse instead of drawing garbage.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/bitmap_picture.h"
#include "view/dib.h"
#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"

namespace view {
namespace {

std::string Extension(const std::string& name) { return name.substr(name.rfind('.') + 1); }

// `dib` as the screen shows it, at its own size.
QImage Drawn(const DibData& dib) {
  const DibHeader& h = dib.info.header;
  platform::qt::QImageCanvas canvas(h.width, h.height);
  const platform::DibPixels pixels = DibPixelsOf(dib);
  canvas.StretchDib({0, 0, h.width, h.height}, {0, 0, h.width, h.height}, pixels,
                    platform::BlitOp::kSrcCopy);
  return canvas.image().copy();
}

// The picture as the program reads and draws it; a null image when a reader refused it.
// `refused` tells, for a JPEG, that the image library ran and turned the picture down.
QImage ReadByProgram(const std::string& path, bool* refused) {
  *refused = false;
  const std::string kind = Extension(path);
  if (kind == "bmp") {
    BitmapRequest request;
    request.name = path;
    CDib dib(request);
    if (!dib.HasImage()) return {};
    // Drawn as a picture window draws it: run-length data too.
    platform::qt::QImageCanvas canvas(dib.width(), dib.height());
    dib.Draw(canvas, true, 0, 0, 0, 0);
    return canvas.image().copy();
  }
  if (kind == "gif") {
    CGifPicture picture(path, nullptr);
    DibData dib;
    if (picture.Reload() != kGifRead || !picture.FirstImageDib(&dib)) return {};
    return Drawn(dib);
  }
  int length = 0;
  JpegConversionRequest request;
  request.source = path;
  request.library_path = KESTRANE_IMAGE_LIBRARY;
  request.length = &length;
  request.refused = refused;
  MallocBlock image = ConvertJpegFile(request);
  if (image == nullptr) return {};
  CBitmapPicture picture(path, image.get(), static_cast<std::size_t>(length), length, true);
  return Drawn(picture.dib());
}

// Pillow's reading, written beside the picture.
QImage Reference(const std::string& rgb_path) {
  std::ifstream in(rgb_path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < 8) return {};
  const int width = bytes[0] | bytes[1] << 8, height = bytes[4] | bytes[5] << 8;
  if (bytes.size() != 8 + std::size_t{3} * width * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = bytes.data() + 8 + (std::size_t{3} * (y * width + x));
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  return image;
}

// The largest difference of one colour channel over the two pictures.
int WorstChannel(const QImage& ours, const QImage& theirs) {
  int worst = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  return worst;
}

TEST(OutsidePictures, EveryFormReadsAsPillowReadsItAndDamageIsRefused) {
  testing::TempFolder folder;
  const std::string command =
      std::string("/usr/bin/python3 ") + KESTRANE_OUTSIDE_PICTURES + " " + folder.File("");
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream manifest(folder.File("pictures.txt"));
  std::set<std::string> seen;
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string name, state;
    fields >> name >> state;
    SCOPED_TRACE(name);
    seen.insert(name);
    bool refused = false;
    const QImage ours = ReadByProgram(folder.File(name), &refused);
    if (state == "damaged") {
      EXPECT_TRUE(ours.isNull()) << "a damaged picture was drawn";
      if (Extension(name) == "jpg") EXPECT_TRUE(refused) << "not told apart from a missing library";
      continue;
    }
    ASSERT_FALSE(ours.isNull()) << "refused";
    const QImage theirs = Reference(folder.File(name.substr(0, name.rfind('.')) + ".rgb"));
    ASSERT_FALSE(theirs.isNull());
    ASSERT_EQ(ours.size(), theirs.size());
    // JPEG decoders may round a little apart; 5- and 6-bit channels widen to 8 bits either
    // by scaling or by repeating their high bits; everything else is exact.
    const int tolerance = Extension(name) == "jpg" ? 3 : Extension(name) == "bmp" ? 1 : 0;
    EXPECT_LE(WorstChannel(ours, theirs), tolerance);
    if (HasFailure()) {
      ours.save(
          QString::fromStdString(std::string(KESTRANE_TEST_OUTPUT) + "/outside_" + name + ".png"));
    }
  }
  // The writers made every form: a missing one would pass unseen.
  for (const char* expected : {"pil_24.bmp",
                               "pil_8.bmp",
                               "pil_1.bmp",
                               "im_v5_24.bmp",
                               "v4_24.bmp",
                               "os2_24.bmp",
                               "os2_8.bmp",
                               "im_565.bmp",
                               "im_32_alpha.bmp",
                               "im_rle8.bmp",
                               "bad_rle8.bmp",
                               "masks_565.bmp",
                               "plain_555.bmp",
                               "top_down_32.bmp",
                               "rle4.bmp",
                               "bad_rle4.bmp",
                               "rle8.bmp",
                               "broken_rle8.bmp",
                               "palette_overrun.bmp",
                               "index_past_table.bmp",
                               "cut.bmp",
                               "pil_interlaced.gif",
                               "pil_small.gif",
                               "pil_grey.gif",
                               "pil_transparent.gif",
                               "pil_animated.gif",
                               "im.gif",
                               "no_trailer.gif",
                               "repeated_terminator.gif",
                               "stray_block_byte.gif",
                               "cut.gif",
                               "frame_beyond_screen.gif",
                               "rgb.jpg",
                               "cmyk.jpg",
                               "exif_3.jpg",
                               "exif_6.jpg",
                               "exif_8.jpg",
                               "cut.jpg",
                               "wrong_size_field.bmp",
                               "junk_before.jpg",
                               "junk_between.jpg",
                               "stuffed_header.jpg",
                               "exif_cut.jpg",
                               "exif_cut_length.jpg",
                               "exif_cut_tiff_header.jpg",
                               "exif_cut_last_byte.jpg",
                               "exif_cut_after.jpg"})
    EXPECT_EQ(seen.count(expected), 1u) << expected << " was not written";
}

}  // namespace
}  // namespace view
