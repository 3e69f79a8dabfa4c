// Runs one command line (the input up to its first NUL) on a small seeded store and checks
// what the rest of the program relies on: the result is 0 or 1, ROOT and the nil object stay,
// the line itself is not changed, a refused line changes no object count, and running the
// line a second time (now on what it made or removed) gives the same result.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kb/kb_command.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "platform/message_box.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_kb_command: %s\n", what);
    std::abort();
  }
}

// Impossible-state reports would otherwise flood the fuzzer's output.
class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};

// A class chain with single values, a list, facets, an OBJECT value, a rule and instances,
// so that lines find something to change or remove.
constexpr const char* kSeedLines[] = {
    "OCO(component [])",
    "OCO(valve [component])",
    "OSV(component pressure FLOAT 6.0)",
    "OSV(valve label STRING V 1)",
    "OCI(v1 [valve])",
    "OCI(v2 [valve,component])",
    "OSV(v1 speed INT 12)",
    "OAV(v1 items SET INT 4)",
    "OAV(v1 items SET STRING two words)",
    "OSFV(v1 speed unit STRING bar)",
    "OSFV(v1 speed min FLOAT 0.5)",
    "OSV(v2 peer OBJECT v1)",
    "OAV(v1 peers SET OBJECT v2)",
    "OSV(v2 cond RULE r1 if a then b)",
    "create_instance(valve)",
};

void CheckStoreHead() {
  Check(FindObject("ROOT") == KbRoot() && FindObject("$$") == KbNil(),
        "ROOT or the nil object went");
  Check(ObjectTableEntry(0) == KbRoot() && ObjectTableEntry(1) == KbNil(),
        "the table lost its head");
}

int RunChecked(const std::string& line) {
  const int before = ObjectTableCount();
  std::string copy = line;
  const int result = ExecuteKbCommand(copy.c_str());
  Check(copy == line, "the line was changed");
  Check(result == 0 || result == 1, "a result other than 0 or 1");
  if (result == 0) Check(ObjectTableCount() == before, "a refused line changed the objects");
  CheckStoreHead();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietMessageBox quiet;
  static const bool installed = (platform::SetMessageBoxService(&quiet), true);
  (void)installed;
  const std::string line(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  Check(InitKnowledgeBase() != nullptr, "the store did not start");
  for (const char* seed : kSeedLines) Check(ExecuteKbCommand(seed) == 1, "a seed line was refused");
  const int first = RunChecked(line);
  Check(RunChecked(line) == first, "the same line gave another result the second time");
  ShutdownKnowledgeBase();
  return 0;
}
