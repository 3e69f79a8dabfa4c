// The description dialog as a user meets it in both languages: its labels in the language's
// texts, typing and Enter, a field's 80-character limit and the untouched long text kept.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "../app_support/gtest_wait.h"
#include "dialogs/description_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "platform/code_page.h"
#include "sheets/numbered_texts.h"

namespace {

// Runs the description dialog in a real Qt window, once for each of two languages. Before a test,
// the language file is read into two maps, one for resource texts and one for messages, and two
// plain functions over these maps become the program's text source. The maps are static and shared
// by the tests, so loading clears them first. The test then types into the window, saves a picture
// of it, closes it with Enter and compares the record. Kind 'r' selects the resources and every
// other kind the messages.
std::map<int, std::string>& Texts(char kind) {
  static std::map<int, std::string> resources, messages;
  return kind == 'r' ? resources : messages;
}
// The returned pointer belongs to the map's string, so it is good only until the maps are cleared
// or that entry is replaced. An unknown number gives an empty text, not null.
const char* Lookup(char kind, int n) {
  auto it = Texts(kind).find(n);
  return it == Texts(kind).end() ? "" : it->second.c_str();
}
const char* Resource(int n) { return Lookup('r', n); }
const char* Message(int n) { return Lookup('c', n); }

void LoadLanguage(int language) {
  Texts('r').clear();
  Texts('c').clear();
  std::ifstream in(std::string(KESTRANE_LANG_DIR) + "/lang" + (language == 1 ? "001" : "049") +
                   ".txt");
  // A missing file ends only this function, but as a fatal failure inside SetUp it also keeps
  // googletest from running the test body.
  ASSERT_TRUE(in);
  for (std::string line; std::getline(in, line);) {
    // Accepts lines of the form kind, space, number, space, text. For "r 12 Text" the second space
    // is at 4, so the number is substr(2, 2) = "12" and the text starts at 5. Other lines are
    // skipped, and a repeated number keeps its last text.
    if (line.size() < 3 || (line[0] != 'r' && line[0] != 'c') || line[1] != ' ') continue;
    const size_t space = line.find(' ', 2);
    if (space == std::string::npos) continue;
    Texts(line[0])[std::stoi(line.substr(2, space - 2))] =
        platform::Utf8ToCodePage(line.substr(space + 1), 1252);
  }
  ResetNumberedTexts();
  SetLanguageTextSource({&Message, &Resource});
}

class DescriptionDialogWindowTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { LoadLanguage(GetParam()); }
  void TearDown() override { ResetNumberedTexts(); }
};

// 1 loads lang001.txt; 49, like any value other than 1, loads lang049.txt.
INSTANTIATE_TEST_SUITE_P(Languages, DescriptionDialogWindowTest, ::testing::Values(1, 49));

TEST_P(DescriptionDialogWindowTest, TypingAndEnterStoreOnlyTheChangedField) {
  DescriptionRecord record;
  record.texts = {std::string(200, 'd'), "Editor", ""};
  CDescriptionDlg logic(record, "Lift.ct");
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  dialog.show();
  // Focus and key events need a window that is really up, so the test waits for it before typing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Lift.ct");
  auto* label = qobject_cast<QLabel*>(dialog.control(3153));
  // The cast gives null both for an unknown control and for one of another widget type, so this
  // stops the test before the pointer is used.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), GetParam() == 1 ? "Description" : "Beschreibung");
  auto* customer = qobject_cast<QLineEdit*>(dialog.control(kDescriptionCustomerEdit));
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(customer->maxLength(), 80);
  customer->setFocus();
  // The 81st key press meets a full field, since maxLength is 80, and is dropped.
  QTest::keyClicks(customer, QString(81, 'c'));
  // One folder per language keeps the second run from overwriting the first run's picture. The
  // folder must exist before the save.
  const QString folder = QString(KESTRANE_TEST_OUTPUT) + QString("/lang%1").arg(GetParam());
  QDir().mkpath(folder);
  // Taken before Enter, while the window still shows the typed text.
  EXPECT_TRUE(dialog.grab().save(folder + "/description_dialog.png"));
  QTest::keyClick(customer, Qt::Key_Return);
  WAIT_UNTIL(!dialog.isVisible());
  EXPECT_EQ(dialog.result(), kDialogOk);
  EXPECT_EQ(record.texts[2], std::string(80, 'c'));
  EXPECT_EQ(record.texts[0], std::string(200, 'd'));
  EXPECT_EQ(record.texts[1], "Editor");
}

}  // namespace
