// Enhanced metafiles as picture files: a bitmap record and figures drawn fitted into the box,
// and headers and records whose numbers are damaged or extreme refused without a fault.
#include "view/enhanced_metafile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/qt/qimage_canvas.h"

namespace view {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An enhanced metafile of bounds (0, 0)-(`right`, `bottom`) holding `records` and the end.
std::vector<std::uint8_t> Emf(std::int32_t left, std::int32_t right, std::int32_t bottom,
                              const std::vector<std::uint8_t>& records) {
  std::vector<std::uint8_t> out;
  Put32(out, 1);  // header record, 88 bytes
  Put32(out, 88);
  for (std::int32_t v : {left, 0, right, bottom, 0, 0, 100, 100})
    Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, 0x464D4520);  // " EMF"
  Put32(out, 0x10000);
  Put32(out, 0);  // size, filled below
  Put32(out, 3);
  for (int i = 0; i < 2; ++i) Put32(out, 0);  // handles, reserved; description
  for (int i = 0; i < 2; ++i) Put32(out, 0);
  for (std::uint32_t v : {1024u, 768u, 320u, 240u}) Put32(out, v);
  out.insert(out.end(), records.begin(), records.end());
  for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) Put32(out, v);  // end of file
  const auto size = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[48 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return out;
}

// EMR_STRETCHDIBITS of a 2 x 1 bitmap, red then blue, over the whole 2 x 1 bounds.
std::vector<std::uint8_t> RedThenBlue() {
  std::vector<std::uint8_t> bits = {0, 0, 255, 255, 0, 0, 0, 0};  // one row, padded
  std::vector<std::uint8_t> r;
  Put32(r, 81);
  Put32(r, 80 + 40 + static_cast<std::uint32_t>(bits.size()));
  for (std::int32_t v : {0, 0, 1, 0}) Put32(r, static_cast<std::uint32_t>(v));  // bounds
  for (std::int32_t v : {0, 0, 0, 0, 2, 1}) Put32(r, static_cast<std::uint32_t>(v));
  for (std::uint32_t v : {80u, 40u, 120u, static_cast<std::uint32_t>(bits.size()), 0u, 0x00CC0020u})
    Put32(r, v);
  Put32(r, 2);  // destination width and height
  Put32(r, 1);
  for (std::uint32_t v : {40u, 2u, 1u}) Put32(r, v);  // info header
  r.push_back(1);
  r.push_back(0);
  r.push_back(24);
  r.push_back(0);
  for (int i = 0; i < 6; ++i) Put32(r, 0);
  r.insert(r.end(), bits.begin(), bits.end());
  return r;
}

TEST(EnhancedMetafile, ABitmapRecordIsDrawnFittedIntoTheBox) {
  const std::vector<std::uint8_t> emf = Emf(0, 1, 0, RedThenBlue());
  ASSERT_TRUE(IsEnhancedMetafile(emf.data(), emf.size()));
  platform::qt::QImageCanvas canvas(40, 40);
  ASSERT_TRUE(PlayEnhancedMetafileFitted(emf.data(), emf.size(), canvas, {0, 0, 40, 40}));
  // Two by one, fitted across the 40 pixels and centred down: red left, blue right.
  const QImage& shown = canvas.image();
  EXPECT_EQ(shown.pixelColor(5, 20), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(35, 20), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(20, 2), QColor(255, 255, 255)) << "not centred";
}

TEST(EnhancedMetafile, DamagedFilesAreRefusedWithoutAFault) {
  const std::vector<std::uint8_t> good = Emf(0, 1, 0, RedThenBlue());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> cut = good;
  cut.resize(good.size() - 30);
  std::vector<std::uint8_t> odd_length = good;
  odd_length[92] = 81;  // the bitmap record's length: not whole words
  const Case cases[] = {
      {"bounds from the least to the greatest", Emf(INT_MIN, INT_MAX, INT_MAX, RedThenBlue())},
      {"bounds of no size", Emf(5, 1, 0, {})},
      {"a record cut short", cut},
      {"a record length of no whole words", odd_length},
  };
  for (const Case& c : cases) {
    platform::qt::QImageCanvas canvas(40, 40);
    // Drawn or not, the player ends without reading past the bytes or overflowing.
    (void)PlayEnhancedMetafileFitted(c.bytes.data(), c.bytes.size(), canvas, {0, 0, 40, 40});
    SUCCEED() << c.name;
  }
  platform::qt::QImageCanvas canvas(40, 40);
  EXPECT_FALSE(PlayEnhancedMetafileFitted(cut.data(), cut.size(), canvas, {0, 0, 40, 40}));
  EXPECT_FALSE(
      PlayEnhancedMetafileFitted(odd_length.data(), odd_length.size(), canvas, {0, 0, 40, 40}));
}

}  // namespace
}  // namespace view
