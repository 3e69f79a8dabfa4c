// Every help topic the program can set has a page in English and in German. The topics are read
// from the program itself: the command switch's rows (each command run over a recording double
// on every kind of sheet), the classes' "help_topic" slots with their facets and their
// "help_index" slots after a real start, and the dialogs' table; the topics the program will set
// once the dialogs that show them are built are listed in data/help/expected_topics.tsv.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/command_switch/command_switch.h"
#include "app/command_switch/recording_handlers.h"
#include "app/view_events/view_events.h"
#include "commands/command_tables.h"
#include "dialogs/dialog_help_topics.h"
#include "kb/help_topics.h"
#include "kb/kb_types.h"
#include "kb/library_insertion.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/help_pages/help_pages.h"
#include "view/dxf_import.h"

namespace {

using help_pages_test::kLanguages;
using help_pages_test::TopicPage;

// Where each topic was found, for the failure message.
using Topics = std::map<int, std::set<std::string>>;

// Handlers that record the topics handed to Help, on an active sheet of one kind: a library of
// the user's own in whose place a new folder can be made; every other call answers as a handler
// that does nothing.
class TopicRecorder : public RecordingHandlers {
 public:
  int sheet_type = 3;
  std::set<int> topics;
  int Note(const char* handler, int sheet, int value, const std::string& text) override {
    (void)sheet, (void)text;
    const std::string name = handler;
    if (name == "SetHelpContext" || name == "ShowHelpTopic") topics.insert(value);
    if (name == "GetSheetType") return sheet_type;
    if (name == "GetActiveSheet" || name == "CreateFolder") return 1;
    if (name == "GetLibraryKind") return kUserLibraryKind;
    return 0;
  }

 private:
  static constexpr int kUserLibraryKind = 10;
};

void AddSwitchTopics(Topics& topics) {
  // Circuit, knowledge base, sub-window, picture, library and project-list sheets.
  for (int type : {3, 1, 7, 8, 9, 10}) {
    TopicRecorder recorder;
    recorder.sheet_type = type;
    CommandSwitch commands(recorder);
    for (const commands::CommandRow& row : commands::CommandRows())
      commands.ExecuteCommand(row.id, 1, 0, 0);
    for (int topic : recorder.topics)
      topics[topic].insert("command switch (sheet type " + std::to_string(type) + ")");
  }
}

// The INT values of `object`'s own slot `slot_name`, facets included.
void AddSlotTopics(KbObject* object, const char* slot_name, Topics& topics) {
  const int index = FindOwnSlot(object, slot_name);
  if (index < 0) return;
  const KbSlot* slot = object->slots[index];
  for (int f = 0; f < slot->facet_count; ++f) {
    const KbFacet* facet = slot->facets[f];
    if (facet != nullptr && facet->type == kKbInt && facet->value > 0)
      topics[static_cast<int>(facet->value)].insert(std::string(object->name) + "." + slot_name);
  }
}

void AddKnowledgeBaseTopics(Topics& topics) {
  for (int i = 0; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || object->name == nullptr) continue;
    AddSlotTopics(object, circuit_slots::Sym(names::kSymHelpTopic), topics);
    AddSlotTopics(object, kHelpIndexSlot, topics);
  }
}

void AddExpectedTopics(Topics& topics) {
  std::ifstream file(std::string(KESTRANE_HELP_SOURCE) + "/expected_topics.tsv");
  ASSERT_TRUE(file) << "data/help/expected_topics.tsv";
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int topic = 0;
    ASSERT_TRUE(fields >> topic) << line;
    topics[topic].insert("expected_topics.tsv");
  }
}

class HelpPageTopicsTest : public program_window_test::ProgramWindowTest {};

TEST_F(HelpPageTopicsTest, EveryTopicTheProgramCanSetHasAPageInEachLanguage) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  Topics topics;
  AddKnowledgeBaseTopics(topics);
  const size_t class_topics = topics.size();
  // The seeding numbers the component classes; the base file numbers the demo's.
  EXPECT_GT(class_topics, 100u);
  EXPECT_TRUE(topics.count(305)) << "the relay class of the demo circuit";
  AddSwitchTopics(topics);
  for (const DialogHelpTopic& dialog : kDialogHelpTopics)
    topics[dialog.topic].insert(dialog.dialog);
  topics[kSearchHelpContext].insert("find component");
  topics[kHelpTopicDxfImport].insert("DXF import");
  topics[kHelpContextPrint].insert("print");
  AddExpectedTopics(topics);
  // Help > Contents (0), the drawing size, a library's title, the print and topic 121.
  for (int topic : {0, 87, 121, 17527, 24683})
    EXPECT_TRUE(topics.count(topic)) << topic << " should be found in the command switch";

  for (const auto& [topic, where] : topics) {
    std::string places;
    for (const std::string& place : where) places += " " + place;
    for (const char* language : kLanguages)
      EXPECT_TRUE(std::filesystem::is_regular_file(TopicPage(language, topic)))
          << "no page " << TopicPage(language, topic) << " for topic " << topic << " of" << places;
  }

  app_->MainFrame()->RequestApplicationExit();
  app_->MainFrame()->close();
  app_->ExitInstance();
}

}  // namespace
