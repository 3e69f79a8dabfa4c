// The canvas remembers shapes and shaped labels so that a repaint draws them again quickly:
// what it draws from memory must be what it drew the first time, wherever it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform_qt/canvas_pixels.h"

namespace platform::qt {
namespace {

using testing::Picture;

Rect Shifted(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void Clear(QImageCanvas& canvas) { canvas.FillRect({0, 0, 200, 200}, kColorWhite); }

TEST(QImageCanvasReuse, ALabelDrawnAgainHasTheSamePixels) {
  Font font;
  font.face = "Arial";
  font.height = 14;
  const Rect first_area{0, 0, 90, 20};
  const Rect second_area = Shifted(first_area, 37, 81);

  QImageCanvas canvas(200, 200);
  Clear(canvas);
  canvas.SelectFont(font);
  canvas.TextOut(2, 2, "Valve 1V2");    // shaped now
  canvas.TextOut(39, 83, "Valve 1V2");  // drawn from what was kept
  EXPECT_EQ(Picture(canvas, first_area), Picture(canvas, second_area));

  QImageCanvas fresh(200, 200);
  Clear(fresh);
  fresh.SelectFont(font);
  fresh.TextOut(39, 83, "Valve 1V2");
  EXPECT_EQ(Picture(fresh, second_area), Picture(canvas, second_area));
}

TEST(QImageCanvasReuse, AShapeDrawnElsewhereKeepsItsPixels) {
  struct Case {
    const char* name;
    int pen_width;
  };
  for (const Case& c : {Case{"ellipse, wide pen", 3}, Case{"ellipse, thin pen", 1}}) {
    QImageCanvas canvas(200, 200);
    Clear(canvas);
    Pen pen;
    pen.width = c.pen_width;
    canvas.SelectPen(pen);
    const Rect box{10, 10, 60, 45};
    canvas.Ellipse(box);
    canvas.Ellipse(Shifted(box, 70, 90));
    const Rect area{5, 5, 66, 51};
    EXPECT_EQ(Picture(canvas, area), Picture(canvas, Shifted(area, 70, 90))) << c.name;
  }
}

// Dashed one-pixel outlines are kept too, gaps filled or not: the second shape of a kind comes
// from memory and must match a fresh canvas drawing it for the first time, colour for colour.
TEST(QImageCanvasReuse, DashedOutlinesDrawnAgainMatchAFreshDrawing) {
  for (PenStyle style : {PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot}) {
    for (BackgroundMode mode : {BackgroundMode::kTransparent, BackgroundMode::kOpaque}) {
      const auto prepare = [&](QImageCanvas& canvas) {
        canvas.FillRect({0, 0, 200, 215}, 0x30C0E0);
        canvas.SelectPen(Pen{style, 0, 0x2020A0});
        canvas.SelectBrush(Brush{false, 0xF0E0D0, kHatchNone});
        canvas.SetBackgroundMode(mode);
        canvas.SetBackgroundColor(0x10F010);
      };
      const Rect box{8, 6, 70, 49};
      const auto draw = [&](QImageCanvas& canvas, int dx, int dy) {
        canvas.Arc(Shifted(box, dx, dy), {dx + 70, dy + 6}, {dx + 8, dy + 30});
        canvas.Pie(Shifted(box, dx + 100, dy), {dx + 170, dy + 40}, {dx + 110, dy + 6});
        canvas.Ellipse(Shifted(box, dx, dy + 55));
      };
      QImageCanvas canvas(200, 215), fresh(200, 215);
      prepare(canvas);
      prepare(fresh);
      draw(canvas, 0, 0);
      draw(canvas, 3, 105);  // from memory
      draw(fresh, 3, 105);
      EXPECT_EQ(canvas.image().copy(0, 105, 200, 110), fresh.image().copy(0, 105, 200, 110))
          << static_cast<int>(style) << " " << static_cast<int>(mode);
    }
  }
}

}  // namespace
}  // namespace platform::qt
