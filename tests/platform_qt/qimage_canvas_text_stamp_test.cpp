// Labels drawn again come from their stamps: the pixels must be those QPainter sets when it
// draws the label itself, on any background, in any colour, clipped or not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"

namespace platform::qt {
namespace {

constexpr int kWidth = 260, kHeight = 120;

Font FontOf(const char* face, int height, int weight = 0, bool italic = false) {
  Font font;
  font.face = face;
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  return font;
}

// A canvas of many colours, so every blend of glyph and background is seen.
std::unique_ptr<QImageCanvas> Patterned(bool stamps, bool monochrome = false) {
  auto canvas = std::make_unique<QImageCanvas>(kWidth, kHeight, monochrome);
  canvas->SetTextStamps(stamps);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const unsigned h = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
      canvas->SetPixel(x, y, (h >> 8) & 0xFFFFFF);
    }
  }
  return canvas;
}

struct Label {
  Font font;
  std::string text;
  ColorRef colour;
  int x, y;
};

// Each label three times at three places: QPainter first, then (stamped canvas) its stamp.
void DrawLabels(QImageCanvas& canvas, const std::vector<Label>& labels) {
  for (int pass = 0; pass < 3; ++pass) {
    for (const Label& label : labels) {
      canvas.SelectFont(label.font);
      canvas.SetTextColor(label.colour);
      canvas.TextOut(label.x + pass * 37, label.y + pass * 29, label.text);
    }
  }
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return different;
}

void ExpectSamePixels(const std::vector<Label>& labels, bool monochrome,
                      const std::function<void(QImageCanvas&)>& setup = {}) {
  auto stamped = Patterned(true, monochrome), painted = Patterned(false, monochrome);
  for (QImageCanvas* canvas : {stamped.get(), painted.get()}) {
    canvas->SetBackgroundMode(BackgroundMode::kTransparent);
    canvas->SetTextAlign(kTextAlignLeft | kTextAlignTop);
    if (setup) setup(*canvas);
    DrawLabels(*canvas, labels);
  }
  EXPECT_EQ(DifferentPixels(stamped->image(), painted->image()), 0);
  EXPECT_NE(DifferentPixels(stamped->image(), Patterned(false, monochrome)->image()), 0);
}

// Overlapping glyphs (italics, tight pairs, a large size), small and bold faces, many colours.
std::vector<Label> MixedLabels() {
  return {{FontOf("Arial", 12), "Valve 12V4", 0x000000, 2, 2},
          {FontOf("Arial", 9), "K1 K2 -S3", 0x2040C0, 120, 4},
          {FontOf("Times New Roman", 16, 700, true), "ffffAVAWJj", 0x10A030, 3, 20},
          {FontOf("Courier New", 14), "M12:x", 0xFFFFFF, 150, 30},
          {FontOf("Arial", 30, 400, true), "Wavy", 0xC02020, 10, 40},
          {FontOf("Arial", 11), "\xC4rger \xE9t\xE9", 0x808080, 90, 60}};
}

TEST(QImageCanvasTextStamps, StampedLabelsSetThePixelsQPainterSets) {
  ExpectSamePixels(MixedLabels(), false);
}

TEST(QImageCanvasTextStamps, MonochromeCanvasesToo) { ExpectSamePixels(MixedLabels(), true); }

TEST(QImageCanvasTextStamps, ClippedAndCutByTheEdges) {
  std::vector<Label> labels = MixedLabels();
  labels.push_back({FontOf("Arial", 14), "Edge left", 0x000080, -20, 50});
  labels.push_back({FontOf("Arial", 14), "Edge right", 0x000080, kWidth - 30, 90});
  labels.push_back({FontOf("Arial", 14), "Edge top", 0x000080, 60, -6});
  ExpectSamePixels(labels, false, [](QImageCanvas& canvas) {
    canvas.SetClipRect({7, 9, kWidth - 11, kHeight - 13});
  });
}

TEST(QImageCanvasTextStamps, OpaqueBackgroundsAndAlignments) {
  for (unsigned align : {kTextAlignLeft | kTextAlignBaseline, kTextAlignRight | kTextAlignBottom,
                         kTextAlignCenter | kTextAlignTop}) {
    ExpectSamePixels(MixedLabels(), false, [align](QImageCanvas& canvas) {
      canvas.SetBackgroundMode(BackgroundMode::kOpaque);
      canvas.SetBackgroundColor(0xE0F0FF);
      canvas.SetTextAlign(align);
    });
  }
}

// Zooming changes the height of every label's font and zooming back brings the old one again:
// the labels kept for it must still be right, and so must those after many other sizes.
TEST(QImageCanvasTextStamps, ZoomingAwayAndBackHitsTheKeptLabels) {
  std::vector<Label> labels;
  const int heights[] = {12, 24, 6, 12, 24, 12};
  for (int i = 0; i < 6; ++i) {
    labels.push_back({FontOf("Arial", heights[i]), "Pump P" + std::to_string(i % 2), 0x202020,
                      4 + (i % 3) * 70, 4 + (i / 3) * 40});
  }
  ExpectSamePixels(labels, false);

  // More sizes than the cache keeps fonts, then the first size again.
  std::vector<Label> many;
  for (int height = 5; height < 35; ++height)
    many.push_back({FontOf("Arial", height), "Z", 0x4060A0, height * 7, 5});
  many.push_back({FontOf("Arial", 5), "Z", 0xA06040, 9, 60});
  ExpectSamePixels(many, false);
}

}  // namespace
}  // namespace platform::qt
