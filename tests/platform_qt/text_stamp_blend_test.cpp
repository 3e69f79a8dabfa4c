// Blending a stamp's coverage into scan lines: every pixel must come out as the one-pixel sum
// QPainter's raster engine makes, whatever the span's length and wherever it starts, so the
// wide paths (several pixels at a time) and the pixel-by-pixel tail agree.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/qt/text_stamp.h"

namespace platform::qt {
namespace {

// x * a / 255 per channel, rounded as the raster engine rounds.
QRgb ByteMul(QRgb x, unsigned a) {
  QRgb t = (x & 0xFF00FFu) * a;
  t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  x = ((x >> 8) & 0xFF00FFu) * a;
  x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return x | t;
}

QRgb Expected(QRgb colour, unsigned c, QRgb pixel) {
  if (c == 0) return pixel;
  if (c == 255) return colour;
  return ByteMul(colour, c) + ByteMul(pixel, 255 - c);
}

void AddSpan(TextStamp& stamp, int y, int x, const std::vector<std::uint8_t>& coverage) {
  const TextStampSpan span{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                           static_cast<std::uint16_t>(coverage.size())};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&span);
  stamp.rows.insert(stamp.rows.end(), bytes, bytes + sizeof span);
  stamp.rows.insert(stamp.rows.end(), coverage.begin(), coverage.end());
}

TEST(TextStampBlend, EverySpanLengthAndStartMatchesThePixelSum) {
  constexpr int kWidth = 64, kHeight = 48;
  constexpr QRgb kColour = 0xFF3A7FC4u;
  std::mt19937 random(11);
  // Coverage mixes empty runs (skipped in groups), full ones and partial values.
  const auto coverage_of = [&](int length) {
    std::vector<std::uint8_t> coverage(length);
    for (std::uint8_t& c : coverage) {
      const unsigned pick = random() % 8;
      c = pick < 3 ? 0 : pick == 3 ? 255 : static_cast<std::uint8_t>(1 + random() % 254);
    }
    if (length >= 8 && random() % 2 == 0) std::fill_n(coverage.begin(), 8, 0);
    return coverage;
  };
  TextStamp stamp;
  std::vector<QRgb> pixels(kWidth * kHeight), expected;
  for (QRgb& pixel : pixels) pixel = 0xFF000000u | (random() & 0xFFFFFFu);
  expected = pixels;
  // One row per length 1..40, each starting somewhere else; a second layer over the first rows
  // blends on what the first left.
  int y = 0;
  for (int length = 1; length <= 40; ++length, ++y) {
    const int x = static_cast<int>(random() % (kWidth - length));
    const std::vector<std::uint8_t> coverage = coverage_of(length);
    AddSpan(stamp, y, x, coverage);
    for (int i = 0; i < length; ++i) {
      QRgb& pixel = expected[y * kWidth + x + i];
      pixel = Expected(kColour, coverage[i], pixel);
    }
  }
  for (int row = 0; row < 8; ++row) {
    const std::vector<std::uint8_t> coverage = coverage_of(33);
    AddSpan(stamp, row, 3, coverage);
    for (int i = 0; i < 33; ++i) {
      QRgb& pixel = expected[row * kWidth + 3 + i];
      pixel = Expected(kColour, coverage[i], pixel);
    }
  }
  stamp.left = 0;
  stamp.top = 0;
  stamp.right = kWidth;
  stamp.bottom = y;

  BlendTextStamp(stamp, pixels.data(), kWidth, {0, 0, kWidth, kHeight}, 0, 0, kColour);
  int different = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) different += pixels[i] != expected[i] ? 1 : 0;
  EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace platform::qt
