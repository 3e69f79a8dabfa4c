/*
 * Places pairs of ports at chosen distances and runs AutoConnectCoincidentPorts over the sheet,
 * then reads the links back through Peer. The cases cover the distance limit, the conditions that
 * keep a port free, and a long row where links are made while the table is being walked. The
 * fixture is rebuilt by hand between table rows, so each row can use the same object names on an
 * empty sheet.
 */
#include <gtest/gtest.h>

#include "kb/kb_value.h"
#include "tests/kb_wiring/wiring_fixture.h"

namespace {

using AutoConnect = WiringTest;

TEST_F(AutoConnect, JoinsFreePointsWithinOneUnitOfAnotherComponent) {
  // The limit is inclusive and holds for each axis alone: (1024, 1024) still joins, though its
  // diagonal is about 1448, while 1025 on one axis does not. The last two rows have distance 0, so
  // only the medium or the shared owner can prevent the join.
  struct Case {
    int dx, dy;  // 1/1024 units between the two points
    const char* second_class;
    bool same_owner;
    bool joined;
  } cases[] = {
      {1024, 0, "PConnection", false, true},    {0, 1024, "PConnection", false, true},
      {1024, 1024, "PConnection", false, true}, {1025, 0, "PConnection", false, false},
      {0, -1025, "PConnection", false, false},  {0, 0, "HConnection", false, false},
      {0, 0, "PConnection", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.second_class);
    Component("c1", 0, 0, 20, 20);
    Component("c2", 20, 0, 40, 20);
    KbObject* p = PlacePort("p", "c1", 20 * U, 10 * U);
    KbObject* e =
        PlacePort("e", c.same_owner ? "c1" : "c2", 20 * U + c.dx, 10 * U + c.dy, c.second_class);
    // Undo steps and sheet flags are cleared after placing the objects, so what is checked below
    // comes from the call alone.
    host_.undo.clear();
    host_.sheet(kRow).flags = 0;
    AutoConnectCoincidentPorts(kRow);
    EXPECT_EQ(Peer(p) == e, c.joined);
    EXPECT_EQ(Peer(e) == p, c.joined);
    EXPECT_EQ(host_.undo.size(), c.joined ? 1u : 0u);
    EXPECT_EQ((host_.sheet(kRow).flags & 3) == 3, c.joined);
    EXPECT_EQ(p->mark, 0);
    // Tearing down and setting up as a pair leaves a live fixture for the framework's own TearDown
    // at the end.
    TearDown();
    SetUp();
  }
}

TEST_F(AutoConnect, PointsThatAreWiredFlaggedOrInternalAreLeftAlone) {
  struct Case {
    const char* what;
  } cases[] = {{"wired"}, {"R_H"}, {"internal"}, {"other sheet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Component("c1", 0, 0, 20, 20);
    Component("c2", 20, 0, 40, 20);
    KbObject* p = PlacePort("p", "c1", 20 * U, 10 * U);
    KbObject* e = PlacePort("e", "c2", 20 * U, 10 * U);
    const std::string what = c.what;
    // Both points lie at the same spot and have different owners, so the one change made to e is
    // all that keeps the pair apart.
    if (what == "wired") SetSlotValue(e, SymText(names::kSymPortFlag), kKbBoolean, 1);
    if (what == "R_H") SetSlotReal(e, "R_H", 0.5);
    if (what == "internal") e->mark = 4;
    if (what == "other sheet") e->sheet_row = kRow + 1;
    AutoConnectCoincidentPorts(kRow);
    EXPECT_EQ(Peer(p), nullptr);
    EXPECT_EQ(Peer(e), nullptr);
    TearDown();
    SetUp();
  }
}

TEST_F(AutoConnect, EveryCoincidentPairOfARowIsJoinedThoughLinkingRebuildsSegments) {
  // A row of components, each right point on the next one's left point: linking one pair runs
  // the connection pass, which remakes segments in the table while the walk goes on.
  constexpr int kComponents = 12;
  for (int i = 0; i < kComponents; ++i) {
    const std::string c = Format("c%d", i);
    Component(c.c_str(), i * 40, 0, i * 40 + 20, 20);
    PlacePort(Format("l%d", i).c_str(), c.c_str(), (i * 40) * U, 10 * U);
    PlacePort(Format("r%d", i).c_str(), c.c_str(), (i * 40 + 20) * U, 10 * U);
  }
  // The neighbours' points meet halfway in the gaps.
  for (int i = 0; i + 1 < kComponents; ++i) {
    KbObject* r = Obj(Format("r%d", i).c_str());
    KbObject* l = Obj(Format("l%d", i + 1).c_str());
    for (KbObject* p : {r, l}) {
      // Each pair starts 20 units apart, far over the limit. For i = 0, r0 moves from x 20 and l1
      // from x 40, both to 30.
      p->box[0] = (i * 40 + 30) * U - kPortHalfBox;
      p->box[2] = p->box[0] + kPortBoxSize;
    }
  }
  AutoConnectCoincidentPorts(kRow);
  for (int i = 0; i + 1 < kComponents; ++i)
    EXPECT_EQ(Peer(Obj(Format("r%d", i).c_str())), Obj(Format("l%d", i + 1).c_str())) << i;
  // The first left point has no neighbour to meet, so it must stay free.
  EXPECT_EQ(Peer(Obj("l0")), nullptr);
}

}  // namespace
