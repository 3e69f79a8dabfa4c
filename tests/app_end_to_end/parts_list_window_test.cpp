// A new user opens the demo: its parts list "parts1" shows the rows of the demo's two type
// notes, whose attributes the file keeps; a part with attributes placed on the sheet shows in
// its rows at the next paint, and exporting the list from its context menu with "Semikolon"
// chosen writes a file Python's csv module reads as the sheet shows it. A double-click on the
// list opens its properties: an item list, a column off and descending order repaint the list
// so, and the next export writes what the sheet shows. A copy of the demo opened beside it joins
// it in a new project and is closed: with "Alle Projektdateien einbeziehen" the closed member's
// parts join the list. The part is placed through the store, as
// the property dialogs fill it; the dialogs are answered through the program's dialog runner.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/qt/qt_menu_surface.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/plugin_calls/parts_catalogue_exports.h"
#include "dialogs/catalogue_map.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/parts_list_export.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "platform/ini_file.h"
#include "commands/command_ids.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using PartsListWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::CentreOf;
using program_window_test::FileBytes;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;

// Controls of the export and properties dialogs a user touches.
constexpr int kSemicolon = 3083;     // "Semikolon"
constexpr int kItemList = 2420;      // "Positionsstückliste"
constexpr int kColumnList = 1000;    // the columns, each with its check box
constexpr int kDescending = 2244;    // "Absteigend"
constexpr int kWholeProject = 2406;  // "Alle Projektdateien einbeziehen"
constexpr int kSortAsNumbers = 2408;
constexpr int kNumberRows = 2410;

// The circuit whose list the steps look at.
std::string g_demo;

// The demo's one parts list (the reader names its objects anew).
KbObject* TheList() {
  const int row = FindSheetByName(g_demo.c_str());
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i);
        o && o->sheet_row == row && IsObjectOfKind(o, kKindPartList))
      return o;
  return nullptr;
}

std::string Rows() {
  KbObject* list = TheList();
  const char* rows = list ? kb::SlotText(list, "parts_rows") : nullptr;
  return rows ? rows : "";
}

std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '"'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  return text.substr(first);
}

// Each line's fields, trimmed of blanks and quotes; `separator` parts the fields.
std::vector<std::vector<std::string>> Fields(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream parts(line);
    for (std::string field; std::getline(parts, field, separator);)
      fields.push_back(Trimmed(field));
    lines.push_back(fields);
  }
  return lines;
}

// A text note placed on the sheet through the store, below the demo's parts.
KbObject* PlaceNote(int row) {
  KbObject* note = CreateSheetInstance("TEXT", row);
  if (note == nullptr) return nullptr;
  note->sheet_row = static_cast<std::uint8_t>(row);
  note->box[0] = 104 * 1024, note->box[1] = 120 * 1024;
  note->box[2] = 118 * 1024, note->box[3] = 124 * 1024;
  return note;
}

// The list's context menu, opened by a right click on it, and its entry `command` chosen.
::testing::AssertionResult ChooseFromContextMenu(SheetView* view, const KbObject* list,
                                                 int command) {
  const QPoint at = CentreOf(view, list);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &event);
  QMenu* menu = nullptr;
  if (!QTest::qWaitFor([&] {
        return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr;
      }))
    return ::testing::AssertionFailure() << "no context menu";
  for (QAction* action : menu->actions()) {
    if (action->property(kMessageIdProperty).toInt() != names::kMenuMessageBase + command) continue;
    if (!action->isEnabled()) return ::testing::AssertionFailure() << command << " is greyed";
    menu->close();
    action->trigger();
    return ::testing::AssertionSuccess();
  }
  menu->close();
  return ::testing::AssertionFailure() << "the context menu holds no " << command;
}

TEST_F(PartsListWindowTest, TheDemosListShowsItsRowsAndExportsThem) {
  const std::string demo = CopyOfDemo("demo.ct");
  g_demo = demo;
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  // The list is built when it is first painted: the notes' attributes came from the file.
  WAIT_UNTIL(Rows().find("C-2540") != std::string::npos) << Rows();
  EXPECT_NE(Rows().find("DW"), std::string::npos) << Rows();
  EXPECT_NE(Rows().find("V-5211"), std::string::npos) << Rows();
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  KbObject* note = PlaceNote(row);
  ASSERT_NE(note, nullptr);
  kb::SetSlot(note, "text_string", "3/2-Wegeventil");
  kb::SetSlot(note, "part_nr", "V-3211");
  kb::AppendSlot(note, "attrib", "Typ");
  kb::AppendSlot(note, "attrib", "3/2");
  TouchSheet(row);
  GetSheetTable().windows->RedrawSheetViews(row, false);
  WAIT_UNTIL(Rows().find("3/2") != std::string::npos) << Rows();
  const std::string rows = Rows();
  EXPECT_NE(rows.find("V-3211"), std::string::npos) << rows;
  EXPECT_NE(rows.find("3/2-Wegeventil"), std::string::npos) << rows;
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/parts_list_demo.png"));

  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  const std::string out = (scratch_ / "work" / "stueckliste.csv").string();
  files.names.push_back(out);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  {
    ScriptedDialogRunner user([](FakeDialogSession& s) {
      s.Click(kSemicolon);
      s.Click(kIdOk);
    });
    ASSERT_TRUE(ChooseFromContextMenu(view, TheList(), names::kCmdExportPartsLists));
    WAIT_EQ(user.runs, 1);
  }
  EXPECT_EQ(files.last_request.title_text, 483);

  std::ifstream in(out, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("\"V-3211\";\"3/2\""), std::string::npos) << bytes.str();
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  const std::string check =
      "python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1],encoding='cp1252',"
      "newline=''),delimiter=';',strict=True)); x=[y[1:] for y in r]; sys.exit(0 if len(r)==4 "
      "and ['4/2-Wegeventil','V-5211','4/2'] in x and ['Zylinder','C-2540','DW'] in x and "
      "['3/2-Wegeventil','V-3211','3/2'] in x else 1)\" '" +
      out + "'";
  EXPECT_EQ(std::system(check.c_str()), 0) << bytes.str();

  // Its properties by a double-click: an item list, the first column off, descending.
  const std::string summary_rows = Rows();
  {
    ScriptedDialogRunner user([](FakeDialogSession& s) {
      // The two check boxes read their own texts of the language file.
      EXPECT_EQ(s.host.controls[kSortAsNumbers].text, "Sort as numbers");
      EXPECT_EQ(s.host.controls[kNumberRows].text, "Number rows");
      s.Click(kItemList);
      s.ToggleRow(kColumnList, 0);
      s.Click(kDescending);
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, TheList()));
    WAIT_EQ(user.runs, 1);
  }
  WAIT_UNTIL(Rows() != summary_rows) << Rows();
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/parts_list_item_list.png"));

  // The export writes what the sheet shows, row by row.
  const std::string again = (scratch_ / "work" / "positionen.csv").string();
  files.names.push_back(again);
  {
    ScriptedDialogRunner user([](FakeDialogSession& s) {
      s.Click(kSemicolon);
      s.Click(kIdOk);
    });
    ASSERT_TRUE(ChooseFromContextMenu(view, TheList(), names::kCmdExportPartsLists));
    WAIT_EQ(user.runs, 1);
  }
  const auto shown = Fields(Rows(), '\t');
  const auto written = Fields(FileBytes(again), ';');
  ASSERT_FALSE(shown.empty());
  ASSERT_GE(written.size(), shown.size()) << FileBytes(again);
  // The file may start with a heading; its last rows are the sheet's rows.
  const std::vector<std::vector<std::string>> tail(written.end() - shown.size(), written.end());
  EXPECT_EQ(tail, shown) << Rows() << "\n---\n" << FileBytes(again);
  // Descending: the rows' first numbered fields fall.
  EXPECT_GE(shown.front().front(), shown.back().front()) << Rows();

  // A copy of the demo opened beside it; a new project takes both; the copy is closed.
  const std::string member = CopyOfDemo("member.ct");
  files.names.push_back(member);
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdOpenFile));
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  const int member_row = FindSheetByName(member.c_str());
  ASSERT_GT(member_row, 0);
  files.names.push_back((scratch_ / "work" / "anlage.prj").string());
  {
    ScriptedDialogRunner described([](FakeDialogSession& s) { s.Click(kIdOk); });
    ASSERT_TRUE(program_window_test::Click(frame, names::kCmdNewProject));
    WAIT_EQ(described.runs, 1);
  }
  ASSERT_NE(GetProjectRecord(), nullptr);
  ASSERT_EQ(GetProjectRecord()->members.size(), 2u);
  program_window_test::ViewOf(frame, member_row)->parentWidget()->close();
  WAIT_EQ(program_window_test::SubWindows(*app_), 1);
  SetFileCommandServices(program);

  // "Alle Projektdateien einbeziehen": the closed member's two noted parts join the list.
  view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  const std::string own_rows = Rows();
  {
    ScriptedDialogRunner user([](FakeDialogSession& s) {
      s.Click(kWholeProject);
      s.Click(kIdOk);
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, TheList()));
    WAIT_EQ(user.runs, 1);
  }
  WAIT_UNTIL(Rows() != own_rows) << Rows();
  EXPECT_EQ(Fields(Rows(), '\t').size(), Fields(own_rows, '\t').size() + 2) << Rows();
  // The member's cylinder note is the list's second.
  const std::string project_rows = Rows();
  const std::size_t first = project_rows.find("Zylinder");
  ASSERT_NE(first, std::string::npos) << project_rows;
  EXPECT_NE(project_rows.find("Zylinder", first + 1), std::string::npos) << project_rows;
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/parts_list_project.png"));
}

// The catalogue installed below EXEDIR and a map of its column names in the base folder: the
// note's properties take a part from the catalogue; its attributes come under the map's
// names, and the list shows the type in its own column at its next paint.
TEST_F(PartsListWindowTest, AMapRenamesTheCataloguesColumns) {
  fs::create_directories(scratch_ / "exedir" / "bin");
  fs::copy_file(KESTRANE_FAKE_CATALOGUE_PATH, scratch_ / "exedir" / "bin" / "libOrviklib32.so");
  fs::create_directories(scratch_ / "config" / "kestrane");
  ASSERT_TRUE(platform::WriteProfileString("KESTROLM", "EXEDIR", (scratch_ / "exedir").string(),
                                           (scratch_ / "config" / "kestrane" / "halvard.ini")));
  fs::create_directories(scratch_ / "catalogue");
  setenv("KESTRANE_FAKE_CATALOGUE", (scratch_ / "catalogue").c_str(), 1);
  const std::string answer = std::string("0") + catalogue::kAnswerDelimiter +
                             "V-3212\r3/2-Ventil\r2\rORV_TYPE\r3/2 NC\rORV_MAKER\rOrvik";
  std::ofstream(scratch_ / "catalogue" / "answer.JOrvikGetTeileNrInfo", std::ios::binary) << answer;
  fs::create_directories(scratch_ / "base" / "misc");
  std::ofstream(scratch_ / "base" / "misc" / "orvik001.txt")
      << "ORV_TYPE=Typ\nORV_MAKER=Hersteller\n";
  ResetCatalogueMap();

  const std::string demo = CopyOfDemo("demo.ct");
  g_demo = demo;
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  WAIT_UNTIL(Rows().find("C-2540") != std::string::npos) << Rows();
  const int row = FindSheetByName(demo.c_str());
  KbObject* note = PlaceNote(row);
  ASSERT_NE(note, nullptr);
  kb::SetSlot(note, "text_string", kb::Symbol{MakeSymbol("3/2-Wegeventil", 1)});
  TouchSheet(row);
  GetSheetTable().windows->RedrawSheetViews(row, false);
  std::vector<ListViewRow> taken;
  {
    ScriptedDialogRunner user([&](FakeDialogSession& s) {
      EXPECT_EQ(s.dialog_id(), kComponentPropertiesDialogId);
      s.Type(kPropertiesPartNumber, "V-3212");
      s.Click(kPropertiesFromCatalogue);
      taken = s.host.GetListViewRows(kPropertiesAttributes);
      s.Click(kIdOk);
    });
    // The note lies on the demo's drawn frame, which a double-click there opens: the note's
    // properties are asked for as the double-click on a free note asks.
    EXPECT_EQ(EditObjectProperties(note, 49), 1);
    EXPECT_EQ(user.runs, 1);
  }
  unsetenv("KESTRANE_FAKE_CATALOGUE");
  EXPECT_EQ(taken, (std::vector<ListViewRow>{{"Typ", "3/2 NC"}, {"Hersteller", "Orvik"}}));
  // The renamed type lands in the list's "Typ" column; no column bears the catalogue's name.
  WAIT_UNTIL(Rows().find("3/2 NC") != std::string::npos) << Rows();
  EXPECT_NE(Rows().find("V-3212"), std::string::npos) << Rows();
  EXPECT_EQ(Rows().find("ORV_"), std::string::npos) << Rows();
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT "/parts_list_catalogue_map.png"));
  ResetCatalogueMap();
}

}  // namespace
