// Drawing records produced for small hand-made drawings, against values worked out from the
// placement and arc formulas.
#include <gtest/gtest.h>

#include "tests/quillon/conversion_harness.h"

namespace quillon::testing {
namespace {

struct ValueCase {
  const char* what;
  std::string layers;
  std::string blocks;
  std::string entities;
  RunOptions run;
  std::vector<Record> records;  // of the one object delivered
};

// The folder is gone when this returns; the outcome holds copies only, so tests can read it
// afterwards.
Outcome RunCase(const ValueCase& c) {
  ConversionFolder folder;
  folder.WriteDefaultOptions();
  const std::string dxf = folder.Write("a.dxf", DxfDrawing(c.layers, c.blocks, c.entities));
  return Convert(dxf, folder.dir().string(), c.run);
}

RunOptions Scale(double s, bool point_fn = true) {
  RunOptions run;
  run.scale = s;
  run.with_point_fn = point_fn;
  return run;
}

// Layer 0 with colour 7, which the default colour file does not list, and a solid line type.
// Entities that take both from the layer come out black, so a LINE without a width gives a plain
// record and not a styled one.
const std::string kContinuous0 = "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n";

// Coordinates are measured from the left and top edge of the drawing's extents, with y pointing
// down, then scaled and cut off towards zero. The case turned by 90.5 degrees shows it: 0 -
// (-8.73) gives 8, and 999.96 gives 999, where rounding would give 9 and 1000. Records are
// compared exactly and in order, so a change to rounding shows up as a failure.
TEST(ConversionValues, RecordsOfSmallDrawings) {
  // A unit line along x, so a turn is easy to read off the result. At 89.5 degrees and scale 10 it
  // becomes exactly vertical, from (0,10) to (0,0) in the record; without snapping, its height of
  // 9.9996 would be cut to 9.
  const std::string box =
      "0\nBLOCK\n2\nBOX\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n";
  // Bulge -1 is a half circle, and 184319 is one less than 180 * 1024. SOLID lists its last two
  // corners crosswise, so the expected record swaps them: (0,0), (4,0), (4,2), (0,2). Colours keep
  // red in the low byte, hence 0x0000FF for red and 0xFF0000 for blue. In the mesh, face 1-9-3
  // loses the edges 1-9 and 9-3 and keeps 3-1, which is why that line appears twice. The text
  // literal is split after \xD8 because the digits of 20 would otherwise be read as part of the
  // escape.
  const std::vector<ValueCase> cases = {
      {"ARC 350 to 10 keeps its angles, degrees times 1024",
       kContinuous0,
       "",
       "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n350\n51\n10\n",
       Scale(100),
       // extents: x 98.48..99.03, y -17.36..17.36 -> left 98.48, top 17.36
       {{kDxfPrimitiveArc, {-98, 17, 100, 358400, 10240, 0, 0, 2}, ""}}},
      {"bulge -1 from (0,0) to (2,0)",
       kContinuous0,
       "",
       "0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n-"
       "1\n0\nVERTEX\n10\n2\n20\n0\n0\nSEQEND\n",
       Scale(1),
       {{kDxfPrimitiveArc, {1, 0, -1, 184319, 0, 0, 0, 2}, ""}}},
      {"rotation 89.5 is a quarter turn",
       kContinuous0,
       box,
       "0\nINSERT\n8\n0\n2\nBOX\n10\n0\n20\n0\n50\n89.5\n",
       Scale(10),
       {{kDxfPrimitiveLine, {0, 10, 0, 0}, ""}}},
      {"rotation -0.5 is no turn",
       kContinuous0,
       box,
       "0\nINSERT\n8\n0\n2\nBOX\n10\n0\n20\n0\n50\n-0.5\n",
       Scale(10),
       {{kDxfPrimitiveLine, {0, 0, 10, 0}, ""}}},
      {"rotation 90.5 is not snapped",
       kContinuous0,
       box,
       "0\nINSERT\n8\n0\n2\nBOX\n10\n0\n20\n0\n50\n90.5\n",
       Scale(1000),
       // (1000, 0) turned by 90.5 degrees: (-8.73, 999.96); extents x -8.73..0, y 0..999.96
       {{kDxfPrimitiveLine, {8, 999, 0, 0}, ""}}},
      {"black solid hairline is a plain line; colour and style make a styled one",
       kContinuous0,
       "",
       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n0\nLINE\n8\n0\n62\n5\n6\nDASHED\n10\n0\n20\n0\n1"
       "1\n2\n21\n0\n",
       Scale(1),
       {{kDxfPrimitiveLine, {0, 0, 2, 0}, ""},
        {kDxfPrimitiveStyledLine, {0, 0, 2, 0, 0, 0xFF0000, 3}, ""}}},
      {"POLYLINE group 40 is the scaled width of its segments",
       kContinuous0,
       "",
       "0\nPOLYLINE\n8\n0\n66\n1\n40\n0.5\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n2\n20\n0\n"
       "0\nSEQEND\n",
       Scale(10),
       {{kDxfPrimitiveStyledLine, {0, 0, 20, 0, 5, 0, 2}, ""}}},
      {"empty text gives no record",
       kContinuous0,
       "",
       "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n",
       Scale(1),
       {{kDxfPrimitiveLine, {0, 0, 1, 0}, ""}}},
      {"text height, rotation and control codes",
       kContinuous0,
       "",
       "0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n2\n50\n30\n1\n%%d%%p%%c20%%%\n",
       Scale(4096),
       {{kDxfPrimitiveText,
         {0, 0, 16, 0, 0, 0, 30},
         "\xBA\xB1\xD8"
         "20%"}}},
      {"invisible ATTRIB gives nothing, a visible one 3/4 of the text height",
       kContinuous0,
       "",
       "0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n2\n70\n1\n1\nhidden\n"
       "0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n2\n70\n0\n1\nshown\n",
       Scale(4096),
       {{kDxfPrimitiveText, {0, 0, 12, 0, 0, 0, 0}, "shown"}}},
      {"entities on an off layer are left out",
       kContinuous0 + "0\nLAYER\n2\nOFF\n70\n0\n62\n-1\n6\nCONTINUOUS\n",
       "",
       "0\nLINE\n8\nOFF\n10\n0\n20\n0\n11\n5\n21\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n",
       Scale(1),
       {{kDxfPrimitiveLine, {0, 0, 1, 0}, ""}}},
      {"solid corners in outline order",
       kContinuous0,
       "",
       "0\nSOLID\n8\n0\n62\n1\n10\n0\n20\n0\n11\n4\n21\n0\n12\n0\n22\n2\n13\n4\n23\n2\n",
       Scale(1),
       {{kDxfPrimitiveSolid, {0, 2, 4, 2, 4, 0, 0, 0, 0x0000FF}, ""}}},
      {"circle on CONNECTIONS without a point callback is a circle record",
       kContinuous0 + "0\nLAYER\n2\nCONNECTIONS\n70\n0\n62\n7\n6\nCONTINUOUS\n",
       "",
       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n4\n21\n0\n0\nCIRCLE\n8\nCONNECTIONS\n10\n2\n20\n0\n40\n1"
       "\n",
       Scale(1, false),
       {{kDxfPrimitiveLine, {0, 0, 4, 0}, ""}, {kDxfPrimitiveCircle, {2, 0, 1, 0, 2}, ""}}},
      {"two-vertex closed polyline with bulges 1 on TCONNECTIONS without a point callback is a dot",
       kContinuous0 + "0\nLAYER\n2\nTCONNECTIONS\n70\n0\n62\n7\n6\nCONTINUOUS\n",
       "",
       "0\nPOLYLINE\n8\nTCONNECTIONS\n66\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n"
       "0\nVERTEX\n10\n2\n20\n0\n42\n1\n0\nSEQEND\n",
       Scale(10, false),
       {{kDxfPrimitiveDot, {0, 0, 40, 0, 2}, ""}}},
      {"polyface mesh edges; a face naming a missing vertex loses only that edge",
       kContinuous0,
       "",
       "0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n0\nVERTEX\n10\n0\n20\n0\n70\n192\n0\nVERTEX\n10\n1\n20\n0"
       "\n70\n192\n"
       "0\nVERTEX\n10\n1\n20\n1\n70\n192\n0\nVERTEX\n70\n128\n71\n1\n72\n2\n73\n3\n"
       "0\nVERTEX\n70\n128\n71\n1\n72\n9\n73\n3\n0\nSEQEND\n",
       Scale(1),
       {{kDxfPrimitiveLine, {0, 1, 1, 1}, ""},
        {kDxfPrimitiveLine, {1, 1, 1, 0}, ""},
        {kDxfPrimitiveLine, {1, 0, 0, 1}, ""},
        {kDxfPrimitiveLine, {1, 0, 0, 1}, ""}}},
      {"a face number beyond the int range loses its edges, not the drawing",
       kContinuous0,
       "",
       "0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n0\nVERTEX\n10\n0\n20\n0\n70\n192\n0\nVERTEX\n10\n1\n20\n0"
       "\n70\n192\n0\nVERTEX\n70\n128\n71\n1\n72\n-3333333339\n73\n2\n0\nSEQEND\n",
       Scale(1),
       {{kDxfPrimitiveLine, {1, 0, 0, 0}, ""}}},
      {"VERTEX outside a POLYLINE is ignored",
       kContinuous0,
       "",
       "0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n0\nSEQEND\n"
       "0\nVERTEX\n10\n0\n20\n5\n",
       Scale(1),
       {{kDxfPrimitiveLine, {0, 0, 1, 0}, ""}}},
  };
  for (const ValueCase& c : cases) {
    const Outcome out = RunCase(c);
    ASSERT_EQ(out.result, 0) << c.what << ": " << out.message;
    // A drawing with several entities must still arrive as one object; the check also guards
    // objects[0] below.
    ASSERT_EQ(out.objects.size(), 1u) << c.what;
    EXPECT_EQ(out.objects[0].records, c.records) << c.what;
  }
}

TEST(ConversionValues, HugeArcAnglesAreBroughtIntoOneTurnOrRefused) {
  // At 1e20 a step of a tenth of a radian no longer moves the angle: the measuring and the
  // approximation by lines must still end. Record angles that cannot fit an int after the
  // insertion's rotation is added fail the conversion instead of wrapping.
  const std::string block =
      "0\nBLOCK\n2\nA\n0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n1e20\n51\n-1e21\n0\nENDBLK\n";
  struct Case {
    const char* what;
    std::string insert;
    int result;
    int record_type;
  };
  // The second case has the same rotation of 1e30 as the third but succeeds: unequal scales turn
  // the arc into lines, and a line record stores no angle that would have to fit an int.
  const std::vector<Case> cases = {
      {"no rotation: an arc in one turn", "0\nINSERT\n8\n0\n2\nA\n", 0, kDxfPrimitiveArc},
      {"unequal scales: lines", "0\nINSERT\n8\n0\n2\nA\n50\n1e30\n41\n2\n42\n1\n", 0,
       kDxfPrimitiveLine},
      {"rotation 1e30: refused", "0\nINSERT\n8\n0\n2\nA\n50\n1e30\n", -1, 0},
  };
  for (const Case& k : cases) {
    // The expected records stay empty because RunCase does not compare them; here only types and
    // angle ranges are checked.
    const Outcome out = RunCase({"", kContinuous0, block, k.insert, Scale(100), {}});
    ASSERT_EQ(out.result, k.result) << k.what;
    if (k.result != 0) continue;
    ASSERT_FALSE(out.objects[0].records.empty()) << k.what;
    for (const Record& r : out.objects[0].records) {
      EXPECT_EQ(r.type, k.record_type) << k.what;
      // Plain lines have only four values, so reading the fifth below is valid for arcs alone.
      if (r.type != kDxfPrimitiveArc) continue;
      EXPECT_GE(r.values[3], 0) << k.what;
      // 368640 is 360 * 1024, one full turn in record units.
      EXPECT_LT(r.values[4], 368640) << k.what;
    }
  }
}

// Scales 2 and 1 make the circle an ellipse, which a circle or arc record with its single radius
// cannot describe.
TEST(ConversionValues, UnequalScalesApproximateCirclesByShortLines) {
  ValueCase c{"",
              kContinuous0,
              "0\nBLOCK\n2\nC\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n",
              "0\nINSERT\n8\n0\n2\nC\n10\n0\n20\n0\n41\n2\n42\n1\n",
              Scale(1000),
              {}};
  const Outcome out = RunCase(c);
  ASSERT_EQ(out.objects.size(), 1u);
  const auto& records = out.objects[0].records;
  EXPECT_EQ(records.size(), 40u);  // 360 degrees in steps of 9
  for (const Record& r : records) ASSERT_EQ(r.type, kDxfPrimitiveLine);
}

TEST(ConversionValues, ConnectionPointsGoToThePointCallbackBeforeTheirObject) {
  // Colour -7 switches the layer off, and an ordinary entity there would be left out, but the
  // connection circle is still reported as a point.
  ValueCase c{"",
              kContinuous0 + "0\nLAYER\n2\nCONNECTIONS\n70\n0\n62\n-7\n6\nCONTINUOUS\n",
              "",
              "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n4\n21\n2\n0\nCIRCLE\n8\nCONNECTIONS\n10\n1\n20\n1\n"
              "40\n0.5\n",
              Scale(10),
              {}};
  const Outcome out = RunCase(c);
  ASSERT_EQ(out.objects.size(), 1u);
  // The extents reach up to y = 2, so the centre (1,1) lands at 1 * 10 from the left and (2 - 1) *
  // 10 from the top.
  EXPECT_EQ(out.points, (std::vector<Point>{{10, 10, 0}}));
  EXPECT_EQ(out.objects[0].points_before, 1);
  EXPECT_EQ(out.objects[0].records.size(), 1u);  // the circle is a point, not a record
}

TEST(ConversionValues, WholeDrawingIsOneObjectNamedEntitiesAtTheOrigin) {
  ValueCase c{"", kContinuous0, "", "0\nLINE\n8\n0\n10\n3\n20\n4\n11\n5\n21\n7\n", Scale(2), {}};
  const Outcome out = RunCase(c);
  ASSERT_EQ(out.objects.size(), 1u);
  const DeliveredObject& o = out.objects[0];
  EXPECT_EQ(o.name, "ENTITIES");
  EXPECT_EQ(o.sheet, 7);
  EXPECT_EQ(o.one, 1);
  // The line from (3,4) to (5,7) is moved to the origin and doubled: 2 * 2 wide and 3 * 2 high.
  EXPECT_EQ((std::vector<int>{o.x1, o.y1, o.x2, o.y2}), (std::vector<int>{0, 0, 4, 6}));
  // One line must mean one request to the allocator, so working memory taken through the callback
  // would fail this.
  EXPECT_EQ(out.alloc_sizes, (std::vector<int>{int(sizeof(DxfLinePrimitive))}));
}

TEST(ConversionValues, NullFromTheAllocatorDropsOnlyThatRecord) {
  ValueCase c{
      "",
      kContinuous0,
      "",
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n3\n21\n0\n",
      Scale(1),
      {}};
  // Counting from 0, this is the second line. The list has to link the first record straight to
  // the third, and the result stays 0.
  c.run.fail_alloc_at = 1;
  const Outcome out = RunCase(c);
  ASSERT_EQ(out.result, 0);
  EXPECT_EQ(out.objects[0].records, (std::vector<Record>{{kDxfPrimitiveLine, {0, 0, 1, 0}, ""},
                                                         {kDxfPrimitiveLine, {0, 0, 3, 0}, ""}}));
}

TEST(ConversionValues, FlagsChooseTheObjects) {
  // COLD is frozen by group 70, so its insertion must not add to any of the rows below.
  const std::string layers = kContinuous0 + "0\nLAYER\n2\nCOLD\n70\n1\n62\n7\n6\nCONTINUOUS\n";
  const std::string blocks =
      "0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n";
  const std::string entities =
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n3\n0\nINSERT\n8\n0\n2\nB\n10\n2\n20\n0\n"
      "0\nINSERT\n8\nCOLD\n2\nB\n10\n5\n20\n0\n";
  struct FlagCase {
    unsigned flags;
    std::vector<std::string> names;
    std::vector<size_t> record_counts;
  };
  // Value 1 delivers insertions as objects of their own and value 2 leaves out loose entities.
  // With both set nothing remains for ENTITIES, so no empty object of that name is delivered.
  const std::vector<FlagCase> cases = {
      {0, {"ENTITIES"}, {2}},          // the line and the visible insertion drawn in place
      {2, {"ENTITIES"}, {1}},          // only the insertion
      {1, {"ENTITIES", "B"}, {1, 1}},  // the line, then one object per visible insertion
      {3, {"B"}, {1}},
  };
  for (const FlagCase& fc : cases) {
    ValueCase c{"", layers, blocks, entities, Scale(1), {}};
    c.run.flags = fc.flags;
    const Outcome out = RunCase(c);
    ASSERT_EQ(out.result, 0) << fc.flags;
    std::vector<std::string> names;
    std::vector<size_t> counts;
    // Both lists are filled in delivery order, so the comparison also fixes that ENTITIES comes
    // before B.
    for (const auto& o : out.objects) names.push_back(o.name), counts.push_back(o.records.size());
    EXPECT_EQ(names, fc.names) << fc.flags;
    EXPECT_EQ(counts, fc.record_counts) << fc.flags;
  }
}

}  // namespace
}  // namespace quillon::testing
