// Every circuit the build ships, opened in the program, saved under a new name with File > Save
// As, closed with File > Close and opened again: whatever a parts list shows of it (the rows of
// its own lists and the rows a list placed on it builds: designations, part numbers, every
// attribute) is the same as before the save.
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/parts_list_build.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

constexpr int kListTextSize = 5;

// What the parts lists of sheet `row` show: each list's rows by its place in the object
// table, and the rows of a summary list placed on the sheet for the look (taken off again).
std::vector<std::vector<std::string>> ShownRows(int row) {
  std::vector<std::vector<std::string>> shown;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i);
        o && o->sheet_row == row && IsObjectOfKind(o, kKindPartList))
      shown.push_back(BuildPartsList(o).rows);
  KbObject* probe = CreateSheetInstance("PART_LIST", row);
  if (probe == nullptr) return shown;
  probe->sheet_row = static_cast<std::uint8_t>(row);
  probe->box[0] = probe->box[1] = 0;
  probe->box[2] = probe->box[3] = 10240;
  kb::SetSlot(probe, "text_size", kListTextSize);
  kb::SetSlot(probe, "no_item_num", true);
  shown.push_back(BuildPartsList(probe).rows);
  DeleteCircuitObject(probe);
  return shown;
}

std::string Joined(const std::vector<std::vector<std::string>>& lists) {
  std::string text;
  for (const auto& rows : lists) {
    for (const std::string& r : rows) text += r + "\n";
    text += "--\n";
  }
  return text;
}

// The circuits the build lays into its start folder: the demos and the library's symbols.
std::vector<fs::path> ShippedCircuits() {
  std::vector<fs::path> found;
  for (const char* folder : {"ct", "library", "sym"}) {
    const fs::path root = fs::path(KESTRANE_BUILD_ROOT) / folder;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && entry.path().extension() == ".ct") found.push_back(entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The shipped circuits are taken a share at a time, each share by a program of its own.
constexpr std::size_t kCircuitsAShare = 30;
constexpr int kShares = 8;

class SavedPartsListsTest : public program_window_test::ProgramWindowTest,
                            public ::testing::WithParamInterface<int> {};

TEST_P(SavedPartsListsTest, EveryShippedCircuitKeepsWhatItsPartsListsShow) {
  const std::vector<fs::path> all = ShippedCircuits();
  ASSERT_LE(all.size(), kCircuitsAShare * kShares) << "more circuits than the shares hold";
  const std::size_t from = std::min(all.size(), kCircuitsAShare * GetParam());
  const std::vector<fs::path> circuits(
      all.begin() + static_cast<std::ptrdiff_t>(from),
      all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + kCircuitsAShare)));
  if (circuits.empty()) GTEST_SKIP() << "no circuit in this share";
  const std::string first = CopyOfDemo("first.ct");
  ASSERT_TRUE(StartProgram({first}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  int number = 0;
  for (const fs::path& circuit : circuits) {
    SCOPED_TRACE(circuit.string());
    const std::string copy =
        (scratch_ / "work" / ("copy" + std::to_string(number) + ".ct")).string();
    const std::string saved =
        (scratch_ / "work" / ("saved" + std::to_string(number) + ".ct")).string();
    ++number;
    fs::copy_file(circuit, copy);
    files.names = {copy};
    const int windows = SubWindows(*app_);
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    WAIT_EQ(SubWindows(*app_), windows + 1);
    const int opened = FindSheetByName(copy.c_str());
    ASSERT_GT(opened, 0);
    const auto before = ShownRows(opened);
    // The demo's list shows its notes' part numbers: the comparison has them to lose.
    if (circuit.filename() == "demo.ct") {
      ASSERT_NE(Joined(before).find("V-5211"), std::string::npos) << Joined(before);
      ASSERT_NE(Joined(before).find("C-2540"), std::string::npos) << Joined(before);
    }

    files.names = {saved};
    ASSERT_TRUE(Click(frame, names::kCmdSaveAs));
    ASSERT_TRUE(fs::is_regular_file(saved));
    ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
    WAIT_EQ(SubWindows(*app_), windows);
    files.names = {saved};
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    WAIT_EQ(SubWindows(*app_), windows + 1);
    const int reopened = FindSheetByName(saved.c_str());
    ASSERT_GT(reopened, 0);
    const auto after = ShownRows(reopened);
    EXPECT_EQ(Joined(after), Joined(before));
    ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
    WAIT_EQ(SubWindows(*app_), windows);
  }
  SetFileCommandServices(program);
}

INSTANTIATE_TEST_SUITE_P(Shares, SavedPartsListsTest, ::testing::Range(0, kShares));

}  // namespace
