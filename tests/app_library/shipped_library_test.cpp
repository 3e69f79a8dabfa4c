// The component library the start folder ships, as a new base gets it: copied by start-up's
// base-file copy into a scratch base and indexed in both languages. Every class of the seeded
// store a library symbol can hold has a file, every file names a class the program knows, and
// every symbol file has a row, shown in the language's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/services/base_files.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "pilgrew/pilgrew.h"
#include "sheets/library_index.h"
#include "sheets/library_positions.h"
#include "sheets/library_symbol_file.h"
#include "sheets/line_cipher.h"
#include "sheets/valdris_bindings.h"
#include "tests/app_services/scratch_folder.h"
#include "view/demo_sheet.h"

namespace {

namespace fs = std::filesystem;

bool ClassKnown(const std::string& name) { return FindObject(name.c_str()) != nullptr; }

// The classes the manifest leaves out of the library, each with its reason.
std::map<std::string, std::string> ExcludedClasses() {
  std::map<std::string, std::string> excluded;
  std::ifstream in(KESTRANE_SYMLIB_MANIFEST);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("EXCLUDE\t", 0) != 0) continue;
    const std::size_t tab = line.find('\t', 8);
    excluded[line.substr(8, tab - 8)] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return excluded;
}

class ShippedLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous_cipher_ = SetLineCipher(ValdrisLineCipher());
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    ASSERT_EQ(SeedKnowledgeBase(), 1);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* object = ObjectTableEntry(i);
      if (IsLibrarySymbolClass(object)) seeded_.insert(object->name);
    }
    std::string error;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_BASE_KB_LINES, 0, nullptr, &error)) << error;
    ASSERT_GT(DLLInitSym(KESTRANE_SYMBOL_TEXTS), 0);
  }
  static void TearDownTestSuite() {
    ShutdownKnowledgeBase();
    SetLineCipher(previous_cipher_);
  }
  void SetUp() override {
    ResetLibraryIndex();
    ASSERT_EQ(CopyBaseFiles(KESTRANE_START_FOLDER, base_.path()), 1);
  }
  void TearDown() override { ResetLibraryIndex(); }

  LibraryIndexBuild Build(long language) {
    LibraryIndexSettings settings;
    settings.symbol_folder = base_.File("sym");
    settings.base_folder = base_.path();
    settings.misc_folder = base_.File("misc");
    settings.language = language;
    fs::create_directories(settings.misc_folder);
    return BuildLibraryIndex(settings, kLibraryMenuId);
  }

  static inline LineCipher previous_cipher_;
  static inline std::set<std::string> seeded_;
  ScratchFolder base_;
};

TEST_F(ShippedLibraryTest, EveryClassHasAFileEveryFileARowInBothLanguages) {
  ASSERT_FALSE(seeded_.empty());
  std::set<std::string> symbol_files;
  for (const auto& item : fs::recursive_directory_iterator(base_.File("sym"))) {
    const std::string name = item.path().filename().string();
    if (item.is_regular_file() && item.path().extension() == ".ct" && name != "dirinfo.ct")
      symbol_files.insert(item.path().string());
  }
  // The user libraries hold nothing but their titles, which the menu and windows show.
  const struct {
    const char* folder;
    const char* english;
    const char* german;
  } libraries[] = {{"lib", "Own library", "Eigene Bibliothek"},
                   {"lib2", "Own library 2", "Eigene Bibliothek 2"},
                   {"lib3", "Own library 3", "Eigene Bibliothek 3"}};
  for (const auto& library : libraries) {
    SCOPED_TRACE(library.folder);
    const std::string folder = base_.File(library.folder);
    EXPECT_TRUE(fs::is_directory(folder));
    std::vector<std::string> held;
    for (const auto& item : fs::directory_iterator(folder))
      held.push_back(item.path().filename().string());
    EXPECT_EQ(held, std::vector<std::string>{kLibraryPositionsName});
    EXPECT_EQ(ReadLibraryTitle(folder, 1).value_or(""), library.english);
    EXPECT_EQ(ReadLibraryTitle(folder, 49).value_or(""), library.german);
  }
  // Each language's folder titles, in the library menu's order (that of the folders' names).
  const std::map<long, std::vector<std::string>> folders = {
      {1,
       {"Electrics", "Relays and switches", "Sensors", "Signal devices", "Power supply",
        "Hydraulics", "Pneumatics", "Actuators", "Pressure control valves", "Measuring instruments",
        "Sensors", "Signal processing", "Non-return valves", "Flow control valves",
        "Supply elements", "Directional control valves", "Miscellaneous"}},
      {49,
       {"Elektrik", "Relais und Schalter", "Sensoren", "Signalgeber", "Spannungsversorgung",
        "Hydraulik", "Pneumatik", "Antriebe", "Druckventile", "Messger\xE4te", "Sensoren",
        "Signalverarbeitung", "Sperrventile", "Stromventile", "Versorgungselemente", "Wegeventile",
        "Sonstiges"}}};
  const std::map<std::string, std::string> excluded = ExcludedClasses();
  for (const auto& [language, titles] : folders) {
    SCOPED_TRACE(language);
    ResetLibraryIndex();
    const LibraryIndexBuild build = Build(language);
    EXPECT_TRUE(build.written);
    EXPECT_TRUE(fs::exists(LibraryIndexFilePath(base_.File("misc"), language)));
    EXPECT_TRUE(fs::exists(LibraryMenuFilePath(base_.File("misc"), language)));
    std::vector<std::string> shown;
    for (const LibraryMenuNode& node : build.nodes)
      if (node.kind == kMenuNodeFolder) shown.push_back(node.text);
    EXPECT_EQ(shown, titles);

    std::set<std::string> rows, covered;
    for (const LibraryIndexEntry& row : GetLibraryIndex().rows) {
      if (row.path.empty()) continue;  // a folder's dirinfo.ct is counted, not listed
      rows.insert(row.path);
      LibrarySymbolFile file;
      ASSERT_TRUE(ReadLibrarySymbolFile(row.path, ClassKnown, &file)) << row.path;
      EXPECT_FALSE(file.preview.empty()) << row.path;
      KbObject* c = FindObject(file.class_name.c_str());
      covered.insert(file.class_name);
      // A valve body is placed as a drawing: its class hangs under the seeded body.
      if (c != nullptr && c->parent_count > 0 && InheritsFrom(c, "DXF"))
        covered.insert(c->parents[0]->name);
      // The title shown is the language's text, never the German key in language 1.
      if (language == 1) EXPECT_NE(row.display_name, file.title) << row.path;
    }
    EXPECT_EQ(rows, symbol_files);
    // Every class is offered or left out with a reason, never both.
    for (const std::string& c : seeded_) {
      const auto left_out = excluded.find(c);
      EXPECT_NE(covered.count(c) > 0, left_out != excluded.end()) << c;
      if (left_out != excluded.end()) EXPECT_FALSE(left_out->second.empty()) << c;
    }
  }
}

// A user picks a card by its title: in either language no two cards of the library show the
// same one, and the make contacts (both series, the demo's contact, the property families'
// contacts) say what sets them apart, not only their number.
TEST_F(ShippedLibraryTest, NoTwoCardsShowTheSameTitleInEitherLanguage) {
  const std::set<std::string> make_contacts = {
      "schalter_356.ct", "schalter_363.ct", "schalter_1011.ct", "schalter_1017.ct",
      "schliesser.ct",   "makecontact.ct",  "kontakt_s.ct"};
  // A title without its closing number: "Make contact (356)" is "Make contact".
  const auto without_number = [](std::string title) {
    const std::size_t open = title.rfind(" (");
    if (open != std::string::npos && title.back() == ')') title.erase(open);
    return title;
  };
  for (const long language : {1L, 49L}) {
    SCOPED_TRACE(language);
    ResetLibraryIndex();
    ASSERT_TRUE(Build(language).written);
    std::map<std::string, std::string> card_of_title, contact_of_title;
    for (const LibraryIndexEntry& row : GetLibraryIndex().rows) {
      if (row.path.empty()) continue;
      const auto [seen, fresh] = card_of_title.emplace(row.display_name, row.path);
      EXPECT_TRUE(fresh) << "\"" << row.display_name << "\" on " << seen->second << " and "
                         << row.path;
      if (!make_contacts.count(fs::path(row.path).filename().string())) continue;
      const auto [alike, apart] =
          contact_of_title.emplace(without_number(row.display_name), row.path);
      EXPECT_TRUE(apart) << "\"" << row.display_name << "\" tells " << row.path << " from "
                         << alike->second << " only by its number";
    }
    EXPECT_EQ(contact_of_title.size(), make_contacts.size());
  }
}

TEST_F(ShippedLibraryTest, TheValvesAreFoundByTheirEnglishName) {
  Build(1);
  std::vector<std::string> valves;
  for (const LibraryIndexEntry& row : GetLibraryIndex().rows)
    if (row.display_name.find("-way valve") != std::string::npos)
      valves.push_back(row.display_name);
  for (const char* valve : {"2/2-way valve", "3/2-way valve", "4/2-way valve", "5/2-way valve"})
    EXPECT_NE(std::find(valves.begin(), valves.end(), valve), valves.end()) << valve;
}

// The basic parts are found by their plain names in both languages.
TEST_F(ShippedLibraryTest, TheBasicPartsAreFoundByTheirPlainNames) {
  const std::map<long, std::vector<std::string>> names = {
      {1, {"Relay", "Indicator lamp", "Push button", "Throttle", "Check valve", "Counter"}},
      // Titles in the symbol files are code-page text, umlauts and all.
      {49,
       {"Relais", "Meldeleuchte", "Taster", "Drossel",
        "R\xFC"
        "ckschlagventil",
        "Z\xE4hler",
        "Schlie\xDF"
        "er",
        "Federr\xFC"
        "ckstellung"}}};
  for (const auto& [language, wanted] : names) {
    ResetLibraryIndex();
    Build(language);
    for (const std::string& name : wanted) {
      const auto& rows = GetLibraryIndex().rows;
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                              [&](const LibraryIndexEntry& row) {
                                return !row.path.empty() &&
                                       row.display_name.find(name) != std::string::npos;
                              }))
          << language << " " << name;
    }
  }
}

}  // namespace
