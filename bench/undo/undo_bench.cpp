// Undo on a large circuit: 1,500 components with three ports each and 1,500 wires of three
// segments, 12,000 objects. Targets: recording an arrow-key move of one component under 5 ms
// (held keys stay smooth); undo or redo of that move, or of a turn of 500 objects, under
// 50 ms (Ctrl+Z feels immediate); the snapshot of a delete of 1,000 components under 50 ms
// and its undo and redo under 250 ms each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_host.h"
#include "support/undo_bench_host.h"

namespace {

constexpr int U = 1024;
constexpr int kComponents = 1500;
// Components sit in cells of 80 U by 60 U, each 40 U wide and 30 U high, so 1,500 of them fill 50
// columns and 30 rows.
constexpr int kColumns = 50;

using bench_support::Host;
using bench_support::Windows;

const char* Sym(int index) { return PredefinedSymbol(index); }

// The sheet row in use. BuildSheet sets it from OpenSheet before it creates any object, because
// object names and all the edits below depend on it.
int g_row = 1;

// Puts the row in front as four digits: row 1 and "c7" give "0001c7". Creating and finding an
// object must both use this form.
std::string Name(const std::string& rest) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04d", g_row);
  return prefix + rest;
}

// Creates the object by name, then looks it up for its pointer. The box holds left, top, right and
// bottom, not a width and height. The row is stored in one byte, so it has to stay below 256.
KbObject* NewObject(const char* class_name, const std::string& name, int x, int y, int w, int h) {
  CreateNamedInstance(class_name, Name(name).c_str());
  KbObject* o = FindObject(Name(name).c_str());
  o->sheet_row = static_cast<std::uint8_t>(g_row);
  o->box[0] = x, o->box[1] = y, o->box[2] = x + w, o->box[3] = y + h;
  return o;
}

// Resets the knowledge base, sheet table, selection and undo state before building, so no
// benchmark inherits edits from the one before. The components come back in creation order, which
// Select relies on.
std::vector<KbObject*> BuildSheet() {
  SetCircuitHost(&Host());
  ShutdownKnowledgeBase();
  InitKnowledgeBase();
  ResetCircuitGeometryContext();
  ResetSelectionState();
  SetKbFileMode(0);
  SheetTableOptions options;
  options.base_folder = (std::filesystem::temp_directory_path() / "kestrane-undo-bench").string();
  ResetSheetTable(&Windows(), options);
  ResetUndoContext();
  g_row = OpenSheet("bench", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  const std::string draw = Sym(names::kSymDrawType);
  // A class named in brackets is created earlier in the list than the class that names it, and the
  // draw types follow once their classes exist.
  for (const std::string& line :
       {std::string("OCO(Connection [])"), std::string("OCO(PConnection [Connection])"),
        std::string("OCO(rechteck [])"), std::string("OCO(Valve [rechteck])"),
        std::string("OCO(Leitung [])"), std::string("OCO(PLine [])"),
        "OSV(rechteck " + draw + " INT 5)", "OSV(Connection " + draw + " INT 5)",
        "OSV(Leitung " + draw + " INT 2)"})
    ExecuteKbCommand(line.c_str());
  std::vector<KbObject*> components;
  std::vector<KbObject*> ports;
  for (int i = 0; i < kComponents; ++i) {
    const int x = (i % kColumns) * 80 * U, y = (i / kColumns) * 60 * U;
    const std::string id = std::to_string(i);
    KbObject* c = NewObject("Valve", "c" + id, x, y, 40 * U, 30 * U);
    components.push_back(c);
    // Port centres relative to the component, in U: left side, right side, bottom. Subtracting 5
    // centres the 10 U box on the point: for component 51, at 80 U, 60 U, the right port spans 115
    // U to 125 U across and 65 U to 75 U down.
    const int points[3][2] = {{0, 10}, {40, 10}, {20, 30}};
    for (int p = 0; p < 3; ++p) {
      KbObject* port =
          NewObject("PConnection", "p" + id + "_" + std::to_string(p), x + (points[p][0] - 5) * U,
                    y + (points[p][1] - 5) * U, 10 * U, 10 * U);
      kb::AppendSlot(c, Sym(names::kSymPortList), port);
      kb::SetSlot(port, Sym(names::kSymOwner), c);
      ports.push_back(port);
    }
  }
  // Each component's right port to its neighbour's left port, in three segments.
  for (int i = 0; i < kComponents; ++i) {
    // Ports lie three to a component, so i * 3 is the left one and i * 3 + 1 the right one.
    // Component 2 joins ports[7] to ports[9]; the modulo joins the last, ports[4498], back to
    // ports[0]. Bottom ports stay unwired.
    KbObject* a = ports[static_cast<size_t>(i * 3 + 1)];
    KbObject* b = ports[static_cast<size_t>(((i + 1) % kComponents) * 3)];
    KbObject* wire = NewObject("PLine", "w" + std::to_string(i), 0, 0, 0, 0);
    // The link is stored on both ports, and both name the same wire.
    kb::SetSlot(a, Sym(names::kSymPeer), b);
    kb::SetSlot(b, Sym(names::kSymPeer), a);
    kb::SetSlot(a, Sym(names::kSymWire), wire);
    kb::SetSlot(b, Sym(names::kSymWire), wire);
    const LinePoint pa = PortPoint(a), pb = PortPoint(b);
    // The wire runs across to the middle, then vertically, then across to the other port. Between
    // ports at the same height the vertical piece has no length but is still added, so every wire
    // has three segments.
    const int mid = (pa.x + pb.x) / 2;
    AppendLineSegment(a, {pa.x, pa.y, mid, pa.y});
    AppendLineSegment(a, {mid, pa.y, mid, pb.y});
    AppendLineSegment(a, {mid, pb.y, pb.x, pb.y});
  }
  // Runs once, after all ports, peers and segments are in place.
  UpdateConnections(g_row, 1);
  return components;
}

// Clears the old selection and marks the first count components, so count must not exceed the
// vector's size.
void Select(const std::vector<KbObject*>& components, int count) {
  DeselectAll(g_row, 0);
  for (int i = 0; i < count; ++i) components[static_cast<size_t>(i)]->mark = kMarkSelected;
}

void BM_RecordArrowMoveOfOne(benchmark::State& state) {
  Select(BuildSheet(), 1);
  int direction = 1;
  for (auto _ : state) {
    // The direction flips each time, 6 U out and 6 U back, so the component does not wander off
    // however many iterations run. Building the sheet stays outside the timing.
    MoveOrCopySelection(g_row, g_row, direction * 6 * U, 0, 1, 0, 0);
    direction = -direction;
  }
  state.counters["objects"] = ObjectTableCount();
}
BENCHMARK(BM_RecordArrowMoveOfOne)->Unit(benchmark::kMillisecond);

// The same move with recording suspended: what the edit itself costs.
void BM_ArrowMoveOfOneUnrecorded(benchmark::State& state) {
  Select(BuildSheet(), 1);
  SuspendUndoRecording(1);
  int direction = 1;
  for (auto _ : state) {
    MoveOrCopySelection(g_row, g_row, direction * 6 * U, 0, 1, 0, 0);
    direction = -direction;
  }
  // Lifts the suspension again, so that the benchmarks after this one record their edits.
  SuspendUndoRecording(0);
}
BENCHMARK(BM_ArrowMoveOfOneUnrecorded)->Unit(benchmark::kMillisecond);

void BM_UndoRedoMoveOfOne(benchmark::State& state) {
  Select(BuildSheet(), 1);
  // One recorded move is all the loop needs: it undoes and redoes that same edit in turn, starting
  // with the undo. The reported time is therefore an average over both directions.
  MoveOrCopySelection(g_row, g_row, 6 * U, 0, 1, 0, 0);
  bool undo = true;
  for (auto _ : state) {
    undo ? UndoLastEdit(g_row) : RedoLastEdit(g_row);
    undo = !undo;
  }
}
BENCHMARK(BM_UndoRedoMoveOfOne)->Unit(benchmark::kMillisecond);

void BM_UndoRedoTurnOf500(benchmark::State& state) {
  Select(BuildSheet(), 500);
  // The turn of all 500 components is made before the timing, which covers only its undo and redo.
  RotateSelection(g_row, 90);
  bool undo = true;
  for (auto _ : state) {
    undo ? UndoLastEdit(g_row) : RedoLastEdit(g_row);
    undo = !undo;
  }
}
BENCHMARK(BM_UndoRedoTurnOf500)->Unit(benchmark::kMillisecond);

void BM_SnapshotOfDeleting1000(benchmark::State& state) {
  Select(BuildSheet(), 1000);
  for (auto _ : state) {
    // Only the snapshot is taken. The loop never deletes the components, so the same 1,000 are
    // there for the next iteration.
    RecordUndoDeletedObjects(g_row, nullptr);
    state.PauseTiming();
    FreeUndoEntry(g_row, 0);  // the next snapshot starts from the same history
    // Reset along with the freed entry, while the timer is paused, so the clean-up does not count
    // towards the snapshot.
    GetSheetRow(g_row)->undo_current = -1;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnapshotOfDeleting1000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoDeleteOf1000(benchmark::State& state) {
  Select(BuildSheet(), 1000);
  DeleteSelection(g_row, 1);
  bool undo = true;
  for (auto _ : state) {
    undo ? UndoLastEdit(g_row) : RedoLastEdit(g_row);
    undo = !undo;
  }
}
// Six iterations are three undos and three redos, so both weigh the same in the average; an odd
// number would favour the undo.
BENCHMARK(BM_UndoRedoDeleteOf1000)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
