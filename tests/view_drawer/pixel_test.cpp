// The drawer on the image device: edge rules, text anchors and snapshots of small sheets.
#include <QImage>
#include <cstdlib>
#include <string>

#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "tests/view_drawer/drawer_fixture.h"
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
