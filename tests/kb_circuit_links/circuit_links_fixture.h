#pragma once
// Small sheets for the link tests: the port, wire, junction and group classes made with the
// command language, placed objects given a sheet row and a box, and a host whose group-name
// hash is the sheets' own.
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/group_symbols.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/ports.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/group_name_hash.h"
#include "tests/kb/kb_fixture.h"

class LinkTestHost : public kb::testing::FakeCircuitHost {
 public:
  int HashGroupName(const char* text, int length) override { return ::HashGroupName(text, length); }
};

inline const char* SymText(int index) { return PredefinedSymbol(index); }
inline const char* StrText(int index) { return names::StringTableText(index); }

class CircuitLinksTest : public KbTest {
 protected:
  static constexpr int kRow = 3;

  void SetUp() override {
    KbTest::SetUp();
    previous_host_ = SetCircuitHost(&host_);
    ResetGroupSymbolTable();
    ResetCircuitGeometryContext();
    Run({"OCO(Connection [])", "OCO(PConnection [Connection])", "OCO(EConnection [Connection])",
         "OCO(HConnection [Connection])", "OCO(rechteck [])", "OCO(Valve [rechteck])",
         "OCO(Triconnection [rechteck])", "OCO(Leitung [])", "OCO(PLine [])",
         "OCO(group [rechteck])"});
  }
  void TearDown() override {
    ResetGroupSymbolTable();
    SetCircuitHost(previous_host_);
    KbTest::TearDown();
  }

  void Run(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
  }
  void Run(const std::string& line) { ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line; }

  static std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
  }

  KbObject* Obj(const char* name) { return FindObject(name); }

  // An instance of `class_name` on the sheet with the given box.
  KbObject* Place(const char* name, const char* class_name, int x1, int y1, int x2, int y2,
                  int row = kRow) {
    Run(Format("OCI(%s [%s])", name, class_name));
    KbObject* object = FindObject(name);
    object->sheet_row = static_cast<std::uint8_t>(row);
    object->box[0] = x1;
    object->box[1] = y1;
    object->box[2] = x2;
    object->box[3] = y2;
    return object;
  }
  // A port whose point (the centre of its box) is (x, y), in the owner's port list.
  KbObject* PlacePort(const char* name, const char* owner, int x, int y,
                      const char* class_name = "PConnection", int row = kRow) {
    KbObject* port = Place(name, class_name, x - kPortHalfBox, y - kPortHalfBox, x + kPortHalfBox,
                           y + kPortHalfBox, row);
    if (owner) {
      Run(Format("OAV(%s %s SET OBJECT %s)", owner, SymText(names::kSymPortList), name));
      Run(Format("OSV(%s %s OBJECT %s)", name, SymText(names::kSymOwner), owner));
    }
    return port;
  }
  // A junction at (x, y) with its four ports j_1 .. j_4.
  KbObject* PlaceJunction(const char* name, int x, int y) {
    KbObject* junction = Place(name, "Triconnection", x - 10240, y - 10240, x + 10240, y + 10240);
    const int slots[4] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                          names::kSymTPort4};
    for (int i = 0; i < 4; ++i) {
      const std::string port = Format("%s_%d", name, i + 1);
      PlacePort(port.c_str(), name, x, y)->mark = 4;
      Run(Format("OSV(%s %s OBJECT %s)", name, SymText(slots[i]), port.c_str()));
    }
    return junction;
  }
  // Links two ports through a new wire object; `holder` keeps the geometry.
  void Wire(const char* wire, const char* holder, const char* other,
            const std::vector<LineSegment>& segments, int width = 1) {
    Place(wire, "PLine", 0, 0, 0, 0);
    Run({Format("OSV(%s %s OBJECT %s)", holder, SymText(names::kSymPeer), other),
         Format("OSV(%s %s OBJECT %s)", other, SymText(names::kSymPeer), holder),
         Format("OSV(%s %s OBJECT %s)", holder, SymText(names::kSymWire), wire),
         Format("OSV(%s %s OBJECT %s)", other, SymText(names::kSymWire), wire),
         Format("OSV(%s %s INT %d)", wire, SymText(names::kSymLineWidth), width)});
    for (const LineSegment& s : segments) AppendLineSegment(FindObject(holder), s);
  }
  // A generated segment of the line `port` holds.
  KbObject* Segment(const char* name, const char* port) {
    KbObject* segment = Place(name, "Leitung", 0, 0, 0, 0);
    Run(Format("OSV(%s %s OBJECT %s)", name, SymText(names::kSymGate), port));
    return segment;
  }

  KbObject* Link(const char* object, int symbol) {
    KbObject* o = FindObject(object);
    return o ? kb::SlotObject(o, SymText(symbol)) : nullptr;
  }

  LinkTestHost host_;
  CircuitHost* previous_host_ = nullptr;
};

// No two consecutive segments both horizontal or both vertical.
inline bool HasCollinearBreak(const std::vector<LineSegment>& segments) {
  for (std::size_t i = 1; i < segments.size(); ++i) {
    const LineSegment& a = segments[i - 1];
    const LineSegment& b = segments[i];
    if ((IsHorizontalSegment(a) && IsHorizontalSegment(b)) ||
        (IsVerticalSegment(a) && IsVerticalSegment(b)))
      return true;
  }
  return false;
}

inline bool IsContinuous(const std::vector<LineSegment>& segments) {
  for (std::size_t i = 1; i < segments.size(); ++i)
    if (segments[i - 1].x2 != segments[i].x1 || segments[i - 1].y2 != segments[i].y1) return false;
  return true;
}
