// What a user reads in one language (KESTRANE_TEST_LANGUAGE: 1 English, 49 German), in the real
// program started in-process on a copy of the demo: the hint of every menu entry and toolbar
// button is a text of that language, never a number, a placeholder or the other language's
// text; Qt's own file dialog speaks the language; the TIFF export's and the PDF print's file
// dialogs are titled by what they do and name their filters; a property dialog is titled by its
// component; the export's progress window has its own title, a readable Cancel and the sheet's
// description with its umlauts; the print and printer setup dialogs, Stop on the menu and as
// its toolbar tip before and during a run, the cylinder's, the contact's, the state diagram's
// and a group's dialogs read as the language file words them; the status line says "changed"
// in the language. The hints are kept in the build tree for a reading by hand, beside the grabs
// of the dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/qt_printer_choice.h"
#include "app/services/command_path.h"
#include "app/services/settings_file.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "core/message_texts.h"
#include "dialogs/dialog_template.h"
#include "dialogs/info_dialog.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/printer_setup_dlg.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/state_display_dialogs.h"
#include "app/menus/menu_node.h"
#include "app/menus/menus_part.h"
#include "kb/groups.h"
#include "sheets/object_launcher.h"
#include "kb/kb_command.h"
#include "dialogs/tiff_export_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/objects.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/qt/picture_file_dialog.h"
#include "view/paint_state_services.h"
#include "view/qt/progress_dialog.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::Click;
using program_window_test::LeafActions;
using program_window_test::MenuEntry;

constexpr int kLanguage = KESTRANE_TEST_LANGUAGE;
constexpr int kOtherLanguage = kLanguage == 49 ? 1 : 49;
const std::string kOutput = KESTRANE_TEST_OUTPUT;
const std::string kSuffix = kLanguage == 49 ? "german" : "english";
constexpr char kSentinel[] = "\x01";  // what the hint line holds before an entry is hovered
// The numbered library folders' range: its first command and the hundred after it.
constexpr int kFirstLibraryFolderCommand = names::kCmdLibraryFolderFirst,
              kLastLibraryFolderCommand = names::kCmdLibraryFolderFirst + 100;

// The message texts of a language's source file, as the user reads them.
std::set<QString> MessageTextsOf(int language) {
  char name[32];
  std::snprintf(name, sizeof name, "/data/lang/lang%03d.txt", language);
  std::ifstream in(std::string(KESTRANE_SOURCE_ROOT) + name);
  std::set<QString> texts;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("c ", 0) != 0) continue;
    const std::size_t text = line.find(' ', 2);
    if (text != std::string::npos) texts.insert(QString::fromStdString(line.substr(text + 1)));
  }
  return texts;
}

// The texts of one kind ('c' message, 'r' resource) of a language's source file by number, as
// the user reads them (a resource text's bar is a line break).
std::map<int, QString> NumberedTextsOf(int language, char kind) {
  char name[32];
  std::snprintf(name, sizeof name, "/data/lang/lang%03d.txt", language);
  std::ifstream in(std::string(KESTRANE_SOURCE_ROOT) + name);
  std::map<int, QString> texts;
  const std::string prefix = std::string(1, kind) + " ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::size_t text = line.find(' ', 2);
    const int number = std::atoi(line.c_str() + 2);
    QString words = QString::fromStdString(text == std::string::npos ? "" : line.substr(text + 1));
    if (kind == 'r') words.replace('|', '\n');
    texts[number] = words;
  }
  return texts;
}

// What a control of a dialog reads: a label's, a button's or a frame's text.
QString ControlText(CTableDialog& dialog, int id) {
  QWidget* control = dialog.control(id);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  return QStringLiteral("<no control %1>").arg(id);
}

// Message text `number` of the running language as the user reads it.
QString Shown(int number) {
  const char* text = GetMessageText(number);
  return QString::fromStdString(platform::CodePageToUtf8(text != nullptr ? text : "",
                                                         platform::CodePageForLanguage(kLanguage)));
}

QString WithoutAccelerator(QString text) { return text.remove('&'); }

// What is wrong with a hint (or tooltip) a user reads in the running language; empty when
// nothing is.
std::string FaultOf(const QString& hint, const std::set<QString>& own,
                    const std::set<QString>& other) {
  if (hint.isEmpty() || hint == kSentinel) return "no hint";
  if (hint.contains("*na*") || hint.contains('%') || hint.contains("messagefile corrupted"))
    return "a placeholder";
  if (QRegularExpression("^[0-9 .,-]+$").match(hint).hasMatch()) return "a bare number";
  if (QRegularExpression("&\\w").match(hint).hasMatch()) return "a menu entry's text";
  if (hint.contains(QChar::ReplacementCharacter) || hint.contains(QChar(0xC3)))
    return "a text in the wrong code page";
  if (other.count(hint) != 0 && own.count(hint) == 0) return "the other language's text";
  return {};
}

class LanguageWindowTest : public program_window_test::ProgramDialogTest {
 protected:
  void UseLanguage() {
    const fs::path ini = platform::SettingsFilePath();
    fs::create_directories(ini.parent_path());
    platform::WriteProfileString(kProgramSection, kLanguageKey, kLanguage == 49 ? "049" : "001",
                                 ini.string());
  }

  QLabel* HintLine() {
    for (QLabel* label : app_->MainFrame()->statusBar()->findChildren<QLabel*>())
      if (label->objectName().isEmpty()) return label;
    return nullptr;
  }

  // The hint the status line shows while `entry` is highlighted.
  QString HintOf(QAction* entry) {
    app_->MainFrame()->ShowPaneText(0, kSentinel);
    entry->hover();
    QLabel* line = HintLine();
    // No hint at all leaves the sentinel, which the checks report.
    if (!QTest::qWaitFor([&] { return line->text() != kSentinel; }, 2000)) return kSentinel;
    return line->text();
  }

  // Every menu of the menu bar and every sub-menu, opened once as a user opens them.
  static void OpenMenus(QMenu* menu, std::vector<QMenu*>& opened) {
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        << menu->title().toStdString();
    opened.push_back(menu);
    for (QAction* action : menu->actions())
      if (action->menu() != nullptr) OpenMenus(action->menu(), opened);
  }
};

// The file dialog the next command opens: `look` reads it while it shows; the dialog is then
// cancelled, or accepted on `choose` when that is given.
void OnNextFileDialog(std::function<void(QFileDialog&)> look, std::string choose = {}) {
  SetFileDialogRunnerForTesting([look, choose](QFileDialog& dialog) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isVisible(); }, 2000));
    look(dialog);
    if (choose.empty()) return 0;
    dialog.selectFile(QString::fromStdString(choose));
    return static_cast<int>(QDialog::Accepted);
  });
}

// The drawer works in the language the settings chose: library cards, label sizes and the
// progress window's code page follow its number, label fonts its face.
TEST_F(LanguageWindowTest, TheDrawerWorksInTheChosenLanguage) {
  UseLanguage();
  fs::current_path(scratch_ / "work");
  ASSERT_NE(StartOnDemo(), nullptr);
  EXPECT_EQ(GetPaintServices().LanguageNumber(), kLanguage);
  EXPECT_EQ(GetPaintServices().FontFaceForLanguage(), "Arial");
}

TEST_F(LanguageWindowTest, EveryTextShownIsOfTheLanguage) {
  UseLanguage();
  fs::current_path(scratch_ / "work");
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(app_->Language().number, kLanguage);
  CMainFrame& frame = *app_->MainFrame();
  frame.ShowBars(true, true);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const std::set<QString> own = MessageTextsOf(kLanguage);
  const std::set<QString> other = MessageTextsOf(kOtherLanguage);
  ASSERT_GT(own.size(), 300u);

  // Every menu entry and every toolbar button: its hint, kept for a reading by hand.
  std::ofstream kept(kOutput + "/hints_" + kSuffix + ".txt");
  std::vector<QMenu*> opened;
  for (QAction* top : frame.menuBar()->actions())
    if (top->menu() != nullptr) OpenMenus(top->menu(), opened);
  int walked = 0;
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->menu() == nullptr) continue;
    std::vector<QAction*> entries;
    LeafActions(top->menu(), entries);
    for (QAction* entry : entries) {
      const int command = entry->property(kMessageIdProperty).toInt() - names::kMenuMessageBase;
      if (command <= 0) continue;  // the window list's own entries
      EXPECT_FALSE(entry->text().contains(QChar::ReplacementCharacter) ||
                   entry->text().contains(QChar(0xC3)))
          << entry->text().toStdString();
      const QString hint = HintOf(entry);
      kept << WithoutAccelerator(entry->text()).toStdString() << "\t" << hint.toStdString() << "\n";
      // Library items, recent files and folders show what they open: a path or a name.
      const bool names_a_file = command >= 5001 && command != 8700;
      const std::string fault = names_a_file
                                    ? (hint.isEmpty() || hint == kSentinel ? "no hint" : "")
                                    : FaultOf(hint, own, other);
      EXPECT_EQ(fault, "") << "menu entry \"" << entry->text().toStdString() << "\" (" << command
                           << ") shows \"" << hint.toStdString() << "\"";
      // A numbered library folder is named by its title, never by its path.
      if (command >= kFirstLibraryFolderCommand && command <= kLastLibraryFolderCommand)
        EXPECT_FALSE(entry->text().contains('/')) << entry->text().toStdString();
      ++walked;
    }
  }
  // No menu offers two entries that read the same.
  for (QMenu* menu : opened) {
    std::set<QString> texts;
    for (QAction* entry : menu->actions()) {
      if (entry->isSeparator() || !entry->isVisible()) continue;
      EXPECT_TRUE(texts.insert(WithoutAccelerator(entry->text())).second)
          << "\"" << entry->text().toStdString() << "\" twice in \"" << menu->title().toStdString()
          << "\"";
    }
    menu->hide();
  }
  EXPECT_GT(walked, 60);
  for (QAction* button : frame.ToolBar()->actions()) {
    if (!button->isVisible() || button->isSeparator()) continue;
    const QString hint = HintOf(button);
    kept << "[button] " << button->toolTip().toStdString() << "\t" << hint.toStdString() << "\n";
    EXPECT_EQ(FaultOf(hint, own, other), "") << "button \"" << button->toolTip().toStdString()
                                             << "\" shows \"" << hint.toStdString() << "\"";
    EXPECT_FALSE(button->toolTip().isEmpty());
  }
  kept.close();

  // File > Open: Qt's own labels and buttons in the language; its picture kept.
  std::map<std::string, QString> labels;
  OnNextFileDialog([&](QFileDialog& dialog) {
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* label = dialog.findChild<QLabel*>(name)) labels[name] = label->text();
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox"))
      if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
        labels["cancel"] = cancel->text();
    if (auto* files = dialog.findChild<QTreeView*>("treeView"))
      labels["size"] = files->model()->headerData(1, Qt::Horizontal).toString();
    labels["title"] = dialog.windowTitle();
    EXPECT_TRUE(
        dialog.grab().save(QString::fromStdString(kOutput + "/file_dialog_" + kSuffix + ".png")));
  });
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  SetFileDialogRunnerForTesting({});
  const std::pair<const char*, const char*> qt_texts[] = {{"lookInLabel", "Look in:"},
                                                          {"fileNameLabel", "File &name:"},
                                                          {"fileTypeLabel", "Files of type:"},
                                                          {"size", "Size"}};
  for (const auto& [name, english] : qt_texts) {
    ASSERT_TRUE(labels.count(name)) << name;
    const QString context = std::string(name) == "size" ? "QFileSystemModel" : "QFileDialog";
    EXPECT_EQ(labels[name], QCoreApplication::translate(context.toUtf8().constData(), english))
        << name;
    if (kLanguage == 49) EXPECT_NE(labels[name], english) << name << " is not German";
  }
  ASSERT_TRUE(labels.count("cancel"));
  if (kLanguage == 49) {
    EXPECT_EQ(labels["cancel"].remove('&'), "Abbrechen");
  } else {
    EXPECT_EQ(labels["cancel"].remove('&'), "Cancel");
  }
  EXPECT_EQ(labels["title"], Shown(398));

  // File > TIFF Export: the file dialog says what it is for and names its filters; the export
  // then runs with its own progress window, which shows the sheet's description, umlauts and
  // all, and a Cancel button that is read whole.
  const int row = sheet->SheetNumber();
  GetSheetRow(row)->descriptions[0] = platform::Utf8ToCodePage(
      "Prüfstand für Größenmessung", platform::CodePageForLanguage(kLanguage));
  QString tiff_title;
  QStringList tiff_filters;
  const std::string tiff = (scratch_ / "work" / "demo.tif").string();
  OnNextFileDialog(
      [&](QFileDialog& dialog) {
        tiff_title = dialog.windowTitle();
        tiff_filters = dialog.nameFilters();
      },
      tiff);
  QString asked_description;
  WhenDialogShows([&](CTableDialog& dialog) {
    if (auto* edit = qobject_cast<QLineEdit*>(dialog.control(kTiffDescriptionEdit)))
      asked_description = edit->text();
    auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QString progress_title, progress_cancel;
  QStringList progress_labels;
  bool cancel_whole = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != QString::number(kProgressDialogId) || !window->isVisible() ||
          !progress_title.isEmpty())
        continue;
      progress_title = window->windowTitle();
      for (QLabel* label : window->findChildren<QLabel*>()) progress_labels << label->text();
      if (auto* cancel = window->findChild<QPushButton*>("cancel")) {
        progress_cancel = cancel->text();
        const QString read = WithoutAccelerator(progress_cancel);
        cancel_whole = cancel->width() >= cancel->fontMetrics().horizontalAdvance(read);
      }
      QPixmap picture = window->grab();
      picture.save(QString::fromStdString(kOutput + "/progress_" + kSuffix + ".png"));
    }
  });
  watch.start(0);
  ASSERT_TRUE(Click(frame, names::kCmdTiffExport));
  WAIT_UNTIL(fs::is_regular_file(tiff) && fs::file_size(tiff) > 0 &&
             QApplication::activeModalWidget() == nullptr);
  watch.stop();
  SetFileDialogRunnerForTesting({});
  EXPECT_EQ(tiff_title, Shown(653));
  EXPECT_NE(tiff_title, Shown(11));
  ASSERT_EQ(tiff_filters.size(), 2);
  EXPECT_EQ(tiff_filters[0], Shown(610) + " (*.tif)");
  EXPECT_EQ(tiff_filters[1], Shown(609) + " (*)");
  EXPECT_EQ(asked_description, "Prüfstand für Größenmessung");
  EXPECT_EQ(progress_title, Shown(653));
  EXPECT_EQ(progress_cancel, Shown(204));
  EXPECT_TRUE(cancel_whole) << progress_cancel.toStdString();
  EXPECT_TRUE(progress_labels.contains("Prüfstand für Größenmessung"))
      << progress_labels.join("|").toStdString();

  // Print into a PDF file: the file dialog is titled and names PDF files.
  QString pdf_title;
  QStringList pdf_filters;
  OnNextFileDialog([&](QFileDialog& dialog) {
    pdf_title = dialog.windowTitle();
    pdf_filters = dialog.nameFilters();
  });
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    const int pdf_entry = printers->findText(kPdfPrinterName);
    ASSERT_GE(pdf_entry, 0);
    printers->setCurrentIndex(pdf_entry);
    Q_EMIT printers->activated(pdf_entry);
    auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  ASSERT_TRUE(Click(frame, names::kCmdPrint));
  WAIT_UNTIL(!pdf_title.isEmpty() && QApplication::activeModalWidget() == nullptr);
  SetFileDialogRunnerForTesting({});
  EXPECT_EQ(pdf_title, Shown(654));
  EXPECT_NE(pdf_title, Shown(0));
  ASSERT_FALSE(pdf_filters.isEmpty());
  EXPECT_EQ(pdf_filters[0], Shown(655) + " (*.pdf)");

  // Project > New: its filter names project files.
  QStringList project_filters;
  OnNextFileDialog([&](QFileDialog& dialog) { project_filters = dialog.nameFilters(); });
  ASSERT_TRUE(Click(frame, names::kCmdNewProject));
  WAIT_UNTIL(!project_filters.isEmpty() && QApplication::activeModalWidget() == nullptr);
  SetFileDialogRunnerForTesting({});
  EXPECT_EQ(project_filters[0], Shown(422) + " (*.prj)");

  // The lamp's properties, opened by a double-click: titled by the component, in the language.
  KbObject* lamp = FindOnSheet(row, [](KbObject* o) { return IsInstanceOf(o, "Lampe"); });
  ASSERT_NE(lamp, nullptr);
  QString lamp_title;
  WhenDialogShows([&](CTableDialog& dialog) {
    lamp_title = dialog.windowTitle();
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/lamp_" + kSuffix + ".png")));
    dialog.reject();
  });
  sheet->parentWidget()->showMaximized();
  WAIT_UNTIL(sheet->Painted());
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, MiddleOf(sheet, lamp));
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_EQ(lamp_title, kLanguage == 49 ? "Lampe" : "Lamp");

  // Help > Note: its list of information lines is filled in the language, the note beside it.
  int note_lines = 0;
  WhenDialogShows([&](CTableDialog& dialog) {
    if (auto* list = qobject_cast<QListWidget*>(dialog.control(kInfoList))) {
      QWidget* note = dialog.control(kInfoNote);
      ASSERT_NE(note, nullptr);
      EXPECT_LE(note->geometry().right(), list->geometry().left());
      EXPECT_LT(note->geometry().top(), list->geometry().bottom());
      EXPECT_GT(note->geometry().bottom(), list->geometry().top());
      note_lines = list->count();
      for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(FaultOf(list->item(i)->text(), own, other), "")
            << list->item(i)->text().toStdString();
    }
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/note_" + kSuffix + ".png")));
    dialog.reject();
  });
  ASSERT_TRUE(Click(frame, names::kCmdInfo));
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_GE(note_lines, 10);

  // Every text the print dialog shows is the language file's: its caption, the labels the
  // system's dialog brought and the program's own; and so is the printer setup's.
  const std::map<int, QString> rsc = NumberedTextsOf(kLanguage, 'r');
  const std::map<int, QString> msg = NumberedTextsOf(kLanguage, 'c');
  auto file_text = [](const std::map<int, QString>& texts, int number) {
    const auto it = texts.find(number);
    return it != texts.end() ? it->second : QStringLiteral("<%1 missing>").arg(number);
  };
  std::vector<std::pair<int, int>> print_texts = {
      {kPrintPrinterLabel, 266}, {kPrintCopiesLabel, 267}, {kPrintCollateCheck, 268},
      {kPrintScaleLabel, 269},   {kPrintFitButton, 270},   {kPrintLeftLabel, 271},
      {kPrintTopLabel, 272},     {kPrintRotateCheck, 264}, {kPrintFlipCheck, 265},
      {kPrintProjectGroup, 308}, {kPrintAllCheck, 309},    {kPrintModeGroup, 310},
      {kPrintModeManual, 311},   {kPrintModeAuto, 312},    {kPrintModeLast, 313}};
  std::map<int, QString> print_shown;
  QString print_caption;
  WhenDialogShows([&](CTableDialog& dialog) {
    print_caption = dialog.windowTitle();
    for (const auto& [control, text] : print_texts)
      print_shown[control] = ControlText(dialog, control);
    print_shown[kIdCancel] = ControlText(dialog, kIdCancel);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/print_" + kSuffix + ".png")));
    dialog.reject();
  });
  ASSERT_TRUE(Click(frame, names::kCmdPrint));
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_EQ(print_caption, file_text(rsc, 80));
  for (const auto& [control, text] : print_texts)
    EXPECT_EQ(print_shown[control], file_text(rsc, text)) << "print dialog control " << control;
  EXPECT_EQ(print_shown[kIdCancel], file_text(msg, 204));

  const std::pair<int, int> setup_texts[] = {{kPrintPrinterLabel, 266},
                                             {kSetupPaperLabel, 274},
                                             {kSetupOrientationGroup, 275},
                                             {kSetupPortraitRadio, 276},
                                             {kSetupLandscapeRadio, 277}};
  std::map<int, QString> setup_shown;
  QString setup_caption;
  WhenDialogShows([&](CTableDialog& dialog) {
    setup_caption = dialog.windowTitle();
    for (const auto& [control, text] : setup_texts)
      setup_shown[control] = ControlText(dialog, control);
    EXPECT_TRUE(
        dialog.grab().save(QString::fromStdString(kOutput + "/print_setup_" + kSuffix + ".png")));
    dialog.reject();
  });
  // The frame's own command (the print dialog's system part offers it there).
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdPrinterSetup);
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_EQ(setup_caption, file_text(rsc, 273));
  for (const auto& [control, text] : setup_texts)
    EXPECT_EQ(setup_shown[control], file_text(rsc, text)) << "printer setup control " << control;

  // Stop, on the menu and as its toolbar button's tip, says that it stops, before a run and
  // while one runs; never "Start".
  const CommandEntry* stop_entry = GetMenusPart().Menus().FindCommandEntry(names::kCmdStopRun);
  ASSERT_NE(stop_entry, nullptr);
  QAction* stop_button = nullptr;
  for (QAction* button : frame.ToolBar()->actions())
    if (button->property(kMessageIdProperty).toInt() ==
        kFirstToolbarButtonId + stop_entry->buttonIndex)
      stop_button = button;
  ASSERT_NE(stop_button, nullptr);
  // The tip a user reads when the pointer rests on the button.
  auto shown_tip = [&] {
    QWidget* button = frame.ToolBar()->widgetForAction(stop_button);
    QHelpEvent rest(QEvent::ToolTip, button->rect().center(),
                    button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &rest);
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    return tip;
  };
  EXPECT_EQ(WithoutAccelerator(MenuEntry(frame, names::kCmdStopRun)->text()),
            WithoutAccelerator(file_text(msg, 319)));
  EXPECT_EQ(shown_tip(), WithoutAccelerator(file_text(msg, 319)));
  ASSERT_TRUE(Click(frame, names::kCmdStartRun));
  WAIT_UNTIL(stop_button->isEnabled());
  EXPECT_EQ(WithoutAccelerator(MenuEntry(frame, names::kCmdStopRun)->text()),
            WithoutAccelerator(file_text(msg, 105)));
  const QString running_tip = shown_tip();
  EXPECT_EQ(running_tip, WithoutAccelerator(file_text(msg, 105)));
  for (const QString& tip : {running_tip, WithoutAccelerator(file_text(msg, 319))})
    EXPECT_FALSE(tip.contains("Start")) << tip.toStdString();
  EXPECT_EQ(HintOf(stop_button), file_text(msg, 69));
  EXPECT_TRUE(frame.ToolBar()->grab().save(
      QString::fromStdString(kOutput + "/running_toolbar_" + kSuffix + ".png")));
  ASSERT_TRUE(Click(frame, names::kCmdStopRun));
  WAIT_UNTIL(!stop_button->isEnabled());

  // The cylinder's and the contact's dialogs are titled in the language.
  for (const char* class_name : {"CylinderWithRail", "Schliesser"}) {
    KbObject* object = FindOnSheet(row, [&](KbObject* o) { return IsInstanceOf(o, class_name); });
    ASSERT_NE(object, nullptr) << class_name;
    QString title;
    WhenDialogShows([&](CTableDialog& dialog) {
      title = dialog.windowTitle();
      dialog.reject();
    });
    QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, MiddleOf(sheet, object));
    WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
    EXPECT_EQ(FaultOf(title, own, other), "") << class_name << ": " << title.toStdString();
    for (const char* german : {"Zylinder", "Schalter", "Schließer"})
      if (kLanguage == 1) EXPECT_FALSE(title.contains(german)) << title.toStdString();
  }

  // The status line names the cylinder under the pointer by what it is in the language, never
  // by its class's raw name.
  {
    KbObject* cylinder =
        FindOnSheet(row, [](KbObject* o) { return IsInstanceOf(o, "CylinderWithRail"); });
    ASSERT_NE(cylinder, nullptr);
    sheet->setFocus();
    QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, lamp));
    QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, cylinder));
    const QString expected = kLanguage == 49 ? "Zylinder (" : "Cylinder (";
    QTest::qWaitFor([&] { return HintLine()->text().startsWith(expected); }, 3000);
    EXPECT_TRUE(HintLine()->text().startsWith(expected)) << HintLine()->text().toStdString();
    EXPECT_FALSE(HintLine()->text().contains("CylinderWithRail"))
        << HintLine()->text().toStdString();
  }

  // Objects whose classes are named by no word of the language (a port, a relay coil, a text)
  // are named under the pointer as the language names them, never by the class; those whose
  // class is a German word (a line segment, the sensor rail) by that word or its English one.
  {
    struct Hovered {
      const char* class_name;
      QString german, english;
    };
    const Hovered hovered[] = {{"Connection", "Anschlusspunkt (", "Port ("},
                               {"Relaismagnet", "Relaisspule (", "Relay coil ("},
                               {"TEXT", "Text (", "Text ("},
                               {"Schliesser", "Schließer (", "Normally open contact ("},
                               {"Leitung", "Leitung (", "Line ("},
                               {"Wegaufnehmer", "Wegaufnehmer (", "Sensor rail ("}};
    for (const Hovered& h : hovered) {
      SCOPED_TRACE(h.class_name);
      // The largest such object: its middle lies clear of what it touches.
      KbObject* object = nullptr;
      const auto extent = [](const KbObject* o) {
        return std::abs(o->box[2] - o->box[0]) + std::abs(o->box[3] - o->box[1]);
      };
      for (int i = 2; i < ObjectTableCount(); ++i) {
        KbObject* o = ObjectTableEntry(i);
        if (o == nullptr || o->sheet_row != row || !IsInstanceOf(o, h.class_name)) continue;
        if (object == nullptr || extent(o) > extent(object)) object = o;
      }
      ASSERT_NE(object, nullptr);
      const QString expected = kLanguage == 49 ? h.german : h.english;
      QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, lamp));
      QTest::mouseMove(sheet->viewport(), MiddleOf(sheet, object));
      QTest::qWaitFor([&] { return HintLine()->text().startsWith(expected); }, 3000);
      EXPECT_TRUE(HintLine()->text().startsWith(expected)) << HintLine()->text().toStdString();
      if (!expected.startsWith(QString(h.class_name) + " ("))
        EXPECT_FALSE(HintLine()->text().contains(h.class_name)) << HintLine()->text().toStdString();
    }
  }

  // A state diagram's frame: its dialog is captioned as the language file says.
  ASSERT_EQ(ExecuteKbCommand("OCI(language_diagram [DIAGRAM])"), 1);
  KbObject* diagram = nullptr;
  for (int i = 2; i < ObjectTableCount() && diagram == nullptr; ++i)
    if (KbObject* o = ObjectTableEntry(i);
        o && o->name && std::string(o->name) == "language_diagram")
      diagram = o;
  ASSERT_NE(diagram, nullptr);
  diagram->sheet_row = static_cast<std::uint8_t>(row);
  const int grid = 1024;
  diagram->box[0] = sheet->ScrollX() * sheet->UnitsPerPixel() + 10 * grid;
  diagram->box[1] = sheet->ScrollY() * sheet->UnitsPerPixel() + 5 * grid;
  diagram->box[2] = diagram->box[0] + 20 * grid;
  diagram->box[3] = diagram->box[1] + 10 * grid;
  QString diagram_title;
  QString diagram_colour;
  WhenDialogShows([&](CTableDialog& dialog) {
    diagram_title = dialog.windowTitle();
    diagram_colour = ControlText(dialog, 2993);
    EXPECT_TRUE(
        dialog.grab().save(QString::fromStdString(kOutput + "/state_diagram_" + kSuffix + ".png")));
    dialog.reject();
  });
  // What a double-click on the frame's edge asks for.
  GetObjectLauncher().EditObjectProperties(diagram);
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_EQ(diagram_title, file_text(rsc, 176));
  EXPECT_EQ(diagram_colour, file_text(rsc, 180));
  // Named for what it edits, not for a line.
  EXPECT_TRUE(diagram_title.contains(kLanguage == 49 ? "Zustandsdiagramm" : "State Diagram"))
      << diagram_title.toStdString();

  // A group carries no name of its own: its attribute dialog is captioned from the language.
  KbObject* relay = FindOnSheet(row, [](KbObject* o) { return IsInstanceOf(o, "Relaismagnet"); });
  ASSERT_NE(relay, nullptr);
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == row && o->mark == 1) o->mark = 0;
  relay->mark = 1;
  lamp->mark = 1;
  CurrentCommandPath().UpdateCommandStates(row);
  ASSERT_TRUE(Click(frame, names::kCmdGroup));
  KbObject* group = GetOuterGroup(relay);
  ASSERT_NE(group, nullptr);
  QString group_title;
  // Each label and button of the dialog and the text number it reads.
  const std::pair<int, int> attribute_texts[] = {{3031, 31},
                                                 {3035, 35},
                                                 {3246, 246},
                                                 {3004, 4},
                                                 {kPropertiesInPartsLists, 245},
                                                 {3032, 32},
                                                 {kPropertiesTakeFromType, 319},
                                                 {3021, 21},
                                                 {kPropertiesFromCatalogue, 328},
                                                 {kPropertiesAddAttribute, 329},
                                                 {kPropertiesDeleteAttributes, 330}};
  std::map<int, QString> attribute_shown;
  WhenDialogShows([&](CTableDialog& dialog) {
    group_title = dialog.windowTitle();
    for (const auto& [control, text] : attribute_texts)
      attribute_shown[control] = ControlText(dialog, control);
    EXPECT_TRUE(dialog.grab().save(
        QString::fromStdString(kOutput + "/group_attributes_" + kSuffix + ".png")));
    dialog.reject();
  });
  GetObjectLauncher().EditObjectProperties(group);
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  EXPECT_EQ(group_title, file_text(rsc, 38));
  for (const auto& [control, text] : attribute_texts)
    EXPECT_EQ(attribute_shown[control], file_text(rsc, text))
        << "attribute dialog control " << control;
  ASSERT_TRUE(Click(frame, names::kCmdUngroup));

  // A change: the status line says so in the language, umlauts read right.
  GetSheetRow(row)->flags |= kSheetModified;
  CurrentCommandPath().UpdateCommandStates(row);
  const QString editing = Shown(44) + " (" + Shown(50) + ")";
  WAIT_EQ(HintLine()->text(), editing);
  if (kLanguage == 49) EXPECT_EQ(HintLine()->text(), "Schaltung bearbeiten (geändert)");
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/language_" + kSuffix + ".png")));
}

}  // namespace
