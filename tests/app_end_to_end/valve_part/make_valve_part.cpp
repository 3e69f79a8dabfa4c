// make_valve_part OUTPUT KB_LINES...: writes a library symbol holding one unconfigured
// configurable valve (body "WV_3") with its five body ports and the six gates its "PLCtrl"
// names, as a symbol folder would hold it. The classes come from the knowledge-base command
// files given (the base file's, then the demo's classes, which hold the pneumatic port). The window
// tests place it from the library menu when the start folder ships no valve symbol of its own.
#include <cstdio>
#include <filesystem>
#include <string>

#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/symbols.h"
#include "kb/kb_value.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tools/tool_sheet/tool_sheet.h"
#include "view/demo_sheet.h"

namespace {

constexpr int kGrid = 1024;
constexpr int kBodyPorts = 5;
constexpr int kGates = 6;
constexpr int kPortHalf = 5 * kGrid;

// The valve before its first configuration: a three-cell frame whose ports sit on its lower
// edge; the gates wait at the centre until the configuration puts them on their marks.
constexpr const char* kValveLines =
    "OCI(combi_valve [WV_3_DXF])\n"
    "OSV(combi_valve layer INT 1)\n"
    "PLACE combi_valve 0 0 72 24\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_valve_part OUTPUT KB_LINES...\n");
    return 2;
  }
  const std::string output = argv[1];
  if (InitKnowledgeBase() == nullptr) {
    std::fprintf(stderr, "make_valve_part: no knowledge base\n");
    return 1;
  }
  tool_sheet::OneWindow window(1);
  ResetSheetTable(&window);
  const std::string name = std::filesystem::path(output).stem().string();
  const int row = OpenSheet(name.c_str(), kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  std::string error = "no sheet";
  bool loaded = row == 1;
  for (int file = 2; file < argc && loaded; ++file)
    loaded = LoadDemoSheetFile(argv[file], row, nullptr, &error);
  if (!loaded || !LoadDemoSheetText(kValveLines, row, nullptr, &error)) {
    std::fprintf(stderr, "make_valve_part: %s\n", error.c_str());
    return 1;
  }
  KbObject* valve = FindObject("combi_valve");
  if (valve == nullptr) {
    std::fprintf(stderr, "make_valve_part: no valve\n");
    return 1;
  }
  const int width = valve->box[2] - valve->box[0];
  const int height = valve->box[3] - valve->box[1];
  for (int n = 1; n <= kBodyPorts + kGates; ++n) {
    const bool gate = n > kBodyPorts;
    const int dx = gate ? 0 : (n - 3) * width / 6;
    const int dy = gate ? 0 : height / 2;
    KbObject* port =
        CreatePort(valve, row, valve->box[0] + width / 2 + dx - kPortHalf,
                   valve->box[1] + height / 2 + dy - kPortHalf, dx, dy, kPortPneumatic, nullptr);
    if (port == nullptr) {
      std::fprintf(stderr, "make_valve_part: no port %d\n", n);
      return 1;
    }
    kb::SetSlot(valve, ("gate" + std::to_string(n)).c_str(), port);
    // Classified now: the writer keeps a port only once it is known for one.
    IsConnectionObject(port);
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
  if (SaveCircuitFile(row, output, names::StringTableText(names::kStrCircuitTypeWord), 0, 1) != 1) {
    std::fprintf(stderr, "make_valve_part: cannot write %s\n", output.c_str());
    return 1;
  }
  ResetSheetTable();
  ShutdownKnowledgeBase();
  return 0;
}
