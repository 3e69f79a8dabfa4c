// The converter's own storage over many blocks: entities read into the table stay linked in
// file order, and staged records come back in order, with their texts, once each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/dxf_reader.h"
#include "quillon/dxf_record_list.h"

namespace quillon {
namespace {

// Fills the converter's two stores with many more items than one storage block holds and checks
// that nothing is lost, doubled or moved. The first test walks the entities in the block table,
// the second the list that Deliver builds through callbacks. Those callbacks are plain functions,
// so they share their state through g_allocations, g_memory and g_points.
TEST(DxfStorage, ManyEntitiesStayLinkedInFileOrder) {
  constexpr int kLines = 9000;  // several storage blocks
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  // Each line carries its own index as x, so the walk below notices the first entity that is out
  // of place.
  for (int i = 0; i < kLines; ++i) text += "0\nLINE\n10\n" + std::to_string(i) + "\n";
  text += "0\nENDSEC\n0\nEOF\n";
  DxfOptions options;
  DxfBlockTable table;
  MemoryLineSource lines(text, kDxfLineChars);
  ASSERT_EQ(ReadDxf(lines, options, table), DxfReadResult::kRead);
  const DxfBlockEntry* entities = table.FindBlock(std::string_view("ENTITIES"));
  ASSERT_NE(entities, nullptr);
  EXPECT_EQ(entities->entity_count, kLines);
  int seen = 0;
  for (const DxfEntity* e = entities->first; e; e = e->next, ++seen) {
    ASSERT_EQ(e->x[0], seen);
    ASSERT_EQ(e->code, kDxfLine);
  }
  EXPECT_EQ(seen, kLines);
  EXPECT_EQ(entities->last->x[0], kLines - 1);
}

int g_allocations = 0;
std::vector<void*> g_memory;
// Returns null for allocations 7, 14, 21 and so on, as a host short of memory would. The other
// blocks are noted in g_memory, which the test frees at its end.
void* DropEverySeventh(int bytes) {
  if (++g_allocations % 7 == 0) return nullptr;
  void* memory = std::malloc(bytes);
  g_memory.push_back(memory);
  return memory;
}
char* CopyText(const char* text) {
  char* copy = strdup(text);
  g_memory.push_back(copy);
  return copy;
}
std::vector<int> g_points;
void NotePoint(int x, int, int) { g_points.push_back(x); }

TEST(DxfStorage, StagedRecordsComeBackInOrderOnce) {
  constexpr int kRecords = 30000;  // well past one staging block
  const std::vector<std::string> texts = {"alpha", "b", "gamma"};
  DxfRecordList list(true);
  for (int i = 0; i < kRecords; ++i) {
    if (i % 3 == 0) {
      list.AddText(i, 1, 2, 3, 4, 5, 6, texts[i % texts.size()].c_str());
    } else if (i % 3 == 1) {
      const double xs[4] = {double(i), 1, 2, 3}, ys[4] = {4, 5, 6, 7};
      list.AddSolid(xs, ys, 8);
    } else {
      list.AddStyledLine(i, 1, 2, 3, 0, 0, kDxfStyleSolid);
    }
  }
  // A circle on the connection layer is not staged as a record: Size stays at 30000, and Deliver
  // reports the circle through NotePoint instead.
  list.AddCircle(-5, 0, 1, 0, kDxfStyleSolid, kDxfConnectionLayer);
  EXPECT_EQ(list.Size(), size_t(kRecords));

  // Counting starts anew here, so record i belongs to allocation i + 1.
  g_allocations = 0;
  DxfPrimitive* head = list.Deliver(DropEverySeventh, CopyText, NotePoint);
  EXPECT_EQ(g_points, std::vector<int>{-5});
  int expected = 0;
  for (const DxfPrimitive* p = head; p; p = p->next, ++expected) {
    // At expected = 6 the seventh allocation was refused, so the node at hand is record 7. Two
    // refusals never follow each other, which is why one step is enough. The last record is
    // delivered, as 30000 is no multiple of 7, and the count ends at 30000.
    if ((expected + 1) % 7 == 0) ++expected;  // that allocation was refused
    switch (expected % 3) {
      case 0: {
        ASSERT_EQ(p->type, kDxfPrimitiveText) << expected;
        auto* t = static_cast<const DxfTextPrimitive*>(p);
        ASSERT_EQ(t->x, expected);
        ASSERT_EQ(t->rotation, 6);
        ASSERT_STREQ(t->text, texts[expected % texts.size()].c_str());
        break;
      }
      case 1: {
        ASSERT_EQ(p->type, kDxfPrimitiveSolid) << expected;
        auto* s = static_cast<const DxfSolidPrimitive*>(p);
        ASSERT_EQ(s->x1, expected);
        ASSERT_EQ(s->y4, 7);
        ASSERT_EQ(s->colour, 8);
        break;
      }
      default:
        ASSERT_EQ(p->type, kDxfPrimitiveLine) << expected;
        ASSERT_EQ(static_cast<const DxfLinePrimitive*>(p)->x1, expected);
        break;
    }
  }
  EXPECT_EQ(expected, kRecords);

  // Delivered means handed over: nothing is staged or reported a second time.
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_EQ(list.Deliver(DropEverySeventh, CopyText, NotePoint), nullptr);
  EXPECT_EQ(g_points.size(), 1u);
  for (void* memory : g_memory) std::free(memory);
  g_memory.clear();
}

}  // namespace
}  // namespace quillon
