// A new user with the parts catalogue installed below EXEDIR: Library > Catalogue > Find on a
// new circuit asks it, and the library symbol it names lands on the circuit one gap in from the
// window's top left, labelled with the catalogue's answer; the frame's timer runs again after.
// With the catalogue library removed, the same entry names the missing file and changes
// nothing. The stand-in catalogue answers from files and logs its calls.
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plugin_calls/parts_catalogue_exports.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::Click;
using program_window_test::FileBytes;
using program_window_test::SubWindows;

constexpr long long kGap = 20480;  // the catalogue's gap between placed parts

std::string Tokens(const std::vector<std::string>& tokens) {
  std::string joined;
  for (const std::string& token : tokens) {
    if (!joined.empty()) joined += catalogue::kAnswerDelimiter;
    joined += token;
  }
  return joined;
}

std::vector<KbObject*> ObjectsOn(int row) {
  std::vector<KbObject*> found;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row) found.push_back(o);
  return found;
}

class CatalogueWindowTest : public program_window_test::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // The user's library holds the symbol the catalogue names.
    fs::create_directories(scratch_ / "base" / "sym");
    fs::copy_file(KESTRANE_CATALOGUE_SYMBOL, scratch_ / "base" / "sym" / "valve5.ct");
    // The catalogue lies in EXEDIR's bin/, as an installation puts it.
    fs::create_directories(scratch_ / "exedir" / "bin");
    library_ = (scratch_ / "exedir" / "bin" / "libOrviklib32.so").string();
    fs::copy_file(KESTRANE_FAKE_CATALOGUE_PATH, library_);
    const std::string ini = (scratch_ / "config" / "kestrane" / "halvard.ini").string();
    fs::create_directories(scratch_ / "config" / "kestrane");
    ASSERT_TRUE(
        platform::WriteProfileString("KESTROLM", "EXEDIR", (scratch_ / "exedir").string(), ini));
    fs::create_directories(scratch_ / "catalogue");
    setenv("KESTRANE_FAKE_CATALOGUE", (scratch_ / "catalogue").c_str(), 1);
    // A part-number query, then the info query whose answer names the symbol.
    Answer("JOrvikGetTeileNr", Tokens({"0", "12345678"}));
    Answer("JOrvikGetTeileNrInfo", Tokens({"0", "valve5;0"}));
  }
  void TearDown() override {
    unsetenv("KESTRANE_FAKE_CATALOGUE");
    ProgramWindowTest::TearDown();
  }
  // The program started in the work folder and a new circuit opened from the menu and shown;
  // its row, 0 when the program or the window did not come up.
  int StartOnANewCircuit() {
    fs::current_path(scratch_ / "work");
    if (!StartProgram({})) return 0;
    CMainFrame& frame = *app_->MainFrame();
    if (!QTest::qWaitFor([&] { return frame.isVisible(); }, kGuiWaitMilliseconds) ||
        !Click(frame, names::kCmdNewCircuit) ||
        !QTest::qWaitFor([&] { return SubWindows(*app_) == 1; }, kGuiWaitMilliseconds))
      return 0;
    const int row = GetSheetTable().windows->GetActiveSheet();
    return row > 0 && program_window_test::ShownView(frame, row) != nullptr ? row : 0;
  }
  void Answer(const std::string& export_name, const std::string& bytes) {
    std::ofstream(scratch_ / "catalogue" / ("answer." + export_name), std::ios::binary) << bytes;
  }

  std::string library_;
};

TEST_F(CatalogueWindowTest, FindPlacesTheNamedSymbolAndAMissingCatalogueIsNamed) {
  const int row = StartOnANewCircuit();
  ASSERT_GT(row, 0);
  CMainFrame& frame = *app_->MainFrame();
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  ASSERT_NE(info, nullptr);
  const long long scroll_x = info->scroll_x, scroll_y = info->scroll_y;
  ASSERT_TRUE(ObjectsOn(row).empty());

  ASSERT_TRUE(Click(frame, names::kCmdCatalogueFind));
  WAIT_UNTIL(!ObjectsOn(row).empty());
  const std::vector<KbObject*> placed = ObjectsOn(row);
  ASSERT_EQ(placed.size(), 1u);
  KbObject* valve = placed.front();
  const char* token = kb::SlotText(valve, "catalog_token");
  EXPECT_STREQ(token, "valve5");
  // One gap in from the window's top left, at zoom 1.
  EXPECT_EQ(valve->box[0], scroll_x + kGap);
  EXPECT_EQ(valve->box[1], scroll_y + kGap);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  // The query let the frame's timer go again.
  EXPECT_EQ(frame.BusyCount(), 0);
  const std::string calls = FileBytes((scratch_ / "catalogue" / "calls.log").string());
  EXPECT_NE(calls.find("JOrvikGetTeileNrInfo(12345678)"), std::string::npos) << calls;
  EXPECT_NE(calls.find("JOrvikRelease"), std::string::npos) << calls;
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/catalogue_placed.png"));

  // Without the catalogue the entry names the file it looked for; the circuit stays as it was.
  fs::remove(library_);
  const int undo = GetSheetRow(row)->undo_current;
  ASSERT_TRUE(Click(frame, names::kCmdCatalogueFind));
  WAIT_EQ(box.asked().size(), size_t{1});
  EXPECT_NE(box.asked().front().text.find(library_), std::string::npos) << box.asked().front().text;
  EXPECT_EQ(ObjectsOn(row).size(), 1u);
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo);
  EXPECT_EQ(frame.BusyCount(), 0);
}

// The catalogue names the part's type: with the settings as a new user has them (the type
// text copied), the valve gets a text beside it showing the type, linked to it and left out of
// parts lists, and both stand where the placing put them.
TEST_F(CatalogueWindowTest, APlacedPartShowsItsTypeBesideIt) {
  Answer("JOrvikGetTeileNrInfo", Tokens({"0", "valve5;1;Typ;T;VS-520"}));
  const int row = StartOnANewCircuit();
  ASSERT_GT(row, 0);
  CMainFrame& frame = *app_->MainFrame();
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  ASSERT_NE(info, nullptr);
  const long long scroll_x = info->scroll_x, scroll_y = info->scroll_y;

  ASSERT_TRUE(Click(frame, names::kCmdCatalogueFind));
  WAIT_EQ(ObjectsOn(row).size(), 2u);
  KbObject* valve = nullptr;
  KbObject* text = nullptr;
  for (KbObject* o : ObjectsOn(row)) (kb::SlotText(o, "catalog_token") ? valve : text) = o;
  ASSERT_NE(valve, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(kb::SlotText(text, names::StringTableText(names::kStrTextObjectTextSlot)), "VS-520");
  EXPECT_EQ(kb::ReadSlot<KbObject*>(valve, names::StringTableText(names::kStrTextCompSlot)), text);
  EXPECT_EQ(kb::ReadSlot<bool>(text, "not_in_partslist"), true);
  // The valve one gap in from the top left, its type to its right within its height.
  EXPECT_EQ(valve->box[0], scroll_x + kGap);
  EXPECT_EQ(valve->box[1], scroll_y + kGap);
  EXPECT_GT(text->box[0], valve->box[2]);
  const int middle = (valve->box[1] + valve->box[3]) / 2;
  EXPECT_LE(text->box[1], middle) << "valve " << valve->box[0] << "," << valve->box[1] << ","
                                  << valve->box[2] << "," << valve->box[3] << " text "
                                  << text->box[0] << "," << text->box[1] << "," << text->box[2]
                                  << "," << text->box[3];
  EXPECT_GE(text->box[3], middle - 3072);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/catalogue_type_text.png"));
}

}  // namespace
