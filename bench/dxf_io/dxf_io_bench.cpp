// DXF in and out at the sizes a user meets at worst: the painter bench's sheet of about 12,000
// objects exported (goal: under 1 s); a drawing that fills the pending-point table in every
// block (2,400 drawings with four ports each, 400 T-junctions) imported through the program's
// callbacks into the store (goal: under 1 s), beside the converter alone with callbacks that
// keep nothing; the extents scan of a 20 MB drawing without extents (goal: under 100 ms); and
// the converter benchmark's largest drawing imported whole, as one object (goal: under 2 s,
// our part under a quarter of the converter's time with callbacks that keep nothing). Past a
// second or two a user wonders whether the program hangs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kb/kb_command.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/kb_value.h"
#include "names/string_table.h"
#include "bench/large_dxf/large_dxf_file.h"
#include "bench/painter_sheet/painter_sheet.h"
#include "quillon/convert_dxf.h"
#include "sheets/sheet_table.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_export.h"
#include "view/dxf_import.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRow = 2;
constexpr int kDrawings = 2400;
constexpr int kJunctions = 400;

struct Files {
  fs::path dir;
  std::string blocks, no_extents, largest;
  Files() {
    dir = fs::temp_directory_path() / ("bench_dxf_io_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "dxfcolor.txt") << "1 red\n";
    std::ofstream(dir / "dxfline.txt") << "CONTINUOUS SOLID\n";
    std::ofstream(dir / "dxfascii.txt") << "";
    blocks = (dir / "blocks.dxf").string();
    std::ofstream out(blocks);
    out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
           "0\nLAYER\n2\nCONNECTIONS\n70\n0\n62\n7\n6\nCONTINUOUS\n"
           "0\nLAYER\n2\nTCONNECTIONS\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n";
    out << "0\nBLOCK\n8\n0\n2\nVALVE\n70\n0\n10\n0\n20\n0\n";
    for (int k = 0; k < 4; ++k)
      out << "0\nLINE\n8\n0\n10\n"
          << k << "\n20\n0\n11\n"
          << k << "\n21\n2\n"
          << "0\nCIRCLE\n8\nCONNECTIONS\n10\n"
          << k << "\n20\n0\n40\n0.1\n";
    out << "0\nENDBLK\n8\n0\n";
    out << "0\nBLOCK\n8\n0\n2\nTEE\n70\n0\n10\n0\n20\n0\n"
           "0\nPOLYLINE\n8\nTCONNECTIONS\n66\n1\n70\n1\n40\n0.2\n41\n0.2\n"
           "0\nVERTEX\n8\nTCONNECTIONS\n10\n-0.1\n20\n0\n42\n1\n"
           "0\nVERTEX\n8\nTCONNECTIONS\n10\n0.1\n20\n0\n42\n1\n0\nSEQEND\n8\nTCONNECTIONS\n"
           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0.5\n21\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n";
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kDrawings + kJunctions; ++i) {
      out << "0\nINSERT\n8\n0\n2\n"
          << (i < kDrawings ? "VALVE" : "TEE") << "\n10\n"
          << (i % 60) * 5 << "\n20\n"
          << (i / 60) * 4 << "\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    out.close();
    no_extents = (dir / "no_extents.dxf").string();
    std::ofstream big(no_extents);
    big << "0\nSECTION\n2\nENTITIES\n";
    while (big.tellp() < 20 * 1024 * 1024)
      big << "0\nLINE\n8\n0\n10\n1.25\n20\n2.5\n11\n3.75\n21\n5.0\n";
    big << "0\nENDSEC\n0\nEOF\n";
    big.close();
    // Its own folder: the largest file's option files differ from the blocks file's.
    fs::create_directories(dir / "largest");
    largest = large_dxf::WriteLargestFile(dir / "largest");
  }
  ~Files() { fs::remove_all(dir); }
};
Files& TheFiles() {
  static Files files;
  return files;
}

void FreshStore() {
  ShutdownKnowledgeBase();
  InitKnowledgeBase();
  ResetSheetTable();
}

void FreeDrawings() {
  const char* slot = names::StringTableText(names::kStrDrawingListSlot);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && GetSlotValueType(o, slot) == kKbNone)
      FreeDxfPrimitiveList(kb::PointerOf<DxfPrimitive>(GetSlotValue(o, slot)));
  }
}

void BM_ExportPainterSheet(benchmark::State& state) {
  FreshStore();
  painter_sheet::FillSheet(kRow);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> text = FormatDxfExport(kRow);
    if (!text) state.SkipWithError("nothing exported");
    bytes = text ? text->size() : 0;
  }
  state.counters["objects"] = ObjectTableCount();
  state.counters["MB"] = bytes / 1e6;
}

int KeepNothing(int, int, int, int, int, DxfPrimitive* list, const char*, int) {
  while (list) {
    DxfPrimitive* next = list->next;
    if (list->type == kDxfPrimitiveText) std::free(static_cast<DxfTextPrimitive*>(list)->text);
    std::free(list);
    list = next;
  }
  return 1;
}
void* Allocate(int bytes) { return std::calloc(1, bytes); }
char* Copy(const char* text) { return strdup(text); }
void NoPoint(int, int, int) {}

void StartStore(benchmark::State& state) {
  state.PauseTiming();
  FreshStore();
  GetSheetTable().rows.resize(kRow + 1);
  GetSheetTable().rows[kRow].type = kSheetCircuit;
  GetSheetTable().rows[kRow].name = "bench";
  for (const char* c : {"OCO(rechteck [])", "OCO(DXF [rechteck])", "OCO(Connection [])",
                        "OCO(PConnection [Connection])", "OCO(Triconnection [rechteck])"})
    ExecuteKbCommand(c);
  state.ResumeTiming();
}

// One conversion a pass into a fresh store, with the program's callbacks (range 1) or with
// callbacks that keep nothing (range 0): the converter's own time.
void ImportEachPass(benchmark::State& state, const std::string& file, unsigned flags,
                    const std::string& options) {
  const bool program = state.range(0) == 1;
  char message[64];
  for (auto _ : state) {
    StartStore(state);
    const DxfImportCallbacks ours = ProgramDxfImportCallbacks();
    const quillon::DxfCallbacks callbacks =
        program ? quillon::DxfCallbacks{ours.create_object, ours.alloc_block, ours.dup_string,
                                        ours.add_point}
                : quillon::DxfCallbacks{KeepNothing, Allocate, Copy, NoPoint};
    if (quillon::ConvertDxf(kRow, file.c_str(), flags, options.c_str(), 4096.0, message,
                            callbacks) != 0)
      state.SkipWithError(message);
    ClearPendingConnectionPoints();
    state.PauseTiming();
    state.counters["objects"] = ObjectTableCount();
    FreeDrawings();
    state.ResumeTiming();
  }
}

// Flags 1: each block an object.
void BM_ImportFilledBlocks(benchmark::State& state) {
  Files& f = TheFiles();
  ImportEachPass(state, f.blocks, 1, f.dir.string());
}

// Flags 0: the largest drawing the reader accepts as one object.
void BM_ImportLargestFile(benchmark::State& state) {
  Files& f = TheFiles();
  ImportEachPass(state, f.largest, 0, (f.dir / "largest").string());
}

void BM_ReadExtentsWithoutExtents(benchmark::State& state) {
  Files& f = TheFiles();
  for (auto _ : state) {
    double width = 0, height = 0;
    ReadDxfExtents(f.no_extents.c_str(), &width, &height);
    benchmark::DoNotOptimize(width + height);
  }
}

BENCHMARK(BM_ExportPainterSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFilledBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLargestFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExtentsWithoutExtents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
