#pragma once
// The stored geometry of a wire: four parallel INT lists on the port that holds the line
// (x1, x2, y1, y2), one element per straight segment. Segment i runs from (x1[i], y1[i]) to
// (x2[i], y2[i]); consecutive segments meet.
#include <vector>

#include "kb/kb_types.h"

struct LineSegment {
  int x1, y1, x2, y2;
  bool operator==(const LineSegment&) const = default;
};

// A point of a port's line: the centre of its 10 x 10 unit box.
struct LinePoint {
  int x, y;
  bool operator==(const LinePoint&) const = default;
};

inline constexpr int kPortBoxSize = 10240;  // 10 units in 1/1024 units
inline constexpr int kPortHalfBox = kPortBoxSize / 2;

// The port point: its box corner plus 5 units.
LinePoint PortPoint(const KbObject* port);

// The segments of the line the port holds (empty when it holds none). Lists of unequal
// length give as many segments as the shortest list has elements.
std::vector<LineSegment> ReadLineGeometry(KbObject* port);
// Number of values of the port's x1 list.
int LineGeometryCount(KbObject* port);
// Appends one segment to the port's four lists.
void AppendLineSegment(KbObject* port, const LineSegment& segment);
// Deletes the port's own four geometry lists.
void DeleteLineGeometry(KbObject* port);

inline bool IsVerticalSegment(const LineSegment& s) { return s.x1 == s.x2 && s.y1 != s.y2; }
inline bool IsHorizontalSegment(const LineSegment& s) { return s.y1 == s.y2 && s.x1 != s.x2; }
inline bool IsPointSegment(const LineSegment& s) { return s.x1 == s.x2 && s.y1 == s.y2; }

// A segment run backwards: ends swapped.
inline LineSegment Reversed(const LineSegment& s) { return {s.x2, s.y2, s.x1, s.y1}; }

// Removes the break where two lines meet: `last_of_first` is the index of the last segment of
// the first line within `segments`, the next one the first of the second line. Collinear
// neighbours become one segment and zero-length segments between a vertical and a horizontal
// one are dropped.
void TidyLineJoint(std::vector<LineSegment>& segments, std::size_t last_of_first);
