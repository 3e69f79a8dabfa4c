// circuit_resave BASE_KB_LINES INPUT FIRST SECOND: opens INPUT as the program opens a circuit
// (on the base knowledge base, with the connection pass after the read), saves it as FIRST,
// opens FIRST on a sheet of its own and saves that as SECOND. The two saves and the saves of
// runs under different allocator fill patterns must agree: a value written from memory the
// program never set shows as a difference.
#include <cstdio>
#include <string>

#include "kb/circuit_host.h"
#include "kb/circuit_geometry_context.h"
#include "kb/connection_pass.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/testing/fake_circuit_host.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "tests/service_defaults/circuit_file_services_defaults.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "view/demo_sheet.h"

namespace {

// What the program's file services do beyond the defaults: the connection pass after a read.
class ProgramLikeServices final : public CircuitFileServicesDefaults {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "circuit_resave: %s\n", what.c_str());
  return 1;
}

// Opens `input` on a new circuit sheet and saves it as `output`.
bool Resave(const std::string& input, const std::string& output, std::string* error) {
  const int row = OpenSheet(input.c_str(), kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  if (row <= 0) {
    *error = "no sheet for " + input;
    return false;
  }
  if (LoadCircuitFile(row, input.c_str(), 0, 1, -1) != 1) {
    *error = "cannot read " + input + " (refusal " +
             std::to_string(static_cast<int>(LastCircuitReadFailure())) + ")";
    return false;
  }
  if (SaveDocument(row, output.c_str(), 0, 1) != 1) {  // as File > Save writes it
    *error = "cannot write " + output;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: circuit_resave BASE_KB_LINES INPUT FIRST SECOND");
  kb::testing::FakeCircuitHost host;
  SetCircuitHost(&host);
  ProgramLikeServices services;
  SetCircuitFileServices(&services);
  // The store as the program's start-up leaves it: seeded, then the base file's classes.
  if (InitKnowledgeBase() == nullptr || SeedKnowledgeBase() != 1) return Fail("no knowledge base");
  sheets::testing::FakeSheetWindows windows;
  ResetSheetTable(&windows);
  std::string error;
  if (!LoadDemoSheetFile(argv[1], 0, nullptr, &error)) return Fail(argv[1] + (": " + error));
  // Start-up's knowledge-base phase is over: circuit files are read as circuits.
  SetKbFileMode(0);
  if (!Resave(argv[2], argv[3], &error) || !Resave(argv[3], argv[4], &error)) return Fail(error);
  ResetSheetTable();
  ShutdownKnowledgeBase();
  SetCircuitFileServices(nullptr);
  SetCircuitHost(nullptr);
  return 0;
}
