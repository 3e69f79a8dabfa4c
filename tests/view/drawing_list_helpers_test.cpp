/*
 * Checks the helpers that stand behind the drawing list builders: copying texts, collecting
 * connection points in a pending table, and freeing a finished primitive list. The builders reach
 * these helpers through a services object that the fixture installs, so one test calls the
 * builders and looks at where their output arrives. Pools, pending points, services and builder
 * state are shared by the whole program, which is why each test sets them up and clears them
 * again. Errors are reported through a message box, replaced here by a scripted one that records
 * what was asked.
 */
#include "view/drawing_list_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kb/record_pool.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/drawing_list_builders.h"
#include "view/drawing_list_helper_services.h"

namespace {

class DrawingListHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before anything else and restored last in TearDown, so that a report raised during
    // setup or cleanup also goes to boxes_ and opens no real box.
    previous_ = platform::SetMessageBoxService(&boxes_);
    InitRecordPools();
    ClearPendingConnectionPoints();
    SetDrawingListServices(&services_);
    ResetDxfPrimitiveListBuilder();
  }
  // The pools are released only after the builder has been reset and the points cleared.
  void TearDown() override {
    SetDrawingListServices(nullptr);
    ResetDxfPrimitiveListBuilder();
    ClearPendingConnectionPoints();
    ReleaseRecordPools();
    platform::SetMessageBoxService(previous_);
  }

  // Three kinds of record, one of them carrying a text, so that freeing has both records and a
  // text to release. The caller frees the list.
  DxfPrimitive* BuildList() {
    SetDxfPrimitiveListHead(nullptr);
    AddLinePrimitive(0, 0, 1, 1);
    AddTextPrimitive(0, 0, 10, 0, 0, 0, 0, "Text");
    AddArcPrimitive(0, 0, 5, 0, 1024, 0, 0, 2);
    TerminateDxfPrimitiveList(nullptr);
    return GetDxfPrimitiveListHead();
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_ = nullptr;
  DrawingListHelperServices services_;
};

TEST_F(DrawingListHelpersTest, DupStringCopies) {
  const char source[] = "Ventil 1";
  char* copy = DupString(source);
  ASSERT_NE(copy, nullptr);
  // Compares addresses: the copy must have memory of its own, which the caller releases with
  // std::free.
  EXPECT_NE(copy, source);
  EXPECT_STREQ(copy, source);
  std::free(copy);
  EXPECT_EQ(DupString(nullptr), nullptr);
}

// Kind 0 enters a point once, kind 1 enters the same point three times. One of each gives 1 + 3 =
// 4 entries, the T-junction at indices 1 to 3.
TEST_F(DrawingListHelpersTest, PlainAndTJunctionPoints) {
  EXPECT_EQ(AddConnectionPoint(10, 20, 0), 0);
  EXPECT_EQ(AddConnectionPoint(30, 40, 1), 0);
  const PendingConnectionPoints& points = GetPendingConnectionPoints();
  ASSERT_EQ(points.count, 4);
  EXPECT_EQ(points.x[0], 10);
  EXPECT_EQ(points.y[0], 20);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(points.x[i], 30);
    EXPECT_EQ(points.y[i], 40);
  }
  ClearPendingConnectionPoints();
  EXPECT_EQ(GetPendingConnectionPoints().count, 0);
}

// The limit of 120 is checked before a point is added, not after. A T-junction arriving at 119 is
// still accepted and brings the count to 119 + 3 = 122, so the arrays need room beyond 120.
TEST_F(DrawingListHelpersTest, PointTableLimits) {
  struct Case {
    const char* name;
    int prefill_plain;
    int prefill_t;
    // -1 adds no extra point.
    int extra_kind;
    int expected_count;
  };
  const Case cases[] = {
      {"40 T-junctions fill the table to 120", 0, 40, -1, 120},
      {"a point at 120 is dropped", 0, 40, 0, 120},
      {"a T-junction at 119 takes three and reaches 122", 119, 0, 1, 122},
      {"121 plain points stop at 120", 120, 0, 0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPendingConnectionPoints();
    for (int i = 0; i < c.prefill_plain; ++i) AddConnectionPoint(i, i, 0);
    for (int i = 0; i < c.prefill_t; ++i) AddConnectionPoint(i, i, 1);
    if (c.extra_kind >= 0) AddConnectionPoint(-1, -1, c.extra_kind);
    EXPECT_EQ(GetPendingConnectionPoints().count, c.expected_count);
    EXPECT_LE(GetPendingConnectionPoints().count, kPendingPointCapacity);
  }
}

// Marks on these two layers become pending points instead of primitives: the circle on CONNECTIONS
// adds one, the dot on TCONNECTIONS three, and the list stays empty.
TEST_F(DrawingListHelpersTest, BuildersThroughTheViewServicesSendPointsHere) {
  AddCirclePrimitive(5, 6, 1, 0, 2, "CONNECTIONS", 1);
  AddDotPrimitive(7, 8, 1, 0, 2, "TCONNECTIONS", 1);
  EXPECT_EQ(GetDxfPrimitiveListHead(), nullptr);
  EXPECT_EQ(GetPendingConnectionPoints().count, 4);
}

// Under AddressSanitizer a leaked text or record fails the run, so freeing is checked there.
TEST_F(DrawingListHelpersTest, FreeingAListFreesTextsAndRecords) {
  DxfPrimitive* list = BuildList();
  ASSERT_NE(list, nullptr);
  FreeDxfPrimitiveList(list);
  EXPECT_TRUE(boxes_.asked().empty());
  FreeDxfPrimitiveList(nullptr);
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(DrawingListHelpersTest, ForeignRecordIsReportedAndTheRestIsLeft) {
  DxfPrimitive* list = BuildList();
  // Fetched before the list is freed, because the first record can no longer be read afterwards.
  DxfPrimitive* second = list->next;
  DxfPrimitive* third = second->next;
  const int real_type = second->type;
  // A type that FreeDxfPrimitiveList does not accept. It frees the first record, reports this one
  // and stops, without following its next pointer.
  second->type = 8;
  FreeDxfPrimitiveList(list);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("292"), std::string::npos);
  EXPECT_NE(boxes_.asked()[0].text.find("97098"), std::string::npos);
  // The reported record and everything after it are still intact.
  EXPECT_EQ(second->next, third);
  // With its real type back, the record is accepted again, and freeing from here releases the
  // rest. Starting from list would free the first record twice.
  second->type = real_type;
  FreeDxfPrimitiveList(second);
}

}  // namespace
