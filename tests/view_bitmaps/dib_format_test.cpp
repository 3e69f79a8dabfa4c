// Reading and writing BMP files: header checks, colour tables, bits offset, top-down rows,
// run-length data.
#include <gtest/gtest.h>

#include "tests/view_bitmaps/bmp_bytes.h"
#include "view/dib_format.h"

namespace view {
namespace {

using testing::BmpSpec;
using testing::MakeBmp;

// 4 x 2, 8 bits: rows bottom-up, 4 bytes each.
BmpSpec EightBit() {
  // Only the pixel bytes are set here; the 4 x 2 size and the 8 bits come from the defaults of
  // BmpSpec, so a test can start from this image and change the one field it is about.
  BmpSpec spec;
  spec.bits = {1, 2, 3, 4, 5, 6, 7, 8};
  return spec;
}

TEST(DibFormat, ReadsAnEightBitImage) {
  DibData image;
  std::string error;
  ASSERT_TRUE(ParseBmp(MakeBmp(EightBit()), &image, &error)) << error;
  EXPECT_EQ(image.info.header.width, 4);
  EXPECT_EQ(image.info.header.height, 2);
  EXPECT_EQ(image.bits, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Two rows of 4 bytes each make 8.
  EXPECT_EQ(image.info.header.image_size, 8u);
}

TEST(DibFormat, EightBitsWithNoColourCountHaveAllTheirColours) {
  DibData image;
  ASSERT_TRUE(ParseBmp(MakeBmp(EightBit()), &image, nullptr));
  // A count of 0 in the header stands for the full table of the bit count, here 2^8 = 256 entries
  // of 4 bytes, 1,024 in all.
  EXPECT_EQ(image.info.header.colors_used, 256u);
  ASSERT_EQ(image.info.colors.size(), 1024u);
  // The first byte of entry 200 lies at 4 * 200; finding 200 there shows that the table was read
  // from its right start, without a shift.
  EXPECT_EQ(image.info.colors[4 * 200], 200);
  EXPECT_EQ(image.info.colors[4 * 200 + 3], 0);  // reserved byte cleared
}

// The count kept is the smallest of three: what the header states, what the bit count can address
// and what fits before the bits offset. Each case must still parse, with the count cut down and
// the table cut to match.
TEST(DibFormat, ColourCountIsNeverTrusted) {
  struct Case {
    const char* name;
    int bits;
    std::uint32_t used;
    int entries;
    // For 256 colours over a table of 3, 253 rows of 4 bytes give 1,012 bytes, and with the 12 of
    // the table exactly the 1,024 that the stated count claims. With fewer rows the file would be
    // refused, as DamagedHeadersAreRefused shows.
    int height;  // rows enough that the file holds the table its count names
    std::uint32_t expected;
  };
  const Case cases[] = {{"beyond the bits", 4, 1000, 16, 1000, 16},
                        {"beyond the table", 8, 256, 3, 253, 3},
                        {"as stated", 8, 5, 5, 2, 5},
                        {"24 bits with none", 24, 0, 0, 2, 0}};
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.bit_count = c.bits;
    spec.colors_used = c.used;
    spec.table_entries = c.entries;
    spec.height = c.height;
    // Zero pixels name colour 0, which each table here has, so no case fails over a pixel beyond
    // its table.
    spec.bits.assign(DibStride(spec.width, c.bits) * static_cast<std::size_t>(c.height), 0);
    DibData image;
    ASSERT_TRUE(ParseBmp(MakeBmp(spec), &image, nullptr)) << c.name;
    EXPECT_EQ(image.info.header.colors_used, c.expected) << c.name;
    EXPECT_EQ(image.info.colors.size(), 4 * c.expected) << c.name;
  }
}

TEST(DibFormat, BitsAreReadFromTheBitsOffset) {
  BmpSpec spec = EightBit();
  spec.gap = 12;  // filled with 0xEE: must not be taken for pixels
  DibData image;
  ASSERT_TRUE(ParseBmp(MakeBmp(spec), &image, nullptr));
  EXPECT_EQ(image.bits, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(DibFormat, TopDownImagesAreTurnedBottomUp) {
  BmpSpec spec = EightBit();
  // A negative height means that the first stored row is the top one. ParseBmp gives back a
  // positive height and the rows swapped, so code that uses the image has one row order to deal
  // with.
  spec.height = -2;
  DibData image;
  ASSERT_TRUE(ParseBmp(MakeBmp(spec), &image, nullptr));
  EXPECT_EQ(image.info.header.height, 2);
  EXPECT_EQ(image.bits, (std::vector<std::uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(DibFormat, DamagedHeadersAreRefused) {
  struct Case {
    const char* name;
    // Gets the default spec and the file made from it. A case either changes bytes of the finished
    // file or changes the spec and builds the file again.
    void (*damage)(BmpSpec&, std::string&);
  };
  const Case cases[] = {
      {"short file", [](BmpSpec&, std::string& f) { f.resize(30); }},
      {"no BM", [](BmpSpec&, std::string& f) { f[0] = 'X'; }},
      {"12-byte header of height 0",  // its 16-bit height is the 40-byte width's high half
       [](BmpSpec& s, std::string& f) {
         s.header_size = 12;
         f = MakeBmp(s);
       }},
      {"header of no version",
       [](BmpSpec& s, std::string& f) {
         s.header_size = 100;
         f = MakeBmp(s);
       }},
      {"bit fields",
       [](BmpSpec& s, std::string& f) {
         s.compression = 3;
         f = MakeBmp(s);
       }},
      {"7 bits",
       [](BmpSpec& s, std::string& f) {
         s.bit_count = 7;
         f = MakeBmp(s);
       }},
      {"RLE8 on 4 bits",
       [](BmpSpec& s, std::string& f) {
         // Compression 1 is run-length data for 8-bit pixels and 2 for 4-bit pixels; this case and
         // the next pair each with the other's bit count.
         s.bit_count = 4;
         s.compression = 1;
         f = MakeBmp(s);
       }},
      {"RLE4 on 8 bits",
       [](BmpSpec& s, std::string& f) {
         s.compression = 2;
         f = MakeBmp(s);
       }},
      {"zero width",
       [](BmpSpec& s, std::string& f) {
         s.width = 0;
         f = MakeBmp(s);
       }},
      {"huge width",
       [](BmpSpec& s, std::string& f) {
         s.width = 40000;
         f = MakeBmp(s);
       }},
      {"huge area",
       [](BmpSpec& s, std::string& f) {
         // At 8 bits these sides would need rows of 900,000,000 bytes in all.
         s.width = 30000;
         s.height = 30000;
         f = MakeBmp(s);
       }},
      {"zero height",
       [](BmpSpec& s, std::string& f) {
         s.height = 0;
         f = MakeBmp(s);
       }},
      {"most negative height",
       [](BmpSpec& s, std::string& f) {
         // Turning a top-down image makes its height positive, but INT32_MIN has no positive
         // counterpart in 32 bits, so it has to be refused before the sign is changed.
         s.height = INT32_MIN;
         f = MakeBmp(s);
       }},
      {"compressed top-down",
       [](BmpSpec& s, std::string& f) {
         // Run-length streams build their rows from the bottom up, so the format does not allow
         // them together with a negative height.
         s.height = -2;
         s.compression = 1;
         f = MakeBmp(s);
       }},
      {"bits cut short", [](BmpSpec&, std::string& f) { f.resize(f.size() - 1); }},
      {"bits offset past the end",
       [](BmpSpec&, std::string& f) {
         // Bytes 10 and 11 are the low half of the little-endian bits offset. They become 0x7F7F =
         // 32,639, while the file has 54 + 1,024 + 8 = 1,086 bytes.
         f[10] = '\x7F';
         f[11] = '\x7F';
       }},
      {"bits offset inside the header",
       [](BmpSpec&, std::string& f) {
         // The file header takes 14 bytes and the info header 40, so pixels cannot start before
         // byte 54.
         f[10] = 20;
         f[11] = 0;
       }},
      {"8 bits without a table",
       [](BmpSpec& s, std::string& f) {
         s.table_entries = 0;
         f = MakeBmp(s);
       }},
      // Colour counts whose table would run past the end of the file.
      {"1000 colours in a file of 256",
       [](BmpSpec& s, std::string& f) {
         // 1,000 entries need 4,000 bytes, more than the whole file. ColourCountIsNeverTrusted has
         // the same count in a file long enough for it, and there it is cut down instead.
         s.colors_used = 1000;
         f = MakeBmp(s);
       }},
      {"256 colours in a file of 3",
       [](BmpSpec& s, std::string& f) {
         s.colors_used = 256;
         // The stated table would end at 54 + 1,024 = 1,078, but the file ends at 54 + 12 + 8 =
         // 74.
         s.table_entries = 3;
         f = MakeBmp(s);
       }},
      {"the largest colour count",
       [](BmpSpec& s, std::string& f) {
         // Tests the arithmetic of the size check: in 32 bits, 54 + 4 * 0xFFFFFFFF wraps round to
         // 50, which would look like a table that fits.
         s.colors_used = 0xFFFFFFFF;
         f = MakeBmp(s);
       }},
  };
  for (const Case& c : cases) {
    BmpSpec spec = EightBit();
    std::string file = MakeBmp(spec);
    c.damage(spec, file);
    DibData image;
    std::string error;
    EXPECT_FALSE(ParseBmp(file, &image, &error)) << c.name;
    // A refusal has to come with a message, since callers show it to explain the failure.
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// One run-length stream with the rows it must leave behind. The rows are compared after a broken
// stream too, so a case also fixes how much was written before the stop.
struct RleCase {
  const char* name;
  int width, height, bits;
  std::vector<std::uint8_t> data;
  // Padding bytes stay 0 even where a run reaches into them: at width 3, the run {4, 3} is
  // accepted, yet the row holds 3, 3, 3, 0.
  std::vector<std::uint8_t> rows;  // expected bottom-up rows (4-byte padded)
  // What ExpandRle returns. It is true after an end mark and also when data goes on past the last
  // row, which is cut off; it is false when the stream stops early or leaves its row or the image.
  bool complete;
};

class DibRle : public ::testing::TestWithParam<RleCase> {};

TEST_P(DibRle, ExpandsIntoRows) {
  const RleCase& c = GetParam();
  // The buffer has to start zeroed, because pixels that a move or an early row end skips are not
  // written and keep what was there.
  std::vector<std::uint8_t> rows(DibStride(c.width, c.bits) * c.height, 0);
  // A run that would cross the row's limit writes none of its pixels: after {2, 7} in a row of 4,
  // the run {10, 3} leaves 7, 7, 0, 0.
  EXPECT_EQ(ExpandRle(c.data.data(), c.data.size(), c.width, c.height, c.bits, rows.data()),
            c.complete);
  EXPECT_EQ(rows, c.rows);
}

// A pair with a count above 0 repeats its value. After a 0 comes 0 for the end of the row, 1 for
// the end of the image, 2 with a move right and up, or a count of 3 or more literal pixels padded
// to an even number of bytes. In the first case {1, 9} gives 9, {0, 3, 1, 2, 3, 0} gives 1, 2, 3
// and a pad byte, {0, 0} ends the row and {4, 7} fills the next. The names become test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Streams, DibRle,
    ::testing::Values(
        RleCase{"runs_and_absolute",
                4,
                2,
                8,
                {1, 9, 0, 3, 1, 2, 3, 0, 0, 0, 4, 7, 0, 1},
                {9, 1, 2, 3, 7, 7, 7, 7},
                true},
        RleCase{"delta", 4, 2, 8, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, {5, 0, 0, 0, 0, 0, 0, 6}, true},
        // Runs may fill a row's padding, never more: a run or a move past it is a broken
        // stream, which stops there.
        RleCase{"run_into_the_padding", 3, 1, 8, {4, 3, 0, 1}, {3, 3, 3, 0}, true},
        RleCase{"absolute_into_the_padding",
                2,
                2,
                8,
                {0, 4, 1, 2, 3, 4, 0, 0, 2, 5, 0, 1},
                {1, 2, 0, 0, 5, 5, 0, 0},
                true},
        RleCase{"rle4_odd_width_rounded_up", 3, 1, 4, {4, 0x56, 0, 1}, {0x56, 0x50, 0, 0}, true},
        RleCase{"run_past_the_padding",
                4,
                2,
                8,
                {2, 7, 10, 3, 0, 0, 4, 8, 0, 1},
                {7, 7, 0, 0, 0, 0, 0, 0},
                false},
        RleCase{"absolute_past_the_padding",
                2,
                1,
                8,
                {0, 6, 1, 2, 3, 4, 5, 6, 0, 1},
                {0, 0, 0, 0},
                false},
        RleCase{"second_run_past_the_row", 4, 1, 8, {3, 1, 3, 2, 0, 1}, {1, 1, 1, 0}, false},
        RleCase{"rle4_run_past_the_padding",
                4,
                1,
                4,
                {4, 0x12, 6, 0x34, 0, 1},
                {0x12, 0x12, 0, 0},
                false},
        RleCase{"move_past_the_right_edge",
                4,
                2,
                8,
                {0, 2, 5, 0, 1, 9, 0, 1},
                {0, 0, 0, 0, 0, 0, 0, 0},
                false},
        RleCase{"rows_past_the_last_cut_off",
                2,
                1,
                8,
                {2, 1, 0, 0, 2, 2, 0, 0, 2, 3},
                {1, 1, 0, 0},
                true},
        RleCase{"move_past_the_last_row",
                2,
                2,
                8,
                {0, 2, 0, 200, 2, 4},
                {0, 0, 0, 0, 0, 0, 0, 0},
                false},
        RleCase{"move_to_the_row_end", 2, 1, 8, {1, 4, 0, 2, 1, 0, 0, 1}, {4, 0, 0, 0}, true},
        RleCase{"ends_early", 4, 2, 8, {4, 1, 0, 0, 2}, {1, 1, 1, 1, 0, 0, 0, 0}, false},
        RleCase{"absolute_cut_short", 4, 1, 8, {0, 4, 1, 2}, {0, 0, 0, 0}, false},
        RleCase{"rle4_runs", 5, 1, 4, {5, 0x12, 0, 1}, {0x12, 0x12, 0x10, 0}, true},
        RleCase{"rle4_absolute",
                4,
                2,
                4,
                {0, 3, 0x34, 0x50, 0, 0, 4, 0x77, 0, 1},
                {0x34, 0x50, 0, 0, 0x77, 0x77, 0, 0},
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DibFormat, Rle8IsExpandedAndRle4KeptAsItStands) {
  BmpSpec rle8;
  rle8.compression = kBiRle8;
  rle8.bits = {4, 1, 0, 0, 4, 2, 0, 1};
  DibData image;
  ASSERT_TRUE(ParseBmp(MakeBmp(rle8), &image, nullptr));
  // The header has to change with the bits: left at kBiRle8, it would have the plain rows read as
  // runs.
  EXPECT_EQ(image.info.header.compression, kBiRgb);
  EXPECT_EQ(image.bits, (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 2}));

  BmpSpec rle4;
  rle4.bit_count = 4;
  rle4.compression = kBiRle4;
  rle4.bits = {4, 0x12, 0, 0, 4, 0x34, 0, 1};
  // The same DibData is parsed into again, so ParseBmp must replace the earlier image and not add
  // to it.
  ASSERT_TRUE(ParseBmp(MakeBmp(rle4), &image, nullptr));
  EXPECT_EQ(image.info.header.compression, kBiRle4);
  EXPECT_EQ(image.bits, rle4.bits);
  EXPECT_EQ(image.info.header.image_size, 8u);
}

// Damage a header does not show: runs that end before the image, and pixels naming colours the
// table does not have (they would be drawn in colours the file never held).
TEST(DibFormat, DamagedPixelsAreRefused) {
  struct Case {
    const char* name;
    int bit_count;
    std::uint32_t compression;
    // -1 leaves the table to BmpSpec, and colors_used is then 0. The other cases give a short
    // table and state its true length, so the header is in order and only the pixels are at fault.
    int table_entries;
    std::vector<std::uint8_t> bits;
  };
  // In the 4-bit case 0x20 holds pixel value 2 where the table has colours 0 and 1. In the 1-bit
  // case 0x10 sets the fourth pixel to 1 where the table has colour 0 alone.
  const Case cases[] = {
      {"RLE8 ending in the first row", 8, kBiRle8, -1, {2, 1}},
      {"RLE4 ending in the first row", 4, kBiRle4, -1, {0, 4, 0x12}},
      {"8 bits past a table of 3", 8, kBiRgb, 3, {0, 1, 2, 3, 0, 0, 0, 0}},
      {"4 bits past a table of 2", 4, kBiRgb, 2, {0x01, 0x20, 0, 0, 0, 0, 0, 0}},
      {"1 bit past a table of 1", 1, kBiRgb, 1, {0x10, 0, 0, 0, 0, 0, 0, 0}},
      {"RLE8 run past a table of 2", 8, kBiRle8, 2, {4, 5, 0, 0, 4, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.bit_count = c.bit_count;
    spec.compression = c.compression;
    spec.table_entries = c.table_entries;
    spec.colors_used = c.table_entries > 0 ? static_cast<std::uint32_t>(c.table_entries) : 0;
    spec.bits = c.bits;
    DibData image;
    std::string error;
    EXPECT_FALSE(ParseBmp(MakeBmp(spec), &image, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(DibFormat, WritesOneDummyColourForDeepImages) {
  DibData image;
  image.info.header.width = 1;
  image.info.header.height = 1;
  image.info.header.bit_count = 24;
  image.bits = {10, 20, 30, 0};
  const std::string file = EncodeBmp(image);
  // 54 header bytes, one colour of 4 bytes and one row of 3 bytes padded to 4 make 62, with the
  // pixels starting at 54 + 4 = 58.
  ASSERT_EQ(file.size(), 62u);
  EXPECT_EQ(static_cast<unsigned char>(file[10]), 58);  // bits offset
  EXPECT_EQ(static_cast<unsigned char>(file[2]), 62);   // file size
  DibData back;
  ASSERT_TRUE(ParseBmp(file, &back, nullptr));
  EXPECT_EQ(back.bits, image.bits);
  // The dummy colour only takes up room in the file; read back, a 24-bit image has no table.
  EXPECT_EQ(back.info.header.colors_used, 0u);
}

TEST(DibFormat, CompressedImagesAreNotWritten) {
  DibData image;
  image.info.header.width = 2;
  image.info.header.height = 1;
  image.info.header.bit_count = 4;
  image.info.header.compression = kBiRle4;
  image.bits = {2, 0x11, 0, 1};
  // ParseBmp keeps RLE4 data as it stands, so such an image can reach the writer; an empty string
  // is how EncodeBmp reports that it cannot write it.
  EXPECT_TRUE(EncodeBmp(image).empty());
  std::string error;
  EXPECT_FALSE(WriteBmpFile("/nonexistent-folder/x.bmp", image, &error));
}

TEST(DibFormat, MissingFileAndBadOffsetAreRefused) {
  DibData image;
  std::string error;
  EXPECT_FALSE(ReadBmpFile("/nonexistent-folder/none.bmp", 0, &image, &error));
  // The second argument is where in the file the bitmap starts. /dev/null opens but holds no
  // bytes, so 100 lies past its end, and a negative start is refused as well.
  EXPECT_FALSE(ReadBmpFile("/dev/null", 100, &image, &error));
  EXPECT_FALSE(ReadBmpFile("/dev/null", -1, &image, &error));
}

}  // namespace
}  // namespace view
