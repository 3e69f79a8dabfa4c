// The parts list rebuilt as a paint rebuilds it, on a 10,000-object sheet: 2,000 parts of six
// attributes, each with a designation text beside it, among 6,000 other objects.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_slots.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kSheet = 3;
constexpr int kParts = 2000;
constexpr int kOthers = 6000;
constexpr int kUnit = 1024;

KbObject* Place(const char* class_name, int x, int y, int w, int h) {
  KbObject* o = CreateInstance(class_name);
  o->sheet_row = kSheet;
  o->box[0] = x, o->box[1] = y, o->box[2] = x + w, o->box[3] = y + h;
  return o;
}

KbObject* BuildSheet(bool summary) {
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(8);
  GetSheetTable().rows[kSheet].type = kSheetCircuit;
  GetSheetTable().rows[kSheet].name = "bench.ct";
  const char* framed[] = {"rechteck", nullptr};
  CreateObject("rechteck", nullptr);
  CreateObject("TEXT", framed);
  CreateObject("DXF", framed);
  CreateObject("PART_LIST", nullptr);
  const char* text_slot = circuit_slots::Str(names::kStrTextObjectTextSlot);
  for (int i = 0; i < kParts; ++i) {
    const int x = (i % 50) * 40 * kUnit, y = (i / 50) * 40 * kUnit;
    KbObject* part = Place("DXF", x, y, 10 * kUnit, 10 * kUnit);
    const std::string values[] = {"Typ",   std::to_string(i % 37) + "/2",
                                  "Farbe", "rot",
                                  "Hub",   std::to_string(i % 11 * 25),
                                  "Druck", "6 bar",
                                  "Norm",  "ISO 15552",
                                  "Serie", "S" + std::to_string(i % 5)};
    for (const std::string& v : values)
      kb::AppendSlot(part, parts_list_slots::kAttributes, v.c_str());
    KbObject* label = Place("TEXT", x + 12 * kUnit, y, 6 * kUnit, 3 * kUnit);
    kb::SetSlot(label, text_slot, ("1V" + std::to_string(i)).c_str());
  }
  for (int i = 0; i < kOthers; ++i)
    Place("rechteck", (i % 100) * 20 * kUnit, -kUnit * 50, kUnit, kUnit);
  KbObject* list = Place("PART_LIST", 0, -200 * kUnit, 100 * kUnit, 50 * kUnit);
  kb::SetSlot(list, circuit_slots::Str(names::kStrTextSizeSlot), 8);
  if (summary) kb::SetSlot(list, parts_list_slots::kSummary, 1);
  kb::SetSlot(list, parts_list_slots::kSortDirection, 1);
  kb::SetSlot(list, parts_list_slots::kSortColumn, "3");
  return list;
}

void BM_BuildSortedList(benchmark::State& state) {
  KbObject* list = BuildSheet(state.range(0) != 0);
  std::size_t rows = 0;
  for (auto _ : state) rows = BuildPartsList(list).rows.size();
  state.counters["rows"] = static_cast<double>(rows);
  ShutdownKnowledgeBase();
}
BENCHMARK(BM_BuildSortedList)->Arg(0)->Arg(1)->ArgName("summary")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
