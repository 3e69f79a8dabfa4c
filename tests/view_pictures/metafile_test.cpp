// Metafiles: the preview picture we write, the records we play, compared with libwmf's own
// rendering where it has one, and damaged files that must end without a hang or a wild read.
#include "view/metafile_format.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"
#include "platform/testing/recording_canvas.h"
#include "sheets/file_header_readers.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/sheet_preview.h"

namespace view {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 1-bit image with a diagonal and a frame, black on white.
DibData LineArt(int width, int height) {
  DibData dib;
  dib.info.header.width = width;
  dib.info.header.height = height;
  dib.info.header.bit_count = 1;
  dib.info.header.colors_used = 2;
  dib.info.colors = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  const std::size_t stride = DibStride(width, 1);
  dib.bits.assign(stride * height, 0xFF);
  auto black = [&](int x, int y) {
    dib.bits[stride * (height - 1 - y) + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
  };
  for (int i = 0; i < std::min(width, height); ++i) black(i, i);
  for (int x = 0; x < width; ++x) black(x, 0), black(x, height - 1);
  for (int y = 0; y < height; ++y) black(0, y), black(width - 1, y);
  dib.info.header.image_size = static_cast<std::uint32_t>(dib.bits.size());
  return dib;
}

std::vector<bool> BlackPixels(const QImage& image) {
  std::vector<bool> black;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // libwmf leaves the background transparent: what is not covered counts as white paper.
      const QRgb pixel = image.pixel(x, y);
      black.push_back(qAlpha(pixel) >= 128 && qGray(pixel) < 128);
    }
  return black;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

TEST(Metafile, APreviewIsOneBitmapCopyThatPlaysBackPixelForPixel) {
  const DibData art = LineArt(kPreviewPixels, kPreviewPixels);
  const Bytes wmf = WriteBitmapMetafile(art);
  // Header, one META_DIBBITBLT of the 1-bit bitmap, the end record.
  EXPECT_EQ(wmf.size(), 18u + 22u + 40u + 8u + 16u * 128u + 6u);
  platform::qt::QImageCanvas canvas(kPreviewPixels, kPreviewPixels, true);
  canvas.FillRect({0, 0, kPreviewPixels, kPreviewPixels}, platform::kColorWhite);
  ASSERT_TRUE(PlayMetafile(wmf.data(), wmf.size(), canvas, {0, 0, 128, 128}, nullptr));
  const std::vector<bool> black = BlackPixels(canvas.image());
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const bool expected = x == y || x == 0 || y == 0 || x == 127 || y == 127;
      ASSERT_EQ(black[y * 128 + x], expected) << x << "," << y;
    }
}

// libwmf's rendering of a placeable file as a PNG of `width` pixels; a null image without it.
QImage RenderWithLibwmf(const std::string& folder, const Bytes& placeable, int width) {
  const std::string in = folder + "/in.wmf", out = folder + "/out.png";
  WriteFile(in, placeable);
  const std::string command = "wmf2gd --maxwidth=" + std::to_string(width) +
                              " --maxheight=" + std::to_string(width) + " --maxpect -o " + out +
                              " " + in + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(out));
}

// Hand-made placeable files of each record kind, drawn by libwmf and by us into the same box.
TEST(Metafile, RecordKindsDrawAsLibwmfDrawsThem) {
  if (std::system("command -v wmf2gd >/dev/null") != 0) GTEST_SKIP() << "wmf2gd is not installed";
  testing::TempFolder folder;
  struct Record {
    const char* name;
    std::vector<std::uint16_t> words;  // function and parameters
    bool hollow = false;  // libwmf's image backend leaves ellipses unfilled: compare outlines
  };
  const DibData art = LineArt(40, 40);
  std::string dib_file = EncodeBmp(art);
  std::vector<std::uint16_t> dib_words;
  for (std::size_t i = 14; i + 1 < dib_file.size(); i += 2)
    dib_words.push_back(static_cast<std::uint16_t>(
        static_cast<std::uint8_t>(dib_file[i]) | static_cast<std::uint8_t>(dib_file[i + 1]) << 8));
  auto with_dib = [&](std::vector<std::uint16_t> head) {
    head.insert(head.end(), dib_words.begin(), dib_words.end());
    return head;
  };
  const std::vector<std::uint16_t> black_pen = {kMetaCreatePenIndirect, 0, 3, 0, 0, 0};
  const std::vector<std::uint16_t> black_brush = {kMetaCreateBrushIndirect, 0, 0, 0, 0};
  const Record records[] = {
      {"rectangle", {kMetaRectangle, 150, 170, 30, 20}},
      {"ellipse", {kMetaEllipse, 180, 160, 20, 40}, true},
      {"polygon", {kMetaPolygon, 3, 20, 20, 180, 40, 100, 180}},
      {"polyline", {kMetaPolyline, 3, 20, 20, 180, 40, 100, 180}},
      {"line", {kMetaLineTo, 190, 190}},
      {"dib bitblt", with_dib({kMetaDibBitBlt, 0x0020, 0x00CC, 0, 0, 40, 40, 60, 60})},
      {"dib stretchblt",
       with_dib({kMetaDibStretchBlt, 0x0020, 0x00CC, 40, 40, 0, 0, 120, 160, 30, 20})},
      {"stretchdib",
       with_dib({kMetaStretchDib, 0x0020, 0x00CC, 0, 40, 40, 0, 0, 100, 100, 50, 50})},
  };
  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    // libwmf starts from black: the picture first paints its paper white.
    std::vector<std::vector<std::uint16_t>> body = {
        {kMetaSetWindowOrg, 0, 0},
        {kMetaSetWindowExt, 200, 200},
        {kMetaCreateBrushIndirect, 0, 0xFFFF, 0x00FF, 0},
        {kMetaSelectObject, 0},
        {kMetaCreatePenIndirect, 5, 0, 0, 0, 0},
        {kMetaSelectObject, 1},
        {kMetaRectangle, 201, 201, 0xFFFF, 0xFFFF},
        {kMetaDeleteObject, 0},
        {kMetaDeleteObject, 1},
        black_pen,
        {kMetaSelectObject, 0},
        r.hollow ? std::vector<std::uint16_t>{kMetaCreateBrushIndirect, 1, 0, 0, 0} : black_brush,
        {kMetaSelectObject, 1},
        {kMetaMoveTo, 10, 10},
        r.words};
    Bytes wmf = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    std::uint32_t largest = 3;
    for (const auto& record : body) {
      const std::uint32_t words = static_cast<std::uint32_t>(record.size() + 2);
      largest = std::max(largest, words);
      for (int i = 0; i < 4; ++i) wmf.push_back(static_cast<std::uint8_t>(words >> (8 * i)));
      for (std::uint16_t w : record) wmf.push_back(w & 0xFF), wmf.push_back(w >> 8);
    }
    wmf.insert(wmf.end(), {3, 0, 0, 0, 0, 0});
    // The header's file size and largest record, in words: libwmf checks both.
    const std::uint32_t total = static_cast<std::uint32_t>(wmf.size() / 2);
    for (int i = 0; i < 4; ++i) {
      wmf[6 + i] = static_cast<std::uint8_t>(total >> (8 * i));
      wmf[12 + i] = static_cast<std::uint8_t>(largest >> (8 * i));
    }
    const Bytes placeable = AddPlaceableHeader(wmf, {0, 0, 200, 200}, 1440);
    const QImage expected = RenderWithLibwmf(folder.File(""), placeable, 100);
    ASSERT_FALSE(expected.isNull());
    platform::qt::QImageCanvas ours(expected.width(), expected.height());
    ours.FillRect({0, 0, expected.width(), expected.height()}, platform::kColorWhite);
    ASSERT_TRUE(PlayPlaceableFitted(placeable.data(), placeable.size(), ours,
                                    {0, 0, expected.width(), expected.height()}));
    const std::vector<bool> a = BlackPixels(ours.image()), b = BlackPixels(expected);
    const int w = expected.width(), h = expected.height();
    // A black pixel of one with no black pixel of the other within two pixels: edges and pen
    // widths may fall that far apart (libwmf draws curves a little inside the box), a shape
    // out of place may not.
    auto near = [&](const std::vector<bool>& image, int x, int y) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && image[ny * w + nx]) return true;
        }
      return false;
    };
    int stray = 0, black = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        black += b[y * w + x];
        stray += (a[y * w + x] && !near(b, x, y)) + (b[y * w + x] && !near(a, x, y));
      }
    EXPECT_GT(black, 20);
    EXPECT_LE(stray, w * h / 200) << stray << " of " << w * h;
  }
}

TEST(Metafile, DamagedRecordsEndThePlayingAndNeverReadPast) {
  const DibData art = LineArt(16, 16);
  const Bytes good = WriteBitmapMetafile(art);
  platform::testing::RecordingCanvas canvas;
  // Every cut of a good file, and a record size of 0 (which would never move on).
  for (std::size_t length = 0; length < good.size(); ++length) {
    Bytes cut(good.begin(), good.begin() + static_cast<long>(length));
    PlayMetafile(cut.data(), cut.size(), canvas, {0, 0, 16, 16}, nullptr);
  }
  Bytes zero = good;
  zero[18] = zero[19] = zero[20] = zero[21] = 0;
  EXPECT_FALSE(PlayMetafile(zero.data(), zero.size(), canvas, {0, 0, 16, 16}, nullptr));
  // A bitmap whose size claims more rows than the record holds.
  Bytes tall = good;
  tall[18 + 22 + 8] = 0xFF;
  EXPECT_FALSE(PlayMetafile(tall.data(), tall.size(), canvas, {0, 0, 16, 16}, nullptr));
  // A polygon counting more points than there are; an object index past the table.
  const Bytes polygon = {1, 0, 9, 0, 0,    3,    0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                         5, 0, 0, 0, 0x24, 0x03, 0xFF, 0x7F, 0, 0, 4, 0, 0, 0, 0x2D, 0x01, 9, 0};
  EXPECT_FALSE(PlayMetafile(polygon.data(), polygon.size(), canvas, {0, 0, 16, 16}, nullptr));
  // Placeable headers that give no size draw nothing.
  const Bytes wmf = WriteBitmapMetafile(art);
  for (const auto& [bounds, inch] : std::vector<std::pair<platform::Rect, int>>{
           {{0, 0, 100, 100}, 0}, {{0, 0, 0, 100}, 1440}, {{50, 0, 10, 100}, 1440}}) {
    const Bytes placeable = AddPlaceableHeader(wmf, bounds, inch);
    EXPECT_FALSE(PlayPlaceableFitted(placeable.data(), placeable.size(), canvas, {0, 0, 50, 50}));
  }
}

TEST(Metafile, RandomBytesAfterAValidHeaderEndSafely) {
  std::mt19937 random(11);
  platform::testing::RecordingCanvas canvas;
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
    PlayMetafile(bytes.data(), bytes.size(), canvas, {0, 0, 64, 64}, nullptr);
  }
}

// A metafile of exactly `size` bytes: a small bitmap and a record that changes nothing.
Bytes PreviewOfSize(std::size_t size) {
  Bytes wmf = WriteBitmapMetafile(LineArt(32, 32));
  const std::size_t filler_words = (size - wmf.size()) / 2;
  Bytes filler = {static_cast<std::uint8_t>(filler_words),
                  static_cast<std::uint8_t>(filler_words >> 8),
                  0,
                  0,
                  0x01,
                  0x09};
  filler.resize(filler_words * 2, 0);
  wmf.insert(wmf.end() - 6, filler.begin(), filler.end());
  return wmf;
}

TEST(FilePreview, SmallPreviewsStretchTheirTopLeftIntoASquare) {
  struct Case {
    std::size_t size;
    platform::Rect box;
    const char* blit;
  };
  const Case cases[] = {
      {300, {10, 20, 210, 220}, "stretchblit 10 20 211 221 from 0 0 32 32 op 1"},
      {1000, {10, 20, 210, 220}, "stretchblit 10 20 211 221 from 0 0 64 64 op 1"},
      {2200, {0, 0, 300, 200}, "stretchblit 86 36 214 164 from 0 0 128 128 op 1"},
      {2200, {0, 0, 100, 60}, "stretchblit 20 0 81 61 from 0 0 128 128 op 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes preview = PreviewOfSize(c.size);
    ASSERT_EQ(preview.size(), c.size);
    platform::testing::RecordingCanvas canvas;
    EXPECT_EQ(DrawPreviewBytes(canvas, c.box, preview.data(), preview.size()), 1);
    EXPECT_EQ(canvas.CallsStartingWith("stretchblit").back(), c.blit);
  }
  platform::testing::RecordingCanvas canvas;
  const Bytes junk(100, 0x41);
  EXPECT_EQ(DrawPreviewBytes(canvas, {0, 0, 50, 50}, junk.data(), junk.size()), 0);
  EXPECT_TRUE(canvas.CallsStartingWith("stretchblit").empty());
}

TEST(FilePreview, ReadPreviewAtReadsACircuitInsideAnotherFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("library.acp");
  const Bytes preview = PreviewOfSize(300);
  std::string file = "leading bytes of another entry\n";
  const long offset = static_cast<long>(file.size());
  file += "DESCR1 Valve\nPREVIEW 300\n";
  for (int i = 0; i < 4; ++i) file += static_cast<char>((preview.size() >> (8 * i)) & 0xFF);
  file.append(preview.begin(), preview.end());
  file += "\n";
  std::ofstream(path, std::ios::binary) << file;

  PreviewBytes read;
  EXPECT_EQ(ReadPreviewAt(path.c_str(), offset, &read), 1);
  ASSERT_TRUE(read.data);
  EXPECT_EQ(Bytes(read.data.get(), read.data.get() + read.size), preview);
  // Offset 0 opens nothing; a missing file or no preview there gives none.
  EXPECT_EQ(ReadPreviewAt(path.c_str(), 0, &read), 0);
  EXPECT_FALSE(read.data);
  EXPECT_EQ(ReadPreviewAt(nullptr, offset, &read), 0);
  EXPECT_EQ(ReadPreviewAt(folder.File("none").c_str(), offset, &read), 1);
  EXPECT_FALSE(read.data);
  EXPECT_EQ(ReadPreviewAt(path.c_str(), static_cast<long>(file.size()) - 1, &read), 1);
  EXPECT_FALSE(read.data);
}

}  // namespace
}  // namespace view
