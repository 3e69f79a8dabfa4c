// The valve's choice in the dialog's record: every field goes to its control's place and comes
// back unchanged, and the rest position is the one radio that is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/valve_choice_dialog.h"
#include "dialogs/valve_part_titles.h"
#include "kb/combi_valve.h"
#include "platform/code_page.h"

namespace {

TEST(ValveChoiceDialog, TheChoiceSurvivesTheRecord) {
  ValveChoice choice;
  choice.symbol_name = "CV";
  choice.cells = {1, 4, 0, 2};
  choice.rest_position = 3;
  choice.actuations = {1, 2, 3, 4, 5, 0};
  choice.pilot_left = true;
  choice.spring_right = true;
  const ParameterRecord record = ValveChoiceToRecord(choice);
  EXPECT_EQ(record.designation, "CV");
  EXPECT_EQ(record.bodies, (std::array<int, 4>{1, 4, 0, 2}));
  EXPECT_EQ(record.valve_flags, (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_EQ(record.valve_radios, (std::array<int, 4>{0, 0, 0, 1}));
  EXPECT_EQ(ValveChoiceFromRecord(record), choice);

  ParameterRecord no_radio = record;
  no_radio.valve_radios = {};
  EXPECT_EQ(ValveChoiceFromRecord(no_radio).rest_position, 0);
}

}  // namespace

// The set-up lists name every part a user can pick: each switching position of the four
// bodies and each actuation of either side has a title, no two alike in one list, and the
// symbol texts give each title in English too (else a user of the English program would read
// German).
TEST(ValvePartTitles, EveryPartOfEveryListHasATitleOfItsOwnInBothLanguages) {
  std::map<std::string, std::string> english;  // German title (UTF-8) -> English
  for (const auto& file : std::filesystem::directory_iterator(KESTRANE_SYMTEXT_DIR)) {
    if (file.path().extension() != ".txt") continue;
    std::ifstream in(file.path());
    std::string german;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("49\t", 0) == 0) german = line.substr(3);
      if (line.rfind("1\t", 0) == 0 && !german.empty()) english[german] = line.substr(2);
    }
  }
  std::vector<std::vector<std::string>> lists = {
      {"", "C2N", "C2O", "C2B"},
      {"", "C3N", "C3P", "C3C", "C3T", "C3B", "C3R"},
      {"", "C4N", "C4B", "C4T1", "C4T2", "C4T3", "C4T4", "C4P", "C4C", "C4BP", "C4PB", "C4BC",
       "C4CB", "C4RB", "C4BR", "C4RR", "C4O"},
      {"", "C5N", "C5B", "C5CPB", "C5PCB", "C5PBP", "C5RT", "C5O", "C5BTB"}};
  for (int list = 0; list < 6; ++list) {
    const std::vector<const char*>& names = ValveActuationNames(list);
    lists.emplace_back(names.begin(), names.end());
  }
  for (const std::vector<std::string>& list : lists) {
    std::set<std::string> titles;
    for (const std::string& part : list) {
      SCOPED_TRACE(part);
      const std::string title = platform::CodePageToUtf8(ValvePartTitle(part), 1252);
      EXPECT_FALSE(title.empty());
      EXPECT_TRUE(titles.insert(title).second) << "\"" << title << "\" twice in one list";
      const auto translated = english.find(title);
      ASSERT_NE(translated, english.end()) << "no English text for \"" << title << "\"";
      EXPECT_FALSE(translated->second.empty());
    }
  }
  EXPECT_EQ(ValvePartTitle("WV_3"), "");
  EXPECT_EQ(ValvePartTitle("C3X"), "");
}
