/*
 * Asks GetActionAtPoint what the pointer would do over a sheet and an object, and compares the
 * answer with the selection, sheet types, run state, keys and tool mode set up before. Where the
 * answer promises something, several tests then do it: joins are made with ConnectPorts and
 * presses with OperateComponent, so that the offer and the deed cannot drift apart. Hovers also
 * write status texts, read back from host_. Answers in a drag rest on a selection cache that
 * outlives a single query, so the cache has to be switched off whenever the selection changes
 * between queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/message_texts.h"
#include "kb/object_kind.h"
#include "kb/pointer_action.h"
#include "kb/run_mode_operate.h"
#include "kb/selection.h"
#include "kb/selection_predicates.h"
#include "tests/kb_wiring/wiring_fixture.h"

namespace {

constexpr int kDrag = kDragInProgress;
constexpr int kNoKeys = 1;

class PointerAction : public WiringTest {
 protected:
  // The cache is switched off on both sides of each test, so that no answer about an earlier
  // test's objects is carried over.
  void SetUp() override {
    WiringTest::SetUp();
    SetSelectionCacheActive(false);
  }
  void TearDown() override {
    SetSelectionCacheActive(false);
    WiringTest::TearDown();
  }
  // Switching the cache off makes the query look at the selection as it is now. A null target
  // becomes index -1, which stands for empty space.
  int Drop(KbObject* target) {
    SetSelectionCacheActive(false);  // a new drag
    return GetActionAtPoint(kRow, kRow, target ? LocateObject(target) : -1, 0, 0, kNoKeys, kDrag);
  }
  // Only marks equal to kMarkSelected are cleared, so the internal marks of junction ports
  // survive. The objects passed in have their mark overwritten, so an internal one should not be
  // given here.
  void SelectOnly(std::initializer_list<KbObject*> objects) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i)->mark == kMarkSelected) ObjectTableEntry(i)->mark = 0;
    for (KbObject* o : objects) o->mark = 1;
  }
};

TEST_F(PointerAction, ALoneOpenPointJoinsAnOpenPointOfItsMedium) {
  Component("c1", 0, 0, 20, 20);
  Component("c2", 100, 0, 120, 20);
  KbObject* h1 = PointAt("h1", "c1", 20, 10, "HConnection");
  KbObject* h2 = PointAt("h2", "c2", 100, 10, "HConnection");
  KbObject* p2 = PointAt("p2", "c2", 110, 0, "PConnection");
  KbObject* e1 = PointAt("e1", "c1", 10, 0, "EConnection");
  KbObject* e2 = PointAt("e2", "c2", 110, 20, "EConnection");
  // The rows run in order on one sheet, and a join that is offered is really made. After the first
  // row h1 and h2 are linked, while e1 and e2 are still open for the third; reordering the rows
  // changes what they test.
  struct Case {
    std::vector<KbObject*> selected;
    KbObject* target;
    bool join;
  } cases[] = {
      {{h1}, h2, true},  {{h1}, p2, false},
      {{e1}, e2, true},  {{h1, e1}, h2, false},  // two selected: no join
      {{h1}, h1, false},
  };
  for (const Case& c : cases) {
    SelectOnly({});
    for (KbObject* o : c.selected) o->mark = 1;
    const int action = Drop(c.target);
    EXPECT_EQ(action == kActionJoin, c.join) << c.target->name << " " << c.selected.size();
    // Each join offered is one that ConnectPorts makes.
    if (action == kActionJoin) {
      ConnectPorts(c.selected[0], c.target, 0, 0, 0);
      EXPECT_EQ(Peer(c.selected[0]), c.target);
    }
  }
  // A lone open point moved over empty space is a move.
  SelectOnly({p2});
  EXPECT_EQ(Drop(nullptr), kActionMove);
}

TEST_F(PointerAction, AJunctionOntoItsOwnWireMovesOntoAnotherWireJoins) {
  WiredPair("h", {{0, 0}, {80, 0}});
  WiredPair("v", {{200, 0}, {280, 0}});
  KbObject* first = SegmentAt("s1", "ha", 0, 0, 80, 0);
  Component("c", 40, 100, 60, 120);
  // Splitting the wire leaves the junction with three linked ports, two for the halves and one for
  // p, so one is still open for a join.
  KbObject* junction = ConnectPorts(PointAt("p", "c", 45, 95), first, 0, 40 * U, 0);
  ASSERT_NE(junction, nullptr);
  KbObject* own = SegmentAt("own", "ha", 0, 0, 40, 0);  // a segment of one of its new halves
  KbObject* other = SegmentAt("other", "va", 200, 0, 280, 0);
  SelectOnly({junction});
  // The junction already belongs to this wire, so dropping it there shifts it along and must not
  // offer to link the wire to itself.
  EXPECT_EQ(Drop(own), kActionMove);
  EXPECT_EQ(Drop(other), kActionJoin);
  // The join offered is made.
  EXPECT_NE(ConnectPorts(junction, other, 0, 0, 0), nullptr);
  // The three earlier links must survive the join, which takes the last free port.
  EXPECT_EQ(CountLinkedTeePorts(junction), 4);
}

TEST_F(PointerAction, TheCacheHidesSelectionChangesUntilTheHubSwitchesIt) {
  Component("c1", 0, 0, 20, 20);
  Component("c2", 100, 0, 120, 20);
  KbObject* h1 = PointAt("h1", "c1", 20, 10, "HConnection");
  KbObject* h2 = PointAt("h2", "c2", 100, 10, "HConnection");
  KbObject* other = PointAt("h3", "c2", 110, 0, "HConnection");
  SelectOnly({h1});
  const int index = LocateObject(h2);
  // This first query runs with the cache off and so reads the selection of one point; later
  // queries of the same drag reuse that.
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, index, 0, 0, kNoKeys, kDrag), kActionJoin);
  // The sheet's display mode goes along with the answer: 1 while a join is offered, and 0 below
  // once it no longer is.
  EXPECT_EQ(host_.sheet(kRow).display_mode, 1);
  other->mark = 1;  // two selected now, but the drag's answers stand
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, index, 0, 0, kNoKeys, kDrag), kActionJoin);
  // From here the next query counts again, finds h1 and h3 selected, and must withdraw the join.
  SetSelectionCacheActive(false);
  EXPECT_NE(GetActionAtPoint(kRow, kRow, index, 0, 0, kNoKeys, kDrag), kActionJoin);
  EXPECT_EQ(host_.sheet(kRow).display_mode, 0);
}

TEST_F(PointerAction, ALineRemadeBetweenTwoQueriesIsLookedUpAgain) {
  WiredPair("h", {{0, 0}, {80, 0}});
  KbObject* line = SegmentAt("s1", "ha", 0, 0, 80, 0);
  line->mark = 1;
  host_.view_dragging = true;
  GetActionAtPoint(kRow, kRow, -1, 0, 0, kNoKeys, kDrag);
  EXPECT_EQ(FindSelectedLine(kRow), line);
  // A live move deletes the segment and makes a new one.
  DeleteObject(line);
  KbObject* remade = SegmentAt("s2", "ha", 0, 0, 80, 0);
  remade->mark = 1;
  // The cache is deliberately not switched off between the two queries. The remembered line has
  // been deleted, so the query must find the remade one instead of keeping a pointer to the old
  // object.
  GetActionAtPoint(kRow, kRow, -1, 0, 0, kNoKeys, kDrag);
  EXPECT_EQ(FindSelectedLine(kRow), remade);
}

TEST_F(PointerAction, AnIndexPastTheTableIsNoObject) {
  // A hover with an index outside the table answers none, as over nothing, but a drag with such an
  // index is refused. Neither may read the table at that index.
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, ObjectTableCount() + 5, 0, 0, kNoKeys, 0), kActionNone);
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, 1 << 30, 0, 0, kNoKeys, kDrag), kActionRefused);
}

// Replaces each message with T and its number, so the expected status lines show which texts were
// used. Number 652 is the exception, as it has to be a real format for a text and two numbers. The
// result lives in one buffer per thread and is overwritten by the next call, so a caller that
// combines two texts must copy the first before asking for the second.
const char* NumberedText(long number) {
  static thread_local std::string text;
  text = number == 652 ? "%s %ld/%ld" : "T" + std::to_string(number);
  return text.c_str();
}

TEST_F(PointerAction, TheStatusLineSaysWhatThePointerIsOver) {
  // The previous provider is kept because the replacement is not part of the fixture; it is put
  // back at the end of the test.
  const MessageTextProvider previous = SetMessageTextProvider(&NumberedText);
  // Placed objects carry their sheet number in front of their name.
  KbObject* c = Component("0001v1", 0, 0, 20, 20);
  constexpr int kSub = 5;  // a sub-window of the sheet
  host_.sheet(kSub).type = 7;
  // The loop below writes the run state to kRow only, so the row for this window gets a running
  // sheet's text through its parent.
  host_.sheet(kSub).parent = kRow;
  constexpr int kDiagram = 6;
  host_.sheet(kDiagram).type = kHostSheetDiagram;
  // Each row names the sheet under the pointer and the state to set. In the first three, bit 0x02
  // removes the second text and bit 0x400 brings it back. The diagram rows show that the step text
  // stands alone for sub kind 9 but follows another text for sub kind 3.
  struct Case {
    int target;
    int run_state;
    bool busy;
    int sub_kind;
    bool step;
    const char* status;
  } cases[] = {
      {kRow, 16, false, 0, false, "T45 - T49"},
      {kRow, 16 | 0x02, false, 0, false, "T45"},  // no edits while it runs
      {kRow, 16 | 0x02 | 0x400, false, 0, false, "T45 - T49"},
      {kSub, 16, false, 0, false, "T47 - T49"},
      {kRow, 16, true, 0, false, "T43 - T49"},
      {kDiagram, 0, false, 2, false, "T323"},
      {kDiagram, 0, false, 3, true, "T324 - T325 3/7"},
      {kDiagram, 0, false, 9, true, "T325 3/7"},
  };
  for (const Case& k : cases) {
    host_.sheet(kRow).run_state = k.run_state;
    host_.simulation_busy = k.busy;
    host_.sheet(kDiagram).sub_kind = k.sub_kind;
    host_.sheet(kDiagram).has_step_record = k.step;
    // The second number is shown first and counted from 1: step_second 2 and step_first 7 give
    // 3/7.
    host_.sheet(kDiagram).step_first = 7;
    host_.sheet(kDiagram).step_second = 2;
    host_.pane_texts.clear();
    EXPECT_EQ(GetActionAtPoint(kRow, k.target, -1, 0, 0, kNoKeys, 0), kActionNone);
    ASSERT_FALSE(host_.pane_texts.empty()) << k.status;
    EXPECT_EQ(host_.pane_texts[0], std::make_pair(0, std::string(k.status)));
    // A run clock that never moved leaves the time pane empty.
    const bool running = k.sub_kind == 0;
    ASSERT_EQ(host_.pane_texts.size(), running ? 2u : 1u) << k.status;
    if (running) EXPECT_EQ(host_.pane_texts[1], std::make_pair(1, std::string()));
  }
  EXPECT_TRUE(host_.run_times.empty());
  // A clock that has moved shows its time.
  host_.sheet(kRow).run_state = 16;
  // The time is in milliseconds: 90000 is 90 seconds, recorded as 1 minute and 30 seconds.
  host_.sheet(kRow).run_time = 90000;
  host_.simulation_busy = false;
  GetActionAtPoint(kRow, kRow, -1, 0, 0, kNoKeys, 0);
  EXPECT_EQ(host_.run_times, (std::vector<std::pair<int, int>>{{1, 30}}));
  host_.sheet(kRow).run_time = 0;
  // Editing: the object's class with its name; nothing over empty space.
  host_.sheet(kRow).run_state = 0;
  host_.simulation_busy = false;
  host_.pane_texts.clear();
  GetActionAtPoint(kRow, kRow, LocateObject(c), 0, 0, kNoKeys, 0);
  GetActionAtPoint(kRow, kRow, -1, 0, 0, kNoKeys, 0);
  // Two queries were made but only the one over the component may write a text, so the count stays
  // at one.
  ASSERT_EQ(host_.pane_texts.size(), 1u);
  // The four digits in front of 0001v1 are dropped. The digits at the end of Ventil12 below are no
  // sheet number and stay.
  EXPECT_EQ(host_.pane_texts[0].second, std::string(c->parents[0]->name) + " (v1)");
  // A name without a sheet number is shown whole.
  KbObject* plain = Component("Ventil12", 40, 0, 60, 20);
  GetActionAtPoint(kRow, kRow, LocateObject(plain), 0, 0, kNoKeys, 0);
  EXPECT_EQ(host_.pane_texts.back().second, std::string(plain->parents[0]->name) + " (Ventil12)");
  // A class with a text is named by it; a variant class without one by the class above it
  // that has one, never by its raw name.
  Run({"OCO(Zylinder [])", "OCO(ZylinderMitSchiene [Zylinder])",
       "OCI(0001z1 [ZylinderMitSchiene])"});
  KbObject* variant = FindObject("0001z1");
  ASSERT_NE(variant, nullptr);
  variant->sheet_row = kRow;
  host_.display_texts["Zylinder"] = "Cylinder";
  GetActionAtPoint(kRow, kRow, LocateObject(variant), 0, 0, kNoKeys, 0);
  EXPECT_EQ(host_.pane_texts.back().second, "Cylinder (z1)");
  // Once the object's own class has a text, that one wins over the text of the class above it.
  host_.display_texts["ZylinderMitSchiene"] = "Cylinder with rail";
  GetActionAtPoint(kRow, kRow, LocateObject(variant), 0, 0, kNoKeys, 0);
  EXPECT_EQ(host_.pane_texts.back().second, "Cylinder with rail (z1)");
  SetMessageTextProvider(previous);
}

// Random sheets of points and wires of the three media with junctions on some wires: every
// join the pointer offers a lone open point or junction is one that ConnectPorts makes.
TEST_F(PointerAction, EveryJoinOfferedOnRandomSheetsLinks) {
  const char* points[3] = {"PConnection", "HConnection", "EConnection"};
  const char* wires[3] = {"PLine", "HLine", "ELine"};
  // Counts the ports on the sheet that have a peer, so a new link between two open ports raises
  // the result by two.
  auto linked = [] {
    int n = 0;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o->sheet_row == kRow && IsConnectionObject(o) &&
          kb::SlotObject(o, SymText(names::kSymPeer)))
        ++n;
    }
    return n;
  };
  int offered = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // Each seed needs an empty sheet, because the same object names are used again. The pair runs
    // before building, so the last sheet is left for the framework to tear down.
    TearDown();
    SetUp();
    // The generator gives the same sequence for the same seed, so a failing seed from the trace
    // rebuilds the same sheet. Adding or moving a draw changes all sheets that follow from it.
    std::mt19937 rng(seed);
    for (int c = 0; c < 5; ++c) {
      const int x = 40 * c, y = static_cast<int>(rng() % 3) * 40;
      const std::string owner = "c" + std::to_string(c), point = "p" + std::to_string(c);
      Component(owner.c_str(), x, y, x + 20, y + 20);
      PointAt(point.c_str(), owner.c_str(), x + 20, y + 10, points[rng() % 3]);
    }
    for (int w = 0; w < 2; ++w) {
      const std::string prefix = "w" + std::to_string(w);
      const int y = 200 + 60 * w;
      WiredPair(prefix, {{0, y}, {80, y}}, wires[rng() % 3]);
      KbObject* segment = SegmentAt((prefix + "s").c_str(), (prefix + "a").c_str(), 0, y, 80, y);
      if (rng() % 2) {
        // A junction on the wire, joined to a point below it.
        const std::string owner = prefix + "t", point = prefix + "tp";
        Component(owner.c_str(), 30, y + 30, 50, y + 50);
        // The point's medium is drawn separately from the wire's, so the two can differ.
        ConnectPorts(PointAt(point.c_str(), owner.c_str(), 40, y + 25, points[rng() % 3]), segment,
                     0, 40 * U, 0);
      }
    }
    std::vector<KbObject*> movable, targets;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o->sheet_row != kRow) continue;
      targets.push_back(o);
      // Internal ports are kept as targets but cannot be the dragged object, which must be an open
      // point or a junction with room for another link.
      if (o->mark != kMarkInternal && (IsOpenPoint(o) || IsOpenTee(o))) movable.push_back(o);
    }
    ASSERT_FALSE(movable.empty());
    KbObject* lone = movable[rng() % movable.size()];
    SelectOnly({lone});
    std::vector<KbObject*> joins;
    for (KbObject* t : targets)
      if (Drop(t) == kActionJoin) joins.push_back(t);
    if (joins.empty()) continue;
    ++offered;
    KbObject* target = joins[rng() % joins.size()];
    // Counted just before the join, since the links built with the sheet are already in the
    // number. The join has to add links on balance, not merely swap one for another.
    const int before = linked();
    ConnectPorts(lone, target, 0, 0, 0);
    EXPECT_GT(linked(), before) << lone->name << " " << lone->parents[0]->name << " onto "
                                << target->name << " " << target->parents[0]->name << " mark "
                                << target->mark << " owner "
                                << (Owner(target) ? Owner(target)->name : "-");
  }
  // Seeds without any offer are skipped above, so this guards against a test that passes because
  // hardly any join was offered: more than 20 of the 60 sheets must yield one.
  EXPECT_GT(offered, 20);
}

// What a drop does by the kinds and states of the two sheets, the target and the keys.
TEST_F(PointerAction, TheSheetsTheTargetAndTheKeysDecideADrop) {
  constexpr int kOther = 4, kLibrary = 5, kBase = 6, kBaseLibrary = 7;
  host_.sheet(kLibrary).type = kHostSheetLibrary;
  host_.sheet(kBaseLibrary).type = kHostSheetLibrary;
  // This entry kind is what sets the sheet apart from the plain library: the same component is
  // copied into that one and refused here.
  host_.sheet(kBaseLibrary).entry_kind = 2;
  host_.sheet(kBase).type = kHostSheetKnowledgeBase;
  KbObject* c = Component("c", 0, 0, 20, 20);
  KbObject* t = Component("t", 100, 0, 120, 20);
  KbObject* far = Component("far", 0, 0, 20, 20, kOther);
  KbObject* entry = Component("entry", 0, 0, 20, 20, kLibrary);
  KbObject* entry2 = Component("entry2", 40, 0, 60, 20, kLibrary);
  KbObject* k = Component("k", 0, 0, 20, 20, kBase);
  // Source and target are the sheets where the drag began and where the pointer is. Without keys a
  // drag within one sheet moves and one to a different sheet copies, unless it is refused; Shift
  // turns the move into a copy.
  struct Case {
    const char* what;
    KbObject* selected;
    int source, target;
    KbObject* over;  // null: empty space
    int modifiers;
    int target_run;
    int expected;
  } cases[] = {
      {"moved on its sheet", c, kRow, kRow, nullptr, kNoKeys, 0, kActionMove},
      {"copied with Shift", c, kRow, kRow, nullptr, kModifierShift, 0, kActionCopy},
      {"onto another component", c, kRow, kRow, t, kNoKeys, 0, kActionMove},
      {"onto another circuit", c, kRow, kOther, nullptr, kNoKeys, 0, kActionCopy},
      {"onto a component of another circuit", c, kRow, kOther, far, kNoKeys, 0, kActionCopy},
      {"into a library", c, kRow, kLibrary, nullptr, kNoKeys, 0, kActionCopy},
      {"into a base library", c, kRow, kBaseLibrary, nullptr, kNoKeys, 0, kActionRefused},
      {"onto a running sheet's component", c, kRow, kRow, t, kNoKeys, 16, kActionOperate},
      {"from a library into a circuit", entry, kLibrary, kRow, nullptr, kNoKeys, 0, kActionCopy},
      {"within a library", entry, kLibrary, kLibrary, nullptr, kNoKeys, 0, kActionMove},
      {"onto another entry", entry, kLibrary, kLibrary, entry2, kNoKeys, 0, kActionRefused},
      {"within the knowledge base", k, kBase, kBase, nullptr, kNoKeys, 0, kActionMove},
      {"from the knowledge base", k, kBase, kRow, nullptr, kNoKeys, 0, kActionCopy},
  };
  for (const Case& x : cases) {
    SelectOnly({x.selected});
    // The run state always goes to kRow, whichever sheet is the row's target, and is written for
    // each row so that the running case does not affect the next.
    host_.sheet(kRow).run_state = x.target_run;
    SetSelectionCacheActive(false);
    const int index = x.over ? LocateObject(x.over) : -1;
    EXPECT_EQ(GetActionAtPoint(x.source, x.target, index, 0, 0, x.modifiers, kDrag), x.expected)
        << x.what;
  }
  host_.sheet(kRow).run_state = 0;
  // The port tool: a component takes no port, empty space answers nothing.
  SetToolMode(2);
  SelectOnly({});
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, LocateObject(t), 0, 0, kNoKeys, 0), kActionRefused);
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, -1, 0, 0, kNoKeys, 0), kActionNone);
  EXPECT_EQ(host_.status_texts.back(), kStatusPortTool);
  SetToolMode(-1);
}

TEST_F(PointerAction, RunTimesShowInMinutesAndSecondsAtTheTimeScale) {
  // The time is divided by the scale: 90000 at 2.0 gives 45 seconds. A scale that is zero,
  // negative, infinite or not a number counts as 1, giving 1:30. Part seconds are cut off, so
  // 59999 shows 59 seconds and not a full minute.
  struct Case {
    double ms, scale;
    int minutes, seconds;
  } cases[] = {{90000, 1.0, 1, 30},
               {90000, 2.0, 0, 45},
               {90000, 0.0, 1, 30},
               {90000, -3.0, 1, 30},
               {90000, std::numeric_limits<double>::quiet_NaN(), 1, 30},
               {90000, std::numeric_limits<double>::infinity(), 1, 30},
               {59999, 1.0, 0, 59}};
  for (const Case& c : cases) {
    // Starting from -1 makes an output that was not written fail the comparison.
    int m = -1, s = -1;
    RunTimeMinutesSeconds(c.ms, c.scale, &m, &s);
    EXPECT_EQ(m, c.minutes) << c.scale;
    EXPECT_EQ(s, c.seconds) << c.scale;
  }
}

class OperatePointer : public PointerAction {
 protected:
  // Builds a component that a press can switch. Its switch slot names the slot pos, a facet allows
  // the user to switch it, and pos starts at a with the given list of states. The class comes from
  // the text table, and the angle turns the component so that its sensitive areas can be tested in
  // each direction.
  KbObject* Operable(const char* name, int class_entry, const char* states, int angle) {
    Run(Format("OCO(%s [rechteck])", StrText(class_entry)));
    KbObject* o = Place(name, StrText(class_entry), 0, 0, 200 * U, 150 * U);
    Run({Format("OSV(%s %s SYMBOL pos)", name, SymText(names::kSymSwitchSlot)),
         Format("OSFV(%s %s %s BOOLEAN TRUE)", name, SymText(names::kSymSwitchSlot),
                SymText(names::kSymUserSwitch)),
         Format("OSV(%s pos SYMBOL a)", name),
         Format("OSFV(%s pos %s STRING %s)", name, SymText(names::kSymStatesFacet), states),
         Format("OSV(%s %s INT %d)", name, SymText(names::kSymAngle), angle)});
    return o;
  }
};

TEST_F(OperatePointer, CodeFiveExactlyWhereAPressOperates) {
  host_.sheet(kRow).run_state = 16;
  struct Case {
    int class_entry;
    const char* states;
  } cases[] = {{names::kStrHandValveClass, "a b"},
               {names::kStrHandValveClass2, "a b"},
               {names::kStrMultiStateValveClass, "a b c"}};
  for (const Case& c : cases) {
    for (int angle : {0, 90, 180, 270}) {
      KbObject* v = Operable("v", c.class_entry, c.states, angle);
      const int index = LocateObject(v);
      int fives = 0;
      // The scan reaches 10 units beyond the unturned box of 200 by 150, so points outside it are
      // compared too: 45 by 35 points for each valve and angle.
      for (int x = -10; x <= 210; x += 5)
        for (int y = -10; y <= 160; y += 5) {
          const int action = GetActionAtPoint(kRow, kRow, index, x * U, y * U, kNoKeys, 0);
          // A press that switches changes pos, so it is set back to a to give each press the same
          // start.
          Run("OSV(v pos SYMBOL a)");
          const bool switched = OperateComponent(v, x * U, y * U, 0) == 1;
          ASSERT_EQ(action == kActionOperate, switched)
              << StrText(c.class_entry) << " " << angle << " " << x << "," << y;
          fives += action == kActionOperate;
        }
      // Equality alone would also hold if neither function ever reacted, so at least one point
      // must operate.
      EXPECT_GT(fives, 0) << StrText(c.class_entry) << " " << angle;
      TearDown();
      SetUp();
      // The run state belongs to the sheet that was just rebuilt, so it must be set again before
      // the next angle.
      host_.sheet(kRow).run_state = 16;
    }
  }
}

TEST_F(OperatePointer, ALockedOrUnswitchableComponentIsNotOperated) {
  host_.sheet(kRow).run_state = 16;
  Run("OCO(Lamp [rechteck])");
  // The same point of the same lamp is asked about throughout, and only its slots change: without
  // a switch slot it is not operable, with one that the user may switch it is, and the hand lock
  // takes that away again.
  KbObject* lamp = Place("lamp", "Lamp", 0, 0, 20 * U, 20 * U);
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, LocateObject(lamp), U, U, kNoKeys, 0), kActionNone);
  Run({Format("OSV(lamp %s SYMBOL on)", SymText(names::kSymSwitchSlot)),
       Format("OSFV(lamp %s %s BOOLEAN TRUE)", SymText(names::kSymSwitchSlot),
              SymText(names::kSymUserSwitch))});
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, LocateObject(lamp), U, U, kNoKeys, 0), kActionOperate);
  Run(Format("OSV(lamp %s STRING %s)", StrText(names::kStrHandLockSlot),
             StrText(names::kStrHandLockValue)));
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, LocateObject(lamp), U, U, kNoKeys, 0), kActionNone);
  // While the view runs an interaction of its own, a hover answers nothing.
  SetViewInteractionMode(true);
  EXPECT_EQ(GetActionAtPoint(kRow, kRow, LocateObject(lamp), U, U, kNoKeys, 0), kActionNone);
  SetViewInteractionMode(false);
}

}  // namespace
