// Picture files drawn fitted into a box: each kind by its extension, a damaged one leaving
// the box white (a JPEG the library cannot convert leaving it untouched); a symbol picture name
// drawn from the picture of its stem; any other file as a bitmap (at its file offset); and the
// fallback bitmap without a path, fitted in a wide box and unfitted in a narrow one.
#include "view/picture_file_fitted.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gif_writer.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/dib_cache.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"

namespace view {
namespace {

platform::ColorRef PixelAt(platform::qt::QImageCanvas& canvas, int x, int y) {
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({x, y, x + 1, y + 1}, &pixels);
  return pixels.at(0);
}

constexpr platform::ColorRef kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;
constexpr platform::ColorRef kGifColour = 254u << 8 | 7u | 3u << 16;  // the writer's entry 1

int Draw(platform::Canvas& canvas, const platform::Rect& box, const std::string& path) {
  PictureFileRequest request;
  request.path = path;
  request.image_library = "/none";
  return DrawPictureFileFitted(canvas, box, request);
}

// A 20 x 10 blue bitmap file.
void WriteBlueBitmap(const std::string& path) {
  DibData bmp;
  bmp.info.header.width = 20;
  bmp.info.header.height = 10;
  bmp.info.header.bit_count = 24;
  bmp.bits.assign(DibStride(20, 24) * 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) bmp.bits[DibStride(20, 24) * y + 3 * x] = 0xFF;  // blue
  std::string error;
  ASSERT_TRUE(WriteBmpFile(path, bmp, &error)) << error;
}

// A GIF of one colour.
void WriteOneColourGif(const std::string& path) {
  view::testing::GifFrame frame{8, 8, 1, false, std::vector<std::uint8_t>(64, 1)};
  ASSERT_TRUE(view::testing::WriteGif(path, {8, 8, 0, false, {frame}}));
}

// A placeable metafile of a black square bitmap.
void WriteBlackMetafile(const std::string& path) {
  DibData black;
  black.info.header.width = 4;
  black.info.header.height = 4;
  black.info.header.bit_count = 1;
  black.info.colors = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  black.bits.assign(16, 0);
  const auto wmf = AddPlaceableHeader(WriteBitmapMetafile(black), {0, 0, 4, 4}, 96);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(wmf.data()), static_cast<long>(wmf.size()));
}

TEST(PictureFileFitted, EachKindIsDrawnCentredOnWhite) {
  testing::TempFolder folder;
  platform::testing::ScriptedMessageBox boxes;  // the missing image library is named
  platform::ScopedMessageBoxService installed(&boxes);
  // The 20 x 10 bitmap in a 100 x 100 box: fitted to the width, centred down.
  WriteBlueBitmap(folder.File("blue.BMP"));
  WriteOneColourGif(folder.File("one.gif"));
  WriteBlackMetafile(folder.File("black.wmf"));
  std::ofstream(folder.File("broken.jpg")) << "no picture";

  struct Case {
    const char* file;
    platform::ColorRef centre;
  };
  const Case cases[] = {{"blue.BMP", kBlue},
                        {"one.gif", kGifColour},
                        {"black.wmf", 0x000000},
                        {"broken.jpg", kGreen}};  // drawn nothing, not a white box
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::qt::QImageCanvas canvas(100, 100);
    canvas.FillRect({0, 0, 100, 100}, 0x00FF00);
    EXPECT_EQ(Draw(canvas, {0, 0, 100, 100}, folder.File(c.file)), 1);
    EXPECT_EQ(PixelAt(canvas, 50, 50) & 0xFFFFFF, c.centre);
    // The box was made white (the square metafile fills all of it), but for the broken JPEG.
    const std::string file = c.file;
    if (file != "black.wmf")
      EXPECT_EQ(PixelAt(canvas, 1, 1), file == "broken.jpg" ? kGreen : 0xFFFFFFu);
  }
  platform::qt::QImageCanvas canvas(10, 10);
  EXPECT_EQ(Draw(canvas, {0, 0, 10, 10}, folder.File("plan.ct")), 0);
  EXPECT_EQ(boxes.asked().size(), 1u);
  EXPECT_EQ(PictureKindOf("a.JPEG"), "jpg");
  EXPECT_EQ(PictureKindOf("dir.gif/plan"), "");
}

// "sym" and "smb" name symbol pictures: the stem's bmp, else wmf, else gif is drawn.
TEST(PictureFileFitted, ASymbolPictureNameTakesThePictureOfItsStem) {
  testing::TempFolder folder;
  ResetDibCache();
  WriteBlueBitmap(folder.File("both.bmp"));
  WriteBlackMetafile(folder.File("both.wmf"));
  WriteBlackMetafile(folder.File("drawing.wmf"));
  WriteOneColourGif(folder.File("only.gif"));
  struct Case {
    const char* name;
    int result;
    platform::ColorRef centre;
  };
  const Case cases[] = {{"both.sym", 1, kBlue},
                        {"drawing.SMB", 1, 0x000000},
                        {"only.sym", 1, kGifColour},
                        {"missing.sym", 1, kWhite},  // the last tried, a GIF, is not there
                        {"both.txt", 0, kGreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::qt::QImageCanvas canvas(100, 100);
    canvas.FillRect({0, 0, 100, 100}, kGreen);
    EXPECT_EQ(Draw(canvas, {0, 0, 100, 100}, folder.File(c.name)), c.result);
    EXPECT_EQ(PixelAt(canvas, 50, 50) & 0xFFFFFF, c.centre);
  }
}

// A file of no picture extension is read as a bitmap from the file offset, fitted on white; a
// file that holds no bitmap there draws nothing.
TEST(PictureFileFitted, AnyOtherFileIsDrawnAsABitmapFromItsOffset) {
  testing::TempFolder folder;
  ResetDibCache();
  WriteBlueBitmap(folder.File("plain.pic"));
  std::ifstream in(folder.File("plain.pic"), std::ios::binary);
  const std::string bmp((std::istreambuf_iterator<char>(in)), {});
  constexpr long kOffset = 37;
  std::ofstream(folder.File("packed.dat"), std::ios::binary) << std::string(kOffset, 'x') << bmp;
  std::ofstream(folder.File("notes.txt")) << "no picture";
  struct Case {
    const char* name;
    long offset;
    int result;
    platform::ColorRef centre, corner;
  };
  const Case cases[] = {{"plain.pic", 0, 1, kBlue, kWhite},
                        {"packed.dat", kOffset, 1, kBlue, kWhite},
                        {"packed.dat", 0, 0, kGreen, kGreen},
                        {"notes.txt", 0, 0, kGreen, kGreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.offset));
    platform::qt::QImageCanvas canvas(100, 100);
    canvas.FillRect({0, 0, 100, 100}, kGreen);
    PictureFileRequest request;
    request.path = folder.File(c.name);
    request.file_offset = c.offset;
    EXPECT_EQ(DrawPictureFileFitted(canvas, {0, 0, 100, 100}, request), c.result);
    EXPECT_EQ(PixelAt(canvas, 50, 50) & 0xFFFFFF, c.centre);
    EXPECT_EQ(PixelAt(canvas, 1, 1) & 0xFFFFFF, c.corner);
  }
}

// Without a path the fallback bitmap is drawn: fitted on white in a box whose right edge is
// above 165, else from the box's corner at its own size (right edge above 161) or shrunk by
// right edge / 162, the rest of the box left as it was.
TEST(PictureFileFitted, TheFallbackBitmapFollowsTheBoxsRightEdge) {
  testing::TempFolder folder;
  ResetDibCache();
  WriteBlueBitmap(folder.File("fallback.bmp"));
  struct Probe {
    int x, y;
    platform::ColorRef colour;
  };
  struct Case {
    int right;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      // Fitted: the height's scale 100 / 11 is the smaller; 181 x 90 centred.
      {200, {{100, 50, kBlue}, {3, 50, kWhite}, {100, 2, kWhite}}},
      {166, {{83, 50, kBlue}, {83, 2, kWhite}}},
      // Its own 20 x 10 pixels at the corner.
      {165, {{0, 0, kBlue}, {19, 9, kBlue}, {20, 5, kGreen}, {5, 10, kGreen}}},
      {162, {{19, 9, kBlue}, {20, 5, kGreen}}},
      // 161 / 162 of its size: 19 x 9; 100 / 162: 12 x 6.
      {161, {{18, 8, kBlue}, {19, 5, kGreen}, {5, 9, kGreen}}},
      {100, {{11, 5, kBlue}, {12, 3, kGreen}, {3, 6, kGreen}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("right edge " + std::to_string(c.right));
    platform::qt::QImageCanvas canvas(200, 100);
    canvas.FillRect({0, 0, 200, 100}, kGreen);
    PictureFileRequest request;
    request.fallback_bitmap = folder.File("fallback.bmp");
    EXPECT_EQ(DrawPictureFileFitted(canvas, {0, 0, c.right, 100}, request), 1);
    for (const Probe& p : c.probes)
      EXPECT_EQ(PixelAt(canvas, p.x, p.y) & 0xFFFFFF, p.colour) << p.x << ", " << p.y;
  }
  // No fallback either: nothing is drawn.
  platform::qt::QImageCanvas canvas(10, 10);
  EXPECT_EQ(DrawPictureFileFitted(canvas, {0, 0, 100, 100}, PictureFileRequest{}), 0);
}

}  // namespace
}  // namespace view
