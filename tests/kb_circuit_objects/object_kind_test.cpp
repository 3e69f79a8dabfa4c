/*
 * Checks how an object's class is turned into a small kind code, and the plain helpers for paper
 * sizes, drawing records and rotation. ClassifyObject stores the code in the object, and the
 * questions such as IsConnectionObject and IsObjectOfKind settle it themselves when it is still
 * open. Once stored, a code stays, except that an object which is a line becomes one. The tests
 * therefore depend on whether a question or a new parent comes first. The helper tests need no
 * knowledge base.
 */
#include <cmath>
#include <cstring>
#include <iterator>

#include "kb/draw_primitive.h"
#include "kb/object_kind.h"
#include "kb/rotate_coordinate.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

class ObjectKindTest : public CircuitTest {};

TEST_F(ObjectKindTest, ClassifiesEachBaseClass) {
  Run({"OCO(PTri [Triconnection])", "OCO(pump [])"});
  struct Case {
    std::string parent;
    int code;
  };
  // Connection, TEXT and Triconnection derive from "rechteck" in the fixture, so the more specific
  // classes must win over the framed kind. PTri shows that a kind is also found through a derived
  // class.
  const Case cases[] = {
      {"rechteck", kKindFramed},           {"Leitung", kKindLineSegment},
      {"Connection", kKindConnection},     {"TEXT", kKindText},
      {Sym(names::kSymGroup), kKindGroup}, {"DXF", kKindDxf},
      {"PTri", kKindTriconnection},        {"CAD_LINE", kKindCadLine},
      {"CAD_POLYLINE", kKindCadPolyline},  {"CAD_RECT", kKindCadRect},
      {"CAD_ELLIPSE", kKindCadEllipse},    {"PART_LIST", kKindPartList},
      {"pump", kKindUnclassified},
  };
  int n = 0;
  for (const Case& c : cases) {
    KbObject* object = Place("o" + std::to_string(n++), c.parent, 1);
    // Creating and placing an object does not classify it yet.
    EXPECT_EQ(object->class_code, kKindUnclassified);
    ClassifyObject(object);
    EXPECT_EQ(object->class_code, c.code) << c.parent;
  }
}

TEST_F(ObjectKindTest, OnlyTheLineTestOverridesAStoredCode) {
  struct Case {
    int preset;
    std::string parent;
    int code;
  };
  // An instance of Connection would classify as kKindConnection when fresh, but with kKindFramed
  // stored it stays framed. Only "Leitung" breaks through a stored code, here from kKindFramed and
  // from kKindConnection.
  const Case cases[] = {
      {kKindFramed, "Leitung", kKindLineSegment},  // a framed object that became a line
      {kKindConnection, "Leitung", kKindLineSegment},
      {kKindConnection, "TEXT", kKindConnection},  // 3..13 stay
      {kKindText, "Connection", kKindText},
      {kKindPartList, "DXF", kKindPartList},
      {kKindFramed, "Connection", kKindFramed},
      {kKindLineSegment, "rechteck", kKindLineSegment},
  };
  int n = 0;
  for (const Case& c : cases) {
    KbObject* object = Place("o" + std::to_string(n++), c.parent, 1);
    object->class_code = static_cast<std::uint8_t>(c.preset);
    ClassifyObject(object);
    EXPECT_EQ(object->class_code, c.code) << c.preset << " " << c.parent;
  }
}

TEST_F(ObjectKindTest, AFramedObjectThatBecomesALineIsReclassified) {
  Run({"OCO(valve [rechteck])"});
  KbObject* object = Place("v1", "valve", 1);
  ClassifyObject(object);
  ASSERT_EQ(object->class_code, kKindFramed);
  // The object keeps "valve" as a parent and is now both framed and a line; the line wins.
  AddParent(object, FindObject(kb_class::kLineSegment));
  ClassifyObject(object);
  EXPECT_EQ(object->class_code, kKindLineSegment);
  // The answer follows the stored code, although the object still descends from "rechteck".
  EXPECT_FALSE(IsFramedObject(object));
}

TEST_F(ObjectKindTest, AnObjectOfNoClassStaysUnclassifiedAndIsTestedAgain) {
  Run({"OCO(pump [])"});
  KbObject* object = Place("p1", "pump", 1);
  // No call of ClassifyObject is needed: the question itself runs the tests. Finding no kind
  // leaves the code open instead of storing a final "none", so the parent added below is noticed
  // at the next question.
  EXPECT_FALSE(IsConnectionObject(object));
  EXPECT_EQ(object->class_code, kKindUnclassified);
  AddParent(object, FindObject(kb_class::kConnection));
  EXPECT_TRUE(IsConnectionObject(object));
  EXPECT_EQ(object->class_code, kKindConnection);
}

// The program's drawings derive from "rechteck": asked first whether it is a framed symbol, a
// rectangle, an ellipse or a parts list still settles as its own kind, as the full order finds.
TEST_F(ObjectKindTest, ADrawingThatIsAlsoFramedIsNoFramedSymbol) {
  struct Case {
    std::string parent;
    bool framed;
    int code;
  };
  const Case cases[] = {{"CAD_RECT", false, kKindCadRect},
                        {"CAD_ELLIPSE", false, kKindCadEllipse},
                        {"PART_LIST", false, kKindPartList},
                        {"rechteck", true, kKindFramed}};
  int n = 0;
  for (const Case& c : cases) {
    KbObject* object = Place("d" + std::to_string(n++), c.parent, 1);
    // The fixture's drawing classes have no parents, so the instance itself gets the framed class
    // as a second one. "rechteck" needs no such addition.
    if (c.parent != "rechteck") AddParent(object, FindObject(kb_class::kFramedSymbol));
    EXPECT_EQ(IsObjectOfKind(object, kKindFramed), c.framed) << c.parent;
    // The question about the framed kind stores the true kind even where its answer is no.
    EXPECT_EQ(object->class_code, c.code) << c.parent;
  }
}

TEST_F(ObjectKindTest, FramedSet) {
  struct Case {
    std::string parent;
    bool framed;
  };
  // The first four descend from "rechteck" in the fixture and the last four do not, so the framed
  // set is wider than the single code kKindFramed.
  const Case cases[] = {{"rechteck", true},
                        {"Connection", true},
                        {"TEXT", true},
                        {"Triconnection", true},
                        {"Leitung", false},
                        {"DXF", false},
                        {Sym(names::kSymGroup), false},
                        {"CAD_RECT", false}};
  int n = 0;
  for (const Case& c : cases) {
    KbObject* object = Place("f" + std::to_string(n++), c.parent, 1);
    ClassifyObject(object);
    EXPECT_EQ(IsFramedObject(object), c.framed) << c.parent;
  }
  // Unclassified but is-a "rechteck" counts before any test has run.
  EXPECT_TRUE(IsFramedObject(Place("fresh", "rechteck", 1)));
  EXPECT_FALSE(IsFramedObject(nullptr));
}

TEST(PaperSizeTest, DinFormats) {
  struct Case {
    int format, landscape, width, height;
  };
  // Sizes are millimetres times 1024: format 2 is A4, with 210 x 1024 = 215040 by 297 x 1024 =
  // 304128. Format 1 is A5, and the sheets grow up to format 5, A1. Landscape swaps the two sides,
  // and a format outside 1 to 5 gives 0 for both.
  const Case cases[] = {
      {2, 0, 215040, 304128}, {2, 1, 304128, 215040}, {1, 0, 151552, 215040},
      {1, 1, 215040, 151552}, {3, 0, 304128, 430080}, {4, 1, 608256, 430080},
      {5, 0, 608256, 861184}, {5, 1, 861184, 608256}, {0, 0, 0, 0},
      {6, 0, 0, 0},           {6, 1, 0, 0},           {-3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPaperWidth(c.format, c.landscape), c.width) << c.format << "/" << c.landscape;
    EXPECT_EQ(GetPaperHeight(c.format, c.landscape), c.height) << c.format << "/" << c.landscape;
  }
}

TEST(InitDrawPrimitiveTest, FillsFieldsInOrderAndClearsTheSkippedOnes) {
  InitDrawPrimitive(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22,
                    23, 24, 25, nullptr, nullptr, nullptr, 29, 30);  // no effect, no crash
  DrawPrimitive r;
  // The fill pattern makes a field that is never written stand out, since 0x5A bytes match none of
  // the values wanted. It also requires that DrawPrimitive stays a plain struct that may be filled
  // bytewise.
  std::memset(&r, 0x5A, sizeof r);
  char text[] = "t";
  char picture[] = "p";
  int data = 0;
  // Most arguments equal their entry number, so swapped fields show up. 10 and 16 are missing from
  // the call because view_toggle and status_color take no argument and must come out as 0, like
  // reserved3. The flags get 0x1234 to show that more than one byte is kept.
  InitDrawPrimitive(&r, 1, 2, 3, 4, 5, 6, 7, 0x1234, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22,
                    23, 24, 25, text, picture, &data, 29, 30);
  // The order must match want entry by entry. A field added to the record needs a line in both
  // arrays, as the size check compares only their lengths with each other.
  const int got[] = {static_cast<int>(r.type),
                     r.object_index,
                     r.sheet_row,
                     r.reserved3,
                     r.order_key,
                     r.has_ports,
                     r.spare6,
                     r.spare7,
                     r.flags,
                     r.mark,
                     r.view_toggle,
                     r.pen_style,
                     r.font_style,
                     r.fill_kind,
                     r.line_color,
                     r.fill_color,
                     r.status_color,
                     r.x1,
                     r.y1,
                     r.x2,
                     r.y2,
                     r.icon_number,
                     r.justify,
                     r.pen_width,
                     r.alignment,
                     r.angle,
                     r.spare29,
                     r.spare30};
  const int want[] = {1,  2,  3, 0,  4,  5,  6,  7,  0x1234, 9,  0,  11, 12, 13,
                      14, 15, 0, 17, 18, 19, 20, 21, 22,     23, 24, 25, 29, 30};
  ASSERT_EQ(std::size(got), std::size(want));
  for (std::size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], want[i]) << "entry " << i;
  // The pointers are stored as they are, without a copy, so text, picture and data must outlive
  // the record.
  EXPECT_EQ(r.text, text);
  EXPECT_EQ(r.picture, picture);
  EXPECT_EQ(r.data, &data);
}

TEST(RotateCoordinateTest, QuarterTurnsAreExactOthersUseSineAndCosine) {
  struct Case {
    int axis, angle;
    double x, y, expected;
  };
  // Axis 1 returns the turned x, and the other values used, 0 and 2, the turned y: the point (3,
  // 7) turned by 90 becomes (7, -3). Angles outside one turn wrap around, so 450 acts as 90 and
  // -90 as 270.
  const Case cases[] = {
      {1, 0, 3, 7, 3},    {0, 0, 3, 7, 7},    {1, 90, 3, 7, 7},   {0, 90, 3, 7, -3},
      {1, 180, 3, 7, -3}, {0, 180, 3, 7, -7}, {1, 270, 3, 7, -7}, {0, 270, 3, 7, 3},
      {1, 360, 3, 7, 3},  {0, 360, 3, 7, 7},  {1, -90, 3, 7, -7}, {2, 90, 3, 7, -3},
      {1, 450, 3, 7, 7},
  };
  // Compared without tolerance: a floating-point cosine of 90 degrees is not exactly zero, so
  // quarter turns cannot go through sine and cosine.
  for (const Case& c : cases)
    EXPECT_EQ(RotateCoordinate(c.axis, c.angle, c.x, c.y), c.expected) << c.axis << " " << c.angle;
  EXPECT_NEAR(RotateCoordinate(1, 45, 1024, 0), 1024 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(RotateCoordinate(0, 45, 1024, 0), -1024 * std::sqrt(0.5), 1e-9);
}

}  // namespace
