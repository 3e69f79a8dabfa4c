/*
 * Checks the cache that keeps drawn symbols as bitmaps. DrawCachedSymbol returns 1 when nothing is
 * left to draw. On 0 the caller draws the symbol itself, and if IsRenderingCachedSymbol is then
 * true, the paint state points at a new bitmap. FinishCachedSymbol must follow to copy the bitmap
 * to the screen, store it and give the paint state back, while AbandonCachedSymbol gives the state
 * back and stores nothing. Cache, settings and paint state are global, so they are reset around
 * the tests.
 */
#include "view/symbol_bitmap_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/testing/recording_canvas.h"
#include "view/paint_state.h"

namespace {

constexpr int U = 1024;

class SymbolBitmapCacheTest : public ::testing::Test {
 protected:
  // One pixel is set to 1,024 units, so 10 * U means 10 pixels below.
  // DrawsDirectlyWhereTheCacheCannotServe also calls this by hand to undo the change made by the
  // case before.
  void SetUp() override {
    ClearSymbolBitmapCache();
    GetSymbolBitmapCacheSettings() = SymbolBitmapCacheSettings{};
    ResetPaintState();
    SetDrawTarget(kDrawTargetScreen);
    GetPaintState().drawing = &screen;
    GetPaintState().units_per_pixel = U;
  }
  void TearDown() override {
    ClearSymbolBitmapCache();
    GetSymbolBitmapCacheSettings() = SymbolBitmapCacheSettings{};
    // The paint state points at the screen member, which is destroyed with the fixture.
    ResetPaintState();
  }
  // Draws a symbol through the cache as a renderer does; true when it was a hit.
  bool Draw(const char* name, int x, int y, int w, int h, int key1 = 0, int key2 = 0) {
    if (DrawCachedSymbol(name, x, y, w, h, key1, key2, 0)) return true;
    // False here means the cache declined the symbol; the helper then draws nothing and renders
    // stays as it was.
    if (IsRenderingCachedSymbol()) {
      ++renders;
      GetPaintState().drawing->MoveTo(1, 1);  // the symbol's primitives
      FinishCachedSymbol(name, x, y, w, h, key1, key2);
    }
    return false;
  }
  // From front to back, the order in which the limits spare entries and the tests expect them.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : SymbolBitmapCacheEntries()) out.push_back(e.name);
    return out;
  }

  platform::testing::RecordingCanvas screen;
  int renders = 0;
};

TEST_F(SymbolBitmapCacheTest, HashReadsBytePairsAndNothingPastTheEnd) {
  struct Case {
    const char* name;
    int hash;
  };
  // Pairs are read low byte first and combined by exclusive or: "ABCD" gives 0x4241 ^ 0x4443 =
  // 0x0602. An odd last character counts only in a name of one character, so "ABC" hashes like
  // "AB". Different names can share a hash.
  for (const Case& c : {Case{"", 0}, Case{"A", 0x0041}, Case{"AB", 0x4241}, Case{"ABCD", 0x0602},
                        Case{"ABC", 0x4241}, Case{"ABCDE", 0x0602}}) {
    // Names in buffers of exactly their size: the hash must not read beyond the NUL.
    const std::string text(c.name);
    auto exact = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    EXPECT_EQ(SymbolNameHash(exact.get()), c.hash) << c.name;
  }
  EXPECT_EQ(SymbolNameHash(nullptr), 0);
}

// The bitmap is 5 pixels larger than the symbol each way and starts 2 pixels up and to the left:
// 40 x 20 becomes 45 x 25, placed from 8,18 to 53,43.
TEST_F(SymbolBitmapCacheTest, MissRendersIntoABitmapThenHitsBlitIt) {
  EXPECT_FALSE(Draw("valve", 10 * U, 20 * U, 40 * U, 20 * U));
  EXPECT_EQ(renders, 1);
  // The rendering went into a 45 x 25 monochrome bitmap, then one blit by AND to the screen.
  EXPECT_EQ(screen.CallsStartingWith("memorycanvas"),
            std::vector<std::string>{"memorycanvas 45 25 mono"});
  // The symbol's own MoveTo must have gone to the bitmap, not to the screen.
  EXPECT_TRUE(screen.CallsStartingWith("moveto").empty());
  const std::vector<std::string> blit{"stretchblit 8 18 53 43 from 0 0 45 25 op 1"};
  EXPECT_EQ(screen.CallsStartingWith("stretchblit"), blit);
  EXPECT_EQ(GetPaintState().drawing, &screen);
  EXPECT_EQ(GetPaintState().origin_x, 0);
  EXPECT_EQ(GetPaintState().symbol_bitmap, 0);

  screen.calls.clear();
  EXPECT_TRUE(Draw("valve", 10 * U, 20 * U, 40 * U, 20 * U));
  EXPECT_EQ(renders, 1);
  // A hit costs one blit and nothing else; it is the same call as after the rendering.
  EXPECT_EQ(screen.calls, blit);
  ASSERT_EQ(SymbolBitmapCacheEntries().size(), 1u);
  EXPECT_EQ(SymbolBitmapCacheEntries()[0].centre_x, 22);
  EXPECT_EQ(SymbolBitmapCacheBytes(), 25 * 6);  // 45 pixels: three 16-bit words a row
}

// An entry fits only if name, zoom, both keys and window colour agree. The sixth call repeats one
// of these sets and hits, which leaves five renderings; a change of zoom keeps the older entry.
TEST_F(SymbolBitmapCacheTest, KeysZoomAndWindowColourSeparateEntries) {
  Draw("s", 0, 0, 10 * U, 10 * U);
  GetPaintState().units_per_pixel = U / 2;  // zoom 2
  EXPECT_FALSE(Draw("s", 0, 0, 10 * U, 10 * U));
  EXPECT_EQ(SymbolBitmapCacheEntries().size(), 2u);
  EXPECT_FALSE(Draw("s", 0, 0, 10 * U, 10 * U, 1, 0));
  EXPECT_FALSE(Draw("s", 0, 0, 10 * U, 10 * U, 1, 2));
  EXPECT_TRUE(Draw("s", 0, 0, 10 * U, 10 * U, 1, 2));
  GetSymbolBitmapCacheSettings().window_colour = 0xFFFFFE;
  EXPECT_FALSE(Draw("s", 0, 0, 10 * U, 10 * U, 1, 2));
  EXPECT_EQ(renders, 5);
}

TEST_F(SymbolBitmapCacheTest, HitsBeyondTheFifthPlaceMoveToTheFront) {
  // Drawn from n9 down to n0, so n0 ends in front and a name's digit equals its place.
  for (int i = 9; i >= 0; --i) Draw(("n" + std::to_string(i)).c_str(), 0, 0, U, U);
  ASSERT_EQ(Names()[7], "n7");
  Draw("n7", 0, 0, U, U);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"n7", "n0", "n1", "n2", "n3", "n4", "n5", "n6", "n8", "n9"}));
  // After n7 moved, n3 is at index 4, the last place where a hit leaves the order alone.
  Draw("n3", 0, 0, U, U);  // within the first five: stays
  EXPECT_EQ(Names()[4], "n3");
}

// A hit that is not moved to the front must still use the entry it found: 45 x 15 for wide, where
// the front entry small has only 15 x 15.
TEST_F(SymbolBitmapCacheTest, AHitWithinTheSteadyPlacesBlitsItsOwnBitmap) {
  Draw("wide", 0, 0, 40 * U, 10 * U);
  Draw("small", 0, 0, 10 * U, 10 * U);  // now in front
  screen.calls.clear();
  EXPECT_TRUE(Draw("wide", 0, 0, 40 * U, 10 * U));
  EXPECT_EQ(screen.CallsStartingWith("stretchblit"),
            std::vector<std::string>{"stretchblit -2 -2 43 13 from 0 0 45 15 op 1"});
}

TEST_F(SymbolBitmapCacheTest, LimitsDropEntriesFromTheBack) {
  GetSymbolBitmapCacheSettings().capacity = 3;
  for (const char* n : {"a", "b", "c", "d"}) Draw(n, 0, 0, U, U);
  EXPECT_EQ(Names(), (std::vector<std::string>{"d", "c", "b"}));

  ClearSymbolBitmapCache();
  GetSymbolBitmapCacheSettings().capacity = 100;
  // 1 + 5 = 6 pixels fit in one 16-bit word a row, so a bitmap takes 6 x 2 = 12 bytes and the
  // limit holds exactly three.
  GetSymbolBitmapCacheSettings().byte_limit = 3 * 12;  // 6 x 6 pixels mono: 12 bytes each
  for (const char* n : {"a", "b", "c", "d", "e"}) Draw(n, 0, 0, U, U);
  EXPECT_EQ(Names(), (std::vector<std::string>{"e", "d", "c"}));
  EXPECT_LE(SymbolBitmapCacheBytes(), 36);
  // A bitmap that could never fit is drawn directly, the cache left as it is.
  EXPECT_EQ(DrawCachedSymbol("huge", 0, 0, 100 * U, 100 * U, 0, 0, 0), 0);
  EXPECT_FALSE(IsRenderingCachedSymbol());
  EXPECT_EQ(Names().size(), 3u);
}

// Declining means returning 0 with no rendering started and the canvas unchanged, so the caller's
// own drawing goes straight to the screen.
TEST_F(SymbolBitmapCacheTest, DrawsDirectlyWhereTheCacheCannotServe) {
  struct Case {
    const char* what;
    void (*set)(SymbolBitmapCacheSettings&, PaintState&);
    int w;
  };
  const Case cases[] = {
      {"switched off", [](SymbolBitmapCacheSettings& s, PaintState&) { s.enabled = false; }, U},
      {"capacity 0", [](SymbolBitmapCacheSettings& s, PaintState&) { s.capacity = 0; }, U},
      {"byte limit 0", [](SymbolBitmapCacheSettings& s, PaintState&) { s.byte_limit = 0; }, U},
      {"printing", [](SymbolBitmapCacheSettings&, PaintState& p) { p.printing = true; }, U},
      {"units 0", [](SymbolBitmapCacheSettings&, PaintState& p) { p.units_per_pixel = 0; }, U},
      {"no device", [](SymbolBitmapCacheSettings&, PaintState& p) { p.drawing = nullptr; }, U},
      {"negative width", [](SymbolBitmapCacheSettings&, PaintState&) {}, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set(GetSymbolBitmapCacheSettings(), GetPaintState());
    platform::Canvas* before = GetPaintState().drawing;
    EXPECT_EQ(DrawCachedSymbol("x", 0, 0, c.w, U, 0, 0, 0), 0) << c.what;
    EXPECT_FALSE(IsRenderingCachedSymbol()) << c.what;
    EXPECT_EQ(GetPaintState().drawing, before) << c.what;
    EXPECT_TRUE(SymbolBitmapCacheEntries().empty()) << c.what;
  }
  SetUp();
  SetDrawTarget(kDrawTargetMarkedCopy);
  EXPECT_EQ(DrawCachedSymbol("x", 0, 0, U, U, 0, 0, 0), 0);
  SetDrawTarget(kDrawTargetScreen);
}

TEST_F(SymbolBitmapCacheTest, OutsideTheVisibleAreaIsDoneWithoutTheCache) {
  PaintState& p = GetPaintState();
  p.visible_left = 0;
  p.visible_top = 0;
  p.visible_right = 100;
  p.visible_bottom = 100;
  // Visible limits are in pixels: the symbol starts at pixel 200, beyond 100. The 1 tells the
  // caller to skip its own drawing as well.
  EXPECT_EQ(DrawCachedSymbol("far", 200 * U, 0, 10 * U, 10 * U, 0, 0, 0), 1);
  EXPECT_TRUE(screen.calls.empty());
  EXPECT_TRUE(SymbolBitmapCacheEntries().empty());
}

// With no rendering open there is no saved state, so origin and canvas must not be overwritten.
TEST_F(SymbolBitmapCacheTest, FinishWithoutARenderingChangesNothing) {
  GetPaintState().origin_x = 33;
  FinishCachedSymbol("x", 0, 0, U, U, 0, 0);
  EXPECT_EQ(GetPaintState().origin_x, 33);
  EXPECT_EQ(GetPaintState().drawing, &screen);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(SymbolBitmapCacheTest, AbandonedRenderingGivesThePaintStateBack) {
  GetPaintState().origin_x = 7;
  // Calls the cache directly, because the Draw helper would finish the rendering at once.
  ASSERT_EQ(DrawCachedSymbol("half", 0, 0, U, U, 0, 0, 0), 0);
  ASSERT_TRUE(IsRenderingCachedSymbol());
  EXPECT_NE(GetPaintState().drawing, &screen);
  // A nested symbol goes into the same bitmap rather than starting a second rendering.
  EXPECT_EQ(DrawCachedSymbol("inner", 0, 0, U, U, 0, 0, 0), 0);
  AbandonCachedSymbol();
  EXPECT_FALSE(IsRenderingCachedSymbol());
  EXPECT_EQ(GetPaintState().drawing, &screen);
  EXPECT_EQ(GetPaintState().origin_x, 7);
  EXPECT_EQ(GetPaintState().symbol_bitmap, 0);
  EXPECT_TRUE(SymbolBitmapCacheEntries().empty());
  EXPECT_EQ(SymbolBitmapCacheBytes(), 0);
}

TEST_F(SymbolBitmapCacheTest, RemoveDropsEveryEntryOfTheName) {
  Draw("a", 0, 0, U, U);
  Draw("b", 0, 0, U, U);
  Draw("a", 0, 0, U, U, 1);
  // Two entries named a are dropped, one for each key, yet the result is 1, so it is not a count
  // of entries.
  EXPECT_EQ(RemoveSymbolBitmaps(5, "a"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"b"});
  // The byte total has to shrink with the entries; otherwise the byte limit would drop bitmaps too
  // early.
  EXPECT_EQ(SymbolBitmapCacheBytes(), SymbolBitmapCacheEntries()[0].bytes);
  ClearSymbolBitmapCache();
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(SymbolBitmapCacheBytes(), 0);
}

}  // namespace
