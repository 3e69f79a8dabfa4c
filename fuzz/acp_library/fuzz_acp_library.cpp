// The component entry library over damaged and hostile files: the input is written as the
// base folder's "aq/acp.kb" and loaded into a freshly seeded store, so every input starts
// alike. The index may hold at most the table's worth of whole entries, each inside the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/component_entry_library.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "sheets/acp_entry_reader.h"
#include "sheets/sheet_table.h"
#include "support/circuit_sheet_harness.h"

namespace {

// Aborting, rather than returning an error, is what makes libFuzzer stop and keep the input as a
// crash.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_acp_library: %s\n", what);
    std::abort();
  }
}

class BaseFolderHost final : public kb::testing::CircuitHostDefaults {
 public:
  std::string folder;
  std::string GetBaseFolder() override { return folder; }
  void FreeDrawingList(void* list) override { fuzz_support::FreeDrawingList(list); }
};

fuzz_support::QuietMessageBox g_boxes;
BaseFolderHost g_host;

bool Setup() {
  platform::SetMessageBoxService(&g_boxes);
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/fuzz-acp-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  g_host.folder = pattern;
  std::error_code error;
  std::filesystem::create_directories(g_host.folder + "/aq", error);
  SetCircuitHost(&g_host);
  SetAcpEntryReader(ReadAcpEntryBody);
  ResetSheetTable();
  return !error;
}

void SeedStore() {
  InitKnowledgeBase();
  SeedKnowledgeBase();
  // Order matters: a name in brackets is one that an earlier line introduced, so rechteck comes
  // before Connection, and Connection before PConnection.
  for (const char* line :
       {"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])", "OCO(TEXT [rechteck])",
        "OCO(DXF [rechteck])", "OCO(PConnection [Connection])", "OCO(UMConnection [Connection])"}) {
    // ExecuteKbCommand takes a mutable char pointer, so each literal is copied first.
    std::string copy = line;
    ExecuteKbCommand(copy.data());
  }
}

// Counterpart of SeedStore, run after each input that passes its checks. The slots are freed while
// the object table can still be walked, before the shutdown; entries 0 and 1 are left out.
void EmptyStore() {
  for (int i = ObjectTableCount() - 1; i >= 2; --i)
    if (KbObject* o = ObjectTableEntry(i); o && o->child_count == -1)
      fuzz_support::FreeFileDataSlots(o);
  ShutdownKnowledgeBase();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A function-local static runs Setup once per process; later inputs reuse its folder.
  static const bool ready = Setup();
  Check(ready, "no base folder");
  const std::string path = g_host.folder + "/aq/acp.kb";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr, "cannot write the library");
  // An empty input still leaves an empty file, because "wb" has already cut off the previous
  // input's bytes.
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  SeedStore();
  ResetAcpLibrary();
  Check(LoadAcpKnowledgeBase() == 1, "LoadAcpKnowledgeBase gave other than 1");
  Check(AcpEntryCount() <= kAcpMaxEntries, "more entries than the table holds");
  for (int i = 0; i < AcpEntryCount(); ++i) {
    const std::int64_t offset = FindAcpEntryOffset(AcpEntryName(i));
    // The lookup goes by name, so if names repeat, the offset tested may belong to another entry.
    // The upper bound is inclusive: with 100 bytes of input, 100 passes and 101 aborts.
    Check(offset >= kAcpHeadBytes && offset <= static_cast<std::int64_t>(size),
          "an entry outside the file");
  }
  EmptyStore();
  return 0;
}
