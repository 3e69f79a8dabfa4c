// Independent checks of the connection pass on random sheets: a pass that rebuilds only the
// marked wires gives what a forced pass gives, and every wire runs from port to port.
#include <map>
#include <random>
#include <string>

#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class ConnectionPassChecksTest : public GeometryTest {
 protected:
  static constexpr int kComponents = 12;

  // The same random sheet on `row`: components on a 10-unit raster, each with four ports,
  // and wires between random ports of different components.
  void BuildSheet(int row, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> place(0, 40);
    for (int c = 0; c < kComponents; ++c) {
      const std::string name = Name(row, "c", c);
      const int x = place(random) * 10, y = place(random) * 10;
      Component(name.c_str(), x, y, x + 40, y + 20, row);
      const int ports[4][2] = {{x - 5, y + 5}, {x + 35, y + 5}, {x + 15, y - 5}, {x + 15, y + 15}};
      for (int p = 0; p < 4; ++p)
        PortAt(Name(row, "p", c * 4 + p).c_str(), name.c_str(), ports[p][0], ports[p][1], row);
    }
    std::vector<int> free_ports(kComponents * 4);
    for (int i = 0; i < kComponents * 4; ++i) free_ports[i] = i;
    std::shuffle(free_ports.begin(), free_ports.end(), random);
    for (std::size_t i = 0; i + 1 < free_ports.size(); i += 2) {
      const int a = free_ports[i], b = free_ports[i + 1];
      if (a / 4 == b / 4) continue;
      Wire(Name(row, "w", a).c_str(), Name(row, "p", a).c_str(), Name(row, "p", b).c_str(), {});
    }
  }
  static std::string Name(int row, const char* kind, int i) {
    return Format("r%d__%s%d", row, kind, i);
  }

  // Every segment of the sheet by its name with the row taken out: box, mark, index.
  std::map<std::string, std::vector<int>> Snapshot(int row) {
    std::map<std::string, std::vector<int>> out;
    const std::string prefix = Format("r%d__", row);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o->sheet_row != row || !IsInstanceOf(o, "Leitung")) continue;
      std::string name = o->name;
      for (std::size_t at; (at = name.find(prefix)) != std::string::npos;)
        name.replace(at, prefix.size(), "rX__");
      out[name] = {o->box[0], o->box[1],
                   o->box[2], o->box[3],
                   o->mark,   kb::ReadSlot<int>(o, SymText(names::kSymSegmentIndex)).value_or(-1)};
    }
    return out;
  }

  void ExpectWiresRunPortToPort(int row) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* port = ObjectTableEntry(i);
      if (port->sheet_row != row || !IsInstanceOf(port, "Connection")) continue;
      KbObject* peer = kb::SlotObject(port, SymText(names::kSymPeer));
      const std::vector<LineSegment> line = ReadLineGeometry(port);
      if (!peer || line.size() < 2) continue;
      SCOPED_TRACE(port->name);
      EXPECT_EQ((LinePoint{line.front().x1, line.front().y1}), PortPoint(port));
      EXPECT_EQ((LinePoint{line.back().x2, line.back().y2}), PortPoint(peer));
      EXPECT_TRUE(IsContinuous(line));
    }
  }
};

// After each move a marked pass leaves every wire joined port to port, with the segments a
// forced pass makes (a wire the marked pass missed would not meet its moved port). The two are
// not compared segment for segment: a wire a marked pass rebuilds steps aside from the wires it
// keeps, where a forced pass lays all of them anew in table order.
TEST_F(ConnectionPassChecksTest, AMarkedPassKeepsEveryWireJoinedAsAForcedOneDoes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const int row = 10 + static_cast<int>(seed) * 2;
    BuildSheet(row, seed);
    UpdateConnections(row, 1);
    ExpectWiresRunPortToPort(row);
    std::mt19937 random(seed * 7919);
    std::uniform_int_distribution<int> pick(0, kComponents - 1), step(-30, 30), coin(0, 3);
    for (int move = 0; move < 25; ++move) {
      const int c = pick(random);
      const int dx = step(random) * 512, dy = step(random) * 512;
      // Some segments are selected.
      if (coin(random) == 0)
        for (int i = 2; i < ObjectTableCount(); ++i) {
          KbObject* o = ObjectTableEntry(i);
          if (o->sheet_row == row && IsInstanceOf(o, "Leitung") && o->box[0] % 3 == 0)
            o->mark = 1;
        }
      KbObject* component = Obj(Name(row, "c", c).c_str());
      MoveObject(component, row, dx, dy, 0);
      MarkConnectionsForUpdate(component);
      UpdateConnections(row, 0);
      ExpectWiresRunPortToPort(row);
      std::map<std::string, std::vector<int>> marked = Snapshot(row);
      UpdateConnections(row, 1);
      ExpectWiresRunPortToPort(row);
      std::map<std::string, std::vector<int>> forced = Snapshot(row);
      ASSERT_EQ(forced.size(), marked.size()) << "move " << move;
      for (auto f = forced.begin(), m = marked.begin(); f != forced.end(); ++f, ++m)
        ASSERT_EQ(f->first, m->first) << "move " << move;
      if (HasFailure()) return;
    }
    ExpectWiresRunPortToPort(row);
  }
}

}  // namespace
