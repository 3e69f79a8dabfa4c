/*
 * Keeps the course of a line as straight segments in four parallel INT slots of a port, one slot
 * for each end coordinate. Element i of the four lists together makes segment i, so appending and
 * deleting treat all four slots alike. TidyLineJoint works on a vector only, where two lines were
 * put end to end; a port changes only when the caller writes the result back.
 */
#include "kb/line_geometry.h"

#include <algorithm>
#include <limits>

#include "kb/ports_slot_access.h"
#include "kb/slots.h"

using circuit_slots::Sym;

namespace {

constexpr int kGeometrySlots[4] = {names::kSymGeometryX1, names::kSymGeometryX2,
                                   names::kSymGeometryY1, names::kSymGeometryY2};

// A slot of another type reads as an empty list, which leaves ReadLineGeometry with no segments at
// all.
std::vector<KbValue> IntList(KbObject* port, int symbol) {
  if (GetSlotValueType(port, Sym(symbol)) != kKbInt) return {};
  return circuit_slots::ListValues(port, Sym(symbol));
}

// Compares directions only; the two segments need not touch.
bool Crossing(const LineSegment& a, const LineSegment& b) {
  return (IsVerticalSegment(a) && IsHorizontalSegment(b)) ||
         (IsHorizontalSegment(a) && IsVerticalSegment(b));
}

bool Parallel(const LineSegment& a, const LineSegment& b) {
  return (IsHorizontalSegment(a) && IsHorizontalSegment(b)) ||
         (IsVerticalSegment(a) && IsVerticalSegment(b));
}

// A port box moved or read to the far end of the coordinate range keeps its centre there
// instead of wrapping round to the other end.
int CentreOfPortBox(int corner) {
  // The sum is formed in long long because an int sum could overflow before the limit is applied.
  const long long centre = static_cast<long long>(corner) + kPortHalfBox;
  return static_cast<int>(std::min<long long>(centre, std::numeric_limits<int>::max()));
}

}  // namespace

LinePoint PortPoint(const KbObject* port) {
  // A null port gives the same point as a port centred on the origin, so a caller that must tell
  // them apart has to test the pointer.
  if (!port) return {0, 0};
  return {CentreOfPortBox(port->box[0]), CentreOfPortBox(port->box[1])};
}

std::vector<LineSegment> ReadLineGeometry(KbObject* port) {
  std::vector<LineSegment> segments;
  if (!port) return segments;
  const auto x1 = IntList(port, names::kSymGeometryX1);
  const auto x2 = IntList(port, names::kSymGeometryX2);
  const auto y1 = IntList(port, names::kSymGeometryY1);
  const auto y2 = IntList(port, names::kSymGeometryY2);
  // The shortest list decides: lengths 3, 3, 2 and 3 give two segments, and elements without
  // partners are left out.
  const std::size_t n = std::min({x1.size(), x2.size(), y1.size(), y2.size()});
  segments.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    segments.push_back({static_cast<int>(x1[i]), static_cast<int>(y1[i]), static_cast<int>(x2[i]),
                        static_cast<int>(y2[i])});
  return segments;
}

// Counts the X1 list alone, relying on the four lists having equal length.
int LineGeometryCount(KbObject* port) {
  return circuit_slots::ValueCount(port, Sym(names::kSymGeometryX1));
}

void AppendLineSegment(KbObject* port, const LineSegment& s) {
  if (!port) return;
  // Index 0 appends, as in kb::AppendSlot, so the four coordinates land at the same position of
  // their lists.
  AddSlotValue(port, Sym(names::kSymGeometryX1), 0, kKbInt, s.x1);
  AddSlotValue(port, Sym(names::kSymGeometryX2), 0, kKbInt, s.x2);
  AddSlotValue(port, Sym(names::kSymGeometryY1), 0, kKbInt, s.y1);
  AddSlotValue(port, Sym(names::kSymGeometryY2), 0, kKbInt, s.y2);
}

void DeleteLineGeometry(KbObject* port) {
  for (int symbol : kGeometrySlots) circuit_slots::DeleteOwnSlotNamed(port, Sym(symbol));
}

// `last_of_first` is the index of the first line's last segment. Without a segment on both sides
// of the joint nothing changes.
void TidyLineJoint(std::vector<LineSegment>& segments, std::size_t last_of_first) {
  const std::size_t s = last_of_first + 1;  // the first segment of the second line
  if (last_of_first >= segments.size() || s >= segments.size()) return;
  const LineSegment before = segments[s - 1];
  const LineSegment after = segments[s];
  const bool has_earlier = s >= 2;
  const bool has_later = s + 1 < segments.size();

  // The rules are tried in order and a later one that applies replaces the earlier choice.
  enum class Choice { kNone, kJoin, kDropBefore, kDropAfter, kDropBoth } choice = Choice::kNone;
  if (Parallel(before, after)) choice = Choice::kJoin;
  // A point between two crossing segments is surplus: in (0,0)-(5,0), (5,0)-(5,0), (5,0)-(5,8) the
  // middle one goes and the corner stays.
  if (IsPointSegment(before) && has_earlier && Crossing(segments[s - 2], after))
    choice = Choice::kDropBefore;
  if (IsPointSegment(after) && has_later && Crossing(before, segments[s + 1]))
    choice = Choice::kDropAfter;
  // Of two points at the joint, one stays between parallel neighbours, so these do not become
  // adjacent; between crossing neighbours both go.
  if (IsPointSegment(before) && IsPointSegment(after) && has_earlier && has_later) {
    if (Parallel(segments[s - 2], segments[s + 1]))
      choice = Choice::kDropAfter;
    else if (Crossing(segments[s - 2], segments[s + 1]))
      choice = Choice::kDropBoth;
  }

  switch (choice) {
    case Choice::kNone:
      break;
    case Choice::kJoin:
      // Both segments run the same way, so only the end along that direction moves: (0,0)-(5,0)
      // and (5,0)-(9,0) become (0,0)-(9,0).
      if (IsVerticalSegment(before))
        segments[s - 1].y2 = after.y2;
      else
        segments[s - 1].x2 = after.x2;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s));
      break;
    case Choice::kDropBefore:
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s - 1));
      break;
    case Choice::kDropAfter:
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s));
      break;
    case Choice::kDropBoth:
      // The end of the range is exclusive: segments s-1 and s go, s+1 stays.
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s - 1),
                     segments.begin() + static_cast<std::ptrdiff_t>(s + 1));
      break;
  }
}
