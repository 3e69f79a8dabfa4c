// The built model-library text: its frame, its line form, where each family stands, the figures
// of its models and a few lines exactly as they must read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "valdris/model_library/model_library.h"
#include "valdris/model_library/model_text_builder.h"
#include "valdris/valdris.h"

namespace {

// The lines without their " \n" ending.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Anything behind the last LF is dropped, as it is not a finished line.
    if (end == std::string::npos) break;
    // Taking one less than the distance to the LF removes the blank as well: "ab \n" has its LF at
    // 3 and gives "ab". This relies on a blank before every LF, which
    // EveryLineEndsWithBlankAndLineFeed checks.
    lines.push_back(text.substr(start, end - start - 1));
    start = end + 1;
  }
  return lines;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search goes on one character after each hit, not behind the whole match.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The first call builds the text and the later ones share the copy. Building inside the function,
// not in a global, leaves the text unbuilt until a test asks for it, which the first test depends
// on.
const std::string& BuiltText() {
  static const std::string text = [] {
    BuildModelLibraryText();
    return std::string(DLLGetModStr());
  }();
  return text;
}

// Runs first in this program (gtest keeps file order within one translation unit, and this
// suite is the only one that builds before asking).
TEST(ModelLibraryText, IsEmptyBeforeTheBuildThenStaysPutOnRebuild) {
  const char* before = DLLGetModStr();
  ASSERT_NE(before, nullptr);
  // Before the build the caller gets an empty text, not a null pointer. This compares characters,
  // whereas EXPECT_EQ on two char pointers compares addresses.
  EXPECT_STREQ(before, "");

  BuildModelLibraryText();
  const char* first = DLLGetModStr();
  // The characters are copied because the second build writes into the same buffer; comparing the
  // pointer with itself would prove nothing about the text.
  const std::string copy(first);
  BuildModelLibraryText();
  EXPECT_EQ(DLLGetModStr(), first);
  EXPECT_EQ(std::string(DLLGetModStr()), copy);
  EXPECT_EQ(first, before) << "the text lives in one fixed buffer";
}

TEST(ModelLibraryText, OpensClosesAndFitsItsFigures) {
  const std::string& text = BuiltText();
  // The exact size pins the whole text, so any change to a model that alters its length has to
  // change this figure too.
  EXPECT_EQ(text.size(), 51443u);
  EXPECT_LT(text.size(), kModelTextLengthLimit);
  // Assembly cuts at the buffer and then returns the buffer size less one. With the limit below
  // the buffer size, that length is at or over the limit, so a text cut short cannot pass the
  // limit check.
  EXPECT_LT(kModelTextLengthLimit, kModelTextBufferSize);
  // Searching backwards from position 0 can only match at the start, so this asks whether the text
  // begins with the line.
  EXPECT_EQ(text.rfind("class EQUATION_PATTERN_001 \n", 0), 0u);
  // Stops the test here if the text is shorter, since the subtraction below would wrap around and
  // substr would throw.
  ASSERT_GE(text.size(), 15u);
  EXPECT_EQ(text.substr(text.size() - 15), "end CounterP; \n");
}

TEST(ModelLibraryText, EveryLineEndsWithBlankAndLineFeed) {
  const std::string& text = BuiltText();
  EXPECT_EQ(Count(text, "\n"), 2125u);
  // Equal counts of LF and of blank plus LF mean that no line lacks its blank.
  EXPECT_EQ(Count(text, " \n"), 2125u);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);
  std::size_t longest = 0, high = 0;
  for (const std::string& line : Lines(text)) longest = std::max(longest, line.size());
  // Without the cast, a signed char would be negative for the umlauts and none would be counted.
  for (const char c : text) high += static_cast<unsigned char>(c) >= 0x80;
  // Lines has removed the blank, so 1 is added back: 100 characters and the blank make 101, with
  // the LF not counted.
  EXPECT_LE(longest + 1, 101u);
  EXPECT_EQ(high, 8u) << "only the umlauts of the one block comment";
  // Those eight are single Latin-1 bytes, not UTF-8 pairs.
  EXPECT_NE(text.find("f\xFCr die vier Ventilk\xF6rper"), std::string::npos);
}

// Fixes the order of the families and the room each takes up, by the first and last line of each.
TEST(ModelLibraryText, FamiliesStandAtTheirLines) {
  struct Range {
    const char* first;
    int first_line;
    const char* last;
    int last_line;
  };
  const Range ranges[] = {
      {"class EQUATION_PATTERN_001", 1, "end EQUATION_PATTERN_12;", 88},
      {"type Area = Real(unit=\"cm^2\");", 89, "type VolumeFlowRate = Real(unit=\"l/min\");", 97},
      {"connector PinM", 98, "end PinSym;", 104},
      {"type Voltage = Real(unit=\"V\");", 105, "type ResistanceOhm = Real(unit=\"Ohm\");", 107},
      {"connector PinE", 108, "end PinE;", 111},
      {"model PotE", 112, "end ChangeoverSwitchManualLadder;", 724},
      {"connector PinP", 725, "end PinP;", 728},
      {"model AirVolume", 729, "end ThrottleCheckValveP;", 811},
      {"model CylinderP", 812, "end SemiRotaryActuatorP;", 1058},
      {"model ShuttleValveP", 1059, "end TwoPressureValveP;", 1176},
      {"model DirectionalValveP", 1177, "end FiveNDirectionalValveKR2P;", 1568},
      {"model AirMotorP", 1569, "end AirMotorP;", 1589},
      {"model PressureSensorP", 1590, "end DifferentialPressureSwitchP;", 1645},
      {"model ManometerP", 1646, "end CheckValvePilotOperatedP;", 1676},
      {"model PressureSequenceValveP", 1677, "end VacuumActuatorValve;", 1748},
      {"model VacuumSuctionNozzle", 1749, "end Sucker;", 1771},
      {"model DelayValveNormallyClosedP", 1772, "end DelayValveNormallyOpenP;", 1851},
      {"model RingSensorP", 1852, "end RingSensorP;", 1868},
      {"model LowPressureAmplifierUnitP", 1869, "end StepperModuleTabP;", 2049},
      {"model PressureReducingValveP", 2050, "end PressureReducingValveP;", 2087},
      {"model CounterP", 2088, "end CounterP;", 2125},
  };
  const std::vector<std::string> lines = Lines(BuiltText());
  // The loop indexes by line number, so a shorter text has to stop the test before it reads past
  // the end.
  ASSERT_EQ(lines.size(), 2125u);
  for (const Range& r : ranges) {
    // Line numbers count from 1 and the vector from 0.
    EXPECT_EQ(lines[r.first_line - 1], r.first) << "line " << r.first_line;
    EXPECT_EQ(lines[r.last_line - 1], r.last) << "line " << r.last_line;
  }
}

TEST(ModelLibraryText, ModelsStandInTextOrderWithTheirBases) {
  // Each entry is the whole rest of the head line, so a model that gains, loses or changes its
  // base fails here even if its name stays the same.
  const char* const models[] = {"PotE",
                                "TriPinE",
                                "ConductorE",
                                "IndicatorE extends ConductorE;",
                                "SwitchManual",
                                "ChangeoverSwitchManual",
                                "Relais extends ConductorE;",
                                "RelaisSwitchOnDelay extends ConductorE;",
                                "RelaisSwitchOffDelay extends ConductorE;",
                                "RelaisCounter extends ConductorE;",
                                "SensorE",
                                "MakeSwitch",
                                "BreakSwitch",
                                "ChangeoverSwitch",
                                "ValveSolenoid extends ConductorE;",
                                "DDEIn",
                                "DDEOut",
                                "ConverterPE",
                                "ChangeoverSwitchManualLadder",
                                "AirVolume",
                                "AirSupply",
                                "AirSinkP",
                                "TriPinP",
                                "ThrottleCheckValveP",
                                "CylinderP",
                                "DoubleActingCylinderP extends CylinderP;",
                                "LinearDriveP extends DoubleActingCylinderP;",
                                "SingleActingCylinderP extends CylinderP;",
                                "SingleActingCylinder2P extends CylinderP;",
                                "MultiPositionCylinderP",
                                "SemiRotaryActuatorSimpleP",
                                "SemiRotaryActuatorP",
                                "ShuttleValveP",
                                "QuickExhaustValveP",
                                "TwoPressureValveP",
                                "DirectionalValveP",
                                "TwoNDirectionalValveP extends DirectionalValveP;",
                                "ThreeNDirectionalValveP extends DirectionalValveP;",
                                "ThreeNDirectionalValveKR2P extends DirectionalValveP;",
                                "FourNDirectionalValveP extends DirectionalValveP;",
                                "FiveNDirectionalValveP extends DirectionalValveP;",
                                "FiveNDirectionalValveKR2P extends DirectionalValveP;",
                                "AirMotorP",
                                "PressureSensorP",
                                "DifferentialPressureSwitchP",
                                "ManometerP",
                                "CheckValvePilotOperatedP",
                                "PressureSequenceValveP",
                                "VacuumActuatorValve",
                                "VacuumSuctionNozzle",
                                "Sucker",
                                "DelayValveNormallyClosedP",
                                "DelayValveNormallyOpenP",
                                "RingSensorP",
                                "LowPressureAmplifierUnitP",
                                "ValvesInStepperModuleP",
                                "StepperModuleTaaP extends ValvesInStepperModuleP;",
                                "StepperModuleTabP extends ValvesInStepperModuleP;",
                                "PressureReducingValveP",
                                "CounterP"};
  std::vector<std::string> heads;
  // Only lines beginning with "model " count, and the 6 characters of that word and its blank are
  // cut off. The line "model CylinderP" gives "CylinderP", while "end CylinderP;" is passed over.
  for (const std::string& line : Lines(BuiltText()))
    if (line.rfind("model ", 0) == 0) heads.push_back(line.substr(6));
  // The counts have to agree first, because the loop below indexes the expected list by the
  // position of each head found.
  ASSERT_EQ(heads.size(), std::size(models));
  for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(heads[i], models[i]);
}

TEST(ModelLibraryText, CallsAppearAsOftenAsTheModelsNeed) {
  const std::string& text = BuiltText();
  // The bracket keeps the "connector" blocks out of the count. These are plain text searches, so
  // they hold whatever section a call stands in.
  EXPECT_EQ(Count(text, "connect("), 124u);
  EXPECT_EQ(Count(text, "add_time_event("), 50u);
  EXPECT_EQ(Count(text, "set_time_event("), 10u);
  EXPECT_EQ(Count(text, "sync_pos_event("), 1u);
  EXPECT_EQ(Count(text, "der("), 1u);
  EXPECT_EQ(Count(text, "/*"), 1u);
}

TEST(ModelLibraryText, QuotedLinesReadExactly) {
  // The quotes keep the leading blanks and the uneven spacing around "=", as in "iMin = 0.01" and
  // "iMax=100", because whole lines are compared. Only the blank before the LF is missing, as
  // Lines removes it.
  const char* const quoted[] = {
      " A = -B;",
      " A.i = - B.i;",
      " A.v - B.v = R_E * A.i;",
      " PinE A, B;",
      " parameter Current iMin = 0.01;",
      " parameter Current iMax=100;",
      "  A.i = 0;",
      " when STATUS_SWITCH == \"OPEN\" then",
      " when STATUS_SWITCH == \"CLOSED\" then",
      "  A.v - B.v = R * A.i;",
      " BITMASK := 0;",
      "type Pressure = Real(unit=\"bar\");",
      "type Symbol = String;",
      " Length s, MaxStroke;",
      " flow Current i;",
      " flow VolumeFlowRate q;",
      " der(p) = 30 * q;",
      " connect(VolumeA.A, A);",
      " p0 = max(0, P_LIM - m*FLOW);",
      " parameter Real R_H, eps=0.1;",
      " Real delta, sA, sB, RA, RB;",
      " AirVolume VolumeA, VolumeB;",
      " S = MC.s;",
      "  10 * A_K * A.p - 10 * A_R * B.p - V * DZ - F = 0;",
      "model DoubleActingCylinderP extends CylinderP;",
      "end CylinderP;",
      " constant Pressure p0=0.5;",
      " parameter Area A_ActuatorP = 10;",
      " parameter Force F_Solenoid = 50;",
      " parameter Symbol POS_HAND;",
      " when PL.p then",
      "  C1.q = (-C2.p-C3.p+2*C1.p) / (3*R_H);",
      " PIC_SLOT := \"PIC_FILE_1\";",
      "  add_time_event(0, I == I + 1);",
  };
  const std::vector<std::string> lines = Lines(BuiltText());
  // A quoted line may stand anywhere and more than once; its place is not checked here.
  for (const char* q : quoted)
    EXPECT_NE(std::find(lines.begin(), lines.end(), q), lines.end()) << q;
}

}  // namespace
