// The drawer on the image device: edge rules, text anchors and snapshots of small sheets.
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "tests/view_drawer/drawer_fixture.h"
#include "tests/platform/temp_dir.h"
#include "view/bitmap_picture.h"
#include "view/dib_format.h"
#include "view/measure_primitive.h"
#include "view/metafile_format.h"
#include "view/overlay_copy.h"
#include "view/symbol_drawing.h"

namespace {

class PixelTest : public DrawerTest {
 protected:
  void Use(platform::qt::QImageCanvas& image, int units_per_pixel) {
    GetPaintState().drawing = &image;
    GetPaintState().units_per_pixel = units_per_pixel;
  }
  static bool Ink(platform::qt::QImageCanvas& c, int x, int y) {
    return (c.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
};

TEST_F(PixelTest, RectangleRecordCoversItsSecondCorner) {
  platform::qt::QImageCanvas image(20, 20);
  Use(image, 1024);
  DrawPrimitive r = Record(DrawPrimitiveType::kRectangle, 2 * 1024, 3 * 1024, 9 * 1024, 12 * 1024);
  DrawSymbolPrimitives(r);
  EXPECT_TRUE(Ink(image, 2, 3));
  EXPECT_TRUE(Ink(image, 9, 12));  // X2 and Y2 are covered
  EXPECT_FALSE(Ink(image, 10, 12));
  EXPECT_FALSE(Ink(image, 9, 13));
}

TEST_F(PixelTest, PointTextIsDrawnOnce) {
  // Drawn once, the anti-aliased-free glyph pixels equal those of a single TextOut.
  platform::qt::QImageCanvas drawn(80, 40), direct(80, 40);
  Use(drawn, 1024);
  DrawPrimitive r = Record(DrawPrimitiveType::kText, 10 * 1024, 20 * 1024, 10 * 1024, 20 * 1024);
  r.text = const_cast<char*>("Ab");
  r.fill_color = kColourNone;
  SetFontSize(r, 14);
  r.alignment = kAlignLeft | kAlignTop;
  DrawSymbolPrimitives(r);
  SelectCachedFont(&direct, nullptr, 14, 0, 0);
  direct.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  direct.TextOut(10, 20, "Ab");
  EXPECT_EQ(drawn.image(), direct.image());
}

// A 24-bit image of `width` x `height`: its left half red, its right half blue.
view::DibData Halves(int width, int height) {
  view::DibData dib;
  dib.info.header.width = width;
  dib.info.header.height = height;
  dib.info.header.bit_count = 24;
  const std::size_t stride = view::DibStride(width, 24);
  dib.bits.assign(stride * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &dib.bits[y * stride + x * 3];  // blue, green, red
      p[x < width / 2 ? 2 : 0] = 0xFF;
    }
  dib.info.header.image_size = static_cast<std::uint32_t>(dib.bits.size());
  return dib;
}

QRgb At(platform::qt::QImageCanvas& c, int x, int y) { return c.image().pixel(x, y) & 0xFFFFFF; }

TEST_F(PixelTest, PicturesInMemoryAndMetafilesDrawAtTheirCorner) {
  const view::DibData halves = Halves(16, 8);
  const std::string bmp = view::EncodeBmp(halves);
  const platform_test::TempDir scratch;
  const std::string wmf_path = scratch.File("halves.wmf");
  {
    const std::vector<std::uint8_t> wmf =
        view::AddPlaceableHeader(view::WriteBitmapMetafile(halves), {0, 0, 16, 8}, 72);
    std::FILE* f = std::fopen(wmf_path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(wmf.data(), 1, wmf.size(), f), wmf.size());
    std::fclose(f);
  }
  DrawPrimitive bitmap = Record(DrawPrimitiveType::kBitmapPicture, 4 * 1024, 2 * 1024, 0, 0);
  bitmap.picture = reinterpret_cast<char*>(new view::CBitmapPicture(
      "halves", reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size(), 0, false));
  DrawPrimitive file = Record(DrawPrimitiveType::kMetafileFile, 4 * 1024, 2 * 1024, 0, 0);
  file.picture = const_cast<char*>(wmf_path.c_str());
  file.alignment = 1024;  // its own size
  file.pen_width = 0;     // the picture starts the file
  for (const DrawPrimitive* r : {&bitmap, &file}) {
    SCOPED_TRACE(static_cast<int>(r->type));
    platform::Rect extent{};
    ASSERT_EQ(MeasurePrimitive(*r, &extent, false), 1);
    EXPECT_EQ(extent.right, 16 * 1024);
    EXPECT_EQ(extent.bottom, 8 * 1024);
    platform::qt::QImageCanvas image(30, 20);
    Use(image, 1024);
    DrawSymbolPrimitives(const_cast<DrawPrimitive&>(*r));
    EXPECT_EQ(At(image, 5, 3), 0xFF0000u);   // red, inside the left half
    EXPECT_EQ(At(image, 18, 8), 0x0000FFu);  // blue, inside the right half
    EXPECT_EQ(At(image, 3, 3), 0xFFFFFFu);   // left of the corner: untouched
    EXPECT_EQ(At(image, 20, 3), 0xFFFFFFu);  // past the picture
  }
  // The overlay's copy takes the picture along; freeing it frees the picture (the leak checker
  // would tell).
  DrawPrimitive* copy = CopyDrawPrimitive(bitmap);
  ASSERT_NE(copy, nullptr);
  FreeDrawPrimitiveCopy(copy);
}

TEST_F(PixelTest, EmbeddedMetafileIsLaidOverByAnd) {
  // A picture of 30 x 30 pixels, its left half black, its right half white.
  view::DibData mono = Halves(30, 30);
  std::fill(mono.bits.begin(), mono.bits.end(), 0xFF);
  const std::size_t stride = view::DibStride(30, 24);
  for (int y = 0; y < 30; ++y) std::fill_n(mono.bits.begin() + y * stride, 15 * 3, 0);
  const std::vector<std::uint8_t> bits = view::WriteBitmapMetafile(mono);
  ASSERT_GE(bits.size(), 2000u) << "big enough to be drawn unshrunk";
  platform::qt::QImageCanvas image(50, 40);
  image.FillRect({0, 0, 50, 40}, 0x00FF00);  // green: AND keeps it where the picture is white
  Use(image, 1024);
  DrawPrimitive r =
      Record(DrawPrimitiveType::kEmbeddedMetafile, 2 * 1024, 2 * 1024, 31 * 1024, 31 * 1024);
  r.data = const_cast<std::uint8_t*>(bits.data());
  r.pen_width = static_cast<int>(bits.size());
  DrawSymbolPrimitives(r);
  EXPECT_EQ(At(image, 5, 10), 0x000000u) << "the dark half darkens";
  EXPECT_EQ(At(image, 25, 10), 0x00FF00u) << "the white half keeps what was there";
  EXPECT_EQ(At(image, 1, 10), 0x00FF00u) << "outside: untouched";
  EXPECT_EQ(At(image, 40, 10), 0x00FF00u);
}

// Hand-made sheets drawn at zoom 1 and 0.25 and compared with the committed pictures. Set
// KESTRANE_UPDATE_SNAPSHOTS=1 to write them anew (then look at them before committing).
void DrawSampleSheet() {
  DrawSymbolLine({1, 0, 0, {20480, 20480}}, {0, 0}, {102400, 0}, {0x000000, 2, kPenStyleSolid});
  DrawDashedLine({1, 0, 0, {20480, 40960}}, {0, 0}, {102400, 0}, 0x0000FF);
  DrawRotatedRect({1, 0, 0, {20480, 61440}}, {0, 0, 40960, 30720}, {0x000000, 0, kPenStyleSolid},
                  {0x00FFFF, kFillSolid});
  DrawRotatedRect({1, 90, 0, {143360, 61440}}, {0, 0, 40960, 20480}, {0xFF0000, 0, kPenStyleSolid},
                  {kColourNone, kFillNone});
  DrawSymbolCircle({1, 0, 0, {0, 0}}, {163840, 30720}, 15360, 0x008000);
  DrawFilledDot({1, 0, 0, {0, 0}}, {204800, 30720}, 5120, 0x000000, 0x000000);
  DrawSymbolArc({1, 0, 0, {0, 0}}, {184320, 112640}, 20480, {0, 180 * 1024}, 0x800080);
  DrawQuadrilateral(
      {1, 45, 0, {215040, 112640}},
      {SymbolPoint{0, 0}, SymbolPoint{15360, 0}, SymbolPoint{15360, 15360}, SymbolPoint{0, 15360}},
      0, 0xC0C0C0);
  DrawSymbolLabel({1, 0, 0, {20480, 122880}}, {0, 0}, "P1 = 6 bar", {12, kAlignLeft},
                  {0x000000, kColourNone, 0, true, 0});
}

class RepaintTest : public PixelTest {
 protected:
  // A dense labelled sheet: lines, frames, arcs and pies of a few sizes (so shapes come
  // again) and labels, some of them repeated, some boxed and fitted, some opaque.
  static std::vector<DrawPrimitive> LabelledSheet(std::vector<std::string>* labels);
};

std::vector<DrawPrimitive> RepaintTest::LabelledSheet(std::vector<std::string>* labels) {
  constexpr int kRecords = 1200;
  labels->resize(kRecords);
  std::vector<DrawPrimitive> records;
  std::srand(11);
  for (int i = 0; i < kRecords; ++i) {
    const int x = (std::rand() % 380) * 1024, y = (std::rand() % 280) * 1024;
    const int w = (std::rand() % 12 + 4) * 1024, h = (std::rand() % 9 + 4) * 1024;
    static constexpr DrawPrimitiveType kTypes[] = {
        DrawPrimitiveType::kLine, DrawPrimitiveType::kRectangle, DrawPrimitiveType::kArc,
        DrawPrimitiveType::kText};
    DrawPrimitive r = Record(kTypes[i % 4], x, y, x + w, y + h);
    r.line_color = (i % 7) * 0x202020;
    r.fill_color =
        (i % 8 == 3) ? 0xE0FFE0 : (r.type == DrawPrimitiveType::kText ? kColourNone : 0xFFFFFF);
    r.fill_kind = (i % 3 == 0) ? kFillSolid : kFillNone;
    r.pen_style = (i % 5 == 0) ? kPenStyleDash : kPenStyleSolid;
    r.pen_width = 1 + i % 3;
    if (r.type == DrawPrimitiveType::kArc) SetArcAngles(r, 0, 180);
    if (r.type == DrawPrimitiveType::kText) {
      (*labels)[i] =
          i % 6 == 3 ? "+24V" : "Valve " + std::to_string(i / 4) + "V" + std::to_string(i % 9);
      r.text = (*labels)[i].data();
      SetFontSize(r, 10 + i % 3);
      SetFontFollowsZoom(r, true);
      r.alignment = kAlignLeft | kAlignTop;
      if (i % 5 != 0) r.x2 = r.x1;  // most labels hang from a point, the others fit a box
    }
    records.push_back(r);
  }
  return records;
}

// What the canvas keeps between repaints (shapes, labels, the order they come in) changes how
// fast it draws, never what: a sheet painted on a fresh canvas, painted again and again on one
// that knows it, and painted in another order, has the same pixels each time.
TEST_F(RepaintTest, RepaintsFromKeptShapesAndLabelsMatchAFirstPaint) {
  std::vector<std::string> labels;
  std::vector<DrawPrimitive> records = LabelledSheet(&labels);
  std::vector<DrawPrimitive> reordered = records;
  // A part scrolled away and the rest in another order.
  reordered.erase(reordered.begin() + 300, reordered.begin() + 500);
  std::rotate(reordered.begin(), reordered.begin() + 411, reordered.end());
  const auto paint = [&](platform::qt::QImageCanvas& image, std::vector<DrawPrimitive>& sheet,
                         int units_per_pixel) {
    image.FillRect({0, 0, 400, 300}, platform::kColorWhite);
    Use(image, units_per_pixel);
    for (DrawPrimitive& r : sheet) DrawSymbolPrimitives(r);
    RestoreSavedObjects();
  };
  for (int units_per_pixel : {1024, 2048}) {
    platform::qt::QImageCanvas cold(400, 300), warm(400, 300), cold_reordered(400, 300);
    paint(cold, records, units_per_pixel);
    for (int i = 0; i < 3; ++i) {
      paint(warm, records, units_per_pixel);
      EXPECT_EQ(platform::qt::CountChangedPixels(warm.image(), cold.image()), 0)
          << units_per_pixel << " repaint " << i;
    }
    paint(cold_reordered, reordered, units_per_pixel);
    for (int i = 0; i < 2; ++i) {
      paint(warm, reordered, units_per_pixel);
      EXPECT_EQ(platform::qt::CountChangedPixels(warm.image(), cold_reordered.image()), 0)
          << units_per_pixel << " reordered " << i;
    }
  }
}

class SnapshotTest : public PixelTest, public ::testing::WithParamInterface<int> {};

TEST_P(SnapshotTest, SampleSheet) {
  const int units_per_pixel = GetParam();
  platform::qt::QImageCanvas image(256, 160);
  Use(image, units_per_pixel);
  DrawSampleSheet();
  const std::string name = std::string(KESTRANE_SNAPSHOT_DIR) + "/sample_sheet_" +
                           std::to_string(units_per_pixel) + ".png";
  EXPECT_EQ(platform::qt::CompareWithSnapshot(image.image(), name), "");
}

INSTANTIATE_TEST_SUITE_P(Zooms, SnapshotTest, ::testing::Values(1024, 4096));

}  // namespace
