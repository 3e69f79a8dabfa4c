// Opening and saving a sheet once read. The save's sheet holds 2,000 two-port components,
// 1,000 texts and 1,000 wires, each a connection object and two line segments. A full save (an
// autosave's stall) should stay under 1 s on one core. BM_Open times the reader alone on that
// sheet's file (8,000 objects read); BM_OpenWithPassAndFirstPaint what a user waits for on a
// file of 10,000 objects: the program's open (the reader with the program's connection pass
// installed) and the first paint of the window's 1280 x 1024 pixels at zoom 1, in a store
// holding nothing else.
#include <benchmark/benchmark.h>

#include "support/qt_benchmarks.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/circuit_geometry_context.h"
#include "kb/connection_pass.h"
#include "kb/kb_command.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_services.h"
#include "tests/service_defaults/circuit_file_services_defaults.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "tests/service_defaults/sheet_painter_services_defaults.h"
#include "view/sheet_painter_services.h"

namespace {

// Sheet rows need a window layer that gives each one a window.
using Windows = sheets::testing::FakeSheetWindows;

platform::testing::ScriptedMessageBox g_boxes;
Windows g_windows;

void Run(const char* line) {
  std::string copy = line;
  ExecuteKbCommand(copy.data());
}

void SavedSlot(const char* class_name, const char* slot) {
  KbObject* c = FindObject(class_name);
  kb::AppendSlot(c, circuit_file::SavedSlotsList(), kb::Symbol{MakeSymbol(slot, 1)});
  kb::SetFacet(c, slot, circuit_file::SaveFacet(), true);
}

KbObject* Place(const char* class_name, int row, int x, int y, int w, int h) {
  KbObject* o = CreateSheetInstance(class_name, row);
  o->sheet_row = static_cast<std::uint8_t>(row);
  o->box[0] = x, o->box[1] = y, o->box[2] = x + w, o->box[3] = y + h;
  return o;
}

bool g_classes_made = false;

// The classes every sheet here is made of.
void MakeClasses() {
  if (g_classes_made) return;
  g_classes_made = true;
  platform::SetMessageBoxService(&g_boxes);
  InitKnowledgeBase();
  Kb().max_objects = 200000;
  for (const char* line :
       {"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])", "OCO(TEXT [rechteck])",
        "OCO(PConnection [Connection])", "OCO(PLine [])", "OCO(Valve [rechteck])"}) {
    Run(line);
  }
  SavedSlot("Valve", "pressure");
  SavedSlot("Valve", "label_text");
  SavedSlot("Valve", "count");
  SavedSlot("TEXT", circuit_file::TextListSlot());
  ResetSheetTable(&g_windows);
  for (int i = 0; i < 4; ++i)
    OpenSheet(("sheet" + std::to_string(i)).c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0,
              0, 0);
}

// `components` two-port components, half as many texts and half as many wires on `row`.
void FillRow(int row, int components) {
  std::vector<KbObject*> ports;
  for (int i = 0; i < components; ++i) {
    const int x = (i % 50) * 102400, y = (i / 50) * 102400;
    KbObject* v = Place("Valve", row, x, y, 51200, 40960);
    kb::SetSlot(v, "pressure", i * 0.25);
    kb::SetSlot(v, "label_text", kb::Symbol{MakeSymbol(("1V" + std::to_string(i)).c_str(), 1)});
    kb::SetSlot(v, "count", i);
    ports.push_back(CreatePort(v, row, x, y, -20480, 0, kPortPneumatic, nullptr));
    ports.push_back(CreatePort(v, row, x, y, 20480, 0, kPortPneumatic, nullptr));
  }
  for (int i = 0; i < components / 2; ++i) {
    KbObject* t = Place("TEXT", row, (i % 50) * 102400, (i / 50) * 102400 + 61440, 40960, 10240);
    kb::AppendSlot(t, circuit_file::TextListSlot(),
                   kb::Symbol{MakeSymbol(("Zylinder " + std::to_string(i)).c_str(), 1)});
    kb::AppendSlot(t, circuit_file::TextListSlot(), kb::Symbol{MakeSymbol("ausfahren", 1)});
  }
  for (int i = 0; i < components / 2; ++i) {
    KbObject* a = ports[static_cast<size_t>(4 * i + 1)];
    KbObject* b = ports[static_cast<size_t>(4 * i + 2)];
    const std::string name = std::string(a->name) + "-" + (b->name + 4);
    KbObject* wire = CreateNamedInstanceOf(FindObject("PLine"), row, name.c_str());
    wire->sheet_row = static_cast<std::uint8_t>(row);
    kb::SetSlot(wire, circuit_file::PeerSlot(), b);
    kb::SetSlot(a, circuit_file::PeerSlot(), b);
    kb::SetSlot(b, circuit_file::PeerSlot(), a);
    kb::SetSlot(a, circuit_file::WireSlot(), wire);
    kb::SetSlot(b, circuit_file::WireSlot(), wire);
    const LinePoint from = PortPoint(a), to = PortPoint(b);
    AppendLineSegment(a, {from.x, from.y, (from.x + to.x) / 2, from.y});
    AppendLineSegment(a, {(from.x + to.x) / 2, from.y, to.x, to.y});
    for (int s = 0; s < 2; ++s) Place("Leitung", row, from.x, from.y, 1024, 1024);
  }
}

// The store with the classes and the sheet of row 1; rows 2 and up are read into.
void BuildSheet() {
  MakeClasses();
  FillRow(1, 2000);
}

std::string Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kestrane-bench-circuit-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  return folder;
}

void DeleteRow(int row) {
  for (int i = ObjectTableCount() - 1; i >= 2; --i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && o->child_count == -1) DeleteObject(o);
  }
}

void BM_SaveFull(benchmark::State& state) {
  static const bool built = (BuildSheet(), true);
  (void)built;
  const std::string path = Folder() + "/save.ct";
  for (auto _ : state) {
    if (!SaveCircuitFile(1, path, circuit_file::Text(names::kStrCircuitTypeWord), 0, 1))
      state.SkipWithError("save failed");
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  state.counters["file_bytes"] = static_cast<double>(std::ftell(f));
  std::fclose(f);
}
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  const std::string path = Folder() + "/save.ct";
  SaveCircuitFile(1, path, circuit_file::Text(names::kStrCircuitTypeWord), 0, 1);
  int objects = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    int stamp[6];
    const bool read =
        ReadCircuitFileHeader(f, stamp, circuit_file::Text(names::kStrCircuitTypeWord), 0) &&
        ReadCircuitFileBody(2, f, 0, 0, -1) == 1;
    std::fclose(f);
    if (!read) state.SkipWithError("read failed");
    state.PauseTiming();
    objects = CountSheetObjects(2, false);
    DeleteRow(2);
    state.ResumeTiming();
  }
  state.counters["objects_read"] = objects;
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The program's connection pass, as its start-up installs it for the reader and the painter.
class ProgramPass final : public CircuitFileServicesDefaults {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
};
class ProgramPainterPass final : public SheetPainterServicesDefaults {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
};

constexpr int kOpenRow = 2, kMadeRow = 3;
constexpr int kWindowWidth = 1280, kWindowHeight = 1024;

// The window's first paint: its 1280 x 1024 pixels at zoom 1 from the sheet's corner.
void PaintWindow(platform::qt::QImageCanvas& canvas) {
  constexpr int u = 1024;
  PaintState& p = GetPaintState();
  p.drawing = &canvas;
  p.units_per_pixel = u;
  p.origin_x = p.origin_y = 0;
  p.visible_left = p.visible_top = 0;
  p.visible_right = kWindowWidth;
  p.visible_bottom = kWindowHeight;
  canvas.FillRect({0, 0, kWindowWidth, kWindowHeight}, platform::kColorWhite);
  PaintSheetLayers(kOpenRow, 0, 0, kWindowWidth * u, kWindowHeight * u, kPaintModeScreen, {});
  RestoreSavedObjects();
  ResetPaintState();
}

// A file of 2,500 components, 1,250 texts and 1,250 wires, 10,000 objects, made and saved
// from a row that is emptied again, as is the save's sheet (run after the benchmarks above):
// only the classes stay in the store.
void BM_OpenWithPassAndFirstPaint(benchmark::State& state) {
  static ProgramPass pass;
  static ProgramPainterPass painter_pass;
  const std::string path = Folder() + "/open.ct";
  static const bool made = [&] {
    MakeClasses();
    DeleteRow(1);
    FillRow(kMadeRow, 2500);
    SetCircuitFileServices(&pass);
    UpdateConnections(kMadeRow, 1);
    const bool saved =
        SaveCircuitFile(kMadeRow, path, circuit_file::Text(names::kStrCircuitTypeWord), 0, 1);
    DeleteRow(kMadeRow);
    return saved;
  }();
  if (!made) state.SkipWithError("the file was not made");
  SetCircuitFileServices(&pass);
  SetSheetPainterServices(&painter_pass);
  SetKbFileMode(0);  // circuit files, as after the program's start
  SetDrawTarget(kDrawTargetScreen);
  int objects = 0, read_objects = 0;
  for (auto _ : state) {
    platform::qt::QImageCanvas canvas(kWindowWidth, kWindowHeight);
    if (LoadCircuitFile(kOpenRow, path.c_str(), 0, 0, -1) != 1) state.SkipWithError("open failed");
    PaintWindow(canvas);
    state.PauseTiming();
    objects = ObjectTableCount();
    read_objects = CountSheetObjects(kOpenRow, false);
    DeleteRow(kOpenRow);
    state.ResumeTiming();
  }
  SetSheetPainterServices(nullptr);
  SetCircuitFileServices(nullptr);
  // The 10,000 objects read and the line segments the pass makes for their wires.
  state.counters["sheet_objects"] = read_objects;
  state.counters["table"] = objects;
}
BENCHMARK(BM_OpenWithPassAndFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
