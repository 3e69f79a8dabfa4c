/*
 * Checks how unit choices, held as a text of 17 digits, are read, changed and written back through
 * an ini file. The fixture points the settings store at a file in a folder of its own, and its
 * Store and Stored helpers reach the same key without going through the settings code, so the
 * stored text and the settings in memory can be compared separately. The settings are shared by
 * the whole process, so they are reset before and after each test.
 */
#include "units/unit_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/ini_file.h"

namespace {

class UnitSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUnitSettings();
    // The process id and the test name keep test programs running at the same time out of each
    // other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("units_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    ini_ = (dir_ / "halvard.ini").string();
    SetUnitSettingsStore({ini_, "Kestrane"});
  }
  void TearDown() override {
    ResetUnitSettings();
    std::filesystem::remove_all(dir_);
  }
  void Store(const std::string& digits) {
    ASSERT_TRUE(platform::WriteProfileString("Kestrane", "UNITS", digits, ini_));
  }
  std::string Stored() { return platform::GetProfileString("Kestrane", "UNITS", "", ini_); }

  std::filesystem::path dir_;
  std::string ini_;
};

TEST_F(UnitSettingsTest, StoredDigitsAreCheckedOneByOne) {
  const struct {
    const char* stored;
    const char* read;  // the digits after reading over "01201201201201201"
  } cases[] = {
      {"22222222222222222", "22222202222222222"},  // 2 is past the force list only
      {"42122122122122122", "42122102122122122"},
      {"0000000000000000", "01201201201201201"},  // 16 characters: too short
      {"", "01201201201201201"},
      {"00000000000000x00", "00000000000000200"},   // not a digit: 14 keeps its 2
      {"00000000000000900", "00000000000000200"},   // past the pressure list
      {"50000000000000000", "00000000000000000"},   // past the length list: keeps 0
      {"00900000000000000", "00900000000000000"},   // spare digit 2 takes any digit
      {"000000000000003000", "00000000000000200"},  // the first 17 count
      {"0000000000000000\x01", "00000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    UnitSettings s;
    // Index i of this text holds i mod 3, so a kept digit can be told from one taken over: in the
    // first case index 6 stays 0 among the 2s.
    ApplyUnitDigitsText(s, "01201201201201201");
    ApplyUnitDigitsText(s, c.stored);
    EXPECT_EQ(UnitDigitsText(s), c.read);
    // Applying the text must also refresh the copies used for display; they may not lag behind the
    // digits.
    EXPECT_EQ(s.display_pressure_unit, s.digits[kUnitPressure]);
    EXPECT_EQ(s.display_flow_unit, s.digits[kUnitFlow]);
    EXPECT_EQ(s.display_force_unit, s.digits[kUnitForceDisplay]);
    EXPECT_EQ(s.pressure_unit_at_load, s.digits[kUnitPressure]);
  }
}

TEST_F(UnitSettingsTest, ThePrimaryPressureWinsElseTheSecondaryIsTakenOver) {
  ReadUnitSettings();  // no file: the default digits
  EXPECT_EQ(UnitDigitsText(CurrentUnitSettings()), "00000000000000000");
  // With only index 15 changed, the write copies its 1 to the primary at index 14, hence the "11"
  // before the last digit.
  CurrentUnitSettings().digits[kUnitPressureSecondary] = 1;  // the charge list alone
  WriteUnitSettings();
  EXPECT_EQ(Stored(), "00000000000000110");

  // Reading again makes 1 and 1 the starting point, so 2 and 0 below are both changes.
  ReadUnitSettings();
  CurrentUnitSettings().digits[kUnitPressure] = 2;
  CurrentUnitSettings().digits[kUnitPressureSecondary] = 0;  // both changed: primary wins
  WriteUnitSettings();
  EXPECT_EQ(Stored(), "00000000000000220");
  EXPECT_EQ(CurrentUnitSettings().display_pressure_unit, 2);
}

TEST_F(UnitSettingsTest, StateValueChoicesSetTheirDigitsAndDisplayCopies) {
  Store("00000000000000000");
  SetPressureUnit(2);
  SetFlowUnit(1);
  SetForceUnit(1);
  // Pressure 2 fills indexes 14 and 15, flow 1 is index 16 and force 1 is index 6. The setters
  // store this themselves, as no write is called here.
  EXPECT_EQ(Stored(), "00000010000000221");
  const UnitSettings& s = CurrentUnitSettings();
  EXPECT_EQ(s.display_pressure_unit, 2);
  EXPECT_EQ(s.display_flow_unit, 1);
  EXPECT_EQ(s.display_force_unit, 1);
  SetPressureUnit(-1);  // a list with nothing chosen changes nothing
  // 2 is past the end of the force list, so it is turned away like the -1.
  SetForceUnit(2);
  EXPECT_EQ(Stored(), "00000010000000221");
}

TEST_F(UnitSettingsTest, AnUnwritableFileLosesOnlyTheUnits) {
  // The parent folders are not created, so the file cannot be opened for writing.
  SetUnitSettingsStore({(dir_ / "missing" / "folder" / "halvard.ini").string(), "Kestrane"});
  ReadUnitSettings();
  CurrentUnitSettings().digits[kUnitFlow] = 2;
  WriteUnitSettings();
  // The display copy still follows the digit although nothing could be stored.
  EXPECT_EQ(CurrentUnitSettings().display_flow_unit, 2);
}

}  // namespace
