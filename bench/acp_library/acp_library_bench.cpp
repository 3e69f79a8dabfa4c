// The component entry library and the configurable valve. Measured: loading a library of 250
// entries (each one DXF object's circuit text, read through the program's reader), and OK in
// the valve dialog on the large benchmark sheet (1,000 components), which rebuilds the valve
// and runs the forced connection pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/large_circuit/large_circuit.h"
#include "kb/combi_valve.h"
#include "kb/combi_valve_parts.h"
#include "kb/component_entry_library.h"
#include "kb/inert_circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/acp_entry_reader.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "sheets/combi_valve_services.h"
#include "sheets/drawing_list_builders.h"
#include "sheets/sheet_table.h"

namespace {

using large_circuit::kRow;
constexpr int kEntries = 250;

// Window layer for a single sheet: an opened sheet gets window number 1, and its record is kept
// here so that later queries can read and change it. Other numbers have no record.
class OneWindow final : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = 1;
    info_ = info;
    return true;
  }
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override { return sheet == 1 ? &info_ : nullptr; }
  int ApplySheetWindowInfo(SheetWindowInfo*) override { return 1; }

 private:
  SheetWindowInfo info_;
};

// The host is a function static because the store is given its address and goes on using it after
// the call that set it up.
CircuitHost& Host() {
  static InertCircuitHost host;
  return host;
}

// A drawing of a few lines and the two marks, as the parts carry them.
void* PartDrawing() {
  ResetDxfPrimitiveListBuilder();
  // Three sides of a box 12288 wide and 18432 high, the left side left open, followed by two
  // circles on its vertical middle line (x 6144).
  AddLinePrimitive(0, 0, 12288, 0);
  AddLinePrimitive(12288, 0, 12288, 18432);
  AddLinePrimitive(12288, 18432, 0, 18432);
  AddCirclePrimitive(6144, 4096, 512, 0xFF00, 2, nullptr, 0);
  AddCirclePrimitive(6144, 14336, 512, 0xFF, 2, nullptr, 0);
  TerminateDxfPrimitiveList(nullptr);
  // The head is fetched before the builder is reset; the reset lets the next call start a list of
  // its own.
  void* head = GetDxfPrimitiveListHead();
  ResetDxfPrimitiveListBuilder();
  return head;
}

// A library file of `count` entries, each one DXF object's body, written by the program.
std::string WriteLibrary(int count) {
  // Static because the sheet table receives its address and is still in use after this function
  // returns.
  static OneWindow window;
  large_circuit::StartStore(&Host());
  ExecuteKbCommand("OCO(DXF [rechteck])");
  ResetSheetTable(&window);
  OpenSheet("parts", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  KbObject* dxf = FindObject("DXF");
  // The drawing slot is entered in the class's list of saved slots and also marked with the save
  // facet, so that the drawing goes into each written body.
  kb::AppendSlot(dxf, circuit_file::SavedSlotsList(),
                 kb::Symbol{MakeSymbol(circuit_file::DrawingSlot(), 1)});
  kb::SetFacet(dxf, circuit_file::DrawingSlot(), circuit_file::SaveFacet(), true);
  // The process id in the name keeps benchmark processes running at the same time from writing the
  // same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench-acp-" + std::to_string(getpid()))).string();
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < count; ++i) {
    KbObject* part = CreateSheetInstance("DXF", 1);
    // Row 1 is the sheet opened above and the row that is written out below, so the part has to be
    // on it.
    part->sheet_row = 1;
    part->box[2] = 12288;
    part->box[3] = 24576;
    SetSlotValue(part, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(PartDrawing()));
    std::FILE* f = std::tmpfile();
    WriteCircuitFileBody(1, &f, "parts", 0, 0, 1);
    // After writing, the file position equals the body's length; the rewind then lets the same
    // bytes be read back.
    std::string body(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    if (std::fread(body.data(), 1, body.size(), f) != body.size()) std::abort();
    std::fclose(f);
    // Deleted before the next round, so that each body holds one object and not the parts of
    // earlier rounds as well.
    DeleteObject(part);
    // Zero-filled because the name field is written at its full width, whatever the length of the
    // name.
    char name[kAcpNameBytes] = {};
    std::snprintf(name, sizeof name, "E%d", i);
    const auto length = static_cast<std::uint32_t>(body.size());
    out.write(name, kAcpNameBytes);
    // The length is written lowest byte first, independent of the machine's byte order: 300
    // becomes 2C 01 00 00.
    for (int b = 0; b < 4; ++b) out.put(static_cast<char>((length >> (8 * b)) & 0xFF));
    out << body;
  }
  return path;
}

void BM_Load250Entries(benchmark::State& state) {
  const std::string path = WriteLibrary(kEntries);
  // Installed before the first load, since the library's entries are read through this function.
  SetAcpEntryReader(ReadAcpEntryBody);
  for (auto _ : state) {
    state.PauseTiming();
    // Objects from this index on come from the load. They are deleted with the clock stopped, last
    // one first, so that the indices still to be visited stay valid and each pass starts from the
    // same store.
    const int before = ObjectTableCount();
    state.ResumeTiming();
    LoadAcpFile(path.c_str());
    state.PauseTiming();
    for (int i = ObjectTableCount() - 1; i >= before; --i) DeleteObject(ObjectTableEntry(i));
    state.ResumeTiming();
  }
  state.counters["entries"] = AcpEntryCount();
  std::filesystem::remove(path);
}
BENCHMARK(BM_Load250Entries)->Unit(benchmark::kMillisecond);

// Answers the valve dialog without showing it. The second cell is 5 on the first call, 3 on the
// next and so on, so each OK brings a choice different from the one before.
class AlternatingDialog final : public SheetsCombiValveServices {
 public:
  int RunDialog(ValveChoice& choice, const std::string&, int, int, int, int) override {
    flip = !flip;
    choice.cells = {2, flip ? 5 : 3, 0, 0};  // C3P, then C3B or C3C
    choice.actuations = {0, 1, 1, 0, 1, 1};
    return 1;
  }
  bool flip = false;
};

void BM_ValveOkOnLargeSheet(benchmark::State& state) {
  // 40 columns by 25 rows give the 1,000 components.
  large_circuit::BuildSheet(&Host(), 40, 25);
  for (const char* line :
       {"OCO(DXF [rechteck])", "OCO(CombiValve [DXF])", "OCO(WV_3 [CombiValve])"})
    ExecuteKbCommand(line);
  for (const char* entry :
       {"C3P", "C3B", "C3C", "AL_ME1", "AL_PE1", "AR_ME1", "AR_PE1", "AL_V2", "AR_V2"}) {
    // The parts the valve is built from are placed on row 0, apart from the benchmark sheet; each
    // has its entry name and a drawing.
    KbObject* part = CreateSheetInstance("DXF", 0);
    part->sheet_row = 0;
    kb::SetSlot(part, PredefinedSymbol(names::kSymEntryName), kb::Symbol{MakeSymbol(entry, 1)});
    SetSlotValue(part, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(PartDrawing()));
  }
  KbObject* valve = large_circuit::NewObject("WV_3", "0003valve", 0, 0, 61440, 24576);
  // This slot holds the symbol gate5, the name of a slot, whereas the gate slots set below hold
  // the port objects themselves.
  kb::SetSlot(valve, "PLCtrl", kb::Symbol{MakeSymbol("gate5", 1)});
  for (int g = 5; g <= 10; ++g) {
    KbObject* port =
        large_circuit::NewObject("PConnection", "0003gate" + std::to_string(g), 0, 0, 10240, 10240);
    kb::SetSlot(valve, ("gate" + std::to_string(g)).c_str(), port);
  }
  AlternatingDialog dialog;
  SetCombiValveServices(&dialog);
  for (auto _ : state) benchmark::DoNotOptimize(ConfigureCombiValve(valve));
  // The dialog is a local object, so the services must let go of it before the function returns.
  SetCombiValveServices(nullptr);
  state.counters["objects"] = ObjectTableCount();
}
BENCHMARK(BM_ValveOkOnLargeSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
