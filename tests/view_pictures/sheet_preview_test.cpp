// The circuit file's preview of the demo circuit: made, played back by our player and by
// libwmf to the same black pixels; an empty sheet gets none; and the drawing state is idle
// again afterwards.
#include "view/sheet_preview.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "demo_sheet_fixture.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/circuit_file_services.h"
#include "view/metafile_format.h"
#include "view/paint_state.h"

namespace {

using SheetPreviewTest = view::testing::DemoSheetFixture;
using view::testing::kEmptyRow;
using view::testing::kRow;

// The metafile is drawn twice, by PlayMetafile onto our canvas and by wmf2gd into a PNG, and both
// results become 128 by 128 ink maps that must agree within one pixel. The checks ahead of the
// skip need no outside tool.
TEST_F(SheetPreviewTest, TheDemoPreviewPlaysAsLibwmfDrawsIt) {
  platform::qt::QImageCanvas reference(1, 1);
  SheetPreview preview;
  SetDrawTarget(kDrawTargetScreen);
  ASSERT_TRUE(view::RenderSheetPreview(kRow, 0, 0, 1024, reference, &preview));
  EXPECT_EQ(GetDrawTarget(), kDrawTargetScreen);
  EXPECT_EQ(GetPaintState().drawing, nullptr);
  EXPECT_GT(preview.metafile.size(), 2000u);
  EXPECT_LT(preview.metafile.size(), 2200u);

  // The rectangles and loops below use a plain 128, so they rely on kPreviewPixels having that
  // value.
  platform::qt::QImageCanvas ours(view::kPreviewPixels, view::kPreviewPixels, true);
  ours.FillRect({0, 0, 128, 128}, platform::kColorWhite);
  ASSERT_TRUE(view::PlayMetafile(preview.metafile.data(), preview.metafile.size(), ours,
                                 {0, 0, 128, 128}, nullptr));
  int black = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) black += qGray(ours.image().pixel(x, y)) < 128;
  EXPECT_GT(black, 100);  // the circuit's lines are there

  // A nonzero status from the shell means wmf2gd is not on the path. Failures recorded before this
  // point still count.
  if (std::system("command -v wmf2gd >/dev/null") != 0) GTEST_SKIP() << "wmf2gd is not installed";
  const std::string wmf = "/tmp/kestrane_preview_" + std::to_string(::getpid()) + ".wmf";
  const std::string png = wmf + ".png";
  // The header gives the bounds and the units per inch: 128 units at 72 an inch, drawn at 72
  // pixels an inch, make the 128 pixels expected below.
  const std::vector<std::uint8_t> placeable =
      view::AddPlaceableHeader(preview.metafile, {0, 0, 128, 128}, 72);  // libwmf draws 72 a inch
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // wmf2gd opens the file.
  std::ofstream(wmf, std::ios::binary)
      .write(reinterpret_cast<const char*>(placeable.data()), static_cast<long>(placeable.size()));
  const std::string command = "wmf2gd --maxwidth=128 --maxheight=128 -o " + png + " " + wmf;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage theirs(QString::fromStdString(png));
  std::remove(wmf.c_str());
  std::remove(png.c_str());
  ASSERT_EQ(theirs.width(), 128);
  std::vector<bool> a(128 * 128), b(128 * 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const QRgb p = theirs.pixel(x, y);
      // libwmf smooths the bitmap as it scales it: any ink counts, a pixel either way.
      b[y * 128 + x] = qAlpha(p) >= 128 && qGray(p) < 224;
      a[y * 128 + x] = qGray(ours.image().pixel(x, y)) < 128;
    }
  // True if the pixel or a neighbour holds ink. The bounds test matters at the edges: at (0, 0)
  // four of the nine positions are looked at.
  auto near = [](const std::vector<bool>& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < 128 && ny < 128 && image[ny * 128 + nx]) return true;
      }
    return false;
  };
  // Counted both ways, so that a line we draw too many and a line we leave out both fail.
  int stray = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      stray += (a[y * 128 + x] && !near(b, x, y)) + (b[y * 128 + x] && !near(a, x, y));
  EXPECT_EQ(stray, 0);
}

TEST_F(SheetPreviewTest, AnEmptySheetHasNoPreview) {
  platform::qt::QImageCanvas reference(1, 1);
  SheetPreview preview;
  EXPECT_FALSE(view::RenderSheetPreview(kEmptyRow, 0, 0, 1024, reference, &preview));
  EXPECT_TRUE(preview.metafile.empty());
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(view::RenderSheetToMetafile(kEmptyRow, reference, 8192, &bytes), 0);
}

}  // namespace
