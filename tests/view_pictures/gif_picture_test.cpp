/*
 * Runs CGifPicture over GIFs that giflib writes and over byte arrays built by hand. A picture made
 * from a path is scanned by its constructor, which sets result() and image_count(); its pixels are
 * compared only after Reload(). One made by FromBytes() shows its images without that call.
 * Decoded pixels are held against SlurpGif()'s reading and against the pixels the spec started
 * from. Drawing is judged by the text lines a RecordingCanvas keeps.
 */
#include "view/gif_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "platform/testing/recording_canvas.h"
#include "tests/view_bitmaps/temp_folder.h"

namespace view {
namespace {

using testing::GifFrame;
using testing::GifSpec;

// Seeded, so a case has the same pixels on each run. The mask keeps an index inside the colour
// table: 3 bits give 7, so values run from 0 to 7.
std::vector<std::uint8_t> Noise(int width, int height, int bits, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (auto& p : pixels) p = static_cast<std::uint8_t>(random() & ((1u << bits) - 1));
  return pixels;
}

// Horizontal bands, so that a row out of place shows.
std::vector<std::uint8_t> Bands(int width, int height, int bits) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  // Neighbouring rows start 3 apart, which no table size here wraps back to the same value. With 4
  // bits row 0 starts at 0, row 1 at 3 and row 6 at 18 & 15 = 2. The x / 5 term changes the index
  // along a row too, so shifted columns also show.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>((y * 3 + x / 5) & ((1 << bits) - 1));
  return pixels;
}

struct GifCase {
  const char* name;
  GifSpec spec;
};

std::vector<GifCase> Cases() {
  std::vector<GifCase> cases;
  // One-bit images use code size 2 as well, the smallest GIF allows, so bits 1 and 2 share it.
  for (int bits = 1; bits <= 8; ++bits) {  // minimum code sizes 2..8
    GifFrame frame{37, 23, bits, false, Bands(37, 23, bits)};
    cases.push_back({"local table only", {37, 23, 0, false, {frame}}});
  }
  // With 8 rows the four passes carry rows 0, then 4, then 2 and 6, then 1, 3, 5 and 7. The
  // 100-row case below has passes of 13, 12, 25 and 50 rows.
  cases.push_back({"interlaced, 8 rows", {40, 8, 0, false, {{40, 8, 4, true, Bands(40, 8, 4)}}}});
  cases.push_back(
      {"interlaced, 100 rows", {30, 100, 0, false, {{30, 100, 8, true, Bands(30, 100, 8)}}}});
  // The only case with a global table: 3 bits make 8 entries, and WriteGif() then gives the frames
  // no local table. The extension blocks are written before each of the two frames.
  cases.push_back(
      {"every extension kind, two frames",
       {20,
        10,
        3,
        true,
        {{20, 10, 3, false, Bands(20, 10, 3)}, {20, 10, 3, false, Noise(20, 10, 3, 7)}}}});
  // Noise fills the code table many times over: codes past 4,095 and the clear codes after.
  cases.push_back({"noise past the table",
                   {300, 200, 8, false, {{300, 200, 8, false, Noise(300, 200, 8, 1)}}}});
  cases.push_back(
      {"two-colour noise", {257, 61, 0, false, {{257, 61, 1, false, Noise(257, 61, 1, 2)}}}});
  return cases;
}

TEST(GifPicture, DecodesWhatGiflibWroteAsGiflibReadsIt) {
  testing::TempFolder folder;
  for (const GifCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("case.gif");
    ASSERT_TRUE(testing::WriteGif(path, c.spec));
    const auto expected = testing::SlurpGif(path);
    // SlurpGif() returns an empty list when giflib cannot read the file, so this stops such a case
    // before anything is compared.
    ASSERT_EQ(expected.size(), c.spec.frames.size());

    CGifPicture picture(path, nullptr);
    ASSERT_EQ(picture.result(), kGifRead);
    EXPECT_EQ(picture.image_count(), static_cast<int>(expected.size()));
    EXPECT_EQ(picture.screen_width(), c.spec.screen_width);
    ASSERT_EQ(picture.Reload(), kGifRead);
    // Must hold before the loop, which indexes images() by the expected count.
    ASSERT_EQ(picture.images().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(picture.images()[i].pixels, expected[i]) << "image " << i;
      // The second comparison goes back to the pixels handed to the writer. Agreement with giflib
      // alone would not show a file that was written wrongly.
      EXPECT_EQ(picture.images()[i].pixels, c.spec.frames[i].pixels) << "image " << i;
      EXPECT_EQ(picture.images()[i].number, static_cast<int>(i) + 1);
      EXPECT_EQ(picture.images()[i].bad_codes, 0);
    }
    // Both values come from WriteGif()'s graphic control block {0x05, 10, 0, 3}: the delay is 10 +
    // 0 * 256 and the last byte is the transparent index.
    if (c.spec.extensions) {
      EXPECT_EQ(picture.images()[0].transparent_index, 3);
      EXPECT_EQ(picture.images()[0].delay, 10);
    }
  }
}

TEST(GifPicture, ColourTablesHold256EntriesAndUnsetOnesAreBlack) {
  testing::TempFolder folder;
  const std::string path = folder.File("four.gif");
  ASSERT_TRUE(testing::WriteGif(path, {4, 2, 0, false, {{4, 2, 2, false, Bands(4, 2, 2)}}}));
  CGifPicture picture(path, "second");
  EXPECT_EQ(picture.second_name(), "second");
  ASSERT_EQ(picture.Reload(), kGifRead);
  // Three bytes an entry, red first: 256 * 3 = 768, whatever size the table in the file has.
  const auto& colors = picture.images()[0].colors;
  ASSERT_EQ(colors.size(), 768u);
  EXPECT_EQ(colors[3 * 1 + 1], 254);  // entry 1 as written: (7, 254, 3)
  // The file's table has 4 entries, so bytes 0 to 11 are set and 12 to 767 must be zero.
  for (std::size_t i = 4 * 3; i < colors.size(); ++i) ASSERT_EQ(colors[i], 0) << i;

  // The DIB's table takes 4 bytes an entry, 256 * 4 = 1024, so entry 1 starts at byte 4 with blue
  // 3 and has red 7 at byte 6. Rows 4 pixels wide need no padding, which puts the second stored
  // row at byte 4.
  DibData dib;
  ASSERT_TRUE(picture.FirstImageDib(&dib));
  EXPECT_EQ(dib.info.header.bit_count, 8);
  EXPECT_EQ(dib.info.header.x_pixels_per_meter, 3780);
  EXPECT_EQ(dib.info.colors.size(), 1024u);
  EXPECT_EQ(dib.info.colors[4 + 0], 3);  // blue, green, red
  EXPECT_EQ(dib.info.colors[4 + 2], 7);
  // Bottom-up rows padded to 4 bytes: the file's top row is the DIB's last.
  EXPECT_EQ(dib.bits[4 + 0], picture.images()[0].pixels[0]);
}

// Rewrites bytes of a file.
void Patch(const std::string& path, long offset, std::uint8_t value) {
  // Opens for update: the file must exist, and the bytes around the patched one stay as they are.
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fseek(file, offset, SEEK_SET);
  std::fputc(value, file);
  std::fclose(file);
}

TEST(GifPicture, DamagedFilesGiveTheirCodes) {
  testing::TempFolder folder;
  const std::string path = folder.File("damaged.gif");
  // No global table and no extensions, so the image descriptor starts right after the 13 header
  // bytes. The offsets below depend on that: 13 + 10 + 12 = 35 for the code size, 13 for the
  // block's first byte.
  const GifSpec spec{16, 16, 0, false, {{16, 16, 2, false, Bands(16, 16, 2)}}};
  // Header 13, local table of 4 entries after a 10-byte descriptor: the code size byte.
  const long code_size_at = 13 + 10 + 12;
  // scan is what the constructor must leave in result(), reload what Reload() must return
  // afterwards. A bad code size passes the scan and is reported by Reload(); a file the scan
  // refused gives 0 there.
  struct Damage {
    const char* name;
    long offset;
    std::uint8_t value;
    int scan, reload;
  };
  const Damage damages[] = {
      {"not a GIF", 0, 'J', kGifFormatError, 0},
      {"code size 1", code_size_at, 1, kGifRead, kGifBadCodeSize},
      {"code size 10", code_size_at, 10, kGifRead, kGifBadCodeSize},
      {"unknown block", 13 + 0, '?', kGifFormatError, 0},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Written afresh for each entry, so one damage does not carry over into the next.
    ASSERT_TRUE(testing::WriteGif(path, spec));
    Patch(path, d.offset, d.value);
    CGifPicture picture(path, nullptr);
    EXPECT_EQ(picture.result(), d.scan);
    EXPECT_EQ(picture.Reload(), d.reload);
    EXPECT_TRUE(picture.images().empty());
  }

  CGifPicture missing(folder.File("none.gif"), nullptr);
  EXPECT_EQ(missing.result(), kGifCannotOpen);
  CGifPicture unnamed("", nullptr);
  EXPECT_EQ(unnamed.result(), kGifCannotOpen);
}

TEST(GifPicture, ACutFileFailsAtEveryLength) {
  testing::TempFolder folder;
  const std::string path = folder.File("whole.gif");
  ASSERT_TRUE(testing::WriteGif(path, {50, 40, 0, true, {{50, 40, 8, true, Noise(50, 40, 8, 3)}}}));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Tries every seventh length from 0. The condition leaves out the whole file and the one that
  // lacks just its last byte, the trailer. Adding 1 on the left also avoids an unsigned wrap if
  // the file were empty.
  for (std::size_t length = 0; length + 1 < bytes.size(); length += 7) {
    auto picture =
        CGifPicture::FromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), length);
    ASSERT_EQ(picture->result(), kGifFormatError) << length;
    ASSERT_TRUE(picture->images().empty());
  }
}

TEST(GifPicture, ABadCodeKeepsTheRowsDecodedAndTheNextImage) {
  // One 4 x 2 image, code size 2: clear (4), literal 1, then code 7 (past next free code 6),
  // then a second image that decodes whole.
  const std::vector<std::uint8_t> bytes = {
      'G', 'I', 'F',  '8',  '9', 'a', 4,   0, 2, 0, 0x80 | 1, 0, 0,  // screen, 4-entry table
      0,   0,   0,    255,  255, 255, 255, 0, 0, 0, 255,      0,     // table
      ',', 0,   0,    0,    0,   4,   0,   2, 0, 0,                  // image 4 x 2
      2,   2,   0xCC, 0x01, 0,                                       // codes 4, 1, 7 (3 bits)
      ',', 0,   0,    0,    0,   1,   0,   1, 0, 0,                  // image 1 x 1
      2,   2,   0x4C, 0x01, 0,                                       // codes 4, 1, 5 (end)
      ';'};
  // Codes are packed from the low bit up. 0xCC 0x01 gives 4, then 1, then 3 from the top two bits
  // of 0xCC plus 4 from the next byte, which is 7. In the second image 0x4C 0x01 gives 4, 1 and 5.
  auto picture = CGifPicture::FromBytes(bytes.data(), bytes.size());
  ASSERT_EQ(picture->result(), kGifRead);
  ASSERT_EQ(picture->images().size(), 2u);
  // A bad code is counted on its image and does not change result(). Only pixel 0 was decoded
  // before it; the other seven stay index 0.
  EXPECT_EQ(picture->images()[0].bad_codes, 1);
  EXPECT_EQ(picture->images()[0].pixels, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(picture->images()[1].pixels, (std::vector<std::uint8_t>{1}));
}

TEST(GifPicture, AnImageOverTheLimitIsRefusedBeforeAllocating) {
  const std::vector<std::uint8_t> bytes = {'G',  'I',  'F',  '8',  '9', 'a', 0, 0,  0,
                                           0,    0,    0,    0,    ',', 0,   0, 0,  0,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0,   2,   0, ';'};
  // The image claims 65,535 x 65,535 pixels and has no data at all. The code is kGifOutOfMemory,
  // not the kGifFormatError that too little data gives, so the size limit has to be tested first.
  auto picture = CGifPicture::FromBytes(bytes.data(), bytes.size());
  EXPECT_EQ(picture->result(), kGifOutOfMemory);
}

// Found by fuzzing: 30 bytes that declare a 768 x 54,279 image made the reader fill and copy
// 80 MB (and a few hundred bytes of frames of a million pixels each, tens of megabytes). An
// image past 256 x 256 pixels needs data that could fill it; a small one keeps what its data
// gave, as a picture whose data end early does.
TEST(GifPicture, ALargeImageNeedsDataThatCouldFillIt) {
  const std::vector<std::uint8_t> tiny_data = {
      'G', 'I', 'F', '8', '9', 'a', 4, 0,    2, 0xC0, 0x77, 0,    0xFF, 0, ',', 0xF9,
      4,   5,   10,  0,   0,   3,   7, 0xD4, 1, 2,    2,    0x4C, 1,    0, ';'};
  // The two data bytes hold codes 4, 1 and 5, a single pixel for the 41,686,272 declared.
  EXPECT_EQ(CGifPicture::FromBytes(tiny_data.data(), tiny_data.size())->result(), kGifFormatError);
  // The same few codes for 256 x 256 pixels: read, and the rows the data did not reach stay
  // index 0; for 257 x 256 refused.
  std::vector<std::uint8_t> small = {'G', 'I', 'F', '8', '9', 'a', 0, 1, 0, 1, 0,    0, 0, ',', 0,
                                     0,   0,   0,   0,   1,   0,   1, 0, 2, 2, 0x4C, 1, 0, ';'};
  auto picture = CGifPicture::FromBytes(small.data(), small.size());
  ASSERT_EQ(picture->result(), kGifRead);
  ASSERT_EQ(picture->images().size(), 1u);
  EXPECT_EQ(picture->images()[0].pixels[0], 1);
  EXPECT_EQ(picture->images()[0].pixels.back(), 0);
  // Byte 18 is the low half of the width and byte 19 stays 1, so the width becomes 1 + 256 = 257.
  small[18] = 1;  // the image's width: 257
  EXPECT_EQ(CGifPicture::FromBytes(small.data(), small.size())->result(), kGifFormatError);
}

TEST(GifPicture, WithoutImagesNothingDraws) {
  const std::vector<std::uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', 5, 0, 5, 0, 0, 0, 0, ';'};
  auto picture = CGifPicture::FromBytes(bytes.data(), bytes.size());
  // A file with no image is still a good read; drawing it gives -1 and leaves the canvas
  // untouched.
  ASSERT_EQ(picture->result(), kGifRead);
  platform::testing::RecordingCanvas canvas;
  EXPECT_EQ(picture->Draw(canvas, {0, 0}, {}, 1.0), -1);
  EXPECT_EQ(picture->DrawForPrint(canvas, 1.0, 0, 0), -1);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(GifPicture, ZoomCopiesStretchesOrKeepsAScaledCopy) {
  testing::TempFolder folder;
  const std::string path = folder.File("zoom.gif");
  ASSERT_TRUE(testing::WriteGif(path, {40, 20, 0, false, {{40, 20, 4, false, Bands(40, 20, 4)}}}));
  CGifPicture picture(path, nullptr);
  ASSERT_EQ(picture.Reload(), kGifRead);
  platform::testing::RecordingCanvas canvas;

  // Zoom scales the size and not the position: 40 x 20 at (5, 6) ends at 45, 26 for zoom 1 and at
  // 85, 46 for zoom 2.
  EXPECT_EQ(picture.Draw(canvas, {5, 6}, {}, 1.0), 0);
  EXPECT_EQ(canvas.calls.back(), "stretchblit 5 6 45 26 from 0 0 40 20 op 0");
  EXPECT_EQ(picture.Draw(canvas, {5, 6}, {}, 2.0), 1);
  EXPECT_EQ(canvas.calls.back(), "stretchblit 5 6 85 46 from 0 0 40 20 op 0");
  // Drawn twice on purpose: the count of 1 shows that the second call reuses the 20 x 10 copy. The
  // blit then takes that copy at its own size. Another zoom, 0.25, needs a new copy.
  EXPECT_EQ(picture.Draw(canvas, {0, 0}, {}, 0.5), 0);
  EXPECT_EQ(picture.Draw(canvas, {0, 0}, {}, 0.5), 0);
  EXPECT_EQ(picture.screen_copies().scaled_copies_made(), 1);
  EXPECT_EQ(canvas.calls.back(), "stretchblit 0 0 20 10 from 0 0 20 10 op 0");
  EXPECT_EQ(picture.Draw(canvas, {0, 0}, {}, 0.25), 0);
  EXPECT_EQ(picture.screen_copies().scaled_copies_made(), 2);
  // One device bitmap for all of it.
  EXPECT_EQ(canvas.CallsStartingWith("memorycanvas 40 20").size(), 1u);

  platform::testing::RecordingCanvas printer;
  // Here the offsets are scaled as well: left -10 * 3 = -30, top -20 * 3 = -60, right (40 - 10) *
  // 3 = 90, bottom (20 - 20) * 3 = 0. The printer receives the DIB itself.
  EXPECT_EQ(picture.DrawForPrint(printer, 3.0, 10, 20), 1);
  EXPECT_EQ(printer.CallsStartingWith("stretchdib").back(),
            "stretchdib -30 -60 90 0 from 0 0 40 20 of 40x20x8 op 0");
}

}  // namespace
}  // namespace view
