/*
 * Tests wire lines held as lists of segments, each with a start and an end point. One test tidies
 * the place where two lines were put together, merging straight runs and dropping zero-length
 * segments. The other stores segments at a port, reads them back in order and deletes them.
 */
#include <string>
#include <vector>

#include "kb/line_geometry.h"
#include "tests/kb/kb_fixture.h"

namespace {

struct JointCase {
  const char* what;
  std::vector<LineSegment> segments;
  // Index of the first line's final segment; the joint lies between it and the next one. With
  // index 0 and a single segment there is no next one, and the list stays as it is.
  std::size_t last_of_first;
  std::vector<LineSegment> expected;
};

TEST(LineJointTest, TheJointOfTwoLinesLosesItsBreaks) {
  const JointCase cases[] = {
      {"vertical then vertical: joined", {{0, 0, 0, 5}, {0, 5, 0, 9}}, 0, {{0, 0, 0, 9}}},
      {"horizontal then horizontal: joined",
       {{0, 0, 5, 0}, {5, 0, 9, 0}, {9, 0, 9, 4}},
       0,
       {{0, 0, 9, 0}, {9, 0, 9, 4}}},
      {"a corner stays", {{0, 0, 5, 0}, {5, 0, 5, 4}}, 0, {{0, 0, 5, 0}, {5, 0, 5, 4}}},
      {"point before a corner: dropped",
       {{0, 0, 0, 5}, {0, 5, 0, 5}, {0, 5, 4, 5}},
       1,
       {{0, 0, 0, 5}, {0, 5, 4, 5}}},
      {"point after a corner: dropped",
       {{0, 0, 0, 5}, {0, 5, 0, 5}, {0, 5, 4, 5}},
       0,
       {{0, 0, 0, 5}, {0, 5, 4, 5}}},
      {"two points between parallels: one goes",
       {{0, 0, 0, 5}, {0, 5, 0, 5}, {0, 5, 0, 5}, {0, 5, 0, 9}},
       1,
       {{0, 0, 0, 5}, {0, 5, 0, 5}, {0, 5, 0, 9}}},
      {"two points in a corner: both go",
       {{0, 0, 0, 5}, {0, 5, 0, 5}, {0, 5, 0, 5}, {0, 5, 4, 5}},
       1,
       {{0, 0, 0, 5}, {0, 5, 4, 5}}},
      {"a point with no neighbour stays",
       {{0, 5, 0, 5}, {0, 5, 4, 5}},
       0,
       {{0, 5, 0, 5}, {0, 5, 4, 5}}},
      {"joint past the end: unchanged", {{0, 0, 0, 5}}, 0, {{0, 0, 0, 5}}},
  };
  for (const JointCase& c : cases) {
    // TidyLineJoint edits its argument in place, so it works on a copy of the constant case.
    std::vector<LineSegment> segments = c.segments;
    TidyLineJoint(segments, c.last_of_first);
    EXPECT_EQ(segments, c.expected) << c.what;
  }
}

class LineGeometryTest : public KbTest {};

TEST_F(LineGeometryTest, SegmentsRoundTripThroughThePortsLists) {
  KbObject* port = CreateObject("port", nullptr);
  const std::vector<LineSegment> line = {{1, 2, 3, 2}, {3, 2, 3, 9}};
  // One call stores one segment, so the order of the calls is the order of the line.
  for (const LineSegment& s : line) AppendLineSegment(port, s);
  EXPECT_EQ(ReadLineGeometry(port), line);
  EXPECT_EQ(LineGeometryCount(port), 2);
  DeleteLineGeometry(port);
  EXPECT_TRUE(ReadLineGeometry(port).empty());
  EXPECT_EQ(LineGeometryCount(port), 0);
}

}  // namespace
