// Turning images by quarter turns, for every pixel size, and RLE4 images turned as pixels.
#include <fstream>
#include <gtest/gtest.h>

#include "tests/view_bitmaps/bmp_bytes.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/dib.h"

namespace view {
namespace {

using testing::BmpSpec;
using testing::MakeBmp;
using testing::TempFolder;

// Pixel value at (column, row from the top) of an image, whatever its bit count.
std::uint32_t PixelAt(const DibData& image, int x, int y_from_top) {
  const DibHeader& h = image.info.header;
  const std::uint8_t* row =
      image.bits.data() + DibStride(h.width, h.bit_count) * (h.height - 1 - y_from_top);
  switch (h.bit_count) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4;
    case 8:
      return row[x];
    default:
      return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
  }
}

// A 3 x 2 image, top-down as seen: a b c / d e f, in the values each bit count can hold.
std::string ThreeByTwo(int bits, const std::uint32_t values[6]) {
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.bit_count = bits;
  const std::size_t stride = DibStride(3, bits);
  spec.bits.assign(stride * 2, 0);
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* row = spec.bits.data() + stride * (1 - y);
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t v = values[3 * y + x];
      if (bits == 1)
        row[x / 8] |= static_cast<std::uint8_t>(v << (7 - x % 8));
      else if (bits == 4)
        row[x / 2] |= static_cast<std::uint8_t>((x & 1) ? v : v << 4);
      else if (bits == 8)
        row[x] = static_cast<std::uint8_t>(v);
      else
        for (int i = 0; i < 3; ++i) row[3 * x + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
  }
  return MakeBmp(spec);
}

struct RotateCase {
  int angle;
  int width, height;
  std::vector<int> seen;  // indexes into a..f, rows from the top
};

TEST(DibRotate, QuarterTurnsForEveryPixelSize) {
  // Counter-clockwise on screen: at 90 the right column becomes the top row.
  const RotateCase cases[] = {{0, 3, 2, {0, 1, 2, 3, 4, 5}},
                              {90, 2, 3, {2, 5, 1, 4, 0, 3}},
                              {180, 3, 2, {5, 4, 3, 2, 1, 0}},
                              {270, 2, 3, {3, 0, 4, 1, 5, 2}}};
  const struct {
    int bits;
    std::uint32_t values[6];
  } sizes[] = {{1, {1, 0, 0, 1, 1, 0}},
               {4, {1, 2, 3, 4, 5, 6}},
               {8, {10, 20, 30, 40, 50, 60}},
               {24, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}}};
  TempFolder folder;
  for (const auto& size : sizes) {
    const std::string path = folder.File("image" + std::to_string(size.bits) + ".bmp");
    std::ofstream(path, std::ios::binary) << ThreeByTwo(size.bits, size.values);
    for (const RotateCase& c : cases) {
      BitmapRequest request;
      request.name = path;
      request.rotation = c.angle;
      CDib dib(request);
      ASSERT_TRUE(dib.HasImage());
      EXPECT_EQ(dib.rotation(), c.angle);
      ASSERT_EQ(dib.width(), c.width) << size.bits << " bits at " << c.angle;
      ASSERT_EQ(dib.height(), c.height);
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          EXPECT_EQ(PixelAt(dib.data(), x, y), size.values[c.seen[y * c.width + x]])
              << size.bits << " bits at " << c.angle << ", pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(DibRotate, TurnsFromTheRotationItHas) {
  TempFolder folder;
  const std::uint32_t values[6] = {1, 2, 3, 4, 5, 6};
  const std::string path = folder.File("image.bmp");
  std::ofstream(path, std::ios::binary) << ThreeByTwo(8, values);
  BitmapRequest request;
  request.name = path;
  request.rotation = 90;
  CDib dib(request);
  EXPECT_TRUE(dib.Rotate(270));  // a half turn more
  EXPECT_EQ(PixelAt(dib.data(), 0, 0), 4u);
  EXPECT_TRUE(dib.Rotate(270));  // the same angle: nothing to do
  EXPECT_FALSE(dib.Rotate(45));
  EXPECT_EQ(dib.rotation(), 270);
}

TEST(DibRotate, RunLengthFourBitImagesTurnAsPixels) {
  TempFolder folder;
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.bit_count = 4;
  spec.compression = kBiRle4;
  // Bottom row d e f = 4 5 6, top row a b c = 1 2 3.
  spec.bits = {0, 3, 0x45, 0x60, 0, 0, 0, 3, 0x12, 0x30, 0, 1};
  const std::string path = folder.File("rle4.bmp");
  std::ofstream(path, std::ios::binary) << MakeBmp(spec);
  BitmapRequest request;
  request.name = path;
  request.rotation = 90;
  CDib dib(request);
  ASSERT_TRUE(dib.HasImage());
  EXPECT_EQ(dib.data().info.header.compression, kBiRgb);
  ASSERT_EQ(dib.width(), 2);
  const std::uint32_t seen[] = {3, 6, 2, 5, 1, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelAt(dib.data(), i % 2, i / 2), seen[i]) << i;
}

}  // namespace
}  // namespace view
