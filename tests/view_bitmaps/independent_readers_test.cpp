// Bitmaps checked against an independent reader and writers: what we write (the demo's
// component pictures too), Pillow reads with the same pixels; what Pillow and ImageMagick write,
// we read with the same pixels.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "tests/view_bitmaps/temp_folder.h"
#include "view/dib_format.h"

namespace view {
namespace {

using testing::TempFolder;

// Pixel text as the oracle script writes it: "W H", then rows from the top, "RRGGBB" each.
std::string PixelText(const DibData& image) {
  const DibHeader& h = image.info.header;
  std::ostringstream out;
  out << h.width << ' ' << h.height << '\n';
  const std::size_t stride = DibStride(h.width, h.bit_count);
  for (int y = 0; y < h.height; ++y) {
    // Rows are stored bottom-up, so with a height of 3 the top row, y = 0, is stored row 2.
    const std::uint8_t* row = image.bits.data() + stride * (h.height - 1 - y);
    for (int x = 0; x < h.width; ++x) {
      std::uint32_t index = 0;
      const std::uint8_t* bgr = nullptr;
      switch (h.bit_count) {
        case 1:
          // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0, and x = 8 starts
          // the next byte.
          index = (row[x / 8] >> (7 - x % 8)) & 1;
          break;
        case 4:
          // An even column is the high half of its byte, an odd one the low half.
          index = (x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4;
          break;
        case 8:
          index = row[x];
          break;
        case 24:
          bgr = row + 3 * x;
          break;
        default:
          bgr = row + 4 * x;
          break;
      }
      // Up to 8 bits the pixel is an index, and its colour comes from the table of 4-byte entries.
      // Deeper pixels have set the pointer already and skip this.
      if (bgr == nullptr) bgr = image.info.colors.data() + 4 * index;
      char cell[8];
      // Both table entries and deep pixels store blue first, so the bytes are printed in reverse
      // to give red, green, blue. Six digits and the end mark fit in the 8 characters.
      std::snprintf(cell, sizeof cell, "%02X%02X%02X", bgr[2], bgr[1], bgr[0]);
      out << (x ? " " : "") << cell;
    }
    out << '\n';
  }
  return out.str();
}

// A file that cannot be opened gives an empty string, so the callers' size check or comparison
// fails instead of this function.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns 0 when the script succeeds. Its error output goes into the same file as its result, so a
// failed run can be explained by printing that file. The script path is a macro that must expand
// to a string literal, as it is joined to its neighbours at compile time.
int RunOracle(const std::string& arguments, const std::string& output) {
  const std::string command =
      "/usr/bin/python3 " KESTRANE_BMP_ORACLE " " + arguments + " > " + output + " 2>&1";
  return std::system(command.c_str());
}

TEST(IndependentReaders, WeReadWhatPillowAndImageMagickWrite) {
  TempFolder folder;
  // The script fills the folder with a .bmp and a .txt of the same name for each picture; the .txt
  // holds the pixels in the form PixelText gives.
  ASSERT_EQ(RunOracle("make " + folder.File(""), folder.File("make.log")), 0)
      << Slurp(folder.File("make.log"));
  const struct {
    const char* name;
    int bits;
    std::uint32_t compression_in_file;
  } files[] = {{"pil_1", 1, 0}, {"pil_8", 8, 0}, {"pil_24", 24, 0},
               {"im_4", 4, 0},  {"im_8", 8, 0},  {"im_rle8", 8, 1}};
  for (const auto& file : files) {
    const std::string bytes = Slurp(folder.File(std::string(file.name) + ".bmp"));
    // More than the 54 header bytes must be there before bytes 28 and 30 are looked at.
    ASSERT_GT(bytes.size(), 54u) << file.name;
    // Byte 28 is the low byte of the bit count and byte 30 that of the compression. Checking them
    // makes sure that each file still covers the format it is listed for, whatever its writer
    // prefers.
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), file.bits)
        << file.name;  // what the writer chose
    EXPECT_EQ(static_cast<unsigned char>(bytes[30]), file.compression_in_file) << file.name;
    DibData image;
    std::string error;
    ASSERT_TRUE(ParseBmp(bytes, &image, &error)) << file.name << ": " << error;
    EXPECT_EQ(PixelText(image), Slurp(folder.File(std::string(file.name) + ".txt"))) << file.name;
  }
}

TEST(IndependentReaders, PillowReadsWhatWeWrite) {
  TempFolder folder;
  DibData images[4];
  const int bits[4] = {1, 4, 8, 24};
  for (int i = 0; i < 4; ++i) {
    DibHeader& h = images[i].info.header;
    h.width = 7;
    h.height = 3;
    h.bit_count = static_cast<std::uint16_t>(bits[i]);
    if (bits[i] <= 8) {
      // A full table of 2, 16 or 256 colours, so every bit pattern written below is a valid index.
      h.colors_used = 1u << bits[i];
      // The second byte, 255 - c, differs for each entry, so a pixel looked up under a wrong index
      // shows a different colour.
      for (std::uint32_t c = 0; c < h.colors_used; ++c) {
        images[i].info.colors.insert(
            images[i].info.colors.end(),
            {static_cast<std::uint8_t>(c * 37), static_cast<std::uint8_t>(255 - c),
             static_cast<std::uint8_t>(c * 11), 0});
      }
    }
    const std::size_t stride = DibStride(7, bits[i]);
    images[i].bits.resize(stride * 3);
    for (std::size_t b = 0; b < images[i].bits.size(); ++b) {
      images[i].bits[b] = static_cast<std::uint8_t>((b * 29 + 3) & 0xFF);
    }
    for (int row = 0; row < 3; ++row) {  // padding bytes stay zero
      // Starts at the first byte after the 7 pixels, rounded up. At 24 bits the pixels take 21
      // bytes of a 24-byte row, so bytes 21 to 23 are cleared; at 4 bits they take all 4 and
      // nothing is.
      for (std::size_t b = (7 * bits[i] + 7) / 8; b < stride; ++b)
        images[i].bits[stride * row + b] = 0;
    }
    const std::string path = folder.File("ours" + std::to_string(bits[i]) + ".bmp");
    std::string error;
    ASSERT_TRUE(WriteBmpFile(path, images[i], &error)) << error;
    ASSERT_EQ(RunOracle("dump " + path, folder.File("dump.txt")), 0)
        << Slurp(folder.File("dump.txt"));
    EXPECT_EQ(Slurp(folder.File("dump.txt")), PixelText(images[i])) << bits[i] << " bits";
  }
}

// The pictures of the demo's components the build paints into the start folder: one for each
// component, with ink on it, and Pillow reads each with the pixels we read.
TEST(IndependentReaders, PillowReadsTheDemosComponentPictures) {
  TempFolder folder;
  for (const char* name : {"button", "contact", "cylinder", "exhaust", "lamp", "rail", "relay",
                           "sensor", "supply", "valve"}) {
    const std::string path = std::string(KESTRANE_START_PICTURES) + "/" + name + ".bmp";
    DibData image;
    std::string error;
    ASSERT_TRUE(ParseBmp(Slurp(path), &image, &error)) << path << ": " << error;
    const std::string ours = PixelText(image);
    // Looks for a black pixel as the ink. Cells are separated by spaces, so six zeros cannot come
    // from two neighbouring pixels.
    EXPECT_NE(ours.find("000000"), std::string::npos) << name << " shows nothing";
    ASSERT_EQ(RunOracle("dump " + path, folder.File("dump.txt")), 0)
        << Slurp(folder.File("dump.txt"));
    EXPECT_EQ(Slurp(folder.File("dump.txt")), ours) << name;
  }
}

}  // namespace
}  // namespace view
