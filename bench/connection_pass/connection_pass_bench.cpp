// The connection pass on a large circuit: components on a raster, each with four ports,
// wired to their right and lower neighbours (1,000 components: about 2,000 wires and 11,000
// of the table's 16,000 objects). Measured: a forced pass, an idle call, and a live drag step
// (move back and forth by 6 units, mark, pass on the marked wires) for one component and for
// a block of 100, at 250 to 2,000 wires.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

namespace {

constexpr int kRow = 3;
constexpr int U = 1024;
constexpr int kDragStep = 6144;

class BenchHost : public CircuitHost {
 public:
  BenchHost() { options_.grid_snap = true; }
  const CircuitOptions& Options() override { return options_; }
  bool IsViewDragging() override { return dragging; }
  bool dragging = false;

 private:
  CircuitOptions options_;
};

BenchHost& Host() {
  static BenchHost host;
  return host;
}

const char* Sym(int index) { return PredefinedSymbol(index); }

struct Sheet {
  int columns = 0, rows = 0;
  std::vector<KbObject*> components;
  int wires = 0;
};

KbObject* NewObject(const char* class_name, const std::string& name, int x1, int y1, int x2,
                    int y2) {
  CreateNamedInstance(class_name, name.c_str());
  KbObject* o = FindObject(name.c_str());
  o->sheet_row = kRow;
  o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
  return o;
}

// Components 40 x 20 units on a 70 x 50 raster; ports left, right, top and bottom.
Sheet BuildSheet(int columns, int rows) {
  SetCircuitHost(&Host());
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
  Sheet sheet;
  sheet.columns = columns;
  sheet.rows = rows;
  std::vector<KbObject*> ports;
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

// A square sheet with about `wires` wires (2 n (n - 1)), at least 10 x 10.
void SheetFor(int wires, int* columns, int* rows) {
  int n = 10;
  while (2 * n * (n - 1) < wires - n) ++n;
  *columns = *rows = n;
}

void BM_ForcedPass(benchmark::State& state) {
  Sheet sheet = BuildSheet(40, 25);
  for (auto _ : state) UpdateConnections(kRow, 1);
  state.counters["wires"] = sheet.wires;
  state.counters["objects"] = ObjectTableCount();
}
BENCHMARK(BM_ForcedPass)->Unit(benchmark::kMillisecond);

void BM_IdleCall(benchmark::State& state) {
  BuildSheet(40, 25);
  for (auto _ : state) UpdateConnections(kRow, 0);
}
BENCHMARK(BM_IdleCall);

// One drag step of a block of `block` x `block` components from the sheet's middle.
void DragStep(benchmark::State& state, int block) {
  int columns = 0, rows = 0;
  SheetFor(static_cast<int>(state.range(0)), &columns, &rows);
  Sheet sheet = BuildSheet(columns, rows);
  std::vector<KbObject*> moved;
  for (int r = 0; r < block; ++r)
    for (int c = 0; c < block; ++c) {
      KbObject* component =
          sheet.components[(rows / 2 - block / 2 + r) * columns + columns / 2 - block / 2 + c];
      component->mark = 1;
      moved.push_back(component);
    }
  Host().dragging = true;
  int direction = 1;
  for (auto _ : state) {
    for (KbObject* component : moved) {
      MoveObject(component, kRow, direction * kDragStep, 0, 0);
      MarkConnectionsForUpdate(component);
    }
    UpdateConnections(kRow, 0);
    direction = -direction;
  }
  Host().dragging = false;
  state.counters["wires"] = sheet.wires;
}

void BM_DragOneComponent(benchmark::State& state) { DragStep(state, 1); }
BENCHMARK(BM_DragOneComponent)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_DragBlockOf100(benchmark::State& state) { DragStep(state, 10); }
BENCHMARK(BM_DragBlockOf100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
