// Fonts, measuring and text placement on the QImage canvas.
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/qt/font_faces.h"
#include "tests/platform_qt/canvas_pixels.h"

namespace platform::qt {
namespace {

using testing::InkBox;

// The sign of the height matters: positive is the height of the whole cell, negative that of the
// characters alone. The escapement is in tenths of a degree, so 900 is a quarter turn.
Font FontOf(const char* face, int height, int escapement = 0) {
  Font font;
  font.face = face;
  font.height = height;
  font.escapement = escapement;
  return font;
}

TEST(QImageCanvasFonts, ProgramFacesMapToTheLiberationFonts) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},        {"arial cyr", "Liberation Sans"},
               {"Arial Ce", "Liberation Sans"},     {"MS Sans Serif", "Liberation Sans"},
               {"MS Shell Dlg", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  for (const auto& c : cases) {
    // The mapping has to ignore case and script endings such as "cyr" and "Ce".
    EXPECT_EQ(FamilyForFace(c.face).toStdString(), c.family) << c.face;
    // QFontInfo reports the font Qt really uses, not the one asked for, so this also fails where
    // the Liberation fonts are not installed.
    EXPECT_EQ(QFontInfo(QFontFor(FontOf(c.face, 20))).family().toStdString(), c.family) << c.face;
  }
}

TEST(QImageCanvasFonts, PositiveHeightIsTheCellHeight) {
  QImageCanvas canvas(10, 10);
  for (int height : {10, 16, 33}) {
    canvas.SelectFont(FontOf("Arial", height));
    // The font is scaled to fit the cell, and rounding may cost a pixel; ascent and descent,
    // however, must add up to the height exactly.
    EXPECT_NEAR(canvas.GetTextExtent("Hg").cy, height, 1) << height;
    const FontMetrics metrics = canvas.GetFontMetrics();
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
  }
}

TEST(QImageCanvasFonts, TextWidthsAreThoseOfTheMetricCompatibleFace) {
  QImageCanvas canvas(10, 10);
  canvas.SelectFont(FontOf("Courier New", -20));  // character height 20: advance 0.6 em
  // Ten characters of 0.6 x 20 = 12 pixels each.
  EXPECT_EQ(canvas.GetTextExtent("abcdefghij").cx, 120);
  // With a character height of 100 the share of the em can be read off directly: 1366 / 2048 x 100
  // is 66.7, so about 67.
  canvas.SelectFont(FontOf("Arial", -100));
  // "A" advances 1366 of 2048 units in the metric-compatible sans face.
  EXPECT_NEAR(canvas.GetTextExtent("A").cx, 67, 1);
}

TEST(QImageCanvasFonts, PositionsAddUpToTheExtent) {
  QImageCanvas canvas(10, 10);
  canvas.SelectFont(FontOf("Arial", 18));
  int positions[5] = {};
  const Size size = canvas.GetTextExtentPositions("Wall.", positions);
  // Each position is the running width up to and including that character, so the last one equals
  // the whole extent. The array needs a place for every character.
  EXPECT_EQ(positions[4], size.cx);
  EXPECT_EQ(size.cx, canvas.GetTextExtent("Wall.").cx);
  for (int i = 1; i < 5; ++i) EXPECT_GT(positions[i], positions[i - 1]);
}

TEST(QImageCanvasText, AlignmentPicksTheReferencePoint) {
  struct Case {
    unsigned align;
    bool ink_left_of_x;
    bool ink_above_y;
  };
  const Case cases[] = {{kTextAlignLeft | kTextAlignTop, false, false},
                        {kTextAlignRight | kTextAlignTop, true, false},
                        {kTextAlignLeft | kTextAlignBottom, false, true},
                        {kTextAlignLeft | kTextAlignBaseline, false, true}};
  for (const Case& c : cases) {
    QImageCanvas canvas(200, 100);
    // In opaque mode the filled cell would count as ink too; here only the glyphs are to be
    // measured.
    canvas.SetBackgroundMode(BackgroundMode::kTransparent);
    canvas.SelectFont(FontOf("Arial", 20));
    canvas.SetTextAlign(c.align);
    canvas.TextOut(100, 50, "HHH");
    const Rect ink = InkBox(canvas);
    EXPECT_EQ(ink.right <= 101, c.ink_left_of_x) << c.align;
    // "HHH" has nothing below the baseline, so its ink ends near y = 50 with baseline alignment
    // just as it stays above it with bottom alignment. One pixel of play is allowed.
    EXPECT_EQ(ink.bottom <= 51, c.ink_above_y) << c.align;
  }
}

TEST(QImageCanvasText, EscapementTurnsTheTextCounterClockwise) {
  QImageCanvas canvas(200, 200);
  canvas.SetBackgroundMode(BackgroundMode::kTransparent);
  canvas.SelectFont(FontOf("Arial", 20, 900));
  canvas.TextOut(100, 150, "HHHHHH");
  const Rect ink = InkBox(canvas);
  // Lying flat, six letters are far wider than high; turned by 90 degrees the ratio is reversed.
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 151);  // reads upwards from the reference point
  EXPECT_GE(ink.left, 100);    // top-aligned: the cell lies to the right of the upward baseline
}

TEST(QImageCanvasText, OpaqueModeFillsTheCellWithTheBackground) {
  QImageCanvas canvas(100, 40);
  canvas.SetBackgroundColor(0x00FF00);
  canvas.SelectFont(FontOf("Arial", 20));
  canvas.TextOut(10, 10, "ii");
  const Size extent = canvas.GetTextExtent("ii");
  // InkBox counts whatever is not white, so the green cell is the ink. The background mode is not
  // set here: opaque is what a new canvas starts with.
  EXPECT_EQ(InkBox(canvas), (Rect{10, 10, 10 + extent.cx, 10 + extent.cy}));
}

TEST(QImageCanvasText, AdvancesSpreadTheText) {
  QImageCanvas canvas(300, 40);
  canvas.SetBackgroundMode(BackgroundMode::kTransparent);
  canvas.SelectFont(FontOf("Arial", 20));
  // These replace the font's own widths, so the letters start at 0, 100 and 200. The last advance
  // moves nothing visible, and the ink must end soon after 200.
  const int advances[] = {100, 100, 10};
  canvas.TextOutWithAdvances(0, 0, "III", advances);
  const Rect ink = InkBox(canvas);
  EXPECT_GE(ink.right, 200);
  EXPECT_LT(ink.right, 230);
}

TEST(QImageCanvasText, CodePageBytesAreDrawnAsTheirCharacters) {
  QImageCanvas canvas(10, 10);
  canvas.SelectFont(FontOf("Arial", 20));
  // 0xC4 is A with diaeresis in cp1252: as wide as "A".
  EXPECT_EQ(canvas.GetTextExtent("\xC4").cx, canvas.GetTextExtent("A").cx);
}

}  // namespace
}  // namespace platform::qt
