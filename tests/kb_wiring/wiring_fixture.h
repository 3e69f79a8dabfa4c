#pragma once
// Sheets for the wiring tests: the geometry tests' sheets with the wire, point and junction
// classes of all three media, junction classes as large as a port's box.
#include <string>
#include <vector>

#include "kb/connect_ports.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "tests/kb_geometry/geometry_fixture.h"

class WiringTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    Run({"OCO(HLine [])", "OCO(ELine [])", "OCO(PTriconnection [Triconnection])",
         "OCO(HTriconnection [Triconnection])", "OCO(ETriconnection [Triconnection])",
         "OCO(Wire [])"});
    for (const char* junction : {"PTriconnection", "HTriconnection", "ETriconnection"}) {
      KbObject* c = Obj(junction);
      c->box[0] = 0;
      c->box[1] = 0;
      c->box[2] = kPortBoxSize;
      c->box[3] = kPortBoxSize;
    }
    ResetSelectionState();
  }

  // A port whose point (box centre) is (x, y) in whole units.
  KbObject* PointAt(const char* name, const char* owner, int x, int y,
                    const char* class_name = "PConnection") {
    return PlacePort(name, owner, x * U, y * U, class_name);
  }
  // A generated segment of the wire `holder` holds, with the given box in whole units.
  KbObject* SegmentAt(const char* name, const char* holder, int x1, int y1, int x2, int y2) {
    KbObject* s = Segment(name, holder);
    s->box[0] = x1 * U;
    s->box[1] = y1 * U;
    s->box[2] = x2 * U;
    s->box[3] = y2 * U;
    return s;
  }
  // Two components with a point each, linked through `wire` along the given points (whole
  // units); the first point holds the geometry.
  void WiredPair(const std::string& prefix, std::initializer_list<std::pair<int, int>> path,
                 const char* wire_class = "PLine") {
    const std::vector<std::pair<int, int>> p(path);
    const std::string ca = prefix + "ca", cb = prefix + "cb", a = prefix + "a", b = prefix + "b";
    Component(ca.c_str(), p.front().first - 30, p.front().second - 10, p.front().first - 10,
              p.front().second + 10);
    Component(cb.c_str(), p.back().first + 10, p.back().second - 10, p.back().first + 30,
              p.back().second + 10);
    PointAt(a.c_str(), ca.c_str(), p.front().first, p.front().second);
    PointAt(b.c_str(), cb.c_str(), p.back().first, p.back().second);
    std::vector<LineSegment> segments;
    for (std::size_t i = 1; i < p.size(); ++i)
      segments.push_back(Seg(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second));
    const std::string wire = prefix + "w";
    Wire(wire.c_str(), a.c_str(), b.c_str(), segments);
    if (std::string(wire_class) != "PLine") {
      // The ports' wire object becomes one of another class.
      const std::string other = wire + "x";
      Place(other.c_str(), wire_class, 0, 0, 0, 0);
      Run({Format("OSV(%s %s OBJECT %s)", a.c_str(), SymText(names::kSymWire), other.c_str()),
           Format("OSV(%s %s OBJECT %s)", b.c_str(), SymText(names::kSymWire), other.c_str())});
    }
  }

  KbObject* Peer(KbObject* port) { return kb::SlotObject(port, SymText(names::kSymPeer)); }
  KbObject* WireOf(KbObject* port) { return kb::SlotObject(port, SymText(names::kSymWire)); }
  KbObject* Owner(KbObject* port) { return kb::SlotObject(port, SymText(names::kSymOwner)); }
  KbObject* JunctionPort(KbObject* junction, int i) {
    const int slots[4] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                          names::kSymTPort4};
    return kb::SlotObject(junction, SymText(slots[i]));
  }
  int CountInstances(const char* class_name) {
    int n = 0;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i)->child_count == -1 && IsInstanceOf(ObjectTableEntry(i), class_name))
        ++n;
    return n;
  }
  // The centre of an object's box in 1/1024 units.
  static std::pair<int, int> Centre(const KbObject* o) {
    return {o->box[0] + (o->box[2] - o->box[0]) / 2, o->box[1] + (o->box[3] - o->box[1]) / 2};
  }
};
