/*
 * Exercises the functions that append lines, arcs, text and other shapes to one shared list of
 * linked DXF records. A test installs a recording service object, appends records, closes the list
 * by storing null in its last link, and then walks it from the head. The list's head and tail are
 * state outside the fixture, so both are reset around each test, and whatever records are still
 * linked are freed afterwards. Switches on the service object refuse allocations or string copies,
 * to check that the list can still be walked after a failure.
 */
#include "sheets/drawing_list_builders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sheets/drawing_list_services.h"

namespace {

// Records what the builders ask for; allocations can be made to fail.
class FakeServices final : public DrawingListServices {
 public:
  // Compares by value, so the recorded points can be checked against a table row as whole vectors.
  struct Point {
    int x, y, kind;
    bool operator==(const Point&) const = default;
  };

  // The size is noted before the failure check, so a refused request is counted in sizes too. The
  // memory comes from calloc, which is why both FreeBlock and FreeList may release it with
  // std::free.
  void* AllocBlock(std::size_t size) override {
    sizes.push_back(size);
    if (fail_allocs) return nullptr;
    return std::calloc(1, size);
  }
  void FreeBlock(void* block) override {
    ++freed;
    std::free(block);
  }
  // strdup allocates with malloc, so FreeList can release the copy with std::free. This failure
  // has its own flag so that a text's record can be allocated while its string is refused.
  char* DupString(const char* text) override {
    if (fail_dups) return nullptr;
    return strdup(text);
  }
  int AddConnectionPoint(int x, int y, int kind) override {
    points.push_back({x, y, kind});
    return 0;
  }

  std::vector<std::size_t> sizes;
  std::vector<Point> points;
  bool fail_allocs = false;
  bool fail_dups = false;
  int freed = 0;
};

class DrawingListBuilderTest : public ::testing::Test {
 protected:
  // The services go in before anything is appended, and the reset drops a head or tail left over
  // from an earlier test.
  void SetUp() override {
    SetDrawingListServices(&services_);
    ResetDxfPrimitiveListBuilder();
  }
  // The order matters: the last link must be null before FreeList walks the list, and the head is
  // forgotten only once its records are freed. The services are uninstalled because services_ is
  // destroyed along with the fixture.
  void TearDown() override {
    TerminateDxfPrimitiveList(nullptr);
    FreeList(GetDxfPrimitiveListHead());
    ResetDxfPrimitiveListBuilder();
    SetDrawingListServices(nullptr);
  }

  // Reads the next link before freeing the record that holds it, and frees a text's string first
  // because it is a separate block. It bypasses FreeBlock, so the freed counter shows only what
  // the builders gave back themselves.
  static void FreeList(DxfPrimitive* record) {
    while (record) {
      DxfPrimitive* next = record->next;
      if (record->type == kDxfPrimitiveText)
        std::free(static_cast<DxfTextPrimitive*>(record)->text);
      std::free(record);
      record = next;
    }
  }

  // Closes the list and returns its records in append order. The pointers are borrowed: the
  // records stay linked from the head, and TearDown or the test frees them later.
  std::vector<DxfPrimitive*> Closed() {
    TerminateDxfPrimitiveList(nullptr);
    std::vector<DxfPrimitive*> records;
    for (DxfPrimitive* r = GetDxfPrimitiveListHead(); r; r = r->next) records.push_back(r);
    return records;
  }

  FakeServices services_;
};

TEST_F(DrawingListBuilderTest, EachAppendMakesItsRecordWithItsFields) {
  AddLinePrimitive(1, 2, 3, 4);
  AddStyledLinePrimitive(5, 6, 7, 8, 9, 0x00FF00, kDxfStyleDashed);
  // The negative radius must be stored as given. The flag is set here, but the layer "0" does not
  // turn the circle into a connection point.
  AddCirclePrimitive(10, 11, -12, 0xFF, kDxfStyleDotted, "0", 1);
  // Angles are in 1/1024 degree, so this arc runs from 358400 to 10240. Its end is smaller than
  // its start because it crosses 0 degrees, and both values must be stored unchanged.
  AddArcPrimitive(13, 14, 15, 350 * 1024, 10 * 1024, 16, 17, kDxfStyleDashDot);
  AddSolidPrimitive(1, 2, 3, 4, 5, 6, 7, 8, 0x123456);
  AddDotPrimitive(20, 21, 22, 23, kDxfStyleSolid, nullptr, 1);
  AddTextPrimitive(30, 31, 32, 1, 2, 33, 90, "Ventil");

  const auto records = Closed();
  ASSERT_EQ(records.size(), 7u);
  // The appends above follow the order of the type numbers, so the record at index 0 has type 1
  // and the one at index 6 has type 7.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(records[i]->type, i + 1);
  EXPECT_EQ(records[6]->next, nullptr);

  const auto* line = static_cast<DxfLinePrimitive*>(records[0]);
  EXPECT_EQ((std::vector<int>{line->x1, line->y1, line->x2, line->y2}),
            (std::vector<int>{1, 2, 3, 4}));
  const auto* styled = static_cast<DxfStyledLinePrimitive*>(records[1]);
  EXPECT_EQ((std::vector<int>{styled->x1, styled->y1, styled->x2, styled->y2, styled->width,
                              styled->colour, styled->style}),
            (std::vector<int>{5, 6, 7, 8, 9, 0x00FF00, kDxfStyleDashed}));
  const auto* circle = static_cast<DxfCirclePrimitive*>(records[2]);
  EXPECT_EQ(
      (std::vector<int>{circle->cx, circle->cy, circle->radius, circle->colour, circle->style}),
      (std::vector<int>{10, 11, -12, 0xFF, kDxfStyleDotted}));
  const auto* arc = static_cast<DxfArcPrimitive*>(records[3]);
  EXPECT_EQ((std::vector<int>{arc->cx, arc->cy, arc->radius, arc->start, arc->end, arc->width,
                              arc->colour, arc->style}),
            (std::vector<int>{13, 14, 15, 350 * 1024, 10 * 1024, 16, 17, kDxfStyleDashDot}));
  const auto* solid = static_cast<DxfSolidPrimitive*>(records[4]);
  EXPECT_EQ((std::vector<int>{solid->x1, solid->y1, solid->x2, solid->y2, solid->x3, solid->y3,
                              solid->x4, solid->y4, solid->colour}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0x123456}));
  const auto* dot = static_cast<DxfDotPrimitive*>(records[5]);
  EXPECT_EQ((std::vector<int>{dot->cx, dot->cy, dot->size, dot->colour, dot->style}),
            (std::vector<int>{20, 21, 22, 23, kDxfStyleSolid}));
  const auto* text = static_cast<DxfTextPrimitive*>(records[6]);
  EXPECT_EQ((std::vector<int>{text->x, text->y, text->height, text->h_justify, text->v_align,
                              text->colour, text->rotation}),
            (std::vector<int>{30, 31, 32, 1, 2, 33, 90}));
  EXPECT_STREQ(text->text, "Ventil");

  // Every record asks for exactly the size of its own struct.
  ASSERT_EQ(services_.sizes.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(services_.sizes[i], DxfPrimitiveSize(i + 1));
}

TEST_F(DrawingListBuilderTest, TextRecordOwnsItsCopy) {
  std::string source = "Zylinder";
  AddTextPrimitive(0, 0, 10, 0, 0, 0, 0, source.c_str());
  // Changes the caller's buffer after the append; a record that merely kept the pointer would now
  // read "Xylinder".
  source[0] = 'X';
  const auto records = Closed();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_STREQ(static_cast<DxfTextPrimitive*>(records[0])->text, "Zylinder");
}

// The tail is the address of the link to fill next, not a pointer to the last record. With no
// record it is null, so the first append has to set the head; after that it is &first->next, and
// the second append writes through it.
TEST_F(DrawingListBuilderTest, FirstAppendSetsHeadSecondLinksIt) {
  SetDxfPrimitiveListHead(nullptr);
  EXPECT_EQ(GetDxfPrimitiveListTail(), nullptr);
  AddLinePrimitive(0, 0, 1, 1);
  DxfPrimitive* first = GetDxfPrimitiveListHead();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetDxfPrimitiveListTail(), &first->next);
  AddLinePrimitive(2, 2, 3, 3);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(GetDxfPrimitiveListTail(), &first->next->next);
  EXPECT_EQ(GetDxfPrimitiveListHead(), first);
}

// Appends that make something other than the obvious record, and appends that make nothing.
TEST_F(DrawingListBuilderTest, SpecialCases) {
  struct Case {
    const char* name;
    void (*append)();
    int record_type;  // 0: no record
    // Compared in full, so an empty list also checks that the append reported no point.
    std::vector<FakeServices::Point> points;
  };
  const Case cases[] = {
      {"hairline black solid styled line is a plain line",
       [] { AddStyledLinePrimitive(0, 0, 5, 5, 0, 0, kDxfStyleSolid); },
       kDxfPrimitiveLine,
       {}},
      {"styled line dashed stays styled",
       [] { AddStyledLinePrimitive(0, 0, 5, 5, 0, 0, kDxfStyleDashed); },
       kDxfPrimitiveStyledLine,
       {}},
      {"circle on CONNECTIONS with flag is a point",
       [] { AddCirclePrimitive(7, 8, 3, 0, 2, "CONNECTIONS", 1); },
       0,
       {{7, 8, 0}}},
      {"circle on CONNECTIONS without flag is a circle",
       [] { AddCirclePrimitive(7, 8, 3, 0, 2, "CONNECTIONS", 0); },
       kDxfPrimitiveCircle,
       {}},
      {"circle on TCONNECTIONS is a circle",
       [] { AddCirclePrimitive(7, 8, 3, 0, 2, "TCONNECTIONS", 1); },
       kDxfPrimitiveCircle,
       {}},
      {"circle with null layer is a circle",
       [] { AddCirclePrimitive(7, 8, 3, 0, 2, nullptr, 1); },
       kDxfPrimitiveCircle,
       {}},
      {"dot on TCONNECTIONS with flag is a T-junction",
       [] { AddDotPrimitive(4, 5, 2, 0, 2, "TCONNECTIONS", 1); },
       0,
       {{4, 5, 1}}},
      {"dot on CONNECTIONS with flag is a T-junction",
       [] { AddDotPrimitive(4, 5, 2, 0, 2, "CONNECTIONS", 1); },
       0,
       {{4, 5, 1}}},
      {"dot on TCONNECTIONS without flag is a dot",
       [] { AddDotPrimitive(4, 5, 2, 0, 2, "TCONNECTIONS", 0); },
       kDxfPrimitiveDot,
       {}},
      {"null text adds nothing", [] { AddTextPrimitive(0, 0, 1, 0, 0, 0, 0, nullptr); }, 0, {}},
      {"empty text adds nothing", [] { AddTextPrimitive(0, 0, 1, 0, 0, 0, 0, ""); }, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_.points.clear();
    // Both ends are cleared because a tail left from the previous row would point into a record
    // that FreeList has already released.
    SetDxfPrimitiveListHead(nullptr);
    SetDxfPrimitiveListTail(nullptr);
    c.append();
    const auto records = Closed();
    if (c.record_type == 0) {
      EXPECT_TRUE(records.empty());
    } else {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0]->type, c.record_type);
      // sizes keeps growing over the rows, so only its last entry belongs to this append.
      EXPECT_EQ(services_.sizes.back(), DxfPrimitiveSize(c.record_type));
    }
    EXPECT_EQ(services_.points, c.points);
    FreeList(GetDxfPrimitiveListHead());
    // Forgets the freed records, so that TearDown does not walk and free them a second time.
    SetDxfPrimitiveListHead(nullptr);
  }
}

// The arc is refused between two appends that succeed. The circle must then be linked straight
// after the line, which works only if the failed append left the tail where it was.
TEST_F(DrawingListBuilderTest, FailedAllocationLeavesTheListWellFormed) {
  AddLinePrimitive(0, 0, 1, 1);
  services_.fail_allocs = true;
  AddArcPrimitive(0, 0, 1, 0, 1024, 0, 0, 2);
  services_.fail_allocs = false;
  AddCirclePrimitive(0, 0, 1, 0, 2, "0", 0);
  const auto records = Closed();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->type, kDxfPrimitiveLine);
  EXPECT_EQ(records[1]->type, kDxfPrimitiveCircle);
}

// The record itself is allocated and only the string copy fails. One call to FreeBlock shows that
// the record was handed back, and the empty list that it was never left linked.
TEST_F(DrawingListBuilderTest, TextWhoseCopyFailsLeavesNoRecordBehind) {
  services_.fail_dups = true;
  AddTextPrimitive(0, 0, 1, 0, 0, 0, 0, "lost");
  EXPECT_TRUE(Closed().empty());
  EXPECT_EQ(services_.freed, 1);
}

TEST_F(DrawingListBuilderTest, TerminateWithoutTailDoesNothing) {
  ASSERT_EQ(GetDxfPrimitiveListTail(), nullptr);
  TerminateDxfPrimitiveList(nullptr);  // must not write anywhere
  EXPECT_EQ(GetDxfPrimitiveListHead(), nullptr);
}

TEST_F(DrawingListBuilderTest, TerminateStoresItsValueInTheTailLink) {
  AddLinePrimitive(0, 0, 1, 1);
  DxfPrimitive* head = GetDxfPrimitiveListHead();
  // Lives on the stack, so it must be out of the list again before FreeList walks it.
  DxfLinePrimitive other{};
  TerminateDxfPrimitiveList(&other);
  EXPECT_EQ(head->next, &other);
  // Reaches the same link as the call before, which shows that closing the list does not move the
  // tail.
  TerminateDxfPrimitiveList(nullptr);
  EXPECT_EQ(head->next, nullptr);
}

TEST(DxfPrimitiveTypes, SizesAndTypeRange) {
  for (int type = 1; type <= 7; ++type) {
    EXPECT_TRUE(IsDxfPrimitiveType(type));
    EXPECT_GE(DxfPrimitiveSize(type), sizeof(DxfPrimitive));
  }
  // 0 and 8 lie just outside the valid range of 1 to 7. An invalid type has size 0, which no real
  // record can have.
  for (int type : {0, 8, -1, 255}) {
    EXPECT_FALSE(IsDxfPrimitiveType(type));
    EXPECT_EQ(DxfPrimitiveSize(type), 0u);
  }
}

}  // namespace
