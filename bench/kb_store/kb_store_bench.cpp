// The knowledge base at the size of a large circuit: 15,000 objects of 20 slots each under a
// three-level class chain.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

constexpr int kObjects = 15000;
constexpr int kSlotsPerObject = 20;

// Names are formatted once and kept, so the lookup and slot loops time the store and not string
// building.
struct Names {
  std::vector<std::string> objects;
  std::vector<std::string> slots;
  Names() {
    for (int i = 0; i < kObjects; ++i) objects.push_back("obj" + std::to_string(i));
    for (int i = 0; i < kSlotsPerObject; ++i) slots.push_back("param" + std::to_string(i));
  }
};

// Built on the first call and kept until the program ends, so c_str() pointers taken from it stay
// valid across benchmarks.
const Names& TheNames() {
  static const Names names;
  return names;
}

// ROOT <- Base (holds "deep") <- Middle <- Leaf; the objects are instances of Leaf.
void BuildStore() {
  InitKnowledgeBase();
  const char* base[] = {"Base", ""};
  const char* middle[] = {"Middle", ""};
  // Only Base gets "deep", so a read from an instance has to climb through Leaf and Middle to find
  // 42. Each class is created before the one that names it as parent.
  SetSlotValue(CreateObject("Base", nullptr), "deep", kKbInt, 42);
  CreateObject("Middle", base);
  CreateObject("Leaf", middle);
  const Names& names = TheNames();
  for (int i = 0; i < kObjects; ++i) {
    CreateNamedInstance("Leaf", names.objects[i].c_str());
    KbObject* object = FindObject(names.objects[i].c_str());
    for (int s = 0; s < kSlotsPerObject; ++s)
      SetSlotValue(object, names.slots[s].c_str(), kKbInt, s);
  }
}

void BM_Build15000Objects(benchmark::State& state) {
  for (auto _ : state) {
    BuildStore();
    // Shutdown stays outside the timing but must happen in each pass, since the next BuildStore
    // initializes the store again.
    state.PauseTiming();
    ShutdownKnowledgeBase();
    state.ResumeTiming();
  }
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_Build15000Objects)->Unit(benchmark::kMillisecond);

// The library runs SetUp and TearDown around each run of a benchmark, outside its timed loop.
// Object pointers belong to one run's store, so each body looks its object up again.
class LargeStore : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override { BuildStore(); }
  void TearDown(const benchmark::State&) override { ShutdownKnowledgeBase(); }
};

BENCHMARK_F(LargeStore, FindObjectByName)(benchmark::State& state) {
  const Names& names = TheNames();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindObject(names.objects[i].c_str()));
    // Wraps after obj14999, so successive lookups go through all the names instead of repeating
    // one.
    if (++i == kObjects) i = 0;
  }
}

BENCHMARK_F(LargeStore, ReadSlotInheritedThreeLevels)(benchmark::State& state) {
  // Looked up before the loop, so only the slot read is timed.
  KbObject* object = FindObject(TheNames().objects[kObjects / 2].c_str());
  for (auto _ : state) benchmark::DoNotOptimize(GetSlotValue(object, "deep"));
}

BENCHMARK_F(LargeStore, ReadOwnSlot)(benchmark::State& state) {
  KbObject* object = FindObject(TheNames().objects[kObjects / 2].c_str());
  // Slot "param7" was set on the object itself, so no class has to be searched; the index must
  // stay below kSlotsPerObject.
  const char* slot = TheNames().slots[7].c_str();
  for (auto _ : state) benchmark::DoNotOptimize(GetSlotValue(object, slot));
}

BENCHMARK_F(LargeStore, WriteAndReadFloatSlot)(benchmark::State& state) {
  KbObject* object = FindObject(TheNames().objects[kObjects / 2].c_str());
  double value = 0.0;
  for (auto _ : state) {
    // BuildStore sets no "pressure", so the first pass adds the slot and later ones replace its
    // value: 0, 0.5, 1.0 and so on. The time covers a write and a read together.
    SetSlotReal(object, "pressure", value);
    value += 0.5;
    benchmark::DoNotOptimize(GetSlotReal(object, "pressure"));
  }
}

}  // namespace

BENCHMARK_MAIN();
