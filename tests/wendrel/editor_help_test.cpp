// The editor's Help opens the program's pages, laid out beside the program: every topic it
// can open has a page in English and German, found as the program's help viewer finds it.

#include "wendrel/editor_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "wendrel/editor_language.h"

#include "wendrel/row_dialog.h"
#include "wendrel/sheet_dialog.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/text_dialog.h"

namespace wendrel {
namespace {

TEST(EditorHelp, EveryTopicTheEditorOpensHasAPageInEachLanguage) {
  RowDialogValues row;
  SheetDialogValues sheet;
  SignalElementDialogValues element;
  SignalLineDialogValues line;
  TextDialogValues text;
  const RowDialog row_dialog(&row);
  const SheetDialog sheet_dialog(&sheet);
  const SignalElementDialog element_dialog(&element);
  const SignalLineDialog line_dialog(&line);
  const TextDialog text_dialog(&text);
  const int topics[] = {kEditorHelpTopic,           row_dialog.helpContext(),
                        sheet_dialog.helpContext(), element_dialog.helpContext(),
                        line_dialog.helpContext(),  text_dialog.helpContext()};
  EXPECT_EQ(topics[0], 5988);
  // The folder the program hands the editor: the start folder's bin/, beside the help file.
  const std::string dir = KESTRANE_PROGRAM_BIN;
  for (const int language : {1, 49}) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "lang%03d", language);
    for (const int topic : topics) {
      const std::string page = editorHelpPage(dir, topic, language);
      EXPECT_NE(page.find(folder), std::string::npos) << page;
      EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
    }
  }
  // A language without pages of its own reads the default language's.
  EXPECT_NE(editorHelpPage(dir, kEditorHelpTopic, 39).find("lang001"), std::string::npos);
}

// The editor speaks the program's language, worked out the same way: the setting when there is
// one, else the installed language file lowest by name. An English user who never set the
// language gets English pages, not German ones.
TEST(EditorHelp, TheEditorTakesTheProgramsLanguage) {
  namespace fs = std::filesystem;
  const fs::path scratch = fs::path(KESTRANE_TEST_OUTPUT) / "editor_language";
  fs::remove_all(scratch);
  const fs::path bin = scratch / "bin", empty = scratch / "empty";
  fs::create_directories(bin);
  fs::create_directories(empty);
  for (const char* name : {"lang049.bin", "LANG001.BIN", "lang.bin", "readme.txt"})
    std::ofstream(bin / name) << "x";
  const std::string ini = (scratch / "halvard.ini").string();
  struct Case {
    const char* setting;  // null: no key
    const fs::path* dir;
    int language;
  } cases[] = {{nullptr, &bin, 1}, {nullptr, &empty, 1}, {"049", &bin, 49}, {"-49", &bin, 49},
               {"0", &bin, 1},     {"7", &empty, 7},     {"1000", &bin, 1}, {" 33", &bin, 33}};
  for (const Case& c : cases) {
    fs::remove(ini);
    std::ofstream(ini) << "[KESTROLM]\n"
                       << (c.setting ? std::string("LANGUAGE=") + c.setting : "") << "\n";
    EXPECT_EQ(editorLanguage("KESTROLM", ini, c.dir->string()), c.language)
        << (c.setting ? c.setting : "no key") << " in " << c.dir->string();
  }
  // Only German installed: German.
  fs::remove(bin / "LANG001.BIN");
  fs::remove(ini);
  EXPECT_EQ(editorLanguage("KESTROLM", ini, bin.string()), 49);
  EXPECT_NE(editorHelpPage(KESTRANE_PROGRAM_BIN, kEditorHelpTopic,
                           editorLanguage("KESTROLM", ini, (scratch / "empty").string()))
                .find("lang001"),
            std::string::npos);
}

}  // namespace
}  // namespace wendrel
