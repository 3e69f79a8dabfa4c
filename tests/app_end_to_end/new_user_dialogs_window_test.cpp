// A new user's way through the small dialogs of the real program, started in-process on a copy
// of the demo, by menus and keys: layer 1 hidden in the layers dialog takes the demo's objects
// off the view and shown again brings them back; DXF export writes a file ezdxf's audit passes
// and DXF import brings it in as a new window; a new project is made of the open windows and
// described; the window list activates its second line; the print dialog's "Fit to paper"
// prints one PDF page; the info note unchecked keeps "INFO" 0; the about box's first link goes
// to the desktop's opener, a recording stand-in first on PATH. Each dialog's picture is kept.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/services/settings_file.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/description_dialog.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/about_dialog.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/window_list_dialog.h"
#include "kb/class_names.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/predefined_symbols.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/view/ezdxf_audit_run.h"

namespace {

namespace fs = std::filesystem;

using program_window_test::Click;
using program_window_test::PixelOf;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;
using program_window_test::Trigger;

// The layers dialog's check boxes "Zeigen" of layers 1..8.
constexpr int kLayerShownChecks[] = {2406, 2410, 2414, 2306, 2312, 2316, 2320, 2324};

const std::string kOutput = KESTRANE_TEST_OUTPUT;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many pixels of the picture within `box` (its inside, the frame line left out) are not
// blank paper.
long Inked(const QImage& picture, const QRect& box) {
  const QRect inside = box.adjusted(1, 1, -1, -1).intersected(picture.rect());
  long inked = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      inked += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return inked;
}

long Inked(const QImage& picture, const std::vector<QRect>& boxes) {
  long inked = 0;
  for (const QRect& box : boxes) inked += Inked(picture, box);
  return inked;
}

// The components of a sheet: framed, neither wire nor text.
std::vector<KbObject*> Components(int row) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && IsFramedObject(o) && !IsConnectionObject(o) &&
        !IsTextObject(o))
      out.push_back(o);
  }
  return out;
}

// The layer an object is drawn on: its outermost group's, else its own; 1 when none is set.
int DrawnLayer(KbObject* o) {
  KbObject* holder = GetSheetTable().outer_group ? GetSheetTable().outer_group(o) : nullptr;
  const long layer = GetSlotValue(holder != nullptr ? holder : o,
                                  names::PredefinedSymbolTexts()[names::kSymLayer]);
  return layer <= 0 ? 1 : static_cast<int>(layer);
}

// A check box toggled from the keyboard, as a user tabbing to it would.
void Toggle(QAbstractButton* check) {
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Space);
}

void Press(CTableDialog& dialog, int control) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.control(control));
  ASSERT_NE(button, nullptr) << control;
  QTest::mouseClick(button, Qt::LeftButton);
}

int ImportedDrawings(int row) {
  int n = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && IsInstanceOf(o, kb_class::kDxf)) ++n;
  }
  return n;
}

// The page count pdfinfo reads from the file; -1 when it cannot read it.
int PdfPages(const std::string& pdf) {
  const EzdxfAudit info = RunReader("pdfinfo '" + pdf + "'");
  if (info.status != 0) return -1;
  const std::size_t at = info.text.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.text.c_str() + at + 6);
}

class NewUserDialogsWindowTest : public program_window_test::ProgramDialogTest {
 protected:
  void TearDown() override {
    if (!saved_path_.empty()) setenv("PATH", saved_path_.c_str(), 1);
    ProgramDialogTest::TearDown();
  }
  std::string saved_path_;
};

TEST_F(NewUserDialogsWindowTest, LayersDxfProjectWindowListPrintInfoAndAbout) {
  fs::current_path(scratch_ / "work");
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int demo = sheet->SheetNumber();
  const QString demo_title = program_window_test::TitleOf(app, demo);
  sheet->parentWidget()->showMaximized();
  WAIT_UNTIL(sheet->Painted());

  // Layers: layer 1's "show" unchecked, OK: the demo's components on layer 1 leave the view,
  // the others stay; checked again, the view is as it was.
  std::vector<QRect> on_layer_1;
  for (KbObject* o : Components(demo))
    if (DrawnLayer(o) == 1)
      on_layer_1.push_back(
          QRect(PixelOf(sheet, o->box[0], o->box[1]), PixelOf(sheet, o->box[2], o->box[3])));
  ASSERT_FALSE(on_layer_1.empty());
  const QImage before = sheet->viewport()->grab().toImage();
  for (const QRect& area : on_layer_1)
    ASSERT_GT(Inked(before, area), 0) << area.x() << "," << area.y();
  for (const bool show : {false, true}) {
    WhenDialogShows([&](CTableDialog& dialog) {
      auto* check = qobject_cast<QAbstractButton*>(dialog.control(kLayerShownChecks[0]));
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->isChecked(), !show);
      Toggle(check);
      EXPECT_EQ(check->isChecked(), show);
      if (!show) EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/layers.png")));
      Press(dialog, kIdOk);
    });
    ASSERT_TRUE(Click(frame, names::kCmdLayers));
    EXPECT_TRUE(shown_);
    EXPECT_EQ(IsLayerShown(demo, 1), show);
    if (show) {
      WAIT_UNTIL(sheet->viewport()->grab().toImage() == before);
    } else {
      WAIT_UNTIL(Inked(sheet->viewport()->grab().toImage(), on_layer_1) == 0);
      const QImage hidden = sheet->viewport()->grab().toImage();
      EXPECT_GT(Inked(hidden, hidden.rect()), 0);  // the other layers stay
      EXPECT_TRUE(hidden.save(QString::fromStdString(kOutput + "/layer_hidden.png")));
    }
  }

  // DXF export from the menu, audited by ezdxf; DXF import of that file: a new window of
  // drawings.
  const std::string exported = (scratch_ / "work" / "demo.dxf").string();
  dialogs.names = {exported};
  ASSERT_TRUE(Click(frame, names::kCmdDxfExport));
  WAIT_UNTIL(fs::is_regular_file(exported) && fs::file_size(exported) > 0);
  EXPECT_EQ(dialogs.last_request.proposed_name, "demo.dxf");
  const EzdxfAudit audit = RunEzdxfAudit(KESTRANE_EZDXF_AUDIT, exported);
  EXPECT_EQ(audit.status, 0) << audit.text;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* scale = qobject_cast<QLineEdit*>(dialog.control(kDxfScaleEdit));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->text().toStdString(), "100");
    Press(dialog, kIdOk);
  });
  dialogs.names = {exported};
  ASSERT_TRUE(Click(frame, names::kCmdDxfImport));
  WAIT_EQ(SubWindows(app), 2);
  EXPECT_TRUE(shown_);
  const int imported = GetSheetTable().windows->GetActiveSheet();
  EXPECT_NE(imported, demo);
  EXPECT_GT(ImportedDrawings(imported), 0);

  // A new project: the name typed without its extension; the description dialog follows,
  // typed into, OK: the project file names the open demo and holds the description.
  GetSheetTable().windows->ActivateSheetWindow(demo);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), demo);
  const fs::path project = scratch_ / "work" / "plant.prj";
  const std::string description = "Pump station, line 2";
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kDescriptionEdit));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromStdString(description));
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/project_described.png")));
    Press(dialog, kIdOk);
  });
  dialogs.names = {(scratch_ / "work" / "plant").string()};
  ASSERT_TRUE(Click(frame, names::kCmdNewProject));
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(ReadWhole(project).find(description) != std::string::npos);
  EXPECT_NE(ReadWhole(project).find("demo.ct"), std::string::npos) << ReadWhole(project);

  // The window list, top first; Activate on the second line brings that window up.
  std::string second_line;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.control(kWindowListLines));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), demo_title);
    list->setCurrentRow(1);
    second_line = list->item(1)->text().toStdString();
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/window_list_new_user.png")));
    Press(dialog, kWindowListActivate);
  });
  ASSERT_TRUE(Trigger(program_window_test::MessageEntry(frame, names::kCmdWindowList),
                      names::kCmdWindowList));
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), imported);
  EXPECT_EQ(frame.MdiArea()->activeSubWindow()->windowTitle().toStdString(), second_line);
  GetSheetTable().windows->ActivateSheetWindow(demo);
  WAIT_EQ(GetSheetTable().windows->GetActiveSheet(), demo);

  // Print: the PDF file as printer, "Fit to paper", OK, the PDF named: one page.
  const std::string pdf = (scratch_ / "work" / "demo.pdf").string();
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    const int pdf_entry = printers->findText("PDF file");
    ASSERT_GE(pdf_entry, 0);
    printers->setCurrentIndex(pdf_entry);
    Q_EMIT printers->activated(pdf_entry);
    auto* scale = qobject_cast<QLineEdit*>(dialog.control(kPrintScaleEdit));
    ASSERT_NE(scale, nullptr);
    // A scale typed first, far from the page's: the fit replaces it.
    scale->setFocus();
    scale->selectAll();
    // With the project open, "Print all project files" unchecked: the scale is the user's.
    EXPECT_TRUE(scale->isEnabled());
    QTest::keyClicks(scale, "10");
    EXPECT_EQ(scale->text(), "10");
    Press(dialog, kPrintFitButton);
    EXPECT_NE(scale->text(), "10");
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/print_fit.png")));
    Press(dialog, kIdOk);
  });
  dialogs.names = {pdf};
  ASSERT_TRUE(Click(frame, names::kCmdPrint));
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(fs::is_regular_file(pdf) && fs::file_size(pdf) > 0);
  EXPECT_EQ(PdfPages(pdf), 1);

  // The info note, its box unchecked, OK: "INFO" is 0 from now on.
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* check = qobject_cast<QAbstractButton*>(dialog.control(kInfoShowCheck));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    Toggle(check);
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/info.png")));
    Press(dialog, kIdOk);
  });
  ASSERT_TRUE(Click(frame, names::kCmdInfo));
  EXPECT_TRUE(shown_);
  EXPECT_EQ(
      platform::GetProfileString(kProgramSection, kInfoKey, "unset", platform::SettingsFilePath()),
      "0");

  // About: the first link clicked goes to the desktop's opener, a recording one first on PATH.
  const fs::path bin = scratch_ / "bin";
  const fs::path visited = scratch_ / "visited.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << visited.string()
                                  << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  saved_path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + saved_path_).c_str(), 1);
  WhenDialogShows([&](CTableDialog& dialog) {
    QWidget* link = dialog.control(kAboutLinkFirst);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/about.png")));
    QTest::mouseClick(link, Qt::LeftButton);
    WAIT_UNTIL(fs::is_regular_file(visited) && !ReadWhole(visited).empty());
    Press(dialog, kIdOk);
  });
  ASSERT_TRUE(Click(frame, names::kCmdAbout));
  EXPECT_TRUE(shown_);
  EXPECT_EQ(ReadWhole(visited), "http://" + app.settings.linkText[0] + "\n");

  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/new_user_dialogs.png")));

  // The program ends with the imported drawing still open: what the drawing keeps on the heap
  // goes with it (the sanitizer's leak check).
  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
