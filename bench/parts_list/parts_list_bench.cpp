// The parts list rebuilt as a paint rebuilds it, on a 10,000-object sheet: 2,000 parts of six
// attributes, each with a designation text beside it, among 6,000 other objects; and a list
// over a ten-member project of 10,000 objects, nine members closed: read from their files
// once, then from the cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/parts_file_cache.h"
#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_slots.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/circuit_geometry_context.h"
#include "kb/delete_objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"

namespace {

// Times the building of a parts list, first over one sheet held in memory and then over a project
// whose other members are closed files. Each benchmark sets up the knowledge base and sheet table,
// places its objects and a list object, and then calls the list builder on that object. The
// project variant saves its members through one spare sheet row and deletes their objects again,
// so that the builder has to read them from disk or from the file cache. All of this state is
// global, so each benchmark tears it down before the next begins.
constexpr int kSheet = 3;
constexpr int kParts = 2000;
constexpr int kOthers = 6000;
constexpr int kUnit = 1024;

// Takes a corner and a size but stores two opposite corners. The object lands on kSheet; callers
// that want another row overwrite sheet_row afterwards.
KbObject* Place(const char* class_name, int x, int y, int w, int h) {
  KbObject* o = CreateInstance(class_name);
  o->sheet_row = kSheet;
  o->box[0] = x, o->box[1] = y, o->box[2] = x + w, o->box[3] = y + h;
  return o;
}

KbObject* BuildSheet(bool summary) {
  InitKnowledgeBase();
  ResetSheetTable();
  // Eight rows cover both indices used here, 3 for the list's sheet and 5 for saving members.
  GetSheetTable().rows.resize(8);
  GetSheetTable().rows[kSheet].type = kSheetCircuit;
  GetSheetTable().rows[kSheet].name = "bench.ct";
  const char* framed[] = {"rechteck", nullptr};
  // Created before TEXT and DXF, which both name it in their framed list.
  CreateObject("rechteck", nullptr);
  CreateObject("TEXT", framed);
  CreateObject("DXF", framed);
  CreateObject("PART_LIST", nullptr);
  const char* text_slot = circuit_slots::Str(names::kStrTextObjectTextSlot);
  for (int i = 0; i < kParts; ++i) {
    // Parts stand 50 to a row, 40 units apart: part 123 is in column 23 of row 2, at x = 920 and y
    // = 80 units.
    const int x = (i % 50) * 40 * kUnit, y = (i / 50) * 40 * kUnit;
    KbObject* part = Place("DXF", x, y, 10 * kUnit, 10 * kUnit);
    // Names and values alternate, so the order of appending matters. The cycles of 37, 11 and 5
    // coincide only after 2,035 parts, so no two of the 2,000 share all their values: part 40 has
    // 3/2, 175 and S0.
    const std::string values[] = {"Typ",   std::to_string(i % 37) + "/2",
                                  "Farbe", "rot",
                                  "Hub",   std::to_string(i % 11 * 25),
                                  "Druck", "6 bar",
                                  "Norm",  "ISO 15552",
                                  "Serie", "S" + std::to_string(i % 5)};
    for (const std::string& v : values)
      kb::AppendSlot(part, parts_list_slots::kAttributes, v.c_str());
    // The label starts 12 units from the part's left edge, 2 units clear of the 10-unit part, and
    // on the same top line.
    KbObject* label = Place("TEXT", x + 12 * kUnit, y, 6 * kUnit, 3 * kUnit);
    kb::SetSlot(label, text_slot, ("1V" + std::to_string(i)).c_str());
  }
  // These lie at y = -50 units, away from the parts, which start at 0. They share 100 positions,
  // 60 objects on each, and add only to what the builder must pass over.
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
  // Keeping the row count uses the result and shows in the report how long the list was.
  for (auto _ : state) rows = BuildPartsList(list).rows.size();
  state.counters["rows"] = static_cast<double>(rows);
  ShutdownKnowledgeBase();
}
BENCHMARK(BM_BuildSortedList)->Arg(0)->Arg(1)->ArgName("summary")->Unit(benchmark::kMillisecond);

constexpr int kMembers = 10;
constexpr int kMemberParts = 200;
constexpr int kMemberOthers = 800;
constexpr int kSavingRow = 5;

// One member's objects on `row`: 200 six-attribute parts among 800 other objects.
void PlaceMemberObjects(int row) {
  // Unlike the single sheet, these parts have no designation texts beside them.
  for (int i = 0; i < kMemberParts; ++i) {
    KbObject* part =
        Place("DXF", (i % 20) * 40 * kUnit, (i / 20) * 40 * kUnit, 10 * kUnit, 10 * kUnit);
    part->sheet_row = static_cast<std::uint8_t>(row);
    for (const std::string& v :
         {std::string("Typ"), std::to_string(i % 37) + "/2", std::string("Farbe"),
          std::string("rot"), std::string("Hub"), std::to_string(i % 11 * 25), std::string("Druck"),
          std::string("6 bar"), std::string("Norm"), std::string("ISO 15552"), std::string("Serie"),
          "S" + std::to_string(i % 5)})
      kb::AppendSlot(part, parts_list_slots::kAttributes, v.c_str());
  }
  for (int i = 0; i < kMemberOthers; ++i) {
    KbObject* other = Place("rechteck", (i % 100) * 20 * kUnit, -kUnit * 50, kUnit, kUnit);
    other->sheet_row = static_cast<std::uint8_t>(row);
  }
}

// The project: the list's own member open on kSheet, nine more saved and closed in `folder`.
KbObject* BuildProject(const std::filesystem::path& folder) {
  InitKnowledgeBase();
  // This mode holds for the whole process; the benchmark sets it to 1 again when it is done.
  SetKbFileMode(0);
  ResetSheetTable();
  ResetProjectRecord();
  GetSheetTable().rows.resize(8);
  const char* framed[] = {"rechteck", nullptr};
  CreateObject("rechteck", nullptr);
  CreateObject("TEXT", framed);
  CreateObject("DXF", framed);
  CreateObject("PART_LIST", nullptr);
  ProjectRecord& project = MakeProjectRecord((folder / "bench").string());
  const std::string own = (folder / "member0.ct").string();
  GetSheetTable().rows[kSheet].type = kSheetCircuit;
  GetSheetTable().rows[kSheet].name = own;
  project.members.push_back(own);
  for (int m = 1; m < kMembers; ++m) {
    const std::string path = (folder / ("member" + std::to_string(m) + ".ct")).string();
    SheetRow& row = GetSheetTable().rows[kSavingRow];
    // The same row serves all nine closed members in turn, so it starts from a blank record each
    // time.
    row = SheetRow{};
    row.type = kSheetCircuit;
    row.name = path;
    PlaceMemberObjects(kSavingRow);
    // The file must be written while the objects still exist; they are deleted just below.
    SaveCircuitFile(kSavingRow, path, names::StringTableText(names::kStrCircuitTypeWord), 0, 1);
    // Collected first: a deletion moves the table's later entries.
    std::vector<KbObject*> saved;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == kSavingRow) saved.push_back(o);
    // Deleting one object may take others with it, so each collected pointer is checked before
    // use.
    for (KbObject* o : saved)
      if (IsValidObject(o)) DeleteCircuitObject(o);
    CleanUpObjectLinks();
    GetSheetTable().rows[kSavingRow] = SheetRow{};
    project.members.push_back(path);
  }
  // The open member's objects come last and stay in memory. With 1,000 objects in each of ten
  // members, the project reaches 10,000.
  PlaceMemberObjects(kSheet);
  KbObject* list = Place("PART_LIST", 0, -200 * kUnit, 100 * kUnit, 50 * kUnit);
  kb::SetSlot(list, circuit_slots::Str(names::kStrTextSizeSlot), 8);
  // Makes the list span the project's members instead of its own sheet alone.
  kb::SetSlot(list, parts_list_slots::kWholeProject, 1);
  return list;
}

void BM_ProjectList(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrane-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  KbObject* list = BuildProject(folder);
  // This untimed build fills the file cache, so that the cached variant finds it filled from its
  // first timed pass.
  std::size_t rows = BuildPartsList(list).rows.size();
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      // Emptying the cache before each pass forces the nine closed files to be read again; the
      // clearing itself is not timed.
      ClearPartsFileCache();
      state.ResumeTiming();
    }
    rows = BuildPartsList(list).rows.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  // The cache, project record and file mode outlive this function, so they are reset here for
  // whatever runs next.
  ClearPartsFileCache();
  ResetProjectRecord();
  SetKbFileMode(1);
  ShutdownKnowledgeBase();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProjectList)->Arg(0)->Arg(1)->ArgName("cached")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
