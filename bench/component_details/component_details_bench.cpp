// A state diagram of 8 members, each with as long a record as a list holds (5,000 pairs of
// time and value), drawn into a 1920x1080 image with the whole diagram in view. Goal: under
// 100 ms, so a long record never stalls a repaint.
// A library folder of 300 cards (every tenth a folder), drawn cold (an empty symbol cache) and
// warm (every card cached). Goals: under 200 ms cold, so a folder opens at once, and under
// 16 ms warm.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/qt_benchmarks.h"

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_table.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/component_state.h"
#include "view/state_diagram.h"
#include "view/symbol_bitmap_cache.h"

namespace {

constexpr int U = 1024;
constexpr int kRow = 1;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kMembers = 8;
// Rounded down so that a record's 2 * kPairs elements stay below kMaxListElements, whether that
// limit is odd or even.
constexpr int kPairs = (kMaxListElements - 1) / 2;

void Command(const std::string& line) { ExecuteKbCommand(line.c_str()); }
const char* Str(int index) { return names::StringTableText(index); }

// Builds the diagram on the first call and returns the same object afterwards. The early return
// matters because the library's objects later share this knowledge base and sheet table, which the
// first call resets.
KbObject* MakeDiagram() {
  static KbObject* diagram = nullptr;
  if (diagram) return diagram;
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(2);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.type = kSheetCircuit;
  row.name = "bench";
  row.run_clock = 600000.0;  // ten minutes into the run
  // DIAGRAM names CAD_RECT in its brackets, so CAD_RECT is created first.
  for (const char* c : {"OCO(CAD_RECT [])", "OCO(DIAGRAM [CAD_RECT])", "OCO(Member [])"})
    Command(c);
  Command("OCI(d [DIAGRAM])");
  diagram = FindObject("d");
  diagram->sheet_row = kRow;
  diagram->box[0] = 0;
  diagram->box[1] = 0;
  // In sheet units: at U units per pixel the box covers the 1920x1080 canvas exactly.
  diagram->box[2] = kWidth * U;
  diagram->box[3] = kHeight * U;
  kb::SetSlot(diagram, Str(names::kStrDiagramSkipSlot), 1);
  for (int m = 0; m < kMembers; ++m) {
    const std::string name = "m" + std::to_string(m);
    Command("OCI(" + name + " [Member])");
    KbObject* member = FindObject(name.c_str());
    member->sheet_row = kRow;
    member->circuit_word_b = m % 2 ? 19 : 0;
    if (m % 3 == 0) kb::SetSlot(member, Str(names::kStrPositionQuantitySlot), 1);
    kb::SetSlot(member, Str(names::kStrDiagramMaximumSlot), 10000);
    kb::SetSlot(member, Str(names::kStrDisplayNameSlot), "Component with a long name");
    kb::AppendSlot(diagram, Str(names::kStrDiagramCompSlot), member);
    // Times and values alternate in one list, time first. Member 1 at i = 2 appends 240, then 74 +
    // 500 = 574. The remainder keeps values at 0 to 9999, below the maximum of 10000 set above,
    // and with 5,000 pairs the last time is 599,880, just inside the run clock.
    for (int i = 0; i < kPairs; ++i) {
      kb::AppendSlot(member, Str(names::kStrDiagramRecordSlot), i * 120);
      kb::AppendSlot(member, Str(names::kStrDiagramRecordSlot), (i * 37 + m * 500) % 10000);
    }
  }
  return diagram;
}

void BM_StateDiagram(benchmark::State& state) {
  KbObject* diagram = MakeDiagram();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    // Filled in on every pass because each pass ends by resetting the paint state. The visible
    // area is in pixels, unlike the objects' boxes.
    PaintState& p = GetPaintState();
    p.drawing = &canvas;
    p.units_per_pixel = U;
    p.visible_left = 0;
    p.visible_top = 0;
    p.visible_right = kWidth;
    p.visible_bottom = kHeight;
    canvas.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
    view::DrawStateDiagram(diagram, 0);
    RestoreSavedObjects();
    ResetPaintState();
  }
  // What the members really hold, so a list that took fewer values shows here.
  int elements = 0;
  for (KbObject* m : kb::ReadSlotElements<KbObject*>(diagram, Str(names::kStrDiagramCompSlot)))
    elements += GetSlotValueCount(m, Str(names::kStrDiagramRecordSlot));
  // Summed over all members: eight full records of 5,000 pairs show 40,000.
  state.counters["pairs"] = elements / 2;
}
BENCHMARK(BM_StateDiagram)->Unit(benchmark::kMillisecond);

constexpr int kLibraryRow = 2;
constexpr int kCards = 300;
constexpr int kCardsPerRow = 20;
// Equal to 136 * U, the width of a card's box, so cards touch without gaps. At 2048 units per
// pixel, 20 columns by 15 rows take 1360 x 1020 pixels, so all 300 cards fit the canvas.
constexpr int kCardCell = 139264;
// Library windows show cards at half size: 68 x 68 pixels.
constexpr int kLibraryUnitsPerPixel = 2048;

// Builds the cards once; a filled vector marks them as made, so the call inside each timed paint
// costs only that check.
std::vector<KbObject*>& MakeLibrary() {
  static std::vector<KbObject*> cards;
  if (!cards.empty()) return cards;
  MakeDiagram();  // the knowledge base and sheet table
  // Must follow MakeDiagram, whose first call cuts the table to two rows. The row reference is
  // taken after the resize, which may move the rows.
  GetSheetTable().rows.resize(3);
  SheetRow& row = GetSheetTable().rows[kLibraryRow];
  row.type = kSheetLibrary;
  row.name = std::string("/library/components");
  Command("OCO(Entry [])");
  for (int i = 0; i < kCards; ++i) {
    const std::string name = "card" + std::to_string(i);
    Command("OCI(" + name + " [Entry])");
    KbObject* card = FindObject(name.c_str());
    card->sheet_row = kLibraryRow;
    // Card 47 lands in column 7, row 2: 974,848 and 278,528 units, or pixel 476, 136.
    card->box[0] = (i % kCardsPerRow) * kCardCell;
    card->box[1] = (i / kCardsPerRow) * kCardCell;
    card->box[2] = card->box[0] + 136 * U;
    card->box[3] = card->box[1] + 136 * U;
    kb::SetSlot(card, Str(names::kStrLibraryFileSlot), (name + ".cmp").c_str());
    kb::SetSlot(card, Str(names::kStrLibraryNameSlot),
                ("Directional control valve number " + std::to_string(i)).c_str());
    if (i % 10 == 0) kb::SetSlot(card, Str(names::kStrLibraryFolderSlot), 1);
    cards.push_back(card);
  }
  // Room for 600 entries against 300 cards, so the entry count does not force cards out between
  // warm passes.
  GetSymbolBitmapCacheSettings().capacity = 2 * kCards;
  GetSymbolBitmapCacheSettings().byte_limit = 64 * 1024 * 1024;
  return cards;
}

void PaintLibrary(platform::qt::QImageCanvas& canvas) {
  PaintState& p = GetPaintState();
  p.drawing = &canvas;
  p.target = &canvas;
  p.units_per_pixel = kLibraryUnitsPerPixel;
  p.visible_left = 0;
  p.visible_top = 0;
  p.visible_right = kWidth;
  p.visible_bottom = kHeight;
  canvas.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
  for (KbObject* card : MakeLibrary())
    DrawComponentState(kLibraryRow, card, card->box[0], card->box[1]);
  ResetPaintState();
}

void BM_LibraryCardsCold(benchmark::State& state) {
  MakeLibrary();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    // Cleared inside the timed loop, so the cost of emptying the cache counts towards the cold
    // figure.
    ClearSymbolBitmapCache();
    PaintLibrary(canvas);
  }
  state.counters["cards"] = kCards;
}
BENCHMARK(BM_LibraryCardsCold)->Unit(benchmark::kMillisecond);

void BM_LibraryCardsWarm(benchmark::State& state) {
  MakeLibrary();
  platform::qt::QImageCanvas canvas(kWidth, kHeight);
  ClearSymbolBitmapCache();
  // One untimed paint fills the cache just cleared, so the result does not depend on which
  // benchmarks ran before.
  PaintLibrary(canvas);
  for (auto _ : state) PaintLibrary(canvas);
  state.counters["cached"] = static_cast<double>(SymbolBitmapCacheEntries().size());
}
BENCHMARK(BM_LibraryCardsWarm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int status = RunQtBenchmarks(argc, argv, [] { SetDrawTarget(kDrawTargetScreen); });
  // Runs before main returns, and so before static objects are destroyed.
  ResetGdiCaches();
  return status;
}
