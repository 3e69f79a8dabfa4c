/*
 * Checks how dialogs get their texts from the language table and how their Help button finds a
 * page. Control id 3000 + n takes its text from resource entry n, and the template's text remains
 * where the language has none. Help opens the topic that is current at the moment of the click,
 * and some launchers set that topic themselves. The last test compares the ids that the dialogs
 * and the registry use with the English and German text files, so an id without a text fails here
 * and not on the user's screen.
 */
#include "dialogs/localize_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "dialogs/dialog_help_topics.h"
#include "dialogs/help_context.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/launchers.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/parameter_record.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "dialogs/testing/every_dialog.h"
#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

TEST_F(DialogFixture, LocalizesButtonsAndIdsFrom3000To4000WhereTheLanguageHasAText) {
  // Entries 0 and 369 are the ends of the table, so they reach the controls 3000 and 3369.
  Resources()[0] = "first";
  Resources()[369] = "last";
  // An empty entry counts as no text, so control 3005 keeps its template text.
  Resources()[5] = "";
  DialogTemplate t{100, "T", {}};
  // The ids lie on both sides of each limit: 2999 and 4001 are outside the localized range, while
  // 3370 and 4000 are inside it but past the last entry.
  for (int id : {2999, 3000, 3005, 3369, 3370, 4000, 4001})
    t.controls.push_back({id, ControlKind::kLabel, "template " + std::to_string(id)});
  AddStandardButtons(t);
  FakeDialogHost host;
  host.Load(t);
  LocalizeDialog(host, t);
  const std::pair<int, const char*> expected[] = {
      {2999, "template 2999"}, {3000, "first"},         {3005, "template 3005"}, {3369, "last"},
      {3370, "template 3370"}, {4000, "template 4000"}, {4001, "template 4001"}, {kIdOk, "OK"},
      {kIdCancel, "Cancel"},   {kIdHelp, "Help"},
  };
  for (auto [id, text] : expected) EXPECT_EQ(host.controls[id].text, text) << id;
}

TEST_F(DialogFixture, HelpOpensTheTopicCurrentWhenPressed) {
  std::vector<int> opened;
  SetHelpTopicOpener([&](int topic) { opened.push_back(topic); });
  SetCurrentHelpTopic(11);
  ParameterRecord record;
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    // The topic changes while the dialog is open, so opening 23351 and not 11 proves that it is
    // read at the click, not at the launch.
    SetCurrentHelpTopic(23351);
    s.Click(kIdHelp);
    s.Click(kIdCancel);
  });
  EXPECT_EQ(RunCompressorDialog(record, "C"), 0);
  EXPECT_EQ(opened, std::vector<int>{23351});
  // The opener captures the local vector by reference, so it is taken out before the vector goes
  // out of scope.
  SetHelpTopicOpener({});
}

// The dialogs whose launcher sets their topic open their own page, whatever was current before.
TEST_F(DialogFixture, HelpInTheLayersLineAndCatalogueDialogsOpensTheirOwnPage) {
  std::vector<int> opened;
  SetHelpTopicOpener([&](int topic) { opened.push_back(topic); });
  // One runner serves the three launches below; its script runs anew for each dialog.
  ScriptedDialogRunner runner([](FakeDialogSession& s) {
    s.Click(kIdHelp);
    s.Click(kIdCancel);
  });
  LayersRecord layers;
  ParameterRecord line;
  CatalogueOptionsRecord catalogue;
  const std::pair<int, std::function<int()>> cases[] = {
      {kHelpTopicLayers, [&] { return RunLayersDialog(layers); }},
      {kHelpTopicLine, [&] { return RunLineDialog(line, "L"); }},
      {kHelpTopicCatalogueOptions, [&] { return RunCatalogueOptionsDialog(catalogue); }},
  };
  for (const auto& [topic, run] : cases) {
    // A different topic is set before each launch, so a launcher that failed to set its own would
    // open 11.
    SetCurrentHelpTopic(11);
    opened.clear();
    EXPECT_EQ(run(), 0) << topic;
    EXPECT_EQ(opened, std::vector<int>{topic});
  }
  SetHelpTopicOpener({});
}

// Every numbered label a dialog shows, and every number the registry allots, has its text in
// English and German.
TEST(DialogTexts, EveryLocalizedLabelHasTextsInBothLanguages) {
  // Collects ids from two sources, the registry's "rsc" lines and the dialogs' templates; the set
  // merges those that occur in both.
  std::set<int> needed;
  std::ifstream registry(KESTRANE_REGISTRY);
  ASSERT_TRUE(registry);
  for (std::string line; std::getline(registry, line);)
    if (line.rfind("rsc\t", 0) == 0) needed.insert(std::stoi(line.substr(4)));
  // A known id must have been read, so a registry whose line format no longer matches cannot pass
  // with nothing collected.
  EXPECT_TRUE(needed.count(names::kRscCatalogueOptionsCaption));
  EveryDialog every;
  // Fixes the number of dialogs covered. It has to be raised together with EveryDialog when a
  // dialog is added there.
  EXPECT_EQ(every.dialogs().size(), 43u);
  for (const auto& dialog : every.dialogs())
    for (const ControlSpec& c : dialog->Template().controls)
      if (c.id >= 3000 && c.id <= 4000) needed.insert(c.id);
  for (const char* file : {"lang001.txt", "lang049.txt"}) {
    std::ifstream in(std::string(KESTRANE_LANG_DIR) + "/" + file);
    ASSERT_TRUE(in) << file;
    // Lines starting with "r " carry the entry number, so "r 26" supplies the text for id 3026.
    std::set<int> present;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("r ", 0) == 0) present.insert(3000 + std::stoi(line.substr(2)));
    for (int id : needed) {
      // The table has 370 entries, 0 to 369, so 3369 is the highest id that can ever be given a
      // text.
      EXPECT_LT(id, 3370) << id << " is past the language library's resource slots";
      EXPECT_TRUE(present.count(id)) << file << " has no text for " << id;
    }
  }
}

}  // namespace
