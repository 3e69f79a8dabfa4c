// The bitmap cache: sharing, recency, eviction by bytes, the entry limit; drawing requests.
#include <fstream>
#include <limits>
#include <gtest/gtest.h>

#include "platform/qt/qimage_canvas.h"
#include "platform/testing/recording_canvas.h"
#include "tests/view_bitmaps/bmp_bytes.h"
#include "tests/view_bitmaps/temp_folder.h"
#include "view/dib_cache.h"

namespace view {
namespace {

using platform::testing::RecordingCanvas;
using testing::BmpSpec;
using testing::MakeBmp;
using testing::TempFolder;

// The cache is one global object, so it is reset on both sides of a test to keep images and their
// order from carrying over.
class DibCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDibCache(); }
  void TearDown() override { ResetDibCache(); }

  // An 8-bit image `width` x 1 (its pixel bytes: the width rounded up to 4).
  std::string Image(const std::string& name, int width, int height = 1) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    // Rows are padded to four bytes, so a width of 5 stores 8. Every byte is 7, which the grey
    // colour table turns into colour 0x070707.
    spec.bits.assign(DibStride(width, 8) * height, 7);
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary) << MakeBmp(spec);
    return path;
  }
  BitmapRequest Request(const std::string& path, int evictable = 1) {
    BitmapRequest request;
    request.name = path;
    request.evictable = evictable;
    return request;
  }
  // Lists file names from the front of the cache, most recently used first.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : GlobalDibCache().entries()) names.push_back(entry->request().name);
    return names;
  }

  TempFolder folder_;
};

// Scale is applied when drawing, so a new scale finds the same image; rotation is part of what
// identifies an entry and loads a second one. The failed load at offset 1 adds nothing, which
// leaves two entries.
TEST_F(DibCacheTest, RequestsDifferingInScaleShareAnImageButNotInRotation) {
  const std::string path = Image("a.bmp", 4);
  BitmapRequest request = Request(path);
  const auto first = GetCachedDib(request);
  request.scale = 0.5;
  EXPECT_EQ(GetCachedDib(request), first);
  EXPECT_EQ(first->request().scale, 0.5);  // the hit takes over the request's choices
  request.rotation = 90;
  EXPECT_NE(GetCachedDib(request), first);
  request.file_offset = 1;  // no image there
  EXPECT_EQ(GetCachedDib(request), nullptr);
  EXPECT_EQ(GlobalDibCache().entry_count(), 2u);
}

// New images go in at the front, giving c, b, a. Asking for a again moves it ahead without
// changing the order of the other two.
TEST_F(DibCacheTest, AHitMovesToTheFront) {
  const std::string a = Image("a.bmp", 4), b = Image("b.bmp", 4), c = Image("c.bmp", 4);
  for (const auto& path : {a, b, c}) GetCachedDib(Request(path));
  EXPECT_EQ(Names(), (std::vector<std::string>{c, b, a}));
  GetCachedDib(Request(a));
  EXPECT_EQ(Names(), (std::vector<std::string>{a, c, b}));
}

TEST_F(DibCacheTest, OverTheByteLimitTheOldestEvictableImagesGo) {
  // Sizes count pixel bytes alone, 40 for each image 40 wide. Adding mid makes 120, so old is
  // dropped and 80 remain; adding big makes 140, so mid goes and exactly 100 is left, which is not
  // over the limit. The image keep is the oldest throughout but is marked unevictable.
  GlobalDibCache().SetLimits(100, DibCache::kDefaultMaxEntries);
  const std::string keep = Image("keep.bmp", 40), old = Image("old.bmp", 40),
                    mid = Image("mid.bmp", 40), big = Image("big.bmp", 60);
  GetCachedDib(Request(keep, 0));
  GetCachedDib(Request(old));
  EXPECT_EQ(GlobalDibCache().total_bytes(), 80u);
  GetCachedDib(Request(mid));  // 120 bytes: the oldest evictable one goes, the unevictable stays
  EXPECT_EQ(Names(), (std::vector<std::string>{mid, keep}));
  EXPECT_EQ(GlobalDibCache().total_bytes(), 80u);
  GetCachedDib(Request(big));  // the newest always stays, even alone over the limit
  EXPECT_EQ(Names(), (std::vector<std::string>{big, keep}));
  EXPECT_EQ(GlobalDibCache().total_bytes(), 100u);
}

TEST_F(DibCacheTest, PastTheEntryLimitImagesComeUncachedAndAreFreedAfterUse) {
  // The byte limit stays at its default, so the entry count of 2 is what stops the third image
  // from being stored.
  GlobalDibCache().SetLimits(DibCache::kDefaultByteLimit, 2);
  GetCachedDib(Request(Image("a.bmp", 4)));
  GetCachedDib(Request(Image("b.bmp", 4)));
  // A weak pointer does not keep the image alive, so it shows whether the cache held on to a
  // reference after the caller's own one ended with the inner block.
  std::weak_ptr<CDib> watch;
  {
    const auto extra = GetCachedDib(Request(Image("c.bmp", 4)));
    ASSERT_NE(extra, nullptr);
    watch = extra;
    EXPECT_EQ(GlobalDibCache().entry_count(), 2u);
  }
  EXPECT_TRUE(watch.expired());
}

// With `info` and `bits` set, the request's name is where the image gets written rather than an
// existing file; reading that file back proves that pixels and colour count survived.
TEST_F(DibCacheTest, ImageInMemoryIsSavedUnderItsNameAndLoaded) {
  DibInfo info;
  info.header.width = 2;
  info.header.height = 1;
  info.header.bit_count = 8;
  info.header.colors_used = 2;
  // Two entries of four bytes, black and white, to match colors_used. The two-pixel row below is
  // likewise padded to four bytes.
  info.colors = {0, 0, 0, 0, 255, 255, 255, 0};
  const std::uint8_t bits[4] = {1, 0, 0, 0};
  BitmapRequest request = Request(folder_.File("memory.bmp"));
  request.info = &info;
  request.bits = bits;
  const auto dib = GetCachedDib(request);
  ASSERT_NE(dib, nullptr);
  DibData back;
  ASSERT_TRUE(ReadBmpFile(folder_.File("memory.bmp"), 0, &back, nullptr));
  EXPECT_EQ(back.bits, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(back.info.header.colors_used, 2u);
  // A header that claims more than it can hold is refused and nothing is cached.
  info.header.width = 40000;
  request.name = folder_.File("bad.bmp");
  EXPECT_EQ(GetCachedDib(request), nullptr);
}

// Scaled sizes are cut to whole numbers: 5 x 1 at 0.5 gives 2 and 0. A missing file answers 0 and
// leaves the caller's array as it was, hence the -1 values set beforehand.
TEST_F(DibCacheTest, ExtentFollowsTheScale) {
  int size[2] = {-1, -1};
  BitmapRequest request = Request(Image("a.bmp", 5));
  request.scale = 0.5;
  EXPECT_EQ(GetBitmapExtent(request, size), 1);
  EXPECT_EQ(size[0], 2);
  EXPECT_EQ(size[1], 0);
  request.scale = 1e300;  // a damaged scale stays within int
  EXPECT_EQ(GetBitmapExtent(request, size), 1);
  EXPECT_GT(size[0], 0);
  request.name = folder_.File("missing.bmp");
  size[0] = size[1] = -1;
  EXPECT_EQ(GetBitmapExtent(request, size), 0);
  EXPECT_EQ(size[0], -1);
}

TEST_F(DibCacheTest, DrawingFollowsDestinationScaleAndClip) {
  const std::string path = Image("three.bmp", 3, 2);
  struct Case {
    const char* name;
    double scale;
    platform::Rect dest;
    bool clip;
    std::vector<std::string> calls;
  };
  // Destinations are corners, not sizes. Zero right and bottom mean the image's own scaled size: 3
  // x 2 placed at (5, 6) ends at (8, 8), and at half scale 1.5 is cut to 1, so it ends at (6, 7).
  // At 0.2 both sides become 0 and nothing is drawn, yet the call still answers 1. Nonzero corners
  // are used as given.
  const Case cases[] = {
      {"natural", 1.0, {5, 6, 0, 0}, false, {"stretchdib 5 6 8 8 from 0 0 3 2 of 3x2x8 op 0"}},
      {"half", 0.5, {5, 6, 0, 0}, false, {"stretchdib 5 6 6 7 from 0 0 3 2 of 3x2x8 op 0"}},
      {"too small", 0.2, {5, 6, 0, 0}, false, {}},
      {"stretched",
       1.0,
       {5, 6, 15, 26},
       false,
       {"stretchdib 5 6 15 26 from 0 0 3 2 of 3x2x8 op 0"}},
      {"clipped",
       1.0,
       {0, 0, 0, 0},
       true,
       {"savestate", "intersectclip 1 2 3 4", "stretchdib 0 0 3 2 from 0 0 3 2 of 3x2x8 op 0",
        "restorestate"}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    BitmapRequest request = Request(path);
    request.natural_size = 1;
    request.scale = c.scale;
    request.destination = &c.dest;
    const platform::Rect clip{1, 2, 3, 4};
    if (c.clip) request.clip = &clip;
    EXPECT_EQ(DrawBitmapPrimitive(request, canvas), 1) << c.name;
    std::vector<std::string> drawn;
    for (const auto& call : canvas.calls) {
      // Stretch mode calls are left out because the cases compare placement and clipping; rfind
      // with position 0 tests for a prefix.
      if (call.rfind("stretchmode", 0) != 0) drawn.push_back(call);
    }
    EXPECT_EQ(drawn, c.calls) << c.name;
  }
  RecordingCanvas canvas;
  // An image that can't be loaded answers 0 before the canvas is touched, so no saved state is
  // left open.
  EXPECT_EQ(DrawBitmapPrimitive(Request(folder_.File("missing.bmp")), canvas), 0);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(DibCacheTest, TransparentDrawShowsWhatLayUnderTheWhitePixels) {
  BmpSpec spec;  // 3 x 1, 24 bits: white, black, white
  spec.width = 3;
  spec.height = 1;
  spec.bit_count = 24;
  // Nine bytes of pixels and three of padding make the row a multiple of four.
  spec.bits = {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0};
  const std::string path = folder_.File("keyed.bmp");
  std::ofstream(path, std::ios::binary) << MakeBmp(spec);
  platform::qt::QImageCanvas canvas(4, 1);
  canvas.FillRect({0, 0, 4, 1}, 0x00FF00);
  BitmapRequest request = Request(path);
  request.transparent = 1;
  const platform::Rect dest{0, 0, 0, 0};
  request.destination = &dest;
  ASSERT_EQ(DrawBitmapPrimitive(request, canvas), 1);
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({0, 0, 4, 1}, &pixels);
  // White pixels let the green fill show through and black is drawn. The fourth pixel lies to the
  // right of the image, so it keeps the fill.
  EXPECT_EQ(pixels, (std::vector<platform::ColorRef>{0x00FF00, 0x000000, 0x00FF00, 0x00FF00}));
}

TEST_F(DibCacheTest, TransparentDrawOfADamagedSizeDrawsNothing) {
  // A size of INT_MIN has no int magnitude: the off-screen copy's bound must still hold.
  platform::qt::QImageCanvas canvas(4, 1);
  canvas.FillRect({0, 0, 4, 1}, 0x00FF00);
  BitmapRequest request = Request(Image("keyed.bmp", 3));
  request.transparent = 1;
  const platform::Rect dest{0, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  request.destination = &dest;
  // As with an image scaled down to nothing, an undrawable size is no failure: the answer is 1 and
  // the canvas keeps its fill.
  ASSERT_EQ(DrawBitmapPrimitive(request, canvas), 1);
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({0, 0, 4, 1}, &pixels);
  EXPECT_EQ(pixels, std::vector<platform::ColorRef>(4, 0x00FF00));
}

TEST_F(DibCacheTest, RunLengthFourBitImagesAreDrawnFromTheirPixels) {
  BmpSpec spec;
  spec.width = 4;
  spec.height = 1;
  spec.bit_count = 4;
  spec.compression = kBiRle4;
  // Pairs of count and value: two pixels of index 15, then two of index 0, and 0, 1 ends the
  // bitmap. MakeBmp adds 16 grey entries for 4 bits, so index 15 is 0x0F0F0F.
  spec.bits = {2, 0xFF, 2, 0x00, 0, 1};  // pixels 15 15 0 0: grey 15, grey 15, black, black
  const std::string path = folder_.File("rle4.bmp");
  std::ofstream(path, std::ios::binary) << MakeBmp(spec);
  platform::qt::QImageCanvas canvas(4, 1);
  const platform::Rect dest{0, 0, 0, 0};
  BitmapRequest request = Request(path);
  request.natural_size = 1;
  request.destination = &dest;
  ASSERT_EQ(DrawBitmapPrimitive(request, canvas), 1);
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({0, 0, 4, 1}, &pixels);
  EXPECT_EQ(pixels, (std::vector<platform::ColorRef>{0x0F0F0F, 0x0F0F0F, 0, 0}));
}

TEST_F(DibCacheTest, HugeDestinationsDrawOnlyWhatIsVisible) {
  platform::qt::QImageCanvas canvas(8, 8);
  // The target is 2,000,000 units on a side around an 8 x 8 canvas. A full-size stretched copy
  // would need trillions of pixels, so the drawing has to be limited to the visible part; the
  // corner pixel shows that the image's fill still arrives there.
  const platform::Rect dest{-1000000, -1000000, 1000000, 1000000};
  BitmapRequest request = Request(Image("a.bmp", 4));
  request.destination = &dest;
  EXPECT_EQ(DrawBitmapPrimitive(request, canvas), 1);
  std::vector<platform::ColorRef> pixels;
  canvas.ReadPixels({0, 0, 1, 1}, &pixels);
  EXPECT_EQ(pixels[0], 0x070707u);
}

}  // namespace
}  // namespace view
