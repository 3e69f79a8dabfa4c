/*
 * Covers the life of ports: deriving their definitions from a symbol table, creating them on an
 * owner, and marking them when something connected changes. The table is built in memory byte by
 * byte and loaded as if read from a file. Coordinates are in units of 1024, and port offsets count
 * from the centre of the owner. The loaded table is shared state, which the fixture unloads after
 * each test.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kb/symbol_port_table.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

namespace {

constexpr int U = 1024;

class PortsTest : public CircuitLinksTest {
 protected:
  void TearDown() override {
    // The table belongs to the program and not to the fixture, so a later test would otherwise
    // still see it.
    UnloadSymbolPortTable();
    CircuitLinksTest::TearDown();
  }
};

struct TableElement {
  std::uint8_t kind;
  int number, x, y;
};

// Writes the low byte first: 1024 becomes 0, 4, 0, 0. The unsigned cast keeps the bit pattern of
// negative values for the shift.
void Put32(std::vector<unsigned char>& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// A one-record symbol port table in the file's layout.
std::vector<unsigned char> OneSymbolTable(const char* name, int width, int height, int x_offset,
                                          int y_offset, const std::vector<TableElement>& elements) {
  std::vector<unsigned char> out = {1, 0};
  // A fixed field of 13 bytes, filled with zeros. At most 12 characters are copied, so a zero
  // always ends the name.
  unsigned char record_name[13] = {};
  for (int i = 0; name[i] && i < 12; ++i) record_name[i] = static_cast<unsigned char>(name[i]);
  out.insert(out.end(), record_name, record_name + 13);
  Put32(out, 0);
  // The count is a single byte, so a table built here can describe at most 255 elements.
  out.push_back(static_cast<unsigned char>(elements.size()));
  out.push_back(0);
  for (int v : {width, height, x_offset, y_offset}) Put32(out, v);
  out.push_back(0);
  for (const TableElement& e : elements) {
    out.push_back(e.kind);
    // Eight values after the kind byte make 33 bytes per element; the number and position are the
    // fourth to sixth values.
    for (int v : {0, 0, 0, e.number, e.x, e.y, 0, 0}) Put32(out, v);
  }
  return out;
}

TEST_F(PortsTest, PortDefinitionsFollowTheSymbolPortTable) {
  const auto table = OneSymbolTable(
      "VALVE32", 40 * U, 20 * U, U, 0,
      {{10, 0, 0, 0}, {1, 0, 0, 0}, {15, 3, 10 * U, 20 * U}, {11, 0, 40 * U, 10 * U}});
  std::string error;
  ASSERT_TRUE(LoadSymbolPortTableFromBytes(table.data(), table.size(), &error)) << error;
  // The marker is set on the class, so "v2" merely inherits it. That is enough to leave "v2"
  // without generated definitions.
  Run("OCO(Marked [Valve])");
  Run(Format("OSV(Marked %s BOOLEAN TRUE)", SymText(names::kSymPortDefinition)));
  for (const char* name : {"v1", "v2"}) {
    Place(name, name[1] == '1' ? "Valve" : "Marked", 0, 0, 0, 0);
    // The name is in lower case here and in upper case in the table, so the match must ignore
    // case.
    Run(Format("OSV(%s %s STRING valve32)", name, SymText(names::kSymSymbolName)));
  }
  Place("elsewhere", "Valve", 0, 0, 0, 0, kRow + 1);
  Run(Format("OSV(elsewhere %s STRING valve32)", SymText(names::kSymSymbolName)));

  // Just "v1" counts: "v2" is marked through its class, and "elsewhere" is on another sheet.
  EXPECT_EQ(DefinePortsFromSymbols(kRow), 1);

  struct Expected {
    int number, kind, x, y;
  };
  // Unnumbered, numbered 3, unnumbered: slots 1, 3, 2.
  for (const Expected& e : {Expected{1, 1, -19 * U, -10 * U}, Expected{3, 6, -9 * U, 10 * U},
                            Expected{2, 2, 21 * U, 0}}) {
    const std::string slot = Format(StrText(names::kStrPortDefinitionFormat), e.number);
    SCOPED_TRACE(slot);
    EXPECT_EQ(GetFacetValue(Obj("v1"), slot.c_str(), StrText(names::kStrPortKindFacet)), e.kind);
    EXPECT_EQ(GetFacetValue(Obj("v1"), slot.c_str(), SymText(names::kSymXFacet)), e.x);
    EXPECT_EQ(GetFacetValue(Obj("v1"), slot.c_str(), SymText(names::kSymYFacet)), e.y);
  }
  // The table has four elements, but the one of kind 1 is no port, so there is no fourth
  // definition.
  EXPECT_EQ(
      GetSlotValueCount(Obj("v1"), Format(StrText(names::kStrPortDefinitionFormat), 4).c_str()),
      -1);
  // "v1" was placed with an empty box and takes its size from the symbol.
  const int expected_box[4] = {0, 0, 40 * U, 20 * U};
  EXPECT_TRUE(std::equal(expected_box, expected_box + 4, Obj("v1")->box));
  // An inherited marker counts; another sheet is not touched.
  EXPECT_EQ(FindOwnSlot(Obj("v2"), Format(StrText(names::kStrPortDefinitionFormat), 1).c_str()),
            -1);
  EXPECT_EQ(
      FindOwnSlot(Obj("elsewhere"), Format(StrText(names::kStrPortDefinitionFormat), 1).c_str()),
      -1);
  // The status text is set once at the start and cleared with 0 at the end.
  EXPECT_EQ(host_.status_texts, (std::vector<int>{kStatusDefiningPorts, 0}));
}

// The offset turns with the owner, (10, -5) becoming (-5, -10) at 90 degrees and (-10, 5) at 180.
// The final -5 in each expected corner is half the port's 10-unit box. Kind 9 shows the fallback
// to the general class "Connection".
TEST_F(PortsTest, CreatedPortsSitAtTheTurnedOffsetWithAnUnturnedBox) {
  struct Case {
    int angle, kind;
    const char* class_name;
    int x1, y1;
  };
  // Owner 40 x 20 units placed at (100, 200); port offset (10, -5) from its centre.
  const Case cases[] = {
      {0, kPortPneumatic, "PConnection", (100 + 20 + 10 - 5) * U, (200 + 10 - 5 - 5) * U},
      {90, kPortElectric, "EConnection", (100 + 20 - 5 - 5) * U, (200 + 10 - 10 - 5) * U},
      {180, kPortHydraulic, "HConnection", (100 + 20 - 10 - 5) * U, (200 + 10 + 5 - 5) * U},
      {0, kPortKind3, "UHConnection", (100 + 20 + 10 - 5) * U, (200 + 10 - 5 - 5) * U},
      {0, 9, "Connection", (100 + 20 + 10 - 5) * U, (200 + 10 - 5 - 5) * U},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    // A new owner for each case keeps the port list empty beforehand, so the new port must be at
    // index 0.
    const std::string owner = Format("owner%d", n++);
    KbObject* o = Place(owner.c_str(), "Valve", 100 * U, 200 * U, 140 * U, 220 * U);
    // The angle has to be stored before CreatePort, which takes the turn from the owner.
    Run(Format("OSV(%s %s INT %d)", owner.c_str(), SymText(names::kSymAngle), c.angle));
    KbObject* port = CreatePort(o, kRow, 100 * U, 200 * U, 10 * U, -5 * U, c.kind, nullptr);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(IsInstanceOf(port, c.class_name));
    EXPECT_EQ(port->box[0], c.x1);
    EXPECT_EQ(port->box[1], c.y1);
    EXPECT_EQ(port->box[2] - port->box[0], 10 * U);
    EXPECT_EQ(port->box[3] - port->box[1], 10 * U);
    EXPECT_EQ(port->sheet_row, kRow);
    EXPECT_EQ(GetSlotValue(port, SymText(names::kSymOwner)), kb::WordOf(o));
    EXPECT_EQ(GetSlotListValue(o, SymText(names::kSymPortList), 0), kb::WordOf(port));
  }
}

TEST_F(PortsTest, APortOfAnOwnerAtTheEndsOfTheCoordinateRangeKeepsAWholeBox) {
  // A junction made on a wire from a damaged file: its box spans the whole int range.
  KbObject* o = Place("far", "Valve", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  for (int x : {INT32_MIN, INT32_MAX}) {
    KbObject* port = CreatePort(o, kRow, x, x, 0, 0, kPortPneumatic, nullptr);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->box[2] - port->box[0], 10 * U);
    EXPECT_EQ(port->box[3] - port->box[1], 10 * U);
    // The differences above could come out right even for wrapped edges, so the order of the edges
    // is checked as well.
    EXPECT_LE(port->box[0], port->box[2]);
  }
}

// Asking twice for the same name must return the same object instead of a second port. Without an
// owner nothing is created.
TEST_F(PortsTest, ANamedPortReusesTheObjectOfThatName) {
  KbObject* owner = Place("v", "Valve", 0, 0, 20 * U, 20 * U);
  KbObject* first = CreatePort(owner, kRow, 0, 0, 0, 0, kPortPneumatic, "v_gate1");
  EXPECT_EQ(std::string(first->name), "v_gate1");
  EXPECT_EQ(CreatePort(owner, kRow, 0, 0, 0, 0, kPortPneumatic, "v_gate1"), first);
  EXPECT_EQ(CreatePort(nullptr, kRow, 0, 0, 0, 0, kPortPneumatic, "x"), nullptr);
}

// The wire joins "pa" and "pb", while "pa2" is unwired. A segment leads to the port it belongs to,
// a peer link to both ends of the wire, and an owner to its own ports but not to the far end.
TEST_F(PortsTest, MarkingForUpdateReachesThePortsThatCarryTheLine) {
  Place("va", "Valve", 0, 0, 20 * U, 20 * U);
  Place("vb", "Valve", 0, 0, 20 * U, 20 * U);
  Place("bare", "Valve", 0, 0, 20 * U, 20 * U);
  PlacePort("pa", "va", 5 * U, 5 * U);
  PlacePort("pa2", "va", 15 * U, 5 * U);
  PlacePort("pb", "vb", 5 * U, 5 * U);
  Wire("w", "pa", "pb", {{5 * U, 5 * U, 5 * U, 5 * U}});
  Segment("seg", "pa");
  Place("linked", "Valve", 0, 0, 0, 0);
  Run(Format("OSV(linked %s OBJECT pa)", SymText(names::kSymPeer)));

  struct Case {
    const char* object;
    std::vector<const char*> marked;
  };
  const Case cases[] = {
      {"bare", {}},          {"pa2", {"pa2"}}, {"seg", {"pa"}}, {"linked", {"pa", "pb"}},
      {"va", {"pa", "pa2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // The cases share these objects, so marks from the previous case must be wiped first.
    for (const char* name : {"pa", "pa2", "pb", "seg", "linked", "va", "bare"})
      Obj(name)->update = 0;
    ResetCircuitGeometryContext();
    MarkConnectionsForUpdate(Obj(c.object));
    // Expected even for "bare", where no port is marked.
    EXPECT_TRUE(ConnectionsDirty(kRow));
    for (const char* name : {"pa", "pa2", "pb"}) {
      const bool expected = std::find_if(c.marked.begin(), c.marked.end(), [&](const char* m) {
                              // Compares as std::string, since comparing two char pointers would
                              // compare addresses instead of text.
                              return std::string(m) == name;
                            }) != c.marked.end();
      EXPECT_EQ(Obj(name)->update, expected ? 1 : 0) << name;
    }
  }
}

}  // namespace
