#pragma once
// A label's shaped glyphs kept as the coverage QPainter gives each of their pixels, so a repaint
// blends the label straight into the scan lines instead of going through QPainter glyph by
// glyph. The coverage is read glyph by glyph in drawing order and blended in that order, the
// way QPainter blends the glyphs one after another, so overlapping glyphs land on the same
// values too. A label whose pixels could not be reproduced exactly (drawn as paths, coloured
// coverage) is marked `direct` and left to QPainter.

#include <QGlyphRun>
#include <QList>
#include <cstdint>
#include <vector>

#include "platform/qt/scratch_picture.h"

namespace platform::qt {

// One row of a stamp: where it starts relative to the baseline origin the runs were shaped
// for, and its length. In the stamp each is followed by its pixels' coverage bytes, so a
// repaint reads the stamp front to back.
struct TextStampSpan {
  std::int16_t y;
  std::int16_t x;
  std::uint16_t length;
};

struct TextStamp {
  std::vector<std::uint8_t> rows;                // spans with their coverage, layer after layer
  int left = 0, top = 0, right = 0, bottom = 0;  // box of the spans, right and bottom excluded
  bool direct = false;

  std::size_t Bytes() const { return sizeof(TextStamp) + rows.capacity(); }
};

// Where stamps are worked out: a scratch picture and its painter, text smoothing as the canvas
// the stamps are for.
class TextStamper {
 public:
  explicit TextStamper(bool antialiased) : scratch_(antialiased) {}

  // The stamp of `runs` drawn at the baseline origin (0, 0).
  TextStamp Make(const QList<QGlyphRun>& runs);

 private:
  ScratchPicture scratch_;
};

struct PixelClip {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// Blends `stamp` in the opaque `colour` into 32-bit rows (`stride` pixels apart) with its
// baseline origin at (x, y), within `clip`.
void BlendTextStamp(const TextStamp& stamp, QRgb* pixels, int stride, const PixelClip& clip, int x,
                    int y, QRgb colour);

}  // namespace platform::qt
