// The editor's Help opens the program's pages, laid out beside the program: every topic it
// can open has a page in English and German, found as the program's help viewer finds it.

#include "wendrel/editor_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace wendrel
