// Loading a damaged or hostile file into a sheet that already holds the user's objects and a
// selection. The first byte picks the mode (bit 0: knowledge-base files), inserting (bit 1) and
// an insertion number (bit 2); the rest is the file. A load that fails must leave the user's
// objects and selection as they were.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "platform/message_box.h"
#include "support/circuit_sheet_harness.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "sheets/drawing_list_services.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kRow = 1;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_sheets_load_circuit_file: %s\n", what);
    std::abort();
  }
}

using fuzz_support::FreeingHost;
using fuzz_support::OneWindow;
using fuzz_support::QuietMessageBox;

// Drawings and diagram lines are plain words in the store: freed before the store goes.
void FreeFileData() {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o) continue;
    fuzz_support::FreeFileDataSlots(o);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietMessageBox boxes;
  static FreeingHost host;
  static OneWindow windows(kRow);
  static const std::string path = "/tmp/fuzz_sheets_load_" + std::to_string(getpid()) + ".ct";
  if (size < 1) return 0;
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);
  }
  platform::MessageBoxService* previous_boxes = platform::SetMessageBoxService(&boxes);
  CircuitHost* previous_host = SetCircuitHost(&host);
  InitKnowledgeBase();
  ResetCircuitGeometryContext();
  for (const char* line :
       {"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])", "OCO(TEXT [rechteck])",
        "OCO(group [rechteck])", "OCO(DXF [rechteck])", "OCO(Triconnection [rechteck])",
        "OCO(CAD_RECT [rechteck])", "OCO(DIAGRAM [CAD_RECT])", "OCO(PConnection [Connection])",
        "OCO(PLine [])", "OCO(Valve [rechteck])", "OCI(0001mine [Valve])",
        "OCI(0001other [Valve])"})
    ExecuteKbCommand(line);
  ResetSheetTable(&windows);
  Check(OpenSheet("fuzz", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0) == kRow, "no sheet");
  KbObject* mine = FindObject("0001mine");
  KbObject* other = FindObject("0001other");
  mine->sheet_row = other->sheet_row = kRow;
  mine->mark = 1;

  SetKbFileMode(data[0] & 1);
  const int result =
      LoadCircuitFile(kRow, path.c_str(), (data[0] >> 1) & 1, 0, (data[0] & 4) ? 1 : -1);
  if (result == 0) {
    Check(IsValidObject(mine) && IsValidObject(other), "a failed load took the user's objects");
    Check(mine->mark == 1 && other->mark == 0, "a failed load changed the selection");
  }
  SetKbFileMode(1);
  // Closed as the program closes it, so that what the objects own is freed with them.
  CloseSheetContents(kRow);
  FreeFileData();
  ResetSheetTable();
  ShutdownKnowledgeBase();
  SetCircuitHost(previous_host);
  platform::SetMessageBoxService(previous_boxes);
  return 0;
}
