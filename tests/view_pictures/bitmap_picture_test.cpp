/*
 * Encodes a small bitmap in memory, builds pictures from its bytes and compares the text of the
 * calls they make on a recording canvas. One test covers how the byte length limits reading, the
 * other how the zoom factor decides between drawing directly and going through a scaled copy.
 */
#include "view/bitmap_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/recording_canvas.h"

namespace view {
namespace {

std::string SmallBmp(int width, int height) {
  DibData image;
  image.info.header.width = width;
  image.info.header.height = height;
  image.info.header.bit_count = 24;
  // Rows of a DIB are padded to four bytes, so the buffer is sized by stride. At width 40 a row is
  // 120 bytes and needs no padding, giving 2400 bytes for 20 rows.
  image.bits.assign(DibStride(width, 24) * height, 0x80);
  image.info.header.image_size = static_cast<std::uint32_t>(image.bits.size());
  return EncodeBmp(image);
}

const std::uint8_t* BytesOf(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(BitmapPicture, ReadsTheImageWithinItsLength) {
  const std::string bmp = SmallBmp(40, 20);
  CBitmapPicture whole("p", BytesOf(bmp), bmp.size(), static_cast<int>(bmp.size()), true);
  EXPECT_EQ(whole.width(), 40);
  EXPECT_EQ(whole.height(), 20);
  EXPECT_TRUE(whole.kept());
  // The same bytes with the length cut short: the reader never looks past the length.
  CBitmapPicture cut("p", BytesOf(bmp), bmp.size() - 1, 0, true);
  // One missing byte makes the whole image unreadable. Width 0 marks that state, and both drawing
  // methods then return 0 without touching the canvas.
  EXPECT_EQ(cut.width(), 0);
  platform::testing::RecordingCanvas canvas;
  EXPECT_EQ(cut.Draw(canvas, {0, 0}, {}, 1.0), 0);
  EXPECT_EQ(cut.DrawForPrint(canvas, 1.0, 0, 0), 0);
  EXPECT_TRUE(canvas.calls.empty());
  CBitmapPicture none("p", nullptr, 0, 0, false);
  EXPECT_EQ(none.width(), 0);
}

TEST(BitmapPicture, ZoomCopiesStretchesOrKeepsAScaledCopy) {
  const std::string bmp = SmallBmp(40, 20);
  CBitmapPicture picture("p", BytesOf(bmp), bmp.size(), 0, false);
  platform::testing::RecordingCanvas canvas;
  EXPECT_EQ(picture.Draw(canvas, {1, 2}, {}, 1.0), 0);
  // The far corner is the origin plus the scaled size: 1 + 40 and 2 + 20 here, 1 + 80 and 2 + 40
  // at zoom 2.
  EXPECT_EQ(canvas.calls.back(), "stretchblit 1 2 41 22 from 0 0 40 20 op 0");
  EXPECT_EQ(picture.Draw(canvas, {1, 2}, {}, 2.0), 1);
  EXPECT_EQ(canvas.calls.back(), "stretchblit 1 2 81 42 from 0 0 40 20 op 0");
  picture.Draw(canvas, {0, 0}, {}, 0.5);
  picture.Draw(canvas, {0, 0}, {}, 0.5);
  // The second draw at 0.5 reuses the copy made by the first. Changing to 0.25 needs a new one of
  // 10 by 5 pixels.
  EXPECT_EQ(picture.screen_copies().scaled_copies_made(), 1);
  picture.Draw(canvas, {0, 0}, {}, 0.25);
  EXPECT_EQ(picture.screen_copies().scaled_copies_made(), 2);
  EXPECT_EQ(canvas.CallsStartingWith("memorycanvas 10 5").size(), 1u);
}

}  // namespace
}  // namespace view
