// The configurable valve: what the dialog is given, the slots a choice writes, the box and the
// gates, the choices that write nothing, and how the written valve runs and reads back.
#include <gtest/gtest.h>

#include "kb/ports_slot_access.h"
#include "kb/run_mode_operate.h"
#include "tests/sheets/entry_library/combi_valve_fixture.h"

namespace entry_library_test {
namespace {

constexpr int kLeftHand = 0, kLeftMechanical = 1, kLeftPilot = 2;
constexpr int kRightHand = 3, kRightMechanical = 4, kRightPilot = 5;

TEST_F(CombiValveTest, TwoPositionsWithARightSpring) {
  Answer({"C3P", "C3B"}, 0, {}, false, true);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);

  ASSERT_EQ(dialog_.calls.size(), 1u);
  const DialogCall& call = dialog_.calls[0];
  EXPECT_EQ(call.title, "text 3166");
  EXPECT_EQ(call.cells, 7);  // none, then the six cells of a 3-way body
  EXPECT_EQ(call.manual, 9);
  EXPECT_EQ(call.mechanical, 6);
  EXPECT_EQ(call.pilot, 4);
  EXPECT_EQ(call.shown.symbol_name, "CV");
  EXPECT_EQ(dialog_.undo_records.size(), 1u);

  const std::string list = "(1\tC3P) (2\tC3B)";
  EXPECT_EQ(FacetText(valve_, "POS", "VALUECLASS"), list);
  EXPECT_EQ(Text(valve_, "VALUECLASS"), list);
  EXPECT_EQ(Int(valve_, "BODY_COUNT"), 2);
  EXPECT_EQ(kb::ReadFacet<bool>(valve_, PredefinedSymbol(names::kSymSwitchSlot),
                                PredefinedSymbol(names::kSymUserSwitch)),
            true);
  EXPECT_EQ(Text(valve_, "POS"), "(1\tC3P)");
  EXPECT_EQ(Text(valve_, PredefinedSymbol(names::kSymPosition1Group)), "(1\tC3P)");
  EXPECT_EQ(Text(valve_, "POS_RESET"), "(1\tC3P)");
  EXPECT_EQ(Text(valve_, "SWITCHED_POS_R"), "(2\tC3B)");
  EXPECT_EQ(Int(valve_, "OFFSET_(1tC3P)"), 24);
  EXPECT_EQ(Int(valve_, "OFFSET_(2tC3B)"), 0);
  EXPECT_EQ(kb::ReadFacet<int>(valve_, "POS", "OFFSET_(1\tC3P)"), 24);
  EXPECT_EQ(kb::ReadFacet<int>(valve_, "POS", "OFFSET_(2\tC3B)"), 0);
  EXPECT_EQ(Int(valve_, PredefinedSymbol(names::kSymRestOffset)), 24576);
  EXPECT_EQ(Text(valve_, "SPRING_R"), "TRUE");
  EXPECT_EQ(Text(valve_, "SPRING_L"), "FALSE");
  EXPECT_EQ(Text(valve_, "CV_ID"), "0NNN1NNN3P3B");
  // Length (2 x 24 + 12 x (0 + 1)) units; the rest offset moved from 0 to 24.
  EXPECT_EQ(valve_->box[0], 126976);
  EXPECT_EQ(valve_->box[2], 188416);
  EXPECT_NE(GetSlotValue(valve_, circuit_file::DrawingSlot()), 0);

  // A second configuration leaves none of the first's offset slots or facets.
  Answer({"C3C", "C3T", "C3R"}, 2);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_FALSE(kb::ReadSlot<int>(valve_, "OFFSET_(1tC3P)"));
  EXPECT_FALSE(kb::ReadSlot<int>(valve_, "OFFSET_(2tC3B)"));
  EXPECT_FALSE(kb::ReadFacet<int>(valve_, "POS", "OFFSET_(1\tC3P)"));
  EXPECT_EQ(Int(valve_, "OFFSET_(3tC3R)"), -24);
  EXPECT_EQ(Text(valve_, "POS"), "(3\tC3R)");
  // Read back from the position list: index i names cell i - 1.
  EXPECT_EQ(dialog_.calls[1].shown.cells, (std::array<int, 4>{2, 5, 0, 0}));
  EXPECT_TRUE(dialog_.calls[1].shown.spring_right);
}

TEST_F(CombiValveTest, TurnedHalfWayTheBoxGrowsFromItsOtherEnd) {
  kb::SetSlot(valve_, PredefinedSymbol(names::kSymAngle), 180);
  valve_->box[2] = 204800;
  Answer({"C3P", "C3B"}, 0, {}, false, true);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(valve_->box[2], 180224);
  EXPECT_EQ(valve_->box[0], 118784);
}

// The lists offer none first and then every cell: the body's first cell (a closed cell) is a
// position like any other, and is shown again when the dialog opens on the valve.
TEST_F(CombiValveTest, TheFirstCellOfABodyIsAPosition) {
  Answer({"C3N", "C3B"}, 0);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(FacetText(valve_, "POS", "VALUECLASS"), "(1\tC3N) (2\tC3B)");
  EXPECT_EQ(Int(valve_, "BODY_COUNT"), 2);
  EXPECT_EQ(kb::ReadFacet<bool>(valve_, PredefinedSymbol(names::kSymSwitchSlot),
                                PredefinedSymbol(names::kSymUserSwitch)),
            true);
  EXPECT_EQ(Text(valve_, "SWITCHED_POS_R"), "(2\tC3B)");
  EXPECT_EQ(Text(valve_, "CV_ID"), "0NNN0NNN3N3B");

  // Indexes past the list and none are no position; the last cell is the list's last index.
  dialog_.answer = [](ValveChoice& c) { c.cells = {0, 8, 6, -1}; };
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(FacetText(valve_, "POS", "VALUECLASS"), "(1\tC3R)");
  EXPECT_EQ(dialog_.calls[1].shown.cells, (std::array<int, 4>{1, 5, 0, 0}));

  const std::vector<const char*>& cells = ValveCellNames(valve_);
  EXPECT_EQ(ValveCellOfChoice(cells, 0), nullptr);
  EXPECT_STREQ(ValveCellOfChoice(cells, 1), "C3N");
  EXPECT_EQ(ValveChoiceOfCell(cells, "C4N"), 0);
}

TEST_F(CombiValveTest, IdentifierAndDirections) {
  // Left: spring, AL_MA1, ALN, AL_PE1; right: no spring, ARN, AR_ME3, ARN.
  Answer({"C3P", "C3B"}, 0, {1, 0, 1, 0, 3, 0}, true, false);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(Text(valve_, "CV_ID"), "1_MA1N_PE10N_ME3N3P3B");
  EXPECT_EQ(Text(valve_, "ACTUATION_L_MA"), "AL_MA1");
  EXPECT_EQ(Text(valve_, "ACTUATION_R_ME"), "AR_ME3");
  EXPECT_EQ(Text(valve_, "ACTUATION_R_EL_PN"), "ARN");

  // An index outside its list is none.
  Answer({"C3P", "C3B"}, 0, {99, -1, 4, 0, 0, 7}, true, false);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(Text(valve_, "CV_ID"), "1NNN0NNN3P3B");

  struct Case {
    int left_mechanical, right_mechanical;
    const char *dir, *dir2;
  };
  for (const Case& c : {Case{3, 4, "L->R", "R->L"}, Case{4, 3, "R->L", "L->R"},
                        Case{1, 0, "NA", "NA"}, Case{5, 2, "NA", "NA"}}) {
    Answer({"C3P", "C3B"}, 0, {0, c.left_mechanical, 0, 0, c.right_mechanical, 0});
    ASSERT_EQ(ConfigureCombiValve(valve_), 1);
    EXPECT_EQ(Text(valve_, "DIR"), c.dir) << c.left_mechanical;
    EXPECT_EQ(Text(valve_, "DIR2"), c.dir2) << c.right_mechanical;
  }
}

// Gates 5 to 10 sit on marks 1, 4, 2, 5, 0, 3: left pilot green, right pilot green, left pilot
// red, right pilot red, left mechanical, right mechanical.
TEST_F(CombiValveTest, GatesSitOnThePartsMarks) {
  Answer({"C3P", "C3B"}, 0, {0, 1, 1, 0, 1, 1});
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  // wL = wR = 2: the left mechanical part at 0, the left pilot at 12288, the cells from
  // 24576, the right pilot at 73728 and the right mechanical part at 86016.
  const int lift = kValvePartLift;
  const int expected[6][2] = {
      {12288 + kMarkX, kGreenMarkY + lift}, {73728 + kMarkX, kGreenMarkY + lift},
      {12288 + kMarkX, kRedMarkY + lift},   {73728 + kMarkX, kRedMarkY + lift},
      {kMarkX, kMechanicalMarkY + lift},    {86016 + kMarkX, kMechanicalMarkY + lift}};
  EXPECT_EQ(valve_->box[2] - valve_->box[0], 98304);
  for (int i = 0; i < 6; ++i) {
    KbObject* gate = Gate(valve_, 5 + i);
    SCOPED_TRACE(i);
    EXPECT_EQ(gate->mark, 0);
    EXPECT_EQ((gate->box[0] + gate->box[2]) / 2, valve_->box[0] + expected[i][0]);
    EXPECT_EQ((gate->box[1] + gate->box[3]) / 2, valve_->box[1] + expected[i][1]);
    EXPECT_EQ(gate->box[2] - gate->box[0], kValveGateBox);
  }

  // Without a left mechanical part gate 9 has no mark: it is unwired and internal.
  Answer({"C3P", "C3B"}, 0, {0, 0, 1, 0, 1, 1});
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(Gate(valve_, 9)->mark, 4);
  EXPECT_EQ(Gate(valve_, 10)->mark, 0);
}

TEST_F(CombiValveTest, AQuarterTurnTurnsTheMarkAboutTheCentre) {
  KbObject* upright = MakeValve("upright", "WV_3", 90);
  upright->box[0] = 0;
  upright->box[1] = 0;
  upright->box[2] = 24576;
  upright->box[3] = 61440;
  // Unturned, the drawing is 61440 long and 24576 high; the mark lies (10240, 5120) off its
  // centre.
  PlaceValveGate(upright, {30720 + 10240, 12288 + 5120, kGreen}, 5);
  KbObject* gate = Gate(upright, 5);
  EXPECT_EQ((gate->box[0] + gate->box[2]) / 2, 12288 + 5120);
  EXPECT_EQ((gate->box[1] + gate->box[3]) / 2, 30720 - 10240);

  // A gate slot naming no port of the valve's sheet is left alone.
  KbObject* elsewhere = Make("elsewhere", "PConnection", 2, 1, 2, 3, 4);
  kb::SetSlot(upright, "gate7", elsewhere);
  PlaceValveGate(upright, {0, 0, kGreen}, 7);
  PlaceValveGate(upright, {-1, -1, 0}, 7);
  EXPECT_EQ(elsewhere->box[0], 1);
  EXPECT_EQ(elsewhere->mark, 0);
}

TEST_F(CombiValveTest, WithoutAFirstGateTheRestIsWrittenAndReported) {
  const char* const cells[] = {"C3B", "C3T", "C3C", "C3R"};
  int round = 0;
  for (const char* plc : {"", "gate", "gateX", "gate9223372036854775807"}) {
    SCOPED_TRACE(plc);
    const std::size_t asked = boxes_.asked().size();
    if (*plc)
      kb::SetSlot(valve_, "PLCtrl", kb::Symbol{S(plc)});
    else
      circuit_slots::DeleteOwnSlotNamed(valve_, "PLCtrl");
    Answer({"C3P", cells[round++]}, 0);
    ASSERT_EQ(ConfigureCombiValve(valve_), 1);
    EXPECT_EQ(Int(valve_, "BODY_COUNT"), 2);
    ASSERT_EQ(boxes_.asked().size(), asked + 1);
    EXPECT_NE(boxes_.asked().back().text.find("Error Code 1080 in Module 97098"),
              std::string::npos);
    EXPECT_EQ(Gate(valve_, 5)->box[0], 0);  // no gate placed
  }
}

// Cancel, OK without a change, no position and a part the library lacks write nothing and
// record no undo entry.
TEST_F(CombiValveTest, ChoicesThatWriteNothing) {
  Answer({"C3P", "C3B"}, 0);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  dialog_.undo_records.clear();
  const std::string before = Slots(valve_);

  dialog_.answer = nullptr;  // cancel
  EXPECT_EQ(ConfigureCombiValve(valve_), 0);
  dialog_.answer = [](ValveChoice&) {};  // OK, nothing changed
  EXPECT_EQ(ConfigureCombiValve(valve_), 0);
  Answer({}, 0);  // no position
  EXPECT_EQ(ConfigureCombiValve(valve_), 0);
  EXPECT_TRUE(host_.file_errors.empty());

  kb::SetSlot(FindEntryObject("C3R"), PredefinedSymbol(names::kSymEntryName),
              kb::Symbol{S("gone")});
  Answer({"C3P", "C3R"}, 0);
  EXPECT_EQ(ConfigureCombiValve(valve_), 0);
  ASSERT_EQ(host_.file_errors.size(), 1u);
  EXPECT_EQ(host_.file_errors[0], scratch_base_ + "/aq/acp.kb");

  EXPECT_EQ(Slots(valve_), before);
  EXPECT_TRUE(dialog_.undo_records.empty());
  EXPECT_EQ(ConfigureCombiValve(Make("plain", "DXF", 1, 0, 0, 1, 1)), 0);  // no body kind
  EXPECT_EQ(dialog_.calls.size(), 5u);
}

// An unchanged name in the dialog keeps the stored symbol, not its display text.
TEST_F(CombiValveTest, AnUnchangedDisplayNameKeepsTheStoredSymbol) {
  host_.display_texts["CV"] = "Wegeventil";
  Answer({"C3P", "C3B"}, 0);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  EXPECT_EQ(dialog_.calls[0].shown.symbol_name, "Wegeventil");
  EXPECT_EQ(Text(valve_, PredefinedSymbol(names::kSymEntryName)), "CV");
}

// Running: a click steps the position on; a one-position valve stays; letting go of a valve
// without a locking hand actuation frees it, a locking one stays held.
TEST_F(CombiValveTest, RunningAClickSwitchesAndAReleaseFrees) {
  kb::SetSlot(valve_, PredefinedSymbol(names::kSymSwitchSlot), kb::Symbol{S("POS")});
  Answer({"C3P", "C3B"}, 0);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  kb::SetFacet(valve_, "POS", circuit_slots::Str(names::kStrInitialValueFacet),
               kb::Symbol{S("(1\tC3P)")});
  host_.sheet(1).run_state = 16;
  const int w = valve_->box[2] - valve_->box[0];
  EXPECT_EQ(OperateComponent(valve_, w - 1, 1, 0), 1);
  EXPECT_EQ(Text(valve_, "POS"), "(2\tC3B)");

  kb::SetSlot(valve_, "ACTUATION_L_MA", kb::Symbol{S("AL_MA2F")});
  kb::SetSlot(valve_, "FIXED_BU", kb::Symbol{S("locked")});
  EXPECT_EQ(OperateComponent(valve_, -1, -1, 0), 1);
  EXPECT_EQ(Text(valve_, "FIXED_BU"), "locked");
  kb::SetSlot(valve_, "ACTUATION_L_MA", kb::Symbol{S("AL_MA1")});
  EXPECT_EQ(OperateComponent(valve_, -1, -1, 0), 1);
  EXPECT_EQ(Text(valve_, "FIXED_BU"), "FALSE");
  EXPECT_EQ(Text(valve_, "POS"), "(1\tC3P)");

  host_.sheet(1).run_state = 0;
  Answer({"C3B"}, 0);
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  host_.sheet(1).run_state = 16;
  EXPECT_EQ(OperateComponent(valve_, w - 1, 1, 0), 0);
  EXPECT_EQ(Text(valve_, "POS"), "(1\tC3B)");
}

}  // namespace
}  // namespace entry_library_test

namespace entry_library_test {
namespace {

// Saved and read back, a valve's gates keep their marks: those its parts place stay wired
// ports, the one they have no mark for stays internal.
TEST_F(CombiValveTest, GatesKeepTheirMarksThroughAFile) {
  Answer({"C3P", "C3B"}, 0, {0, 0, 1, 0, 1, 1});
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  std::string marks;
  for (int g = 5; g <= 10; ++g) marks += std::to_string(Gate(valve_, g)->mark);
  ASSERT_EQ(marks, "000040");
  const std::string saved = SaveToBytes(1);
  ASSERT_EQ(ReadBytes(saved, 2), 1);
  KbObject* read = nullptr;
  for (KbObject* o : Objects(2))
    if (IsInstanceOf(o, "WV_3")) read = o;
  ASSERT_NE(read, nullptr);
  // The file lists the ports in order (and names them again from the first on).
  std::string read_marks;
  for (KbObject* port :
       kb::ReadSlotElements<KbObject*>(read, PredefinedSymbol(names::kSymPortList)))
    read_marks += std::to_string(port->mark);
  EXPECT_EQ(read_marks, marks);
}

// The file keeps a valve's position list and offsets as slots; reading them back makes the
// position slot's facets again, for valves only.
TEST_F(CombiValveTest, TheReaderRestoresThePositionFacets) {
  ASSERT_EQ(ReadBody("WV_3 v 0 0 61440 24576 0 0 0\n"
                     " S VALUECLASS S (1\t C3P) (2\tC3B)\n"
                     " S OFFSET_(1tC3P) I 24\n S OFFSET_(2tC3B) I 0\n S OFFSET_ I 5\n"
                     "Valve plain 0 0 10240 10240 0 0 0\n"
                     " S VALUECLASS S (1\tX)\n S OFFSET_(1tX) I 7\n"
                     "0 0 0 # 0 0 0 0 0 0\n",
                     2),
            1);
  const std::vector<KbObject*> read = Objects(2);
  ASSERT_EQ(read.size(), 2u);
  KbObject* valve = read[0];
  EXPECT_EQ(FacetText(valve, "POS", "VALUECLASS"), "(1\t C3P) (2\tC3B)");
  EXPECT_EQ(kb::ReadFacet<int>(valve, "POS", "OFFSET_(1\tC3P)"), 24);
  EXPECT_EQ(kb::ReadFacet<int>(valve, "POS", "OFFSET_(2\tC3B)"), 0);
  EXPECT_EQ(Int(valve, "OFFSET_"), 5);
  KbObject* plain = read[1];
  EXPECT_EQ(FacetText(plain, "POS", "VALUECLASS"), "<none>");
  EXPECT_FALSE(kb::ReadFacet<int>(plain, "POS", "OFFSET_(1\tX)"));
}

}  // namespace
}  // namespace entry_library_test

namespace entry_library_test {
namespace {

// An older two-port component gets its second pair of ports and is connected to the upgrade
// object, keeping its value in both value slots; without the upgrade object nothing changes.
TEST_F(CombiValveTest, OlderTwoPortComponentsAreUpgraded) {
  RunForMissing({"OCO(TwoPortValue [rechteck])"});
  const std::string body =
      "TwoPortValue t 0 0 10240 10240 0 0 0\n S upgrade_value F 2.5\n0 0 0 # 0 0 0 0 0 0\n";
  ASSERT_EQ(ReadBody(body, 2), 1);
  KbObject* plain = Objects(2).back();
  EXPECT_EQ(circuit_slots::ValueCount(plain, PredefinedSymbol(names::kSymPortList)), 0);
  EXPECT_TRUE(host_.connect_calls.empty());

  RunForMissing({"OCO(TwoPortUpgrade [])"});
  ASSERT_EQ(ReadBody(body, 2, 0, 0), 1);
  KbObject* t = nullptr;
  for (KbObject* o : Objects(2))
    if (o != plain && IsInstanceOf(o, "TwoPortValue")) t = o;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(circuit_slots::ValueCount(t, PredefinedSymbol(names::kSymPortList)), 2);
  KbObject* a = kb::SlotObject(t, "port_a");
  KbObject* b = kb::SlotObject(t, "port_b");
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(kb::SlotObject(a, PredefinedSymbol(names::kSymOwner)), t);
  ASSERT_EQ(host_.connect_calls.size(), 1u);
  EXPECT_EQ(host_.connect_calls[0].a, t);
  EXPECT_EQ(host_.connect_calls[0].b, FindObject("TwoPortUpgrade"));
  EXPECT_EQ(kb::ReadSlot<double>(t, "upgrade_value"), 2.5);
  EXPECT_EQ(kb::ReadSlot<double>(t, "upgrade_value2"), 2.5);
}

}  // namespace
}  // namespace entry_library_test
