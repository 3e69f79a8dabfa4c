/*
 * Checks the caches of pens, brushes and fonts by selecting objects on the recording canvas. Each
 * test compares what the device received with what the cache stored, and uses the created and
 * destroyed counts to tell a reused object from a new one. The positions in a cache matter here,
 * so tests that look at an index depend on the caches being empty at the start.
 */
#include <limits>

#include "tests/view_drawer/drawer_fixture.h"

using GdiCacheTest = DrawerTest;

TEST_F(GdiCacheTest, PenWidthsAndDeviceWidths) {
  struct Case {
    int width, cached, device;
  } cases[] = {{3072, 3, 3},  {2048, 2, 0},  {1, 1, 0},    {2, 2, 0}, {3, 3, 3},    {4, 4, 5},
               {116, 116, 1}, {150, 150, 0}, {50, 50, 50}, {0, 0, 0}, {99, 99, 99}, {100, 100, 0}};
  for (const Case& c : cases) {
    // Only with an empty cache is the pen of this case sure to be entry 0. The cached width comes
    // first, 3072 / 1024 = 3, while small widths stay as they are. The device width is a second
    // step: 1 and 2 become 0, 4 becomes 5, 99 passes unchanged and 100 becomes 0.
    ResetGdiCaches();
    SelectCachedPen(&canvas, c.width, kPenStyleDash, 0x123456);
    EXPECT_EQ(PenCacheAt(0).width, c.cached) << c.width;
    EXPECT_EQ(canvas.pen.width, c.device) << c.width;
  }
}

TEST_F(GdiCacheTest, PenStylesAndStockPens) {
  SelectCachedPen(&canvas, 1, kPenStyleNone, 0x00FF00);
  EXPECT_EQ(canvas.pen.style, platform::PenStyle::kNull);
  SelectCachedPen(&canvas, 1, kPenStyleSolid, 0);
  SelectCachedPen(&canvas, 1, kPenStyleSolid, 0xFFFFFF);
  EXPECT_EQ(GetGdiCacheCounts().created, 0);  // stock pens only
  // The style 7 is none of the known ones and falls back to a solid pen.
  const std::pair<int, platform::PenStyle> styles[] = {
      {kPenStyleDash, platform::PenStyle::kDash},
      {kPenStyleDot, platform::PenStyle::kDot},
      {kPenStyleDashDot, platform::PenStyle::kDashDot},
      {7, platform::PenStyle::kSolid}};
  for (const auto& [style, device] : styles) {
    SelectCachedPen(&canvas, 5, style, 0x0000FF);
    EXPECT_EQ(canvas.pen.style, device) << style;
    EXPECT_EQ(canvas.pen.color, 0x0000FFu);
  }
}

TEST_F(GdiCacheTest, SixtyFifthPenEvictsTheLastEntry) {
  // The 64 different colours fill the cache exactly, so nothing has been destroyed yet. The next
  // pen takes index 63 alone, and its neighbour at 62 must not move.
  for (int i = 0; i < 64; ++i) SelectCachedPen(&canvas, 5, kPenStyleSolid, i + 1);
  EXPECT_EQ(GetGdiCacheCounts().destroyed, 0);
  const int at_62 = PenCacheAt(62).colour;
  SelectCachedPen(&canvas, 5, kPenStyleSolid, 1000);
  EXPECT_EQ(GetGdiCacheCounts().destroyed, 1);
  EXPECT_EQ(PenCacheAt(63).colour, 1000);
  EXPECT_EQ(PenCacheAt(62).colour, at_62);
}

TEST_F(GdiCacheTest, HitMovesOnePlaceForward) {
  for (int i = 0; i < 12; ++i) SelectCachedPen(&canvas, 5, kPenStyleSolid, i + 1);
  ASSERT_EQ(PenCacheAt(10).colour, 11);
  const int created = GetGdiCacheCounts().created;
  // Colour 11 is found at index 10 and changes places with its neighbour at 9. It does not jump to
  // the front, and no new pen is made.
  SelectCachedPen(&canvas, 5, kPenStyleSolid, 11);
  EXPECT_EQ(PenCacheAt(9).colour, 11);
  EXPECT_EQ(PenCacheAt(10).colour, 10);
  EXPECT_EQ(GetGdiCacheCounts().created, created);
  SelectCachedPen(&canvas, 5, kPenStyleSolid, 1);  // index 0 stays
  EXPECT_EQ(PenCacheAt(0).colour, 1);
}

TEST_F(GdiCacheTest, BrushesByFillKind) {
  // Both brushes are hollow, yet the colour still counts as part of the key.
  SelectCachedBrush(&canvas, kFillNone, 0x0000FF);
  SelectCachedBrush(&canvas, kFillNone, 0x00FF00);
  EXPECT_EQ(BrushCacheAt(1).colour, 0x00FF00);  // two entries for two colours
  EXPECT_TRUE(canvas.brush.hollow);
  struct Case {
    int kind, colour;
    platform::ColorRef device;
    int hatch;
  } cases[] = {{kFillLightGrey, 5, kStockLightGrey, platform::kHatchNone},
               {kFillGrey, 5, kStockGrey, platform::kHatchNone},
               {kFillDarkGrey, 5, kStockDarkGrey, platform::kHatchNone},
               {kFillSolid, 0x123456, 0x123456, platform::kHatchNone},
               {kFillForwardDiagonal, 0xFF, 0xFF, platform::kHatchForwardDiagonal},
               {kFillBackwardDiagonal, 0xFF, 0xFF, platform::kHatchBackwardDiagonal},
               {kFillHorizontal, 0xFF, 0xFF, platform::kHatchHorizontal},
               {kFillVertical, 0xFF, 0xFF, platform::kHatchVertical},
               {12, 0xFF, 0xFF, 12}};
  // The grey kinds ignore the colour given, so 5 turns into the stock grey. Solid and hatched
  // kinds keep their colour, and the kind 12 is handed on as the hatch number.
  for (const Case& c : cases) {
    SelectCachedBrush(&canvas, c.kind, c.colour);
    EXPECT_FALSE(canvas.brush.hollow) << c.kind;
    EXPECT_EQ(canvas.brush.color, c.device) << c.kind;
    EXPECT_EQ(canvas.brush.hatch, c.hatch) << c.kind;
  }
  EXPECT_LT(kStockDarkGrey, kStockGrey);
  EXPECT_LT(kStockGrey, kStockLightGrey);
}

TEST_F(GdiCacheTest, FontsFromTheStockDescription) {
  struct Case {
    int height, device;
  } cases[] = {{-5, kStockFontHeight + 10},
               {-4, kStockFontHeight + 5},
               {-3, kStockFontHeight},
               {-2, kStockFontHeight - 2},
               {-1, kStockFontHeight - 4},
               {20, 20},
               {-20, 20},
               // A damaged record's height: INT_MIN has no int magnitude.
               {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
  // Heights from -1 to -5 are steps around the stock height. Below that the magnitude counts, so
  // -20 gives 20, and the smallest int is held at the largest because its negation would overflow.
  for (const Case& c : cases) {
    SelectCachedFont(&canvas, "Courier New", c.height, 0, 0);
    EXPECT_EQ(canvas.font.height, c.device) << c.height;
  }
  SelectCachedFont(&canvas, nullptr, 12, 900,
                   kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut);
  EXPECT_EQ(canvas.font.face, "Arial");  // the language's face
  EXPECT_EQ(canvas.font.weight, platform::kFontWeightBold);
  EXPECT_TRUE(canvas.font.italic && canvas.font.underline && canvas.font.strike_out);
  EXPECT_EQ(canvas.font.escapement, 900);
  // Both fonts asked for next were selected before with the same values, so they have to come from
  // the cache.
  const int created = GetGdiCacheCounts().created;
  SelectCachedFont(&canvas, nullptr, 12, 900,
                   kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut);
  SelectCachedFont(&canvas, "Courier New", 20, 0, 0);
  EXPECT_EQ(GetGdiCacheCounts().created, created);
  // A face of 40 characters is cut to 32.
  SelectCachedFont(&canvas, std::string(40, 'F').c_str(), 12, 0, 0);
  EXPECT_EQ(canvas.font.face.size(), 32u);
}
