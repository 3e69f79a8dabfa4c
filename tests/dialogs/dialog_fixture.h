#pragma once
// What the property-dialog tests share: the unit digits in a settings file of their own, and
// language texts shaped like the language library's (370 resource slots; a number past them
// reads "messagefile corrupted", an empty slot reads empty).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/ini_file.h"
#include "sheets/numbered_texts.h"
#include "units/unit_settings.h"

class DialogFixture : public ::testing::Test {
 public:
  static std::map<int, std::string>& Resources() {
    static std::map<int, std::string> texts;
    return texts;
  }
  static const char* ResourceText(int number) {
    if (number < 0 || number >= 370) return "messagefile corrupted";
    auto it = Resources().find(number);
    return it == Resources().end() ? "" : it->second.c_str();
  }
  static const char* MessageText(int number) {
    switch (number) {
      case 203:
        return "OK";
      case 204:
        return "Cancel";
      case 363:
        return "Help";
      default:
        return "";
    }
  }

 protected:
  void SetUp() override {
    ResetUnitSettings();
    // A folder of the test's own; a parameterised test's name ("Name/0") would nest one.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-dialogs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ini_ = (dir_ / "halvard.ini").string();
    SetUnitSettingsStore({ini_, "Kestrane"});
    Resources().clear();
    ResetNumberedTexts();
    SetLanguageTextSource({&MessageText, &ResourceText});
  }
  void TearDown() override {
    ResetNumberedTexts();
    ResetUnitSettings();
    std::filesystem::remove_all(dir_);
  }
  void StoreUnits(const std::string& digits) {
    ASSERT_TRUE(platform::WriteProfileString("Kestrane", "UNITS", digits, ini_));
  }
  std::string StoredUnits() { return platform::GetProfileString("Kestrane", "UNITS", "", ini_); }

  std::filesystem::path dir_;
  std::string ini_;
};
