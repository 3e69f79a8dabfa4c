// The property switch on a large circuit: 11,000 components and 1,000 texts, 12,000 objects.
// Targets: from the switch to the launcher under 1 ms (a double-click opens at once); OK on a
// component, with its undo snapshot and the redraw asked for, under 30 ms; a function diagram's
// round trip through the editor plug-in (the selection written, the editor called, the file
// read back as one undo step) under 100 ms; a parts list whose column arrangement places a
// column at "2000000000" opens its dialog under 100 ms. The dialogs are answered by a scripted user
// and the plug-in is a stand-in that saves at once, so the figures are the program's own share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/diagram_branch.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/class_names.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_host.h"
#include "support/undo_bench_host.h"

namespace {

constexpr int U = 1024;
constexpr int kComponents = 11000;
constexpr int kTexts = 1000;
constexpr int kColumns = 100;
constexpr int kPressureEdit = 2394;

using bench_support::Host;
using bench_support::Windows;

int g_row = 1;

KbObject* NewObject(const char* class_name, const std::string& rest, int x, int y, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d%s", g_row, rest.c_str());
  CreateNamedInstance(class_name, name);
  KbObject* o = FindObject(name);
  o->sheet_row = static_cast<std::uint8_t>(g_row);
  o->box[0] = x, o->box[1] = y, o->box[2] = x + w, o->box[3] = y + h;
  return o;
}

std::string BaseFolder() {
  return (std::filesystem::temp_directory_path() / "kestrane-property-bench").string();
}

// The sheet; the first component and, selected, a drawing carrying a function diagram.
struct Sheet {
  KbObject* valve = nullptr;
  KbObject* diagram = nullptr;
};

Sheet BuildSheet() {
  SetCircuitHost(&Host());
  ShutdownKnowledgeBase();
  InitKnowledgeBase();
  ResetCircuitGeometryContext();
  ResetSelectionState();
  SetKbFileMode(0);
  SheetTableOptions options;
  options.base_folder = BaseFolder();
  std::filesystem::create_directories(options.base_folder);
  ResetSheetTable(&Windows(), options);
  ResetUndoContext();
  g_row = OpenSheet("bench", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  const std::string draw = PredefinedSymbol(names::kSymDrawType);
  for (const std::string& line :
       {std::string("OCO(rechteck [])"), std::string("OCO(DBV [rechteck])"),
        std::string("OCO(TEXT [rechteck])"), std::string("OCO(DXF [rechteck])"),
        "OSV(rechteck " + draw + " INT 5)",
        std::string("OAV(DBV all_params SET SYMBOL set_pressure)"),
        std::string("OSFV(DBV set_pressure editable BOOLEAN TRUE)")})
    ExecuteKbCommand(line.c_str());
  Sheet sheet;
  for (int i = 0; i < kComponents; ++i) {
    const int x = (i % kColumns) * 40 * U, y = (i / kColumns) * 40 * U;
    KbObject* c = NewObject("DBV", "v" + std::to_string(i), x, y, 20 * U, 20 * U);
    kb::SetSlot(c, "set_pressure", 5.0);
    if (sheet.valve == nullptr) sheet.valve = c;
  }
  for (int i = 0; i < kTexts; ++i) {
    KbObject* t = NewObject("TEXT", "t" + std::to_string(i), (i % kColumns) * 40 * U,
                            -(i / kColumns + 1) * 20 * U, 30 * U, 8 * U);
    kb::SetSlot(t, "text_string", "a note of the bench");
  }
  sheet.diagram = NewObject("DXF", "d", -100 * U, -100 * U, 20 * U, 20 * U);
  const char line[] = "step 1";
  char* block = static_cast<char*>(AllocBlock(sizeof line));
  std::memcpy(block, line, sizeof line);
  AddSlotValue(sheet.diagram, kb_slot::kDiagramLines, 0, kKbNone, kb::WordOf(block));
  sheet.diagram->mark = kMarkSelected;
  return sheet;
}

// The editor saved the file as it got it.
class SavingEditor : public DiagramEditorPlugin {
 public:
  std::string LibraryPath() override { return "/plugins/libeditor.so"; }
  int Run(const std::string&, const std::string&, const std::string&, char**, int) override {
    return 1;
  }
};

void BM_SwitchToLauncher(benchmark::State& state) {
  const Sheet sheet = BuildSheet();
  int opened = 0;
  const DialogRunner previous = SetDialogRunner([&](DialogLogic&) {
    ++opened;
    return 2;  // Cancel at once: the switch's share alone
  });
  for (auto _ : state) benchmark::DoNotOptimize(EditObjectProperties(sheet.valve, 1));
  SetDialogRunner(previous);
  state.counters["objects"] = ObjectTableCount();
  if (opened == 0) state.SkipWithError("no dialog opened");
}
BENCHMARK(BM_SwitchToLauncher)->Unit(benchmark::kMillisecond);

void BM_OkOnAComponent(benchmark::State& state) {
  const Sheet sheet = BuildSheet();
  KbObject* valve = sheet.valve;
  bool six = true;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    s.Type(kPressureEdit, six ? "6" : "7");
    s.Click(kIdOk);
  });
  int written = 0;
  for (auto _ : state) {
    written += EditObjectProperties(valve, 1);
    six = !six;
    // Undo puts a copy in the object's place: the next edit opens the one on the sheet.
    valve = FindObject(valve->name);
  }
  if (written != static_cast<int>(state.iterations())) state.SkipWithError("an OK wrote nothing");
}
BENCHMARK(BM_OkOnAComponent)->Unit(benchmark::kMillisecond);

void BM_DiagramRoundTrip(benchmark::State& state) {
  Sheet sheet = BuildSheet();
  SavingEditor editor;
  DiagramEditorPlugin* previous = SetDiagramEditorPlugin(&editor);
  const std::string name = sheet.diagram->name;
  int landed = 0;
  for (auto _ : state) {
    KbObject* diagram = FindObject(name.c_str());
    if (diagram == nullptr) break;
    diagram->mark = kMarkSelected;
    landed += EditObjectProperties(diagram, 1);
  }
  SetDiagramEditorPlugin(previous);
  if (landed != static_cast<int>(state.iterations())) state.SkipWithError("a round trip failed");
}
BENCHMARK(BM_DiagramRoundTrip)->Unit(benchmark::kMillisecond);

// A parts list of a file that places one column at "2000000000": the sort column is found
// among the columns by their places, never by walking every number up to the largest.
void BM_PartsListWithAFarColumnOpens(benchmark::State& state) {
  BuildSheet();
  ExecuteKbCommand("OCO(PART_LIST [rechteck])");
  KbObject* list = NewObject("PART_LIST", "list", -200 * U, -200 * U, 60 * U, 40 * U);
  constexpr int kPairs = 40;
  for (int i = 0; i < kPairs; ++i) {
    const std::string name = "column" + std::to_string(i);
    const std::string place = i == 0 ? "2000000000" : std::to_string(i);
    kb::AppendSlot(list, "attrib", name.c_str());
    kb::AppendSlot(list, "attrib", place.c_str());
  }
  kb::SetSlot(list, "sort_col", std::to_string(3 + kPairs - 1).c_str());
  int opened = 0;
  const DialogRunner previous = SetDialogRunner([&](DialogLogic&) {
    ++opened;
    return 2;  // Cancel once open
  });
  for (auto _ : state) benchmark::DoNotOptimize(EditObjectProperties(list, 1));
  SetDialogRunner(previous);
  if (opened != static_cast<int>(state.iterations())) state.SkipWithError("no dialog opened");
}
BENCHMARK(BM_PartsListWithAFarColumnOpens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
