/*
 * Drives the valve, switch and accumulator dialogs through their launchers with a scripted user,
 * and checks how numbers typed or shown in a chosen unit end up in the ParameterRecord. A test
 * fills a record, creates a ScriptedDialogRunner whose callback acts while the dialog is open,
 * then calls the launcher and compares the record, the last host and the stored units. The chosen
 * units are state shared between dialogs: they are kept as a digit string, and survive a cancelled
 * dialog, while the record changes only on OK.
 */
#include "dialogs/unit_value_dialogs.h"

#include <gtest/gtest.h>

#include "dialogs/launchers.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/units/locale_scope.h"

namespace {

constexpr int kPressureEdit = 2394, kPressureList = 2645, kFlowEdit = 2396, kFlowList = 2646;
constexpr int kChargeEdit = 2398, kChargeList = 2647;

// Runs each test once per test locale with the same expected texts, so neither reading "2,5" nor
// showing "88.2" may depend on the decimal sign of the current locale.
class UnitFieldTest : public DialogFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  LocaleScope locale_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Locales, UnitFieldTest, ::testing::ValuesIn(kTestLocales));

ParameterRecord WithValues(double v0, double v1 = 0, double v2 = 0) {
  ParameterRecord r;
  r.values = {v0, v1, v2, 0, 0, 0};
  return r;
}

// What a user does in the relief valve's dialog, and what the record and the remembered units
// are afterwards.
TEST_P(UnitFieldTest, ReliefValveReadsTypedNumbersInTheChosenUnit) {
  // The expected values follow from 14.7 psi to the bar: 6 bar shows as 88.2, and a typed 2,5 psi
  // becomes 2.5 / 14.7 = 0.170068 bar, rounded to six significant digits.
  const struct {
    const char* name;
    std::function<void(FakeDialogSession&)> user;
    int result;
    double pressure;
    const char* shown;  // the pressure edit at the end
    const char* units;
  } cases[] = {
      {"2,5 in bar",
       [](FakeDialogSession& s) {
         s.Type(kPressureEdit, "2,5");
         s.Click(kIdOk);
       },
       1, 2.5, "2,5", "00000000000000000"},
      {"2,5 in psi",
       [](FakeDialogSession& s) {
         s.Choose(kPressureList, 2);  // untouched: redisplayed in psi
         s.Type(kPressureEdit, "2,5");
         s.Click(kIdOk);
       },
       1, 0.170068, "2,5", "00000000000000220"},
      {"untouched 6 bar to psi, cancelled",
       [](FakeDialogSession& s) {
         s.Choose(kPressureList, 2);
         s.Click(kIdCancel);
       },
       2, 6, "88.2", "00000000000000220"},
      {"typed 100, then psi",
       [](FakeDialogSession& s) {
         // A typed number is not converted when the unit changes afterwards; it is taken as meant
         // in the new unit, so 100 gives 100 / 14.7 = 6.80272.
         s.Type(kPressureEdit, "100");
         s.Choose(kPressureList, 2);
         s.Click(kIdOk);
       },
       1, 6.80272, "100", "00000000000000220"},
      {"typed 8 (within 3 bar), then psi",
       [](FakeDialogSession& s) {
         // 8 lies close to the stored 6, yet it must still count as typed: it stays "8" and is
         // read as psi, giving 0.544218.
         s.Type(kPressureEdit, "8");
         s.Choose(kPressureList, 2);
         s.Click(kIdOk);
       },
       1, 0.544218, "8", "00000000000000220"},
      {"empty keeps the value",
       [](FakeDialogSession& s) {
         s.Type(kPressureEdit, "");
         s.Click(kIdOk);
       },
       1, 6, "", "00000000000000000"},
      {"abc", [](FakeDialogSession& s) { s.Type(kPressureEdit, "abc"), s.Click(kIdOk); }, 1, 0,
       "abc", "00000000000000000"},
      {"nan", [](FakeDialogSession& s) { s.Type(kPressureEdit, "nan"), s.Click(kIdOk); }, 1, 0,
       "nan", "00000000000000000"},
      {"1e999", [](FakeDialogSession& s) { s.Type(kPressureEdit, "1e999"), s.Click(kIdOk); }, 1, 0,
       "1e999", "00000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Units outlive a dialog, so each case goes back to bar first; otherwise the psi chosen in one
    // case would decide how the next one opens.
    ResetUnitSettings();
    SetUnitSettingsStore({ini_, "Kestrane"});
    StoreUnits("00000000000000000");
    ParameterRecord record = WithValues(6, 10);
    const ParameterRecord before = record;
    ScriptedDialogRunner runner(c.user);
    const int accepted = RunReliefValveDialog(record, "Relief");
    EXPECT_EQ(accepted, c.result == 1 ? 1 : 0);
    // The launcher returns 0 for a cancel, while the host keeps the button's own code, 2.
    EXPECT_EQ(runner.last_host.result, c.result);
    // Text that gives no finite number, such as "abc", "nan" or the overflowing "1e999", is stored
    // as 0, whereas an empty field keeps the old 6.
    EXPECT_EQ(record.values[0], c.pressure);
    if (c.result != 1) EXPECT_EQ(record, before);
    EXPECT_EQ(runner.last_host.controls[kPressureEdit].text, c.shown);
    EXPECT_EQ(StoredUnits(), c.units);
  }
}

TEST_P(UnitFieldTest, ListsShowTheRangesInTheRememberedUnits) {
  // The last digit selects the flow unit and the two before it follow the pressure unit, so this
  // opens in psi and US gal/min.
  StoreUnits("00000000000000221");
  ParameterRecord record = WithValues(6, 10);
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    // The limits are converted along with the unit: 350 bar is 35 MPa, or 350 * 14.7 = 5145 psi.
    EXPECT_EQ(s.host.controls[kPressureList].items,
              (std::vector<std::string>{"bar  (0..350)", "MPa  (0..35)", "psi  (0..5145)"}));
    EXPECT_EQ(s.host.controls[kPressureList].selection, 2);
    EXPECT_EQ(s.host.controls[kFlowList].items[1], "US gal/min  (0..4.23)");
    EXPECT_EQ(s.host.controls[kFlowList].items[2], "UK gal/min  (0..3.52)");
    EXPECT_EQ(s.host.controls[kPressureEdit].text, "88.2");
    EXPECT_EQ(s.host.controls[kFlowEdit].text, "2.64172");
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunReliefValveDialog(record, "Relief"), 1);
  // OK on untouched fields must give back exactly 6 and 10, although the edits show converted
  // figures; otherwise values would drift each time the dialog is opened.
  EXPECT_EQ(record.values[0], 6);  // 88.2 psi read back
  EXPECT_EQ(record.values[1], 10);
}

TEST_P(UnitFieldTest, VacuumSwitchKeepsATypedNumberNearTheStoredOne) {
  ParameterRecord record = WithValues(-0.5);
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kPressureList].items[2], "psi  (-8.82..-3.675)");
    EXPECT_EQ(s.host.controls[kPressureList].items[1], "MPa  (-0.06..-0.025)");
    // -0.3 is only 0.2 away from the stored -0.5 and must not be mistaken for it. If it were
    // converted, the switch to MPa would show -0.03.
    s.Type(kPressureEdit, "-0.3");
    s.Choose(kPressureList, 1);
    EXPECT_EQ(s.host.controls[kPressureEdit].text, "-0.3");
    s.Choose(kPressureList, 0);
    EXPECT_EQ(s.host.controls[kPressureEdit].text, "-0.3");
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunVacuumSwitchDialog(record, "Vacuum"), 1);
  EXPECT_EQ(record.values[0], -0.3);
}

TEST_P(UnitFieldTest, TheChargeListAloneSetsEveryPressureList) {
  ParameterRecord record = WithValues(100, 10, 50);
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    s.Choose(kChargeList, 1);
    // The third value, 50 bar, is shown as 5 MPa.
    EXPECT_EQ(s.host.controls[kChargeEdit].text, "5");
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunAccumulatorDialog(record, "Acc", 0, 350, 1, 350, 0, 16), 0);
  EXPECT_EQ(StoredUnits(), "00000000000000110");
  // The second dialog opens in MPa because of the choice made in the cancelled one. Its 10 MPa
  // must be read back as the unchanged 100 bar.
  ScriptedDialogRunner again([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kPressureList].selection, 1);
    EXPECT_EQ(s.host.controls[kPressureEdit].text, "10");
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunAccumulatorDialog(record, "Acc", 0, 350, 1, 350, 0, 16), 1);
  EXPECT_EQ(record.values[0], 100);
}

TEST_P(UnitFieldTest, DamagedStoredDigitsChangeNothing) {
  // One string holds a character that is no digit, the other a digit beyond the three units on
  // offer. Either way the list falls back to its first entry and 6 is shown unconverted.
  for (const char* stored : {"00000000000000x00", "00000000000000900"}) {
    SCOPED_TRACE(stored);
    ResetUnitSettings();
    SetUnitSettingsStore({ini_, "Kestrane"});
    StoreUnits(stored);
    ParameterRecord record = WithValues(6);
    ScriptedDialogRunner runner([](FakeDialogSession& s) {
      EXPECT_EQ(s.host.controls[kPressureList].selection, 0);
      EXPECT_EQ(s.host.controls[kPressureEdit].text, "6");
      s.Click(kIdOk);
    });
    EXPECT_EQ(RunCompressorDialog(record, "C"), 1);
    EXPECT_EQ(record.values[0], 6);
  }
}

// Labels: the pressure switch's edit takes 16 characters and stores 15; the differential one
// stores 254.
TEST_F(DialogFixture, SwitchLabelsAreCutToTheirBuffers) {
  const struct {
    int (*run)(ParameterRecord&, const std::string&, double, double);
    int limit;
    size_t stored;
  } cases[] = {{&RunPressureSwitchDialog, 16, 15}, {&RunDifferentialPressureSwitchDialog, -1, 254}};
  for (const auto& c : cases) {
    ParameterRecord record = WithValues(3);
    record.label = "S1";
    ScriptedDialogRunner runner([&](FakeDialogSession& s) {
      // In these two dialogs control 2396 is the label's edit, not the flow edit that has the same
      // number in the relief valve's dialog.
      EXPECT_EQ(s.host.controls[2396].text, "S1");
      EXPECT_EQ(s.host.controls[2396].limit, c.limit);
      // 300 characters exceed both stored lengths, so the result shows where each label is cut.
      s.Type(2396, std::string(300, 'k'));
      s.Click(kIdOk);
    });
    EXPECT_EQ(c.run(record, "Switch", 0.001, 20), 1);
    EXPECT_EQ(record.label, std::string(c.stored, 'k'));
    EXPECT_EQ(runner.last_host.caption, "Switch");
  }
}

TEST_F(DialogFixture, LaunchersWithoutAWindowReportNotAccepted) {
  ParameterRecord record = WithValues(1);
  // No ScriptedDialogRunner is alive here, so nothing runs the dialog. The launcher then answers
  // 0, as for a cancel, and leaves the record alone.
  EXPECT_EQ(RunFlowControlValveDialog(record, "F"), 0);
  EXPECT_EQ(record, WithValues(1));
}

TEST_F(DialogFixture, AThrowWhileRunningReachesTheCallerWithTheUnitsWritten) {
  ParameterRecord record = WithValues(1);
  // A type local to this test makes sure that the exception caught below is the one thrown by the
  // callback.
  struct Failure {};
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    s.Choose(kPressureList, 1);
    throw Failure{};
  });
  EXPECT_THROW(RunReducingValveDialog(record, "R", 0, 20), Failure);
  // The dialog ends by neither OK nor Cancel, so the unit choice must be stored without relying on
  // a normal return.
  EXPECT_EQ(StoredUnits(), "00000000000000110");
  EXPECT_EQ(record, WithValues(1));
}

}  // namespace
