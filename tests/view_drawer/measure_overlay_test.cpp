/*
 * Checks the sizes that the view code works out for texts and metafiles, and the deep copies made
 * of drawing records. Measuring goes through the paint state, whose device is the recording canvas
 * with its fixed character width, so the expected sizes can be worked out by hand. The copy test
 * then checks that a copied record shares no memory with its source and can be freed by itself.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/platform/temp_dir.h"
#include "tests/view_drawer/drawer_fixture.h"
#include "view/measure_primitive.h"
#include "view/overlay_copy.h"

using MeasureTest = DrawerTest;

TEST_F(MeasureTest, TextBlocks) {
  canvas.font.height = 16;
  struct Case {
    std::string text;
    platform::Size size;
  } cases[] = {
      {"AB", {15, 15}},
      {"AB|CDE", {23, 30}},  // one bar: lines as they are
      {"A|B|C", {15, 45}},   // two or more: each bar gets a blank after it
      {std::string(20000, '|'), {7, 15 * (kMeasureTextLimit / 2 + 1)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasureTextBlock(&canvas, c.text), c.size) << c.text.substr(0, 10);
  }
}

TEST_F(MeasureTest, TextRecordsAndAngles) {
  DrawPrimitive r = Record(DrawPrimitiveType::kText, 0, 0, 0, 0);
  r.text = const_cast<char*>("AB");
  SetFontSize(r, 20);
  platform::Rect extent;
  ASSERT_EQ(MeasurePrimitive(r, &extent, false), 1);
  EXPECT_EQ(extent, (platform::Rect{0, 0, 14 * 1024, 18 * 1024}));  // (16 - 1 - 1) x (20 - 1 - 1)
  // Record angles are in tenths of a degree, so 900 is a quarter turn and exchanges width and
  // height.
  r.angle = 900;
  ASSERT_EQ(MeasurePrimitive(r, &extent, false), 1);
  EXPECT_EQ(extent, (platform::Rect{0, 0, 18 * 1024, 14 * 1024}));
}

// A text's length on the sheet: the pixels it takes on the device, each 1 / zoom units wide;
// a font that follows the zoom is that much smaller on the device.
TEST_F(MeasureTest, SizedTextsInDrawingUnits) {
  struct Case {
    int units_per_pixel, angle;
    bool follows_zoom;
    int length;
  } cases[] = {
      // "ABCD" at 8 pixels a character, its extent as in TextRecordsAndAngles
      {1024, 0, false, (4 * 8 - 1 - 1) * 1024},
      {2048, 0, false, (4 * 8 - 1 - 1) * 2048},   // zoom 0.5: the same pixels, twice the units
      {2048, 90, false, (12 - 1 - 1) * 2048},     // upright: its height, a 12-pixel font
      {2048, 90, true, (12 / 2 - 1 - 1) * 2048},  // following the zoom: a 6-pixel font
  };
  // The angle here is in whole degrees. The four lengths are 30 x 1024 = 30720, 30 x 2048 = 61440,
  // 10 x 2048 = 20480 and 4 x 2048 = 8192.
  for (const Case& c : cases) {
    GetPaintState().units_per_pixel = c.units_per_pixel;
    EXPECT_EQ(MeasureSizedText(1, "ABCD", 12, c.angle, c.follows_zoom), c.length)
        << c.units_per_pixel << " " << c.angle << " " << c.follows_zoom;
  }
  EXPECT_EQ(MeasureSizedText(1, "", 12, 0, false), 0);
  EXPECT_EQ(MeasureSizedText(1, nullptr, 12, 0, false), 0);
}

TEST_F(MeasureTest, MetafileFiles) {
  const platform_test::TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::string path = scratch.File("measure_test.wmf");
  // Writes just the 22-byte placeable header, low byte first, with no metafile after it. The
  // checksum in the last two bytes stays 0, so the size has to be found without a matching one.
  auto write = [&](std::uint32_t key, int upi) {
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[22] = {static_cast<unsigned char>(key),
                                      static_cast<unsigned char>(key >> 8),
                                      static_cast<unsigned char>(key >> 16),
                                      static_cast<unsigned char>(key >> 24),
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0xA0,
                                      0x05,
                                      0xD0,
                                      0x02,  // box 0, 0, 1440, 720
                                      static_cast<unsigned char>(upi),
                                      static_cast<unsigned char>(upi >> 8),
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
  };
  DrawPrimitive r = Record(DrawPrimitiveType::kMetafileFile, 0, 0, 0, 0);
  r.picture = const_cast<char*>(path.c_str());
  r.alignment = 1024;
  // These odd values show whether a failed measurement leaves the caller's rectangle alone.
  platform::Rect extent{1, 2, 3, 4};
  write(0x12345678u, 1440);
  EXPECT_EQ(MeasurePrimitive(r, &extent, false), 0);
  write(0x9AC6CDD7u, 0);  // a damaged header: no division by zero
  EXPECT_EQ(MeasurePrimitive(r, &extent, false), 0);
  EXPECT_EQ(extent, (platform::Rect{1, 2, 3, 4}));
  // At 1440 units to the inch the box of 1440 x 720 is 1 by 0.5 inch, which at 72 pixels to the
  // inch gives 72 x 36.
  write(0x9AC6CDD7u, 1440);
  ASSERT_EQ(MeasurePrimitive(r, &extent, false), 1);
  EXPECT_EQ(extent, (platform::Rect{0, 0, 72 * 1024, 36 * 1024}));
  std::remove(path.c_str());
  r.picture = const_cast<char*>("/nonexistent/file.wmf");
  EXPECT_EQ(MeasurePrimitive(r, &extent, false), 0);
}

TEST_F(MeasureTest, CopiesOwnWhatTheyPointTo) {
  int points[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  DrawPrimitive polygon = Record(DrawPrimitiveType::kPolygon, 0, 0, 0, 0);
  // Five points are ten ints, the 40 bytes compared below.
  SetPointCount(polygon, 5);
  SetPoints(polygon, points);
  DrawPrimitive* copy = CopyDrawPrimitive(polygon);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(Points(*copy), points);
  EXPECT_EQ(std::memcmp(Points(*copy), points, 40), 0);
  FreeDrawPrimitiveCopy(copy);

  DrawPrimitive text = Record(DrawPrimitiveType::kText, 0, 0, 0, 0);
  text.text = const_cast<char*>("words");
  DrawPrimitive bitmap = Record(DrawPrimitiveType::kBitmapFile, 0, 0, 0, 0);
  bitmap.picture = const_cast<char*>("a.bmp");
  for (const DrawPrimitive* r : {&text, &bitmap}) {
    DrawPrimitive* c = CopyDrawPrimitive(*r);
    ASSERT_NE(c, nullptr);
    // Each of the two records sets one of these pointers and leaves the other null, so only the
    // one in use is compared. The copy must hold equal characters at another address.
    if (r->text) {
      EXPECT_NE(c->text, r->text);
      EXPECT_STREQ(c->text, r->text);
    }
    if (r->picture) {
      EXPECT_NE(c->picture, r->picture);
      EXPECT_STREQ(c->picture, r->picture);
    }
    FreeDrawPrimitiveCopy(c);
  }
  // Freeing a null copy is allowed and does nothing.
  FreeDrawPrimitiveCopy(nullptr);
  EXPECT_EQ(SetViewOverlayPrimitive(text), 1);  // no document: the copy is freed again
}
