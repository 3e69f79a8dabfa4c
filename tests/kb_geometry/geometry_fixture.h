#pragma once
// Sheets for the geometry tests, built with the command language on the link tests' sheets:
// boxes draw as frames (type 5) and generated segments as line segments (type 2).
#include <algorithm>
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/connection_pass.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

inline constexpr int U = 1024;  // one unit

struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}
inline Box UnitBox(int x1, int y1, int x2, int y2) { return {x1 * U, y1 * U, x2 * U, y2 * U}; }

class GeometryTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    Run({Format("OSV(rechteck %s INT 5)", SymText(names::kSymDrawType)),
         Format("OSV(Connection %s INT 5)", SymText(names::kSymDrawType)),
         Format("OSV(Leitung %s INT 2)", SymText(names::kSymDrawType))});
    host_.options.grid_step_x = 6;
    host_.options.grid_step_y = 6;
    host_.options.grid_snap = false;
  }

  // A component with the given box in whole units.
  KbObject* Component(const char* name, int x1, int y1, int x2, int y2, int row = kRow) {
    return Place(name, "Valve", x1 * U, y1 * U, x2 * U, y2 * U, row);
  }
  // A port whose box corner is (x, y) in whole units.
  KbObject* PortAt(const char* name, const char* owner, int x, int y, int row = kRow) {
    return PlacePort(name, owner, x * U + kPortHalfBox, y * U + kPortHalfBox, "PConnection", row);
  }

  // The generated segments of the wire `holder` holds, in index order.
  std::vector<KbObject*> Segments(const char* holder) {
    KbObject* port = Obj(holder);
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (IsInstanceOf(o, "Leitung") && kb::SlotObject(o, SymText(names::kSymGate)) == port)
        found.push_back(o);
    }
    std::sort(found.begin(), found.end(), [](KbObject* a, KbObject* b) {
      return kb::ReadSlot<int>(a, SymText(names::kSymSegmentIndex)).value_or(-1) <
             kb::ReadSlot<int>(b, SymText(names::kSymSegmentIndex)).value_or(-1);
    });
    return found;
  }
  std::vector<Box> SegmentBoxes(const char* holder) {
    std::vector<Box> boxes;
    for (KbObject* s : Segments(holder))
      boxes.push_back({s->box[0], s->box[1], s->box[2], s->box[3]});
    return boxes;
  }
  // The route through the given points (whole units) as segment boxes.
  static std::vector<Box> Path(std::initializer_list<std::pair<int, int>> points) {
    std::vector<Box> boxes;
    const std::vector<std::pair<int, int>> p(points);
    for (std::size_t i = 1; i < p.size(); ++i)
      boxes.push_back(UnitBox(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second));
    return boxes;
  }
  std::vector<LineSegment> Geometry(const char* holder) { return ReadLineGeometry(Obj(holder)); }
  static LineSegment Seg(int x1, int y1, int x2, int y2) {
    return {x1 * U, y1 * U, x2 * U, y2 * U};
  }
  // Links two ports without geometry (the pass routes them).
  void Join(const char* wire, const char* a, const char* b) { Wire(wire, a, b, {}); }
};
