// The circuit-file reader over damaged and hostile files, on a seeded knowledge base with the
// classes of placed objects. The first byte picks the form: bit 0 clear, the rest is a whole
// file (header and body); set, the rest are body lines behind a fixed header. Bits 1 to 3 pick
// inserting, keeping names and an insertion number. The sheet is emptied after each input, so
// every input starts alike; a read that was refused must have changed nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "platform/message_box.h"
#include "support/circuit_sheet_harness.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_lines.h"
#include "sheets/drawing_list_services.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kRow = 1;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_sheets_circuit_reader: %s\n", what);
    std::abort();
  }
}

using fuzz_support::FreeingHost;
using fuzz_support::OneWindow;
using fuzz_support::QuietMessageBox;

QuietMessageBox g_boxes;
FreeingHost g_host;
OneWindow g_windows(kRow);

bool Setup() {
  platform::SetMessageBoxService(&g_boxes);
  InitKnowledgeBase();
  SeedKnowledgeBase();
  SetCircuitHost(&g_host);
  for (const char* line :
       {"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])", "OCO(TEXT [rechteck])",
        "OCO(group [rechteck])", "OCO(DXF [rechteck])", "OCO(Triconnection [rechteck])",
        "OCO(CAD_RECT [rechteck])", "OCO(DIAGRAM [CAD_RECT])", "OCO(PConnection [Connection])",
        "OCO(EConnection [Connection])", "OCO(PTriconnection [Triconnection])",
        "OCO(ETriconnection [Triconnection])", "OCO(PLine [])", "OCO(Valve [rechteck])"}) {
    std::string copy = line;
    ExecuteKbCommand(copy.data());
  }
  ResetSheetTable(&g_windows);
  return OpenSheet("fuzz", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0) == kRow;
}

// Empties the sheet: its objects go, with the drawings and diagram lines they hold.
void ResetSheet() { fuzz_support::EmptySheetRow(kRow); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  Check(ready, "no sheet");
  if (size < 1) return 0;
  std::string bytes;
  if (data[0] & 1)
    bytes = "Kestrane " + std::string(circuit_file::Text(names::kStrCircuitTypeWord)) +
            " 1.1.2024 1:1:1\nOBJ 1\n";
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  bytes.push_back('\0');  // fmemopen needs a byte; the reader sees the NUL as data
  std::FILE* file = fmemopen(bytes.data(), bytes.size() - 1 > 0 ? bytes.size() - 1 : 1, "rb");
  if (!file) return 0;
  const int before = ObjectTableCount();
  int stamp[6];
  if (ReadCircuitFileHeader(file, stamp, circuit_file::Text(names::kStrCircuitTypeWord), 0)) {
    const int result = ReadCircuitFileBody(kRow, file, (data[0] >> 1) & 1, (data[0] >> 2) & 1,
                                           (data[0] & 8) ? 1 : -1);
    Check(result == 0 || result == 1, "a result other than 0 or 1");
    if (result == 0 && LastCircuitReadFailure() != CircuitReadFailure::kOutOfMemory) {
      Check(ObjectTableCount() == before, "a refused read changed the object table");
    }
  }
  std::fclose(file);
  Check(GetCircuitLineIo().expansion.empty(), "the reader did not end its file");
  ResetSheet();
  return 0;
}
