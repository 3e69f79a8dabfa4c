// A refused File > Open in the real program, started in-process on the build's demo: a saved
// circuit cut to half its bytes is opened while the demo is open, both boxes are answered, and
// the demo's circuit is still what it was, in the store and in what a save writes.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/model_dump.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using RefusedOpenWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::AfterStamp;
using program_window_test::Click;
using program_window_test::FileBytes;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

// The store without the parts list's build clock: a repaint once the sheet is active again may
// rebuild the list at the sheet's newer use clock, which is no change to the circuit.
std::string CircuitStore() {
  std::istringstream lines(model_dump::Store());
  std::string kept, line;
  while (std::getline(lines, line))
    if (line.find("parts_clock ") == std::string::npos) kept += line + '\n';
  return kept;
}

// What the sheet row holds beside its objects: descriptions, page, view values and layers.
std::string SheetState(int row) {
  const SheetRow* sheet = GetSheetRow(row);
  if (sheet == nullptr) return "no row";
  std::ostringstream out;
  for (const auto& d : sheet->descriptions) out << (d ? *d : "(none)") << "|";
  out << " page " << sheet->paper_format << " " << sheet->page_value << " " << sheet->paper_width_mm
      << " " << sheet->paper_height_mm << " " << sheet->page_third << " view";
  for (int v : sheet->view_options) out << " " << v;
  if (sheet->layers) {
    const SheetLayerBlock& l = *sheet->layers;
    out << " layers " << l.show_mask << " " << l.edit_mask << " " << l.current_layer;
    for (size_t i = 0; i < l.names.size(); ++i) out << " '" << l.names[i] << "' " << l.pens[i];
  }
  return out.str();
}

TEST_F(RefusedOpenWindowTest, ACutFileRefusedLeavesTheOpenCircuitAsItWas) {
  const std::string demo = CopyOfDemo("demo.ct");
  const std::string cut = (scratch_ / "work" / "cut.ct").string();
  {
    const std::string whole = FileBytes(demo);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
  }
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo_row = FindSheetByName(demo.c_str());
  ASSERT_GT(demo_row, 0);
  ASSERT_NE(ShownView(frame, demo_row), nullptr);

  const std::string before = CircuitStore();
  const std::string sheet_before = SheetState(demo_row);
  const std::string saved_before = (scratch_ / "work" / "before.ct").string();
  ASSERT_EQ(SaveDocument(demo_row, saved_before.c_str(), 0, 0), 1);
  ASSERT_EQ(CircuitStore(), before) << "a save changes nothing";

  // File > Open of the cut copy: refused once, by the file's name, and answered OK.
  dialogs.names = {cut};
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !box.asked().empty(); }, kGuiWaitMilliseconds));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == 1; }, kGuiWaitMilliseconds));
  ASSERT_EQ(box.asked().size(), 1u) << box.asked().back().text;
  EXPECT_NE(box.asked()[0].text.find("cut.ct"), std::string::npos) << box.asked()[0].text;
  EXPECT_LE(FindSheetByName(cut.c_str()), 0) << "the refused file has no sheet";
  ASSERT_NE(ShownView(frame, demo_row), nullptr);

  EXPECT_EQ(CircuitStore(), before);
  EXPECT_EQ(SheetState(demo_row), sheet_before);
  const std::string saved_after = (scratch_ / "work" / "after.ct").string();
  ASSERT_EQ(SaveDocument(demo_row, saved_after.c_str(), 0, 0), 1);
  EXPECT_EQ(AfterStamp(saved_after), AfterStamp(saved_before));

  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/refused_open_window.png");
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
