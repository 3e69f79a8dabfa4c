#pragma once
// A large circuit for the benchmarks: components 40 x 20 units on a 70 x 50 raster, each with
// four pneumatic ports (left, right, top, bottom), wired to their right and lower neighbours
// and routed once (40 x 25 components: about 2,000 wires and 11,000 objects).
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

namespace large_circuit {

inline constexpr int kRow = 3;
inline constexpr int U = 1024;

inline const char* Sym(int index) { return PredefinedSymbol(index); }

struct Sheet {
  int columns = 0, rows = 0;
  std::vector<KbObject*> components;
  std::vector<KbObject*> ports;  // four per component, in component order
  int wires = 0;
};

inline KbObject* NewObject(const char* class_name, const std::string& name, int x1, int y1, int x2,
                           int y2) {
  CreateNamedInstance(class_name, name.c_str());
  KbObject* o = FindObject(name.c_str());
  o->sheet_row = kRow;
  o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
  return o;
}

// A fresh store with the component, port and wire classes the benchmark sheets use, `host`
// installed.
inline void StartStore(CircuitHost* host) {
  SetCircuitHost(host);
  ShutdownKnowledgeBase();
  InitKnowledgeBase();
  ResetCircuitGeometryContext();
  const std::string draw = Sym(names::kSymDrawType);
  for (const std::string& line :
       {std::string("OCO(Connection [])"), std::string("OCO(PConnection [Connection])"),
        std::string("OCO(rechteck [])"), std::string("OCO(Valve [rechteck])"),
        std::string("OCO(Leitung [])"), std::string("OCO(PLine [])"),
        "OSV(rechteck " + draw + " INT 5)", "OSV(Connection " + draw + " INT 5)",
        "OSV(Leitung " + draw + " INT 2)"})
    ExecuteKbCommand(line.c_str());
}

// A fresh store with the sheet, `host` installed.
inline Sheet BuildSheet(CircuitHost* host, int columns, int rows) {
  StartStore(host);
  Sheet sheet;
  sheet.columns = columns;
  sheet.rows = rows;
  std::vector<KbObject*>& ports = sheet.ports;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int x = c * 70 * U, y = r * 50 * U;
      const std::string id = std::to_string(r * columns + c);
      KbObject* component = NewObject("Valve", "0003c" + id, x, y, x + 40 * U, y + 20 * U);
      sheet.components.push_back(component);
      const int points[4][2] = {
          {x, y + 10 * U}, {x + 40 * U, y + 10 * U}, {x + 20 * U, y}, {x + 20 * U, y + 20 * U}};
      for (int p = 0; p < 4; ++p) {
        KbObject* port =
            NewObject("PConnection", "0003p" + id + "_" + std::to_string(p), points[p][0] - 5 * U,
                      points[p][1] - 5 * U, points[p][0] + 5 * U, points[p][1] + 5 * U);
        kb::AppendSlot(component, Sym(names::kSymPortList), port);
        kb::SetSlot(port, Sym(names::kSymOwner), component);
        ports.push_back(port);
      }
    }
  auto join = [&](KbObject* a, KbObject* b) {
    KbObject* wire =
        NewObject("PLine", std::string("0003w") + std::to_string(sheet.wires++), 0, 0, 0, 0);
    kb::SetSlot(a, Sym(names::kSymPeer), b);
    kb::SetSlot(b, Sym(names::kSymPeer), a);
    kb::SetSlot(a, Sym(names::kSymWire), wire);
    kb::SetSlot(b, Sym(names::kSymWire), wire);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int i = r * columns + c;
      if (c + 1 < columns) join(ports[i * 4 + 1], ports[(i + 1) * 4 + 0]);
      if (r + 1 < rows) join(ports[i * 4 + 3], ports[(i + columns) * 4 + 2]);
    }
  UpdateConnections(kRow, 1);  // routed once
  return sheet;
}

}  // namespace large_circuit
