// JPEG conversion through the built image library, compared with Pillow's decode; and the
// one-at-a-time rule on a stand-in library.
#include "view/jpeg_conversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "core/error_report.h"
#include "core/message_texts.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/bitmap_picture.h"

namespace view {
namespace {

// Knows message 18 alone, whose %s takes the path; other numbers give null.
const char* FileErrorText(long number) { return number == 18 ? "Cannot open %s." : nullptr; }

// Swaps in a scripted message box and the text provider above, so that tests can read what would
// have been shown. The former ones are kept and put back.
class JpegConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetMessageBoxService(&boxes_);
    previous_texts_ = SetMessageTextProvider(FileErrorText);
  }
  // Has to run before boxes_ is destroyed, or the service would still point at it.
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    platform::SetMessageBoxService(previous_);
  }
  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(JpegConversionTest, ReadsPillowsPicturesWithinTwoOfPillowsDecode) {
  testing::TempFolder folder;
  // The script gets the temporary folder and must leave a .jpg and a .rgb there for each name
  // below.
  const std::string command =
      std::string("/usr/bin/python3 ") + KESTRANE_JPEG_FIXTURES + " " + folder.File("");
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"grey", "subsampled", "progressive", "single", "odd"}) {
    SCOPED_TRACE(name);
    // Starts at -1 so that a call which never sets it shows.
    int length = -1;
    JpegConversionRequest request;
    request.source = folder.File(std::string(name) + ".jpg");
    request.library_path = KESTRANE_IMAGE_LIBRARY;
    request.length = &length;
    // The request holds only a pointer into this string, so it must live until the conversion has
    // returned.
    const std::string target = folder.File(std::string(name) + ".bmp");
    request.target = target.c_str();
    MallocBlock image = ConvertJpegFile(request);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(JpegConversionRunning());
    // The block returned and the target file must hold the same bytes.
    EXPECT_EQ(ReadFileBytes(target), std::vector<std::uint8_t>(image.get(), image.get() + length));

    CBitmapPicture picture(name, image.get(), static_cast<std::size_t>(length), length, true);
    const std::vector<std::uint8_t> expected =
        ReadFileBytes(folder.File(std::string(name) + ".rgb"));
    // The .rgb file keeps its width at byte 0 and its height at byte 4, low byte first; pixels
    // start at byte 8, top row first, as red, green, blue.
    const int width = expected[0] | expected[1] << 8, height = expected[4] | expected[5] << 8;
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);
    const DibData& dib = picture.dib();
    ASSERT_EQ(dib.info.header.bit_count, 24);
    const std::size_t stride = DibStride(width, 24);
    int worst = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) {
          // The DIB runs bottom-up in blue, green, red order. For height 10, row 0 is read from
          // stored row 9, and red (c = 0) from byte 2 of the pixel.
          const int ours = dib.bits[stride * (height - 1 - y) + x * 3 + (2 - c)];
          const int theirs = expected[8 + (static_cast<std::size_t>(y) * width + x) * 3 + c];
          worst = std::max(worst, std::abs(ours - theirs));
        }
    EXPECT_LE(worst, 2);
  }
}

TEST_F(JpegConversionTest, DamagedCancelledOrMissingGiveNullAndReleaseTheFlag) {
  testing::TempFolder folder;
  const std::string damaged = folder.File("damaged.jpg");
  // Starts with JPEG marker bytes and goes on as plain text, so the file opens but cannot be
  // decoded.
  std::ofstream(damaged, std::ios::binary) << "\xFF\xD8\xFF\xE0 not really a picture";
  int length = -1;
  JpegConversionRequest request;
  request.source = damaged;
  request.library_path = KESTRANE_IMAGE_LIBRARY;
  request.length = &length;
  EXPECT_EQ(ConvertJpegFile(request), nullptr);
  // Failure sets the length to 0 instead of leaving the -1, and no message box appears.
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(JpegConversionRunning());
  EXPECT_TRUE(boxes_.asked().empty());

  // A cancel set before the call: nothing comes back.
  ASSERT_EQ(std::system(
                (std::string("/usr/bin/python3 ") + KESTRANE_JPEG_FIXTURES + " " + folder.File(""))
                    .c_str()),
            0);
  const int cancel = 1;
  request.source = folder.File("odd.jpg");
  request.cancel = &cancel;
  EXPECT_EQ(ConvertJpegFile(request), nullptr);
  // Cleared because the request is used again; left set, it would cancel the calls below too.
  request.cancel = nullptr;

  // A library without the entry: null, and the next conversion is tried again.
  request.library_path = KESTRANE_JPEG_DOUBLE;
  // The double never looks at the file. A result here also shows that the cancelled call left the
  // library free for the next one.
  ASSERT_NE(ConvertJpegFile(request), nullptr);  // the double has it
  // zlib loads but lacks the conversion entry, so this fails later than a missing file does, and
  // without a message.
  request.library_path = "/usr/lib/x86_64-linux-gnu/libz.so.1";
  EXPECT_EQ(ConvertJpegFile(request), nullptr);
  EXPECT_FALSE(JpegConversionRunning());
  EXPECT_TRUE(boxes_.asked().empty());

  // A library that is not there: its path is named.
  request.library_path = folder.File("bin/libmarrowind.so");
  EXPECT_EQ(ConvertJpegFile(request), nullptr);
  // The first and only box of this test; the failures above were silent.
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find(request.library_path), std::string::npos);
  EXPECT_FALSE(JpegConversionRunning());
}

TEST_F(JpegConversionTest, NeverTwoConversionsInsideTheLibrary) {
  testing::TempFolder folder;
  const std::string source = folder.File("any.jpg");
  std::ofstream(source) << "x";
  // The test opens the same library that the conversions load, so it reads the counters they
  // change. Holding it open keeps those counters from being lost between calls.
  platform::DynamicLibrary counters = platform::DynamicLibrary::Open(KESTRANE_JPEG_DOUBLE);
  ASSERT_TRUE(counters.is_open());
  auto most_inside = counters.Symbol<int (*)()>("DoubleMostInside");
  auto calls = counters.Symbol<int (*)()>("DoubleCalls");
  // Atomic because both threads add to it.
  std::atomic<int> refused{0};
  auto race = [&] {
    for (int i = 0; i < 5000; ++i) {
      JpegConversionRequest request;
      request.source = source;
      request.library_path = KESTRANE_JPEG_DOUBLE;
      // Null here means that the call was turned away, since the double returns a block whenever
      // it is entered and its allocation succeeds.
      if (ConvertJpegFile(request) == nullptr) ++refused;
    }
  };
  std::thread worker(race);
  // The main thread is the second racer, so two threads make 5,000 calls each.
  race();
  // The counters are final only once the worker has ended.
  worker.join();
  // Exactly 1: some call got in, and no two were inside together.
  EXPECT_EQ(most_inside(), 1);
  // Each of the 2 * 5,000 calls either reached the double or was refused, so none is lost or
  // counted twice.
  EXPECT_EQ(calls() + refused.load(), 10000);
  EXPECT_FALSE(JpegConversionRunning());
}

}  // namespace
}  // namespace view
