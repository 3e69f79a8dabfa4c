// The cache on the image device: a symbol blitted from its bitmap gives the pixels of the
// same symbol drawn directly.
#include <QImage>

#include <gtest/gtest.h>

#include "platform/qt/qimage_canvas.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/painter_drawing.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"

namespace {

// Paint sets this as units_per_pixel, so a position written as n * U lies n whole pixels along.
constexpr int U = 1024;

// A black symbol of lines, a box and a dot about its box at (x, y).
void DrawSymbol(int x, int y) {
  PainterDrawing& draw = GetPainterDrawing();
  for (int i = 0; i < 8; ++i) {
    // The eight strokes lean 3 pixels over a height of 20 and start 4 pixels apart: stroke 0 spans
    // x to x + 3 and stroke 7 spans x + 28 to x + 31.
    draw.Line(0, 0, {x + i * 4 * U, y}, {x + i * 4 * U + 3 * U, y + 20 * U}, 1, 2, 0);
  }
  draw.Rect(0, 0, {x + 20 * U, y + 10 * U}, {-15 * U, -6 * U, 15 * U, 6 * U}, 0, 2, 0x1000000, 5);
  draw.FilledDot(0, 0, {x + 35 * U, y + 5 * U}, 3 * U, 0, 0);
}

class CachePixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSymbolBitmapCache();
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    SetDrawTarget(kDrawTargetScreen);
  }
  void TearDown() override {
    ClearSymbolBitmapCache();
    ResetPaintState();
  }
  void Paint(platform::qt::QImageCanvas& canvas, bool cached, int x, int y) {
    PaintState& p = GetPaintState();
    p.drawing = &canvas;
    p.units_per_pixel = U;
    p.origin_x = 3;
    p.origin_y = -2;
    canvas.FillRect({0, 0, 120, 60}, platform::kColorWhite);
    const int w = 40 * U, h = 20 * U;
    // With cached false the lookup is not called at all. On a hit it returns true and nothing more
    // is drawn; on a miss DrawSymbol does the drawing, and FinishCachedSymbol must follow with the
    // same name, position and size to end the rendering that the lookup began.
    if (!cached || !DrawCachedSymbol("sym", x, y, w, h, 0, 0, 0)) {
      DrawSymbol(x, y);
      if (IsRenderingCachedSymbol()) FinishCachedSymbol("sym", x, y, w, h, 0, 0);
    }
    RestoreSavedObjects();
    ResetPaintState();
  }
};

TEST_F(CachePixelTest, MissAndHitGiveThePixelsOfDirectDrawing) {
  platform::qt::QImageCanvas direct(120, 60), miss(120, 60), hit(120, 60);
  Paint(direct, false, 30 * U, 12 * U);
  Paint(miss, true, 30 * U, 12 * U);
  ASSERT_EQ(SymbolBitmapCacheEntries().size(), 1u);
  Paint(hit, true, 30 * U, 12 * U);
  // A second entry here would mean that the repeated paint missed and rendered the symbol again.
  ASSERT_EQ(SymbolBitmapCacheEntries().size(), 1u);
  int inked = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      // The mask drops the alpha byte of the QRgb, so only the colours count.
      const QRgb want = direct.image().pixel(x, y) & 0xFFFFFF;
      ASSERT_EQ(miss.image().pixel(x, y) & 0xFFFFFF, want) << x << "," << y;
      ASSERT_EQ(hit.image().pixel(x, y) & 0xFFFFFF, want) << x << "," << y;
      inked += want != 0xFFFFFF;
    }
  }
  // Three blank images would also be equal, so the test demands some ink.
  EXPECT_GT(inked, 100);
}

}  // namespace
