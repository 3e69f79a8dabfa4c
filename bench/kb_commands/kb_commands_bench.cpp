// Command lines per second on a store of 15,000 objects, as a running sheet's timer and a
// large knowledge-base file send them: value writes (OSV), list appends (OAV) and facet writes
// (OSFV). The goal is over 1,000,000 lines per second on one core (items_per_second).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kb/kb_command.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

constexpr int kObjects = 15000;
// Lists grow by one element per pass over the objects; they are emptied every so many passes
// so that a long run never approaches the list limit.
constexpr int kPassesBetweenListResets = 64;

std::string ObjectName(int i) { return "obj" + std::to_string(i); }

enum LineMix { kMixed, kSetValueOnly, kAddValueOnly, kSetFacetOnly };

std::vector<std::string> MakeLines(LineMix mix) {
  std::vector<std::string> lines;
  for (int i = 0; i < kObjects; ++i) {
    const std::string o = ObjectName(i);
    const std::string n = std::to_string(i % 1000);
    if (mix == kMixed || mix == kSetValueOnly) {
      lines.push_back("OSV(" + o + " speed INT " + n + ")");
      lines.push_back("OSV(" + o + " pressure FLOAT " + n + ".25)");
      lines.push_back("OSV(" + o + " caption STRING valve " + n + ")");
    }
    if (mix == kMixed || mix == kAddValueOnly)
      lines.push_back("OAV(" + o + " items SET INT " + n + ")");
    if (mix == kMixed || mix == kSetFacetOnly) {
      lines.push_back("OSFV(" + o + " speed min INT " + n + ")");
      lines.push_back("OSFV(" + o + " speed unit STRING 1/min)");
    }
  }
  return lines;
}

void BuildStore() {
  InitKnowledgeBase();
  const char* component[] = {"component", ""};
  SetSlotValue(CreateObject("component", nullptr), "speed", kKbInt, 0);
  CreateObject("valve", component);
  for (int i = 0; i < kObjects; ++i) CreateNamedInstance("valve", ObjectName(i).c_str());
}

void EmptyLists() {
  for (int i = 0; i < kObjects; ++i) {
    KbObject* object = FindObject(ObjectName(i).c_str());
    const int index = FindOwnSlot(object, "items");
    if (index >= 0) DeleteSlot(object, index);
  }
}

void RunLines(benchmark::State& state, LineMix mix) {
  BuildStore();
  const std::vector<std::string> lines = MakeLines(mix);
  std::size_t next = 0;
  int passes = 0;
  long refused = 0;
  for (auto _ : state) {
    refused += ExecuteKbCommand(lines[next].c_str()) == 0;
    if (++next == lines.size()) {
      next = 0;
      if (++passes % kPassesBetweenListResets == 0) {
        state.PauseTiming();
        EmptyLists();
        state.ResumeTiming();
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["objects"] = kObjects;
  if (refused) state.SkipWithError("a command line was refused");
  ShutdownKnowledgeBase();
}

void BM_MixedCommandLines(benchmark::State& state) { RunLines(state, kMixed); }
void BM_SetValueLines(benchmark::State& state) { RunLines(state, kSetValueOnly); }
void BM_AddValueLines(benchmark::State& state) { RunLines(state, kAddValueOnly); }
void BM_SetFacetValueLines(benchmark::State& state) { RunLines(state, kSetFacetOnly); }
BENCHMARK(BM_MixedCommandLines);
BENCHMARK(BM_SetValueLines);
BENCHMARK(BM_AddValueLines);
BENCHMARK(BM_SetFacetValueLines);

}  // namespace

BENCHMARK_MAIN();
