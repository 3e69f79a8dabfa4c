// A new user opens the demo: its parts list "parts1" shows its header; a part with attributes
// placed on the sheet shows in its rows at the next paint, and exporting the list with
// "Semikolon" chosen writes a file Python's csv module reads as the sheet shows it. The part is
// placed through the store, as the property dialogs will fill it; the export is called as the
// export command calls it (the command's menu entry reaches it through the command layer).
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "dialogs/parts_list_export.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using PartsListWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::ScriptedDialogs;

// The demo's one parts list (the reader names its objects anew).
KbObject* TheList() {
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && IsObjectOfKind(o, kKindPartList)) return o;
  return nullptr;
}

std::string Rows() {
  KbObject* list = TheList();
  const char* rows = list ? kb::SlotText(list, "parts_rows") : nullptr;
  return rows ? rows : "";
}

TEST_F(PartsListWindowTest, TheDemosListShowsItsRowsAndExportsThem) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  // The list is built when it is first painted: its header.
  WAIT_UNTIL(!Rows().empty());
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  KbObject* note = CreateSheetInstance("TEXT", row);
  ASSERT_NE(note, nullptr);
  note->sheet_row = static_cast<std::uint8_t>(row);
  note->box[0] = 104 * 1024, note->box[1] = 120 * 1024;
  note->box[2] = 118 * 1024, note->box[3] = 124 * 1024;
  kb::SetSlot(note, "text_string", "5/2-Wegeventil");
  kb::SetSlot(note, "part_nr", "V-5211");
  kb::AppendSlot(note, "attrib", "Typ");
  kb::AppendSlot(note, "attrib", "5/2");
  TouchSheet(row);
  GetSheetTable().windows->RedrawSheetViews(row, false);
  WAIT_UNTIL(Rows().find("5/2") != std::string::npos) << Rows();
  const std::string rows = Rows();
  EXPECT_NE(rows.find("V-5211"), std::string::npos) << rows;
  EXPECT_NE(rows.find("5/2-Wegeventil"), std::string::npos) << rows;
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/parts_list_demo.png"));

  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  const std::string out = (scratch_ / "work" / "stueckliste.csv").string();
  files.names.push_back(out);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(3083);  // "Semikolon"
    s.Click(kIdOk);
  });
  EXPECT_EQ(ExportPartsList(TheList()), 1);
  SetFileCommandServices(program);
  EXPECT_EQ(files.last_request.title_text, 483);

  std::ifstream in(out, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("\"V-5211\";\"5/2\""), std::string::npos) << bytes.str();
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  const std::string check =
      "python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1],encoding='cp1252',"
      "newline=''),delimiter=';',strict=True)); sys.exit(0 if len(r)==2 and "
      "['5/2-Wegeventil','V-5211','5/2'] in [x[1:] for x in r] else 1)\" '" +
      out + "'";
  EXPECT_EQ(std::system(check.c_str()), 0) << bytes.str();
}

}  // namespace
