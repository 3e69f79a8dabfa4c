// Picture files drawn fitted into a box: each kind by its extension, a damaged one leaving
// the box white, and a path of no picture kind left alone.
#include "view/picture_file_fitted.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gif_writer.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"

namespace view {
namespace {

platform::ColorRef PixelAt(platform::qt::QImageCanvas& canvas, int x, int y) {
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({x, y, x + 1, y + 1}, &pixels);
  return pixels.at(0);
}

TEST(PictureFileFitted, EachKindIsDrawnCentredOnWhite) {
  testing::TempFolder folder;
  platform::testing::ScriptedMessageBox boxes;  // the missing image library is named
  platform::ScopedMessageBoxService installed(&boxes);
  // A 20 x 10 blue bitmap in a 100 x 100 box: fitted to the width, centred down.
  DibData bmp;
  bmp.info.header.width = 20;
  bmp.info.header.height = 10;
  bmp.info.header.bit_count = 24;
  bmp.bits.assign(DibStride(20, 24) * 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) bmp.bits[DibStride(20, 24) * y + 3 * x] = 0xFF;  // blue
  std::string error;
  ASSERT_TRUE(WriteBmpFile(folder.File("blue.BMP"), bmp, &error)) << error;
  // A GIF of one colour.
  view::testing::GifFrame frame{8, 8, 1, false, std::vector<std::uint8_t>(64, 1)};
  ASSERT_TRUE(view::testing::WriteGif(folder.File("one.gif"), {8, 8, 0, false, {frame}}));
  // A placeable metafile of a black bitmap.
  DibData black;
  black.info.header.width = 4;
  black.info.header.height = 4;
  black.info.header.bit_count = 1;
  black.info.colors = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  black.bits.assign(16, 0);
  const auto wmf = AddPlaceableHeader(WriteBitmapMetafile(black), {0, 0, 4, 4}, 96);
  std::ofstream(folder.File("black.wmf"), std::ios::binary)
      .write(reinterpret_cast<const char*>(wmf.data()), static_cast<long>(wmf.size()));
  std::ofstream(folder.File("broken.jpg")) << "no picture";

  struct Case {
    const char* file;
    platform::ColorRef centre;
  };
  const Case cases[] = {{"blue.BMP", 0xFF0000},
                        {"one.gif", 254u << 8 | 7u},  // the writer's entry 1: (7, 254, 3)
                        {"black.wmf", 0x000000},
                        {"broken.jpg", 0xFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::qt::QImageCanvas canvas(100, 100);
    canvas.FillRect({0, 0, 100, 100}, 0x00FF00);
    EXPECT_EQ(DrawPictureFileFitted(canvas, {0, 0, 100, 100}, folder.File(c.file), "/none"), 1);
    EXPECT_EQ(PixelAt(canvas, 50, 50) & 0xFFFFFF, c.centre | (c.file[0] == 'o' ? 3u << 16 : 0));
    // The box was made white (the square metafile fills all of it).
    if (std::string(c.file) != "black.wmf") EXPECT_EQ(PixelAt(canvas, 1, 1), 0xFFFFFFu);
  }
  platform::qt::QImageCanvas canvas(10, 10);
  EXPECT_EQ(DrawPictureFileFitted(canvas, {0, 0, 10, 10}, folder.File("plan.ct"), "/none"), 0);
  EXPECT_EQ(boxes.asked().size(), 1u);
  EXPECT_EQ(PictureKindOf("a.JPEG"), "jpg");
  EXPECT_EQ(PictureKindOf("dir.gif/plan"), "");
}

}  // namespace
}  // namespace view
