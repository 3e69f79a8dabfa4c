// TIFF export: the image's size and strips, the file read back through libtiff and Pillow, and
// every way an export can fail leaving the old file as it was.
#include "view/tiff_export.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/view_bitmaps/temp_folder.h"

namespace view {
namespace {

// The expected numbers follow from 102,400 / resolution units per pixel and about 500,000 pixels a
// strip, both cut to whole numbers. At 200 a pixel is 512 units, so 30,000 by 20,000 units give 58
// by 39 pixels. A strip holds no more rows than the image: 500,000 / 2,000 = 250 of the 700 rows
// in the third case, but all 19 in the first.
TEST(TiffGeometry, SizesAndStripsFromTheExtent) {
  struct Case {
    DrawingExtent extent;
    int resolution;
    std::int64_t width, height, strip_rows;
  };
  const Case cases[] = {
      {{0, 0, 30000, 20000}, 100, 29, 19, 19},
      {{0, 0, 30000, 20000}, 200, 58, 39, 39},
      {{0, 0, 2000 * 1024, 700 * 1024}, 100, 2000, 700, 250},
      // Under a pixel wide: one pixel, not a division by zero.
      {{0, 0, 1000, 1000}, 50, 1, 1, 1},
      // Wider than a strip's pixels: one row a strip, not none.
      {{0, 0, 600000LL * 1024, 3 * 1024}, 100, 600000, 3, 1},
      // A left past the right counts from 0; extents beyond 32 bits stay exact.
      {{5000, 0, 2000, 4096}, 100, 1, 4, 4},
      {{0, 0, 1LL << 40, 1024}, 100, (1LL << 40) / 1024, 1, 1},
  };
  for (const Case& c : cases) {
    TiffGeometry g;
    ASSERT_TRUE(ComputeTiffGeometry(c.extent, c.resolution, &g));
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.strip_rows, c.strip_rows);
  }
  TiffGeometry g;
  // Both ends of the resolution are refused: 0 would be a divisor, and 200,000 would make a pixel
  // 102,400 / 200,000 = 0 units wide.
  EXPECT_FALSE(ComputeTiffGeometry({0, 0, 1, 1}, 0, &g));
  EXPECT_FALSE(ComputeTiffGeometry({0, 0, 1, 1}, 200000, &g));
}

// The folder is dropped and just the last extension is replaced, so the inner dot of "my.plan.ct"
// stays. A name without an extension gains one.
TEST(TiffFileName, TheTitlesNameWithTif) {
  EXPECT_EQ(TiffFileNameFor("Plan.ct"), "Plan.tif");
  EXPECT_EQ(TiffFileNameFor("/home/u/circuits/Plan.ct"), "Plan.tif");
  EXPECT_EQ(TiffFileNameFor("Plan"), "Plan.tif");
  EXPECT_EQ(TiffFileNameFor("my.plan.ct"), "my.plan.tif");
}

// A file that cannot be opened reads as an empty string, so comparing with known text also shows
// that the file is there.
std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Records what the exporter reports and can cancel it part way. With cancel_after at 5, KeepGoing
// agrees four times and refuses on the fifth call; the default is too high for these tests to
// reach.
class Progress : public OutputProgress {
 public:
  void SetRange(std::int64_t count) override { range = count; }
  void SetPosition(std::int64_t position) override { last = position; }
  bool KeepGoing() override { return ++calls < cancel_after; }
  // Row numbers start at 0, so -1 marks a value that was not reported at all.
  std::int64_t range = -1, last = -1;
  int calls = 0;
  int cancel_after = 1 << 30;
};

// A tiny message table, so that the tests can compare exact wording without the program's own
// texts. Numbers it does not know give a null pointer.
const char* Texts(long number) {
  switch (number) {
    case 18:
      return "Cannot open %s.";
    case 611:
      return "The image file cannot be made.";
    default:
      return nullptr;
  }
}

// Routes message boxes and message texts to the test's own versions, so a failed export leaves its
// message in boxes_, where the test can read it. Request points at the fixture's members, which
// therefore have to outlive the export.
class TiffExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_texts_ = SetMessageTextProvider(Texts);
  }
  void TearDown() override {
    // The services are global and boxes_ dies with the fixture, so the former ones must be put
    // back here or later tests would use a dangling pointer.
    SetMessageTextProvider(previous_texts_);
    platform::SetMessageBoxService(previous_boxes_);
  }
  // A picture document of `width` x `height` pixels with a pattern that shows misplaced rows.
  std::unique_ptr<platform::qt::QImageCanvas> Picture(int width, int height, bool noise = false) {
    auto picture = std::make_unique<platform::qt::QImageCanvas>(width, height);
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(5);
    // In the plain pattern red follows the column and green the row, with blue fixed at 0x40:
    // pixel (1, 1) is 0x400507. A shifted or swapped row therefore changes the green. The noise
    // hardly compresses, so it keeps a file large.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture->SetPixel(x, y,
                          noise ? random() & 0xFFFFFF
                                : static_cast<platform::ColorRef>((x * 7) & 0xFF) |
                                      static_cast<platform::ColorRef>((y * 5) & 0xFF) << 8 |
                                      0x400000);
    return picture;
  }
  TiffExportRequest Request(platform::Canvas& picture, int width, int height) {
    TiffExportRequest request;
    // At resolution 100 a pixel is 1,024 units, so this extent gives one image pixel for each
    // picture pixel and the two can be compared directly.
    request.extent = {0, 0, std::int64_t{width} * 1024, std::int64_t{height} * 1024};
    request.resolution = 100;
    request.description = "Plan of the press";
    request.path = folder_.File("Plan.tif");
    request.library_path = KESTRANE_IMAGE_LIBRARY;
    request.reference = &reference_;
    request.progress = &progress_;
    request.picture = &picture;
    return request;
  }
  // Files in the folder besides the target: a temporary one must never stay.
  int OtherFiles() {
    int count = 0;
    // Any other name counts, including files a test makes itself, so this has to be asked before
    // the test writes its own output into the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.File("")))
      count += entry.path().filename() != "Plan.tif";
    return count;
  }
  testing::TempFolder folder_;
  platform::qt::QImageCanvas reference_{1, 1};
  Progress progress_;
  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};

// The image libtiff reads back, as 0x00BBGGRR words top row first.
std::vector<platform::ColorRef> ReadTiff(const std::string& path, std::uint32_t* width,
                                         std::uint32_t* height, std::uint32_t* rows_per_strip) {
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  // On failure the sizes keep the caller's values, 0 in these tests, so the size checks fail
  // first.
  if (tiff == nullptr) return {};
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, rows_per_strip);
  // The cast comes before the multiplication, so the product is not cut to 32 bits.
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(*width) * *height);
  // The orientation is asked for by name because libtiff's plain RGBA read puts the bottom row
  // first, which would turn the comparison upside down.
  TIFFReadRGBAImageOriented(tiff, *width, *height, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(tiff);
  for (auto& p : raster) p &= 0xFFFFFF;  // ABGR: red in the low byte, as a ColorRef
  return raster;
}

TEST_F(TiffExportTest, APictureIsWrittenWholeAndTiffinfoAgrees) {
  const auto picture = Picture(300, 120);
  const TiffExportRequest request = Request(*picture, 300, 120);
  ASSERT_EQ(ExportSheetToTiff(request), TiffExportResult::kWritten);
  // The range is the number of rows and positions count from 0, so the last of 120 rows is
  // reported as 119.
  EXPECT_EQ(progress_.range, 120);
  EXPECT_EQ(progress_.last, 119);
  std::uint32_t w = 0, h = 0, strip = 0;
  const auto pixels = ReadTiff(request.path, &w, &h, &strip);
  ASSERT_EQ(w, 300u);
  ASSERT_EQ(h, 120u);
  // 500,000 / 300 would allow 1,666 rows a strip, so the whole image fits into one.
  EXPECT_EQ(strip, 120u);
  std::vector<platform::ColorRef> expected;
  ASSERT_TRUE(picture->ReadPixels({0, 0, 300, 120}, &expected));
  EXPECT_EQ(pixels, expected);
  EXPECT_EQ(OtherFiles(), 0);
  EXPECT_TRUE(boxes_.asked().empty());

  // The tool is optional: if it cannot run, these text checks are left out. Its output goes into
  // the same folder, which is why OtherFiles is asked earlier.
  const std::string info = "tiffinfo " + request.path + " > " + folder_.File("info.txt");
  if (std::system(info.c_str()) == 0) {
    const std::string text = ReadFileText(folder_.File("info.txt"));
    EXPECT_NE(text.find("Image Width: 300 Image Length: 120"), std::string::npos) << text;
    EXPECT_NE(text.find("Resolution: 100, 100 pixels/inch"), std::string::npos) << text;
    EXPECT_NE(text.find("Photometric Interpretation: RGB color"), std::string::npos) << text;
    EXPECT_NE(text.find("ImageDescription: Plan of the press"), std::string::npos) << text;
    EXPECT_NE(text.find("Rows/Strip: 120"), std::string::npos) << text;
  }
}

// Every resolution the dialog offers (the three presets, its two bounds and a value of one's
// own) gives an image Pillow reads, with that resolution and the size it makes of the picture.
TEST_F(TiffExportTest, PillowReadsTheImageAtEveryResolution) {
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
    GTEST_SKIP() << "Pillow is not installed";
  const auto picture = Picture(40, 20);
  for (const int resolution : {100, 200, 300, 50, 600, 450}) {
    SCOPED_TRACE(resolution);
    // A new request each time, but the same path, so from the second resolution on the export
    // replaces an existing image.
    TiffExportRequest request = Request(*picture, 40, 20);
    request.resolution = resolution;
    ASSERT_EQ(ExportSheetToTiff(request), TiffExportResult::kWritten);
    const std::string out = folder_.File("pillow.txt");
    const std::string command =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "im.load(); print(im.size[0], im.size[1], round(im.info['dpi'][0]), im.mode)\" " +
        request.path + " > " + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Both divisions cut to whole numbers, and in this order. At 300 a pixel is 341 units, so
    // 40,960 by 20,480 units give 120 by 60 pixels; at 600 it is 170 units, giving 240 by 120.
    const int units_per_pixel = 102400 / resolution;
    const std::string expected = std::to_string(40 * 1024 / units_per_pixel) + " " +
                                 std::to_string(20 * 1024 / units_per_pixel) + " " +
                                 std::to_string(resolution) + " RGB\n";
    EXPECT_EQ(ReadFileText(out), expected);
  }
}

// The image is the user's file as any new one is (0666 less the umask), and a replaced file
// keeps the permissions it had: never the private ones of the temporary it is written to.
TEST_F(TiffExportTest, TheImageTakesTheUsersFilePermissions) {
  namespace fs = std::filesystem;
  const auto picture = Picture(40, 30);
  const TiffExportRequest request = Request(*picture, 40, 30);
  struct Case {
    const char* name;
    mode_t umask;
    std::optional<fs::perms> existing;
    fs::perms expected;
  };
  using P = fs::perms;
  // In octal, 0666 less 022 is 0644 and less 002 is 0664. The third case starts from 0640, which
  // differs from the 0644 a new file would get, so the two rules cannot be confused.
  const Case cases[] = {
      {"new, umask 022", 022, std::nullopt,
       P::owner_read | P::owner_write | P::group_read | P::others_read},
      {"new, umask 002", 002, std::nullopt,
       P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read},
      {"replacing 0640", 022, P::owner_read | P::owner_write | P::group_read,
       P::owner_read | P::owner_write | P::group_read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the image of the case before; otherwise a "new" case would be a replacement and keep
    // the old permissions.
    fs::remove(request.path);
    if (c.existing) {
      std::ofstream(request.path) << "old";
      // Set explicitly, because the mode the stream creates the file with depends on the umask in
      // force.
      fs::permissions(request.path, *c.existing);
    }
    // The umask belongs to the whole process, so it is put back right after the export, before an
    // assertion can leave the test.
    const mode_t before = ::umask(c.umask);
    const TiffExportResult result = ExportSheetToTiff(request);
    ::umask(before);
    ASSERT_EQ(result, TiffExportResult::kWritten);
    EXPECT_EQ(fs::status(request.path).permissions(), c.expected);
  }
}

TEST_F(TiffExportTest, WideImagesArePaintedInTilesAndStripsCarryOn) {
  const auto picture = Picture(40000, 14);
  const TiffExportRequest request = Request(*picture, 40000, 14);
  ASSERT_EQ(ExportSheetToTiff(request), TiffExportResult::kWritten);
  std::uint32_t w = 0, h = 0, strip = 0;
  const auto pixels = ReadTiff(request.path, &w, &h, &strip);
  ASSERT_EQ(w, 40000u);
  ASSERT_EQ(h, 14u);
  // The 14 rows therefore fall into a strip of 12 and a last one of 2, and the comparison below
  // covers the join between them.
  EXPECT_EQ(strip, 12u);  // 500,000 / 40,000
  std::vector<platform::ColorRef> expected;
  ASSERT_TRUE(picture->ReadPixels({0, 0, 40000, 14}, &expected));
  EXPECT_EQ(pixels, expected);
}

// Each case plants the same old file, makes the export fail in its own way, and checks the result,
// the old bytes, leftover files and the message shown.
TEST_F(TiffExportTest, EveryFailureLeavesTheOldFileByteForByte) {
  const std::string old_bytes = "an older picture the user keeps";
  // Noise keeps the output well above the size limit of the last case: the raw pixels alone are
  // 400 x 300 x 3 = 360,000 bytes against 20,000.
  const auto picture = Picture(400, 300, true);
  struct Case {
    const char* name;
    std::string library;
    int cancel_after;
    rlim_t size_limit;
    TiffExportResult result;
    const char* message;
  };
  const std::string missing = folder_.File("bin/libmarrowind.so");
  // The second library exists and loads but lacks the entries the exporter needs. Cancelling shows
  // no message; the other failures show one each.
  const Case cases[] = {
      {"no library", missing, 1 << 30, RLIM_INFINITY, TiffExportResult::kNoLibrary, "Cannot open "},
      {"no entries", "/usr/lib/x86_64-linux-gnu/libz.so.1", 1 << 30, RLIM_INFINITY,
       TiffExportResult::kNoLibrary, "Cannot open "},
      {"cancelled", KESTRANE_IMAGE_LIBRARY, 5, RLIM_INFINITY, TiffExportResult::kCancelled,
       nullptr},
      {"disk full", KESTRANE_IMAGE_LIBRARY, 1 << 30, 20000, TiffExportResult::kFailed,
       "Cannot open "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_.File("Plan.tif"), std::ios::binary) << old_bytes;
    TiffExportRequest request = Request(*picture, 400, 300);
    request.library_path = c.library;
    // Assigning resets the counters in place, so the pointer already stored in the request stays
    // valid.
    progress_ = Progress();
    progress_.cancel_after = c.cancel_after;
    // The recorded boxes pile up over the cases, so each case compares with the count before its
    // own export.
    const std::size_t asked = boxes_.asked().size();
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored
    // the write fails with an error instead, as on a full disk.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Just the soft limit is lowered, since a process may raise that again up to the hard limit
    // without special rights.
    limited.rlim_cur = c.size_limit;
    setrlimit(RLIMIT_FSIZE, &limited);
    const TiffExportResult result = ExportSheetToTiff(request);
    // Lifted before the checks, because the limit holds for every file the process writes.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ReadFileText(request.path), old_bytes);
    EXPECT_EQ(OtherFiles(), 0);
    if (c.message == nullptr) {
      EXPECT_EQ(boxes_.asked().size(), asked);
    } else {
      ASSERT_EQ(boxes_.asked().size(), asked + 1);
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // text begins with the message.
      EXPECT_EQ(boxes_.asked().back().text.rfind(c.message, 0), 0u) << boxes_.asked().back().text;
    }
  }
  // The library names the path it was looked for at.
  EXPECT_NE(boxes_.asked()[0].text.find(missing), std::string::npos);

  // A folder that cannot hold the file: message 611.
  TiffExportRequest request = Request(*picture, 400, 300);
  request.path = folder_.File("no such folder/Plan.tif");
  EXPECT_EQ(ExportSheetToTiff(request), TiffExportResult::kCannotOpen);
  EXPECT_EQ(boxes_.asked().back().text, "The image file cannot be made.");
}

// The probe must leave no trace: an existing file is not emptied, a new one is not left behind,
// and a missing folder gives false.
TEST(TiffWritableTest, TheTestOpenLeavesAnExistingFileAsItWas) {
  testing::TempFolder folder;
  const std::string path = folder.File("old.tif");
  std::ofstream(path) << "old";
  EXPECT_TRUE(CanWriteFileInPlace(path));
  EXPECT_EQ(ReadFileText(path), "old");
  EXPECT_TRUE(CanWriteFileInPlace(folder.File("new.tif")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.tif")));
  EXPECT_FALSE(CanWriteFileInPlace(folder.File("none/new.tif")));
}

}  // namespace
}  // namespace view
