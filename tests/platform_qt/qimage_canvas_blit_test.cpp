// Images and blits on the QImage canvas.
#include <gtest/gtest.h>

#include "tests/platform_qt/canvas_pixels.h"

namespace platform::qt {
namespace {

using testing::InkBox;
using testing::Picture;
using testing::PixelAt;

// A 2 x 2 24-bit image, bottom-up: bottom row red, green; top row blue, white.
struct TwoByTwo {
  // A pixel is stored blue, green, red, so the bytes 0, 0, 255 make a red one. Two pixels take 6
  // bytes, and rows are filled up to a multiple of four.
  std::uint8_t bits[16] = {0,   0, 255, 0,   255, 0,   0, 0,  // bottom row, padded to 8 bytes
                           255, 0, 0,   255, 255, 255, 0, 0};
  // The null pointer and the 0 after the bit count are the colour table and its length: 24-bit
  // pixels carry their colour themselves and need none.
  DibPixels Pixels() const { return {2, 2, 24, nullptr, 0, bits}; }
};

TEST(QImageCanvasImages, ImageRowsAreStoredBottomUp) {
  QImageCanvas canvas(4, 4);
  TwoByTwo image;
  // Rectangles are left, top, right, bottom with the last two left out, so {1, 1, 3, 3} is 2 x 2
  // and nothing is scaled. The first row in memory must land at y = 2, the second at y = 1.
  canvas.StretchDib({1, 1, 3, 3}, {0, 0, 2, 2}, image.Pixels(), BlitOp::kSrcCopy);
  // A ColorRef has red in its lowest byte and blue in its highest, the reverse of the stored byte
  // order: the bytes 255, 0, 0 read back as 0xFF0000.
  EXPECT_EQ(PixelAt(canvas, 1, 1), 0xFF0000u);  // blue, top left
  EXPECT_EQ(PixelAt(canvas, 2, 1), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(canvas, 1, 2), 0x0000FFu);  // red, bottom left
  EXPECT_EQ(PixelAt(canvas, 2, 2), 0x00FF00u);
}

TEST(QImageCanvasImages, IndexedImagesUseTheirColourTable) {
  // 1 bit, 3 x 1: pixels 1 0 1; 4 bit, 2 x 1: index 1 and index 7 (beyond the table: black).
  const std::uint8_t colors[] = {255, 255, 255, 0, 0, 0, 255, 0};  // white, red
  // The highest bit is the leftmost pixel: 0xA0 is 1010 0000, which gives 1, 0, 1. The three zero
  // bytes fill the row up to four.
  const std::uint8_t one_bit[] = {0xA0, 0, 0, 0};
  // Here the high half of the byte is the left pixel, so 0x17 gives index 1, then index 7.
  const std::uint8_t four_bit[] = {0x17, 0, 0, 0};
  QImageCanvas canvas(4, 2);
  canvas.StretchDib({0, 0, 3, 1}, {0, 0, 3, 1}, {3, 1, 1, colors, 2, one_bit}, BlitOp::kSrcCopy);
  // The table length of 2 tells the canvas that index 7 has no entry. It must come out black and
  // not be read from behind the two colours.
  canvas.StretchDib({0, 1, 2, 2}, {0, 0, 2, 1}, {2, 1, 4, colors, 2, four_bit}, BlitOp::kSrcCopy);
  EXPECT_EQ(PixelAt(canvas, 0, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 1, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(canvas, 2, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 0, 1), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 1, 1), 0x000000u);
}

// Shrinking 8 columns to 2 puts four source columns into each target column. Column 3 falls into
// the first group (0 to 3), so the left target column must be black although three of its four
// sources are white.
TEST(QImageCanvasImages, BlackOnWhiteShrinkKeepsThinLines) {
  // 8 x 8, 1 bit, white with one black column at x = 3.
  const std::uint8_t colors[] = {0, 0, 0, 0, 255, 255, 255, 0};
  std::uint8_t bits[32];
  for (int row = 0; row < 8; ++row) {
    // 0xEF is 1110 1111: only the fourth bit from the left is 0, the table's black entry. The 8
    // pixels fill one byte and the next three are padding, so the 8 rows take 32 bytes.
    bits[4 * row] = 0xEF;
    bits[4 * row + 1] = bits[4 * row + 2] = bits[4 * row + 3] = 0;
  }
  QImageCanvas canvas(4, 4);
  // In this mode black wins when pixels are merged. A mode that simply drops columns could lose
  // the line altogether.
  canvas.SetStretchMode(StretchMode::kBlackOnWhite);
  canvas.StretchDib({0, 0, 2, 2}, {0, 0, 8, 8}, {8, 8, 1, colors, 2, bits}, BlitOp::kSrcCopy);
  EXPECT_EQ(Picture(canvas, {0, 0, 2, 2}), (std::vector<std::string>{"#.", "#."}));
}

// Each operation works bit by bit on the whole colour. For example kSrcInvert gives 0x0000FF ^
// 0x00FFFF = 0x00FF00, and kNotSrcCopy turns 0x0000FF into 0xFFFF00. The last three rows expect a
// result that does not depend on the source.
TEST(QImageCanvasImages, BlitOpsCombineSourceAndDestination) {
  struct Case {
    BlitOp op;
    ColorRef source, dest, expected;
  };
  const Case cases[] = {{BlitOp::kSrcCopy, 0x0000FF, 0x00FF00, 0x0000FF},
                        {BlitOp::kSrcAnd, 0x0000FF, 0x00FFFF, 0x0000FF},
                        {BlitOp::kSrcPaint, 0x0000FF, 0x00FF00, 0x00FFFF},
                        {BlitOp::kSrcInvert, 0x0000FF, 0x00FFFF, 0x00FF00},
                        {BlitOp::kNotSrcCopy, 0x0000FF, 0x00FF00, 0xFFFF00},
                        {BlitOp::kDstInvert, 0x0000FF, 0x00FF00, 0xFF00FF},
                        {BlitOp::kWhiteness, 0x0000FF, 0x00FF00, 0xFFFFFF},
                        {BlitOp::kBlackness, 0x0000FF, 0x00FF00, 0x000000}};
  for (const Case& c : cases) {
    QImageCanvas canvas(2, 2);
    canvas.FillRect({0, 0, 2, 2}, c.dest);
    auto memory = canvas.CreateCompatibleCanvas(1, 1, false);
    memory->FillRect({0, 0, 1, 1}, c.source);
    canvas.StretchBlit({0, 0, 1, 1}, *memory, {0, 0, 1, 1}, c.op);
    EXPECT_EQ(PixelAt(canvas, 0, 0), c.expected) << static_cast<int>(c.op);
    // This pixel lies outside the 1 x 1 target, so it must keep its colour. That matters most for
    // operations such as kWhiteness, which would show at once if they spilled over.
    EXPECT_EQ(PixelAt(canvas, 1, 1), c.dest);
  }
}

TEST(QImageCanvasImages, SameSizeCopiesKeepOffsetsAndTheClip) {
  // Each source pixel its own colour; a view's paint ends with such a copy.
  QImageCanvas source(6, 4);
  // The colour encodes the place: pixel (2, 1) is 0x21. A copy shifted by one in either direction
  // therefore shows up as a wrong value.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) source.FillRect({x, y, x + 1, y + 1}, ColorRef(0x10 * x + y));
  QImageCanvas target(5, 5);
  // The blit below covers x = 1 to 3, and this clip ends before x = 3, so the last column of the
  // copy is cut off.
  target.SetClipRect({0, 0, 3, 5});
  target.StretchBlit({1, 2, 4, 4}, source, {2, 1, 5, 3}, BlitOp::kSrcCopy);
  target.ClearClip();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool copied = x >= 1 && x < 3 && y >= 2 && y < 4;
      // The target starts at (1, 2) and the source at (2, 1), so a target pixel comes from one
      // column further right and one row further up: (1, 2) expects 0x21. Pixels not copied keep
      // the white a new canvas starts with.
      const ColorRef expected = copied ? ColorRef(0x10 * (x + 1) + (y - 1)) : kColorWhite;
      EXPECT_EQ(PixelAt(target, x, y), expected) << x << "," << y;
    }
  }
  // A source rectangle reaching past the source reads black there, as before.
  QImageCanvas edge(2, 1);
  // The source is 6 wide, so of the columns 5 and 6 asked for only 5 exists, with the colour 0x50.
  edge.StretchBlit({0, 0, 2, 1}, source, {5, 0, 7, 1}, BlitOp::kSrcCopy);
  EXPECT_EQ(PixelAt(edge, 0, 0), ColorRef(0x50));
  EXPECT_EQ(PixelAt(edge, 1, 0), ColorRef(0));
}

TEST(QImageCanvasImages, MonochromeSurfacesTurnTheBackgroundWhiteAndTheRestBlack) {
  QImageCanvas colour(3, 1);
  colour.FillRect({0, 0, 1, 1}, 0x0000FF);
  colour.FillRect({2, 0, 3, 1}, 0xC0C0C0);
  // The background colour of the source canvas decides which pixels turn white; the monochrome
  // canvas is left at its defaults.
  colour.SetBackgroundColor(0xC0C0C0);
  QImageCanvas mono(3, 1, true);
  mono.StretchBlit({0, 0, 3, 1}, colour, {0, 0, 3, 1}, BlitOp::kSrcCopy);
  EXPECT_EQ(PixelAt(mono, 0, 0), kColorBlack);
  EXPECT_EQ(PixelAt(mono, 1, 0), kColorBlack);  // white is not the background here
  EXPECT_EQ(PixelAt(mono, 2, 0), kColorWhite);
  // Back onto colour: black takes the text colour, white the background colour.
  QImageCanvas target(3, 1);
  // On the way back the colours of the destination count, so they are set on the target and not on
  // the monochrome canvas.
  target.SetTextColor(0x00FF00);
  target.SetBackgroundColor(0xFF0000);
  target.StretchBlit({0, 0, 3, 1}, mono, {0, 0, 3, 1}, BlitOp::kSrcCopy);
  EXPECT_EQ(PixelAt(target, 0, 0), 0x00FF00u);
  EXPECT_EQ(PixelAt(target, 2, 0), 0xFF0000u);
}

// A same-size blit of part of a surface, cut by the destination's clip and its edge.
TEST(QImageCanvasImages, UnscaledBlitTakesThePartAsked) {
  QImageCanvas source(4, 3);
  for (int y = 0; y < 3; ++y) {
    // Column and row go into the blue and red bytes and green stays 0, so both can still be read
    // after the blit has combined the pixel with green.
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, 0x100000u * (x + 1) + 0x10u * (y + 1));
  }
  QImageCanvas canvas(5, 4);
  canvas.FillRect({0, 0, 5, 4}, 0x00FF00);
  canvas.SetClipRect({1, 0, 5, 3});
  // Source and target are both 3 x 2, so nothing is scaled. Target column -1 is off the surface
  // and column 0 is outside the clip, which leaves only column 1. It must show source column 3;
  // cutting the target without moving the source start along would show column 1.
  canvas.StretchBlit({-1, 1, 2, 3}, source, {1, 1, 4, 3}, BlitOp::kSrcPaint);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool blitted = x >= 1 && x < 2 && y >= 1 && y < 3;
      // Pixel (1, 1) takes source (3, 1), which is 0x400020, and combined with green it becomes
      // 0x40FF20.
      const ColorRef expected = blitted ? (PixelAt(source, x + 2, y) | 0x00FF00u) : 0x00FF00u;
      EXPECT_EQ(PixelAt(canvas, x, y), expected) << x << "," << y;
    }
  }
}

// A monochrome bitmap (a cached symbol) onto colour: black takes the text colour, white the
// background colour, and each is combined by the operation; where white leaves the
// destination alone, only the black pixels may change.
TEST(QImageCanvasImages, MonochromeBitmapsCombineTheirMappedColours) {
  struct Case {
    BlitOp op;
    ColorRef paper;
  };
  const ColorRef ink = 0x3060A0;
  // In the first three cases the paper colour changes nothing: d & white, d | black and d ^ black
  // are all d. The last two alter the destination under white pixels too, so drawing only the
  // black pixels would fail there.
  for (const Case& c : {Case{BlitOp::kSrcAnd, kColorWhite}, Case{BlitOp::kSrcPaint, kColorBlack},
                        Case{BlitOp::kSrcInvert, kColorBlack}, Case{BlitOp::kSrcAnd, 0x80FF80},
                        Case{BlitOp::kSrcCopy, kColorWhite}}) {
    // A width of 11 is no multiple of 8, so a row of bits ends in the middle of its second byte.
    QImageCanvas mono(11, 3, true);
    for (int x = 0; x < 11; ++x) {
      // This makes x = 0, 4 and 7 black in the middle row. The top row stays all white, and the
      // bottom row gets a single black pixel at its very end.
      if ((x * 5 + 1) % 7 < 2) mono.SetPixel(x, 1, kColorBlack);
    }
    mono.SetPixel(10, 2, kColorBlack);
    QImageCanvas canvas(13, 3);
    for (int x = 0; x < 13; ++x) {
      // The factor is at most 12 + 2 = 14, which keeps the product within 24 bits, so PixelAt can
      // return the value that was set.
      for (int y = 0; y < 3; ++y) canvas.SetPixel(x, y, 0x0F1E2Du * static_cast<ColorRef>(x + y));
    }
    QImageCanvas before(13, 3);
    // The copy is taken before the blit under test changes the canvas, since the expected colours
    // are worked out from the old pixels.
    before.StretchBlit({0, 0, 13, 3}, canvas, {0, 0, 13, 3}, BlitOp::kSrcCopy);
    canvas.SetTextColor(ink);
    canvas.SetBackgroundColor(c.paper);
    // The target starts at x = 1, so bitmap and canvas columns are out of step by one, and canvas
    // columns 0 and 12 must stay as they were.
    canvas.StretchBlit({1, 0, 12, 3}, mono, {0, 0, 11, 3}, c.op);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 13; ++x) {
        const ColorRef d = PixelAt(before, x, y);
        ColorRef expected = d;
        if (x >= 1 && x < 12) {
          // The mapping is redone here by hand. With kSrcAnd and paper 0x80FF80, canvas pixel (2,
          // 0) holds 0x1E3C5A over a white bitmap pixel and must become 0x003C00.
          const ColorRef s = PixelAt(mono, x - 1, y) == kColorBlack ? ink : c.paper;
          switch (c.op) {
            case BlitOp::kSrcAnd:
              expected = s & d;
              break;
            case BlitOp::kSrcPaint:
              expected = s | d;
              break;
            case BlitOp::kSrcInvert:
              expected = s ^ d;
              break;
            default:
              expected = s;
              break;
          }
        }
        EXPECT_EQ(PixelAt(canvas, x, y), expected)
            << static_cast<int>(c.op) << " at " << x << "," << y;
      }
    }
  }
}

TEST(QImageCanvasImages, TransparentBlitKeepsWhatLiesUnderTheKeyColour) {
  QImageCanvas canvas(4, 1);
  canvas.FillRect({0, 0, 4, 1}, 0x00FF00);
  auto memory = canvas.CreateCompatibleCanvas(4, 1, false);  // white
  memory->FillRect({1, 0, 2, 1}, 0x0000FF);
  // The target is 3 wide, taken from the source's origin. Of the three pixels only the middle one
  // differs from the white key colour, so only that one may be copied.
  canvas.TransparentBlit({0, 0, 3, 1}, *memory, {0, 0}, kColorWhite);
  EXPECT_EQ(PixelAt(canvas, 0, 0), 0x00FF00u);
  EXPECT_EQ(PixelAt(canvas, 1, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(canvas, 2, 0), 0x00FF00u);
  // CreateCompatibleCanvas hands back a more general type, while PixelAt needs a QImageCanvas; the
  // cast relies on this canvas creating one of its own kind.
  EXPECT_EQ(PixelAt(*static_cast<QImageCanvas*>(memory.get()), 0, 0),
            kColorWhite);  // source untouched
}

TEST(QImageCanvasImages, StretchedBlitScalesAndMirrors) {
  QImageCanvas source(2, 1);
  source.FillRect({0, 0, 1, 1}, kColorBlack);
  QImageCanvas canvas(4, 2);
  canvas.SetStretchMode(StretchMode::kColorOnColor);
  // Each source pixel becomes a 2 x 2 block, so the black left one fills columns 0 and 1 in both
  // rows.
  canvas.StretchBlit({0, 0, 4, 2}, source, {0, 0, 2, 1}, BlitOp::kSrcCopy);
  EXPECT_EQ(InkBox(canvas), (Rect{0, 0, 2, 2}));
  QImageCanvas mirrored(4, 2);
  // Left 4 and right 0 are swapped on purpose: a target given the wrong way round mirrors the
  // image, and black moves to columns 2 and 3.
  mirrored.StretchBlit({4, 0, 0, 2}, source, {0, 0, 2, 1}, BlitOp::kSrcCopy);
  EXPECT_EQ(InkBox(mirrored), (Rect{2, 0, 4, 2}));
}

}  // namespace
}  // namespace platform::qt
