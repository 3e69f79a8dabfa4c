// Turning a placed object about a centre, and moving its ports when its box is stretched.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/move_objects_internal.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/rotate_coordinate.h"
#include "kb/slots.h"
#include "names/string_table.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// Truncates toward zero and keeps the result within int, since converting an out-of-range double
// is undefined. The negated comparison also catches NaN, which becomes the smallest int.
int Clamp(double value) {
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(value));
}

// A turn about a fixed centre, which is copied in so that changing the object's box cannot shift
// it. The centre is 64 bits wide to keep x - cx from overflowing. With angle 90 and centre (10,
// 10), the point (14, 10) has offset (4, 0), turns to (0, -4) and lands on (10, 6).
struct Turn {
  int angle;
  std::int64_t cx, cy;
  void Point(int& x, int& y) const {
    const double rx = static_cast<double>(x - cx);
    const double ry = static_cast<double>(y - cy);
    const double tx = std::trunc(RotateCoordinate(1, angle, rx, ry));
    const double ty = std::trunc(RotateCoordinate(0, angle, rx, ry));
    x = Clamp(static_cast<double>(cx) + tx);
    y = Clamp(static_cast<double>(cy) + ty);
  }
  void Box(int* b) const {
    int x1 = b[0], y1 = b[1], x2 = b[2], y2 = b[3];
    Point(x1, y1);
    Point(x2, y2);
    // Turning can swap the corners, so they are sorted again: about (10, 10) by 90 degrees, the
    // box 6, 8, 14, 12 gives (8, 14) and (12, 6), stored as 8, 6, 12, 14.
    b[0] = std::min(x1, x2);
    b[1] = std::min(y1, y2);
    b[2] = std::max(x1, x2);
    b[3] = std::max(y1, y2);
  }
};

std::int64_t Centre(int a, int b) { return (std::int64_t{a} + b) / 2; }

std::string NumberedPortSlot(int number) {
  const char* format = Str(names::kStrNumberedPortFormat);
  // The first call only measures the text. The buffer has one byte more for the terminator, which
  // the final resize drops.
  const int length = std::snprintf(nullptr, 0, format, static_cast<long>(number));
  if (length < 0) return std::string();
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(name.data(), name.size(), format, static_cast<long>(number));
  name.resize(static_cast<std::size_t>(length));
  return name;
}

}  // namespace

void RotateObject(KbObject* object, int angle_degrees) {
  if (!IsValidObject(object)) return;
  MarkConnectionsForUpdate(object);
  const bool edit_mode = GetCircuitHost().GetSheetRunState(object->sheet_row) == 0;
  // These two kinds turn only as members of a group, and only while the sheet's run state is 0.
  if (IsObjectOfKind(object, kKindPartList) || IsTriconnectionObject(object)) {
    const bool member = edit_mode && LinkedObject(object, Sym(names::kSymGroup)) != nullptr;
    if (!member) return;
  }
  const KbObject* centre_of = object;
  if (KbObject* outer = GetOuterGroup(object)) {
    // A grouped object turns only when its outermost group has mark 1, and then about the group's
    // centre, so that members keep their places relative to each other.
    if (outer->mark != 1) return;
    centre_of = outer;
  }
  const int angle = move_detail::NormalizedDegrees(angle_degrees);
  const std::int64_t old_angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  // The slot holds the total angle, while the geometry below is turned only by the new part, since
  // the boxes already include the earlier turns.
  kb::SetSlot(object, Sym(names::kSymAngle), move_detail::NormalizedDegrees(old_angle + angle));

  const Turn turn{angle, Centre(centre_of->box[0], centre_of->box[2]),
                  Centre(centre_of->box[1], centre_of->box[3])};
  turn.Box(object->box);
  for (KbObject* port : move_detail::PortsOf(object)) {
    // The port list can contain the object itself, whose box is already turned and must not turn
    // twice.
    if (port == object) continue;
    turn.Box(port->box);
    std::vector<LineSegment> line = ReadLineGeometry(port);
    if (line.empty()) continue;
    for (LineSegment& s : line) {
      turn.Point(s.x1, s.y1);
      turn.Point(s.x2, s.y2);
    }
    move_detail::RewriteLine(port, line);
  }
  MoveObject(object, object->sheet_row, 0, 0, 0);
}

// Maps port centres from the object's present box to the new one, so it must run while the object
// still has its old box. Going from x 0..100 to 50..250 the scale is 2, and a port centred at 30
// moves to 50 + 60 = 110.
void StretchObjectPorts(KbObject* object, int x1, int y1, int x2, int y2) {
  if (!IsValidObject(object)) return;
  const std::int64_t w = std::int64_t{object->box[2]} - object->box[0];
  const std::int64_t h = std::int64_t{object->box[3]} - object->box[1];
  const double sx =
      w == 0 ? 0.0 : static_cast<double>(std::int64_t{x2} - x1) / static_cast<double>(w);
  const double sy =
      h == 0 ? 0.0 : static_cast<double>(std::int64_t{y2} - y1) / static_cast<double>(h);
  // A negative count means the ports have not been counted yet; the result is kept in the object.
  if (object->port_count < 0)
    object->port_count = static_cast<int>(move_detail::PortsOf(object).size());
  for (int i = 1; i <= object->port_count; ++i) {
    KbObject* port = LinkedObject(object, NumberedPortSlot(i).c_str());
    if (!port) continue;
    const double px =
        static_cast<double>(std::int64_t{port->box[0]} - object->box[0] + kPortHalfBox);
    const double py =
        static_cast<double>(std::int64_t{port->box[1]} - object->box[1] + kPortHalfBox);
    const int nx = Clamp(x1 + std::trunc(px * sx));
    const int ny = Clamp(y1 + std::trunc(py * sy));
    // The port box is rebuilt around the new centre with its fixed half size, so ports move but
    // are not stretched.
    port->box[0] = Clamp(static_cast<double>(nx) - kPortHalfBox);
    port->box[1] = Clamp(static_cast<double>(ny) - kPortHalfBox);
    port->box[2] = Clamp(static_cast<double>(nx) + kPortHalfBox);
    port->box[3] = Clamp(static_cast<double>(ny) + kPortHalfBox);
    MarkConnectionsForUpdate(port);
  }
}
