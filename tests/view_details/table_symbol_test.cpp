/*
 * Loads a small symbol table made from source text and checks how the view code draws from it:
 * where the lines land, which scale is chosen and when a drawing goes through the symbol bitmap
 * cache. The fixture parses, packs and loads the table before a test body runs; a test then places
 * objects, wraps them in a ComponentFrame and draws onto a recording canvas. Results are read back
 * from the canvas calls, the cache entries or a slot of the object. Table, cache, paint state and
 * paint options are shared beyond one test, so they are cleared or reset around the drawing.
 */
#include <algorithm>
#include <sstream>

#include "kb/kb_value.h"
#include "kb/symbol_port_table.h"
#include "platform/testing/recording_canvas.h"
#include "tests/view_details/details_fixture.h"
#include "tools/porttable/port_source.h"
#include "view/component_state.h"
#include "view/symbol_bitmap_cache.h"
#include "view/state_symbols.h"
#include "view/table_symbol.h"

namespace {

struct Line {
  int x1, y1, x2, y2;  // grid units from the symbol's origin point
};

// A symbol of `count` lines, 20 x 10 units with its origin point 4, 2 units in.
constexpr int kW = 20, kH = 10, kOx = 4, kOy = 2;
std::vector<Line> Lines(int count) {
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({-kOx + i % 5, -kOy + i % 3, kW - kOx, kH - kOy - i % 4});
  return lines;
}

// Writes one symbol in the text form that ParsePortSource reads, in whole grid units. T15 starts
// with "symbol T15 20 10 4 2" and its first element is "line -4 -2 16 8".
std::string Source(const char* name, const std::vector<Line>& lines) {
  std::ostringstream out;
  out << "symbol " << name << " " << kW << " " << kH << " " << kOx << " " << kOy << "\n";
  for (const Line& l : lines)
    out << "  line " << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2 << "\n";
  out << "end\n";
  return out.str();
}

// The turn of a point of the description by a symbol angle, as the symbol's rectangle at that
// angle requires: a quarter turn takes (x, y) to (y, -x).
platform::Point Turn(int angle, int x, int y) {
  // For the far corner (16, 8) this gives (8, -16) at 90, (-16, -8) at 180 and (-8, 16) at 270. An
  // angle that is none of the three leaves the point as it is.
  switch (angle) {
    case 90:
      return {y, -x};
    case 180:
      return {-x, -y};
    case 270:
      return {-y, x};
    default:
      return {x, y};
  }
}

// Gives every test the symbols T15 and T16. They differ by a single line because the cache is
// expected to take over at 16 elements, so the pair sits on both sides of that limit.
class TableSymbolTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    std::vector<porttable::Symbol> symbols;
    std::string error;
    const std::string source = Source("T15", Lines(15)) + Source("T16", Lines(16));
    // A fatal failure here ends SetUp and keeps the test body from running, so no test draws from
    // a table that did not load.
    ASSERT_TRUE(porttable::ParsePortSource(source, &symbols, &error)) << error;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(porttable::PackPortTable(symbols, &bytes, &error)) << error;
    ASSERT_TRUE(LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &error)) << error;
    ClearSymbolBitmapCache();
    // Both pointers name the same canvas, so calls made through either end up in one list. With U
    // units to a pixel, one grid unit is one pixel in the recorded calls.
    GetPaintState().drawing = &canvas_;
    GetPaintState().target = &canvas_;
    GetPaintState().units_per_pixel = U;
  }
  void TearDown() override {
    // The paint state still points at canvas_ here and is reset only afterwards. That reset must
    // come before the fixture is destroyed, or the shared state would keep a pointer to a dead
    // canvas.
    RestoreSavedObjects();
    ResetPaintState();
    ClearSymbolBitmapCache();
    UnloadSymbolPortTable();
    DetailsTest::TearDown();
  }
  ComponentFrame Frame(KbObject* o, int angle) {
    ComponentFrame f = FrameOf(o, angle);
    f.circuit_sheet = true;
    return f;
  }
  platform::testing::RecordingCanvas canvas_;
};

TEST_F(TableSymbolTest, KnowledgeBaseSheetsShrinkLargeSymbols) {
  struct Case {
    int width, height, scale;
  };
  // One oversized side is enough to shrink, and a zero or negative size keeps 100 or leaves the
  // other side to decide. The numbers fit a room of 122880 x 61440 taken at 90 percent and cut to
  // a whole percent: 122880 / 200000 x 90 = 55.3 gives 55, and 61440 / 200000 x 90 = 27.6 gives
  // 27. The last case must come out as 0 despite its very large sides.
  for (const Case& c : {Case{200000, 40960, 55}, Case{100000, 100000, 55}, Case{122879, 61439, 100},
                        Case{200000, 0, 55}, Case{0, 200000, 27}, Case{-5, -5, 100},
                        Case{2000000000, 2000000000, 0}}) {
    EXPECT_EQ(view::KnowledgeBaseSymbolScale(c.width, c.height), c.scale)
        << c.width << " x " << c.height;
  }
}

TEST_F(TableSymbolTest, ElementsTurnInsideTheSymbolRectangle) {
  // The object's box, turned with it, is centred on (110, 105) units; the origin lies 4, 2
  // units in from the symbol's corner at angle 0.
  KbObject* o = Place("v", "Valve", 100 * U, 100 * U, 120 * U, 110 * U);
  const std::vector<Line> lines = Lines(15);
  for (int angle : {0, 90, 180, 270}) {
    SCOPED_TRACE(angle);
    // The canvas keeps adding to its list, so without this the second angle would be compared with
    // the calls of the first as well.
    canvas_.calls.clear();
    const bool turned = angle == 90 || angle == 270;
    // A quarter turn swaps the sides, 20 x 10 becoming 10 x 20, but the box from (105, 95) to
    // (115, 115) keeps the centre (110, 105) of the unturned one.
    o->box[0] = (turned ? 105 : 100) * U;
    o->box[1] = (turned ? 95 : 100) * U;
    o->box[2] = (turned ? 115 : 120) * U;
    o->box[3] = (turned ? 115 : 110) * U;
    const ComponentFrame f = Frame(o, angle);
    const SymbolPortRecord* record = FindSymbolPortEntry("T15");
    ASSERT_NE(record, nullptr);
    // At angle 0 the origin belongs at (104, 102) units. At 90 its offset (-6, -3) from the centre
    // turns to (-3, 6), which puts it at (107, 111).
    const platform::Point origin = view::SymbolOrigin(f, *record, 100);
    const platform::Rect box = view::SymbolCacheRect(*record, origin, angle);
    // The rectangle is the box of the object, turned about its centre.
    EXPECT_EQ(box.right - box.left, (turned ? kH : kW) * U);
    EXPECT_EQ((box.left + box.right) / 2, 110 * U);
    EXPECT_EQ((box.top + box.bottom) / 2, 105 * U);
    view::DrawTableSymbol(f, "T15");
    std::vector<std::string> want;
    for (const Line& l : lines) {
      const platform::Point a = Turn(angle, l.x1 * U, l.y1 * U),
                            b = Turn(angle, l.x2 * U, l.y2 * U);
      const int ax = (origin.x + a.x) / U, ay = (origin.y + a.y) / U;
      const int bx = (origin.x + b.x) / U, by = (origin.y + b.y) / U;
      EXPECT_GE(std::min(ax, bx), box.left / U);
      EXPECT_LE(std::max(ax, bx), box.right / U);
      EXPECT_GE(std::min(ay, by), box.top / U);
      EXPECT_LE(std::max(ay, by), box.bottom / U);
      want.push_back(Format("moveto %d %d", ax, ay));
      want.push_back(Format("lineto %d %d", bx, by));
    }
    std::vector<std::string> got;
    // Other recorded calls, such as brush selections, are left out. The order is kept, so the
    // comparison also requires the lines to be drawn in the order of the table.
    for (const std::string& call : canvas_.calls)
      if (call.rfind("moveto", 0) == 0 || call.rfind("lineto", 0) == 0) got.push_back(call);
    EXPECT_EQ(got, want);
  }
}

// A symbol seated on a port is drawn from that port's centre, whatever its own box; a
// cylinder the object is attached to is no seat and leaves the symbol on its box.
TEST_F(TableSymbolTest, ASeatedSymbolIsDrawnFromThePortItSitsOn) {
  KbObject* o = Place("v", "Valve", 100 * U, 100 * U, 120 * U, 110 * U);
  KbObject* port = Place("p", "Valve", 40 * U, 60 * U, 50 * U, 70 * U);
  const SymbolPortRecord* record = FindSymbolPortEntry("T15");
  ASSERT_NE(record, nullptr);
  const platform::Point own = view::SymbolOrigin(Frame(o, 0), *record, 100);
  // With the box centred on 110, the left edge is at 110 - 10 = 100 and the origin 4 units further
  // in, at 104.
  EXPECT_EQ(own.x, (110 - kW / 2 + kOx) * U);
  kb::SetSlot(o, StrText(names::kStrAttachmentSlot), port);
  const platform::Point attached = view::SymbolOrigin(Frame(o, 0), *record, 100);
  EXPECT_EQ(attached.x, own.x);
  EXPECT_EQ(attached.y, own.y);
  // The attachment stays set while this slot is added, so the change of origin comes from this
  // slot alone.
  kb::SetSlot(o, StrText(names::kStrSymbolFrameSlot), port);
  for (int angle : {0, 90}) {
    const platform::Point seated = view::SymbolOrigin(Frame(o, angle), *record, 100);
    // The port's box from (40, 60) to (50, 70) has its centre at (45, 65). The origin sits exactly
    // there, so turning the symbol does not move it.
    EXPECT_EQ(seated.x, 45 * U);
    EXPECT_EQ(seated.y, 65 * U);
  }
}

TEST_F(TableSymbolTest, ManyElementsGoThroughTheCacheOnScreenOnly) {
  KbObject* o = Place("v", "Valve", 100 * U, 100 * U, 120 * U, 110 * U);
  struct Case {
    const char* what;
    const char* symbol;
    bool fixed_size;
    bool knowledge_base;
    std::size_t entries;
  };
  const Case cases[] = {
      {"15 elements", "T15", false, false, 0},
      {"16 elements", "T16", false, false, 1},
      {"16 elements printed", "T16", true, false, 0},
      {"16 elements at 55 percent", "T16", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each count must come from one drawing alone; an entry left by the case before would hide a
    // wrong result.
    ClearSymbolBitmapCache();
    GetSymbolPaintOptions().fixed_size_output = c.fixed_size;
    ComponentFrame f = Frame(o, 0);
    f.knowledge_base_sheet = c.knowledge_base;
    // The record is changed in place in the loaded table, which later lookups share. That is why
    // the width is put back after the checks, before T16 is drawn again below.
    if (c.knowledge_base) {
      // A symbol too large for the knowledge-base sheet: its scale is written back.
      const_cast<SymbolPortRecord*>(FindSymbolPortEntry(c.symbol))->width = 200000;
    }
    view::DrawTableSymbol(f, c.symbol);
    EXPECT_EQ(SymbolBitmapCacheEntries().size(), c.entries);
    if (c.knowledge_base) {
      EXPECT_EQ(kb::ReadSlot<int>(o, StrText(names::kStrScaleSlot)), 55);
      const_cast<SymbolPortRecord*>(FindSymbolPortEntry(c.symbol))->width = kW * U;
    }
  }
  ResetSymbolPaintOptions();
  // One entry per colour and width: a black and a red object of one symbol keep two.
  ClearSymbolBitmapCache();
  view::DrawTableSymbol(Frame(o, 0), "T16");
  SetInt("v", StrText(names::kStrColourSlot), 0x0000FF);
  view::DrawTableSymbol(Frame(o, 0), "T16");
  EXPECT_EQ(SymbolBitmapCacheEntries().size(), 2u);
  // The symbol, its size and the angle are the same for both entries, so the colour has to show in
  // key2. If it did not, the red object could be given the black picture.
  EXPECT_NE(SymbolBitmapCacheEntries()[0].key2, SymbolBitmapCacheEntries()[1].key2);
}

TEST_F(TableSymbolTest, UnknownSymbolDrawsNothingNotEvenPorts) {
  KbObject* o = Place("v", "Valve", 0, 0, 20 * U, 10 * U);
  Place("p", "Connection", 0, 0, 10 * U, 10 * U);
  // The port is listed under the valve's port list and also held in the valve's slot for port
  // number 1.
  Run(Format("OAV(v %s SET OBJECT p)", SymText(names::kSymPortList)));
  Run(Format("OSV(v %s OBJECT p)", Format(StrText(names::kStrNumberedPortFormat), 1L).c_str()));
  view::DrawTableSymbol(Frame(o, 0), "NOSUCH");
  view::DrawTableSymbol(Frame(o, 0), nullptr);
  EXPECT_TRUE(details_.turned.empty());
  EXPECT_TRUE(canvas_.CallsStartingWith("lineto").empty());
  // The same object with a known symbol does draw its one port circle. This shows that the port
  // was wired up, so the empty results above come from the symbol name and not from a faulty
  // setup.
  view::DrawTableSymbol(Frame(o, 0), "T15");
  EXPECT_EQ(details_.Turned("circle").size(), 1u);
}

}  // namespace

namespace {

// The name is found in three steps: the object's switch slot names another slot, here pos; the
// value of pos is the state; and the facet of pos called prefix plus state holds the symbol. State
// a leads to the facet ending in "a" and so to T16.
TEST_F(TableSymbolTest, StateChoosesTheSymbolOfItsFacet) {
  KbObject* o = Place("v", "Valve", 0, 0, 20 * U, 10 * U);
  const std::string facet_a = std::string(StrText(names::kStrStatePrefix)) + "a";
  Run({Format("OSV(v %s SYMBOL pos)", SymText(names::kSymSwitchSlot)),
       Format("OSFV(v pos %s STRING T16)", facet_a.c_str())});
  struct Case {
    const char* state_command;  // sets the state slot; null leaves it unset
    const char* symbol;         // null: the chosen symbol stays
  };
  // The cases run in order on one object, each command overwriting the state before it. The unset
  // case has to stay first, since nothing clears the slot again.
  const Case cases[] = {
      {nullptr, nullptr},
      {"OSV(v pos SYMBOL a)", "T16"},
      {"OSV(v pos SYMBOL b)", nullptr},  // no facet for that state
      {"OSV(v pos INT 3)", nullptr},     // a state that is no name
  };
  for (const Case& c : cases) {
    if (c.state_command) Run(c.state_command);
    const char* got = view::StateSymbolName(Frame(o, 0));
    if (c.symbol)
      EXPECT_STREQ(got, c.symbol) << c.state_command;
    else
      EXPECT_EQ(got, nullptr) << (c.state_command ? c.state_command : "unset");
  }
}

}  // namespace

namespace {

TEST_F(TableSymbolTest, ColourIndicatorDotsTakeItsFillColourAndSkipTheCache) {
  // One dot and 15 lines make 16 elements, enough for the cache. When the lit object leaves the
  // cache empty, its dot colour is the reason and not the size of the symbol.
  std::string source = "symbol D16 20 10 4 2\n  dot 1 1 1 255\n";
  for (const Line& l : Lines(15)) source += Format("  line %d %d %d %d\n", l.x1, l.y1, l.x2, l.y2);
  source += "end\n";
  std::vector<porttable::Symbol> symbols;
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(porttable::ParsePortSource(source, &symbols, &error)) << error;
  ASSERT_TRUE(porttable::PackPortTable(symbols, &bytes, &error)) << error;
  ASSERT_TRUE(LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &error)) << error;
  Run(Format("OCO(%s [Valve])", StrText(names::kStrDotColourClass)));
  KbObject* plain = Place("v", "Valve", 0, 0, 20 * U, 10 * U);
  KbObject* lit = Place("w", StrText(names::kStrDotColourClass), 0, 40 * U, 20 * U, 50 * U);
  SetInt("w", StrText(names::kStrDotColourSlot), 0x00FF00);
  // Reads the canvas each time it is called, so the result depends on when calls was last cleared.
  auto brushes = [&] {
    std::vector<std::string> out;
    for (const std::string& c : canvas_.calls)
      if (c.rfind("brush ", 0) == 0) out.push_back(c);
    return out;
  };
  // The lit object is drawn first, while the cache is still empty. After the plain one there would
  // be an entry and the check could not tell whose it was.
  view::DrawTableSymbol(Frame(lit, 0), "D16");
  EXPECT_TRUE(SymbolBitmapCacheEntries().empty());
  const auto lit_brushes = brushes();
  EXPECT_NE(std::find(lit_brushes.begin(), lit_brushes.end(), "brush 00FF00"), lit_brushes.end());
  // The plain twin keeps the symbol's own dot colour and goes through the cache.
  canvas_.calls.clear();
  view::DrawTableSymbol(Frame(plain, 0), "D16");
  EXPECT_EQ(SymbolBitmapCacheEntries().size(), 1u);
  const auto plain_brushes = brushes();
  EXPECT_EQ(std::find(plain_brushes.begin(), plain_brushes.end(), "brush 00FF00"),
            plain_brushes.end());
}

}  // namespace

namespace {

TEST_F(TableSymbolTest, PistonsOfTheDefaultPistonsClassAreCachedWhateverTheirSize) {
  // The Piston class is made first, then the default piston object as an instance of it, before
  // the objects on the sheet are placed.
  Run({"OCO(Piston [Valve])", Format("OCI(%s [Piston])", StrText(names::kStrDefaultPistonObject))});
  KbObject* piston = Place("p", "Piston", 0, 0, 20 * U, 10 * U);
  KbObject* valve = Place("v", "Valve", 0, 40 * U, 20 * U, 50 * U);
  // A valve with the same 15-element symbol stays below the limit and leaves no entry, so the
  // entry that follows is owed to the piston's class.
  view::DrawTableSymbol(Frame(valve, 0), "T15");
  EXPECT_TRUE(SymbolBitmapCacheEntries().empty());
  view::DrawTableSymbol(Frame(piston, 0), "T15");
  EXPECT_EQ(SymbolBitmapCacheEntries().size(), 1u);
}

}  // namespace
