/*
 * Checks that CleanUpObjectLinks repairs the links left dangling when objects are deleted. The
 * tests build ports, wires and peers, remove one end with DeleteObject or point a link at another
 * sheet, then run the clean-up and look at what remains. The sheet row decides much of the
 * outcome, because row 0 holds class definitions whose slots must survive.
 */
#include <string>

#include "kb/delete_objects.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

namespace {

constexpr int U = 1024;

// A global counter, because the hook is a plain function without arguments; a test has to zero it
// first.
int g_held_resets = 0;
void CountHeldReset() { ++g_held_resets; }

class LinkCleanupTest : public CircuitLinksTest {
 protected:
  void TearDown() override {
    // The hook outlives a single test, so it is cleared before the fixture goes down; otherwise
    // later tests would go on counting.
    SetHeldObjectReset(nullptr);
    CircuitLinksTest::TearDown();
  }
};

TEST_F(LinkCleanupTest, PortsWhoseOwnerWentAreRemovedOnCircuitRowsOnly) {
  struct Case {
    int row;
    bool removed;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
    SCOPED_TRACE(c.row);
    // Rebuilds the fixture for each row, so that objects from the previous case are gone. The
    // framework's own SetUp and TearDown still pair up around this extra pair.
    TearDown();
    SetUp();
    Place("v", "Valve", 0, 0, 20 * U, 20 * U, c.row);
    PlacePort("p", "v", 5 * U, 5 * U, "PConnection", c.row);
    DeleteObject(Obj("v"));  // the store alone: the port stays behind without its owner
    CleanUpObjectLinks();
    EXPECT_EQ(Obj("p") == nullptr, c.removed);
    // On rows 0 and 1 the port survives, but without an owner slot of its own.
    if (!c.removed) EXPECT_EQ(FindOwnSlot(Obj("p"), SymText(names::kSymOwner)), -1);
  }
}

// Removing the orphan also takes its wire away, while "q" survives because its owner "keep" still
// exists. "q" must lose its peer link, which would otherwise name a deleted port.
TEST_F(LinkCleanupTest, AnOwnerlessWiredPortIsRemovedAndTheWalkEnds) {
  g_held_resets = 0;
  SetHeldObjectReset(CountHeldReset);
  Place("v", "Valve", 0, 0, 20 * U, 20 * U);
  Place("keep", "Valve", 0, 0, 20 * U, 20 * U);
  PlacePort("orphan", "v", 5 * U, 5 * U);
  PlacePort("q", "keep", 50 * U, 5 * U);
  Wire("w", "orphan", "q", {{5 * U, 5 * U, 50 * U, 5 * U}});
  DeleteObject(Obj("v"));
  CleanUpObjectLinks();
  EXPECT_EQ(g_held_resets, 1);
  EXPECT_EQ(Obj("orphan"), nullptr);
  EXPECT_EQ(Obj("w"), nullptr);
  ASSERT_NE(Obj("q"), nullptr);
  EXPECT_EQ(Link("q", names::kSymPeer), nullptr);
}

TEST_F(LinkCleanupTest, LinksIntoOtherSheetsAndToVanishedObjectsAreCut) {
  Place("v", "Valve", 0, 0, 20 * U, 20 * U);
  PlacePort("here", "v", 5 * U, 5 * U);
  PlacePort("there", "v", 5 * U, 5 * U, "PConnection", kRow + 1);
  // "there" sits on the next sheet but claims "v" as owner. After the clean-up the port list of
  // "v" holds "here" alone.
  Run({Format("OSV(there %s OBJECT v)", SymText(names::kSymOwner))});
  Place("peerless", "PConnection", 0, 0, 10 * U, 10 * U);
  // This peer exists but lies on another sheet, which is reason enough to cut the link.
  Run({Format("OSV(peerless %s OBJECT v)", SymText(names::kSymOwner)),
       Format("OSV(peerless %s OBJECT there)", SymText(names::kSymPeer))});
  Place("w", "PLine", 0, 0, 0, 0);
  Run({Format("OSV(here %s OBJECT w)", SymText(names::kSymWire))});
  // The port carries the line's geometry itself, so deleting "w" leaves this segment behind; it
  // has to go together with the wire slot.
  AppendLineSegment(Obj("here"), {0, 0, U, 0});
  DeleteObject(Obj("w"));

  CleanUpObjectLinks();
  EXPECT_EQ(GetSlotValueCount(Obj("v"), SymText(names::kSymPortList)), 1);
  EXPECT_EQ(GetSlotListValue(Obj("v"), SymText(names::kSymPortList), 0), kb::WordOf(Obj("here")));
  EXPECT_EQ(FindOwnSlot(Obj("peerless"), SymText(names::kSymPeer)), -1);
  EXPECT_EQ(FindOwnSlot(Obj("here"), SymText(names::kSymWire)), -1);
  EXPECT_EQ(LineGeometryCount(Obj("here")), 0);
}

TEST_F(LinkCleanupTest, PeerLinksAcrossSheetsStayOnTheKnowledgeBaseSheet) {
  // Row 0 makes the difference: a peer link to another sheet is kept here, although it is cut on a
  // circuit row.
  Place("a", "PConnection", 0, 0, 10 * U, 10 * U, 0);
  Place("b", "PConnection", 0, 0, 10 * U, 10 * U, kRow);
  Run({Format("OSV(a %s OBJECT b)", SymText(names::kSymPeer))});
  CleanUpObjectLinks();
  EXPECT_EQ(Link("a", names::kSymPeer), Obj("b"));
}

// On the knowledge-base sheet the peer and attachment slots are the classes' definitions, with
// their facets and no object: closing any circuit (which cleans up every link) must leave them.
// On a circuit sheet an attachment to a vanished cylinder is cut.
TEST_F(LinkCleanupTest, TheKnowledgeBaseSheetKeepsItsPeerAndAttachmentDefinitions) {
  const std::string attachment = names::StringTableText(names::kStrAttachmentSlot);
  Run({"OCO(Rail [rechteck])", Format("OSFV(Rail %s editable BOOLEAN TRUE)", attachment.c_str()),
       Format("OSFV(PConnection %s editable BOOLEAN TRUE)", SymText(names::kSymPeer))});
  // The rest depends on the class lying on row 0, so the test stops if it does not.
  ASSERT_EQ(Obj("Rail")->sheet_row, 0);
  Place("rail", "Rail", 0, 0, 40 * U, 6 * U);
  Place("cylinder", "Valve", 0, 10 * U, 40 * U, 20 * U);
  Run(Format("OSV(rail %s OBJECT cylinder)", attachment.c_str()));
  DeleteObject(Obj("cylinder"));

  CleanUpObjectLinks();
  EXPECT_GE(FindOwnSlot(Obj("Rail"), attachment.c_str()), 0);
  // The slot must keep its facets too, not just exist.
  EXPECT_TRUE(kb::ReadFacet<bool>(Obj("Rail"), attachment.c_str(), "editable").value_or(false));
  EXPECT_GE(FindOwnSlot(Obj("PConnection"), SymText(names::kSymPeer)), 0);
  EXPECT_EQ(FindOwnSlot(Obj("rail"), attachment.c_str()), -1);
}

TEST_F(LinkCleanupTest, JunctionPortsBecomeInternal) {
  PlaceJunction("j", 50 * U, 50 * U);
  // One port starts with a different mark, to show that the clean-up overwrites it: the four ports
  // must end with 4.
  Obj("j_2")->mark = 1;
  CleanUpObjectLinks();
  for (const char* port : {"j_1", "j_2", "j_3", "j_4"}) EXPECT_EQ(Obj(port)->mark, 4) << port;
}

}  // namespace
