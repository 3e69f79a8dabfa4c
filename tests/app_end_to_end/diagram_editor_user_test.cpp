// A new user edits the diagram demo's function diagram in the real program: a double-click on
// the drawing opens the diagram editor plug-in, whose window they drive with the mouse and
// keys (points, an element, a line, a typed text), OK brings the edited diagram back onto the
// circuit, and Ctrl+Z and Ctrl+Y swap the two drawings. The library's function diagram, placed
// on a new circuit from the library menu, opens as a new diagram: two row bands, 158 high. The
// windows are kept as pictures.
#include <QApplication>
#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sheets/library_index.h"
#include "dialogs/diagram_branch.h"
#include "commands/command_ids.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "platform/ini_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::ShownView;

// Where the parts of a new diagram lie in the editor's drawing units: the first step column
// (right of the headings' columns) and the first signal row (its band 79 high, states 10 in
// from its edges).
constexpr double kGridLeft = 757;
constexpr double kStepWidth = 20;
constexpr double kRowTop = 89;
constexpr double kLowState = kRowTop + 79 - 10;
constexpr double kHighState = kRowTop + 10;
constexpr double kCellX = 74;  // the middle of a band's first description cell

// The editor's title in the program's language (English).
const QString kEditorTitle = "Function Diagram Editor";

QWidget* ModalNamed(const QString& name) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->objectName() == name && modal->isVisible() ? modal : nullptr;
}

QPushButton* Button(QWidget* dialog, int id) {
  return dialog->findChild<QPushButton*>(QString::number(id));
}

QImage Picture(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int PixelsOf(const QImage& picture, QRgb colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += (picture.pixel(x, y) & 0xFFFFFF) == colour;
  return count;
}

// The objects of `row` that carry a function diagram.
std::vector<KbObject*> Diagrams(int row) {
  std::vector<KbObject*> found;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && CarriesFunctionDiagram(o)) found.push_back(o);
  }
  return found;
}

// The lines of the drawing's function diagram.
std::vector<std::string> DiagramLines(KbObject* drawing) {
  std::vector<std::string> lines;
  for (int i = 0; i < GetSlotValueCount(drawing, kb_slot::kDiagramLines); ++i)
    lines.emplace_back(
        kb::PointerOf<const char>(GetSlotListValue(drawing, kb_slot::kDiagramLines, i)));
  return lines;
}

// The lines of the first function diagram of a circuit file the editor wrote (plain lines).
std::vector<std::string> DiagramBlockOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inside && (line.rfind("DSD ", 0) == 0 || line.rfind("ENDDSD", 0) == 0)) break;
    if (inside) lines.push_back(line);
    inside = inside || line == "DSD 0";
  }
  return lines;
}

// A new diagram: the sheet's record 158 high, followed by the records of two row bands.
::testing::AssertionResult TwoBands158High(const std::vector<std::string>& lines) {
  int bands = 0;
  bool sheet_high = false;
  for (const std::string& line : lines) {
    bands += line.rfind("type 2 ", 0) == 0;
    sheet_high = sheet_high ||
                 (line.rfind("type 1 ", 0) == 0 && line.find(" height 158 ") != std::string::npos);
  }
  if (bands == 2 && sheet_high) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bands << " bands, sheet 158 high: " << sheet_high
                                       << ", in " << lines.size() << " lines";
}

// What the view shows of the drawing.
QImage ShownPart(SheetView* view, const KbObject* o) {
  const QRect box = QRect(program_window_test::PixelOf(view, o->box[0], o->box[1]),
                          program_window_test::PixelOf(view, o->box[2], o->box[3]))
                        .normalized()
                        .intersected(view->viewport()->rect());
  return view->viewport()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

// The user inside the editor's modal loop: each action must change what the canvas shows.
class EditorUser {
 public:
  explicit EditorUser(QWidget* dialog)
      : dialog_(dialog), canvas_(dialog->findChild<QWidget*>("5003")) {}
  QWidget* canvas() const { return canvas_; }

  void ZoomOut() {
    QTest::mouseClick(Button(dialog_, 5028), Qt::LeftButton);
    zoom_ /= std::sqrt(2.0);
  }
  QPoint At(double x, double y) const {
    return {static_cast<int>(std::lround(x * zoom_)), static_cast<int>(std::lround(y * zoom_))};
  }
  // Runs `action` and reports whether the canvas looks different afterwards.
  bool Changes(const std::function<void()>& action) {
    const QImage before = Picture(canvas_);
    action();
    return QTest::qWaitFor([&] { return Picture(canvas_) != before; }, 2000);
  }
  void Tool(int id) { QTest::mouseClick(Button(dialog_, id), Qt::LeftButton); }
  void Click(double x, double y) { QTest::mouseClick(canvas_, Qt::LeftButton, {}, At(x, y)); }

 private:
  QWidget* dialog_;
  QWidget* canvas_;
  double zoom_ = 1.0;
};

class DiagramEditorUserTest : public program_window_test::ProgramWindowTest {
 protected:
  // The diagram demo in the work folder, and the editor library where an installation puts it:
  // in the bin/ folder below EXEDIR (the build's start folder).
  std::string CopyOfDiagramDemo() {
    const fs::path ini = scratch_ / "config" / "kestrane" / "halvard.ini";
    fs::create_directories(ini.parent_path());
    EXPECT_TRUE(
        platform::WriteProfileString("KESTROLM", "EXEDIR", KESTRANE_BUILD_ROOT, ini.string()));
    const std::string copy = (scratch_ / "work" / "diagram.ct").string();
    fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/diagram.ct", copy);
    return copy;
  }
  // Runs `user` on the editor window once the program shows it.
  static void WhenTheEditorShows(std::function<void(QWidget*)> user) {
    QTimer::singleShot(0, [user] {
      QWidget* dialog = nullptr;
      const bool shown = QTest::qWaitFor([&dialog] { return (dialog = ModalNamed("5000")); },
                                         kGuiWaitMilliseconds);
      if (!shown) {
        ADD_FAILURE() << "the editor did not show";
        return;
      }
      user(dialog);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the editor is still open";
        QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, 0));
      }
    });
  }
  static void SavePicture(const QImage& picture, const char* name) {
    EXPECT_TRUE(picture.save(QString(KESTRANE_TEST_OUTPUT) + "/" + name));
  }
  // The library's function diagram placed on a new circuit from the library menu, as the user
  // finds it there by its title; null when it is missing.
  KbObject* PlaceTheLibrarysDiagram(CMainFrame& frame, int* row,
                                    const char* shown_name = "Function diagram") {
    int item = -1;
    for (int i = 0; const LibraryIndexEntry* entry = LibraryIndexRow(i); ++i)
      if (fs::path(entry->path).filename() == "funktionsdiagramm.ct") item = i;
    if (item < 0) {
      ADD_FAILURE() << "the library menu has no function diagram";
      return nullptr;
    }
    EXPECT_EQ(LibraryIndexRow(item)->display_name, shown_name);
    if (!program_window_test::Click(frame, names::kCmdNewCircuit)) return nullptr;
    if (!QTest::qWaitFor([&] { return program_window_test::SubWindows(*app_) == 2; },
                         kGuiWaitMilliseconds))
      return nullptr;
    *row = GetSheetTable().windows->GetActiveSheet();
    if (*row <= 0 || ShownView(frame, *row) == nullptr) return nullptr;
    if (!program_window_test::Trigger(
            program_window_test::MenuEntry(frame, names::kCmdLibraryItemFirst + item),
            names::kCmdLibraryItemFirst + item))
      return nullptr;
    if (!QTest::qWaitFor([&] { return Diagrams(*row).size() == 1; }, kGuiWaitMilliseconds))
      return nullptr;
    return Diagrams(*row).front();
  }
  // A double-click on the part of the drawing in view; false when none of it is.
  static bool DoubleClickOn(SheetView* view, const KbObject* drawing) {
    const QRect shown = QRect(program_window_test::PixelOf(view, drawing->box[0], drawing->box[1]),
                              program_window_test::PixelOf(view, drawing->box[2], drawing->box[3]))
                            .normalized()
                            .intersected(view->viewport()->rect());
    if (shown.isEmpty()) return false;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
    return true;
  }
};

TEST_F(DiagramEditorUserTest, TheDemoDiagramEditedInTheEditorComesBackAsOneUndoStep) {
  const std::string demo = CopyOfDiagramDemo();
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Diagrams(row).size(), 1u);
  KbObject* drawing = Diagrams(row).front();
  // Selected first, as the double-click's first press leaves it.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    program_window_test::CentreOf(view, drawing));
  WAIT_UNTIL(drawing->mark == 1);
  QTest::qWait(0);
  const QImage before = ShownPart(view, drawing);
  SavePicture(Picture(view->viewport()), "diagram_user_before.png");

  bool edited = false;
  WhenTheEditorShows([&edited](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), kEditorTitle);
    EXPECT_EQ(dialog->size(), QSize(650, 520));
    EditorUser user(dialog);
    ASSERT_NE(user.canvas(), nullptr);
    // A new diagram: its headings, and once zoomed out, so that the steps right of the
    // descriptions come into view, the grey grid.
    SavePicture(Picture(dialog), "diagram_user_editor_opened.png");
    EXPECT_GT(PixelsOf(Picture(user.canvas()), 0x000000), 200);
    user.ZoomOut();
    user.ZoomOut();
    EXPECT_GT(PixelsOf(Picture(user.canvas()), 0xC0C0C0), 200);

    user.Tool(5009);
    const double points[][2] = {{kGridLeft + kStepWidth, kLowState},
                                {kGridLeft + 2 * kStepWidth, kHighState},
                                {kGridLeft + 4 * kStepWidth, kHighState}};
    for (const auto& p : points)
      EXPECT_TRUE(user.Changes([&] { user.Click(p[0], p[1]); })) << "point at " << p[0];
    user.Tool(5011);
    const double element_x = kGridLeft + 7 * kStepWidth;
    EXPECT_TRUE(user.Changes([&] { user.Click(element_x, kRowTop + 40); })) << "element";
    // A line from the element down to the row, ended with Escape.
    user.Tool(5005);
    EXPECT_TRUE(user.Changes([&] {
      user.Click(element_x, kRowTop + 40);
      user.Click(element_x + 2 * kStepWidth, kLowState);
      QTest::keyClick(user.canvas(), Qt::Key_Escape);
    })) << "line";
    // The row's name, typed into the text dialog of its first description cell.
    user.Tool(5004);
    QTimer::singleShot(0, [] {
      QWidget* properties = nullptr;
      if (!QTest::qWaitFor([&properties] { return (properties = ModalNamed("137")); },
                           kGuiWaitMilliseconds)) {
        ADD_FAILURE() << "the text dialog did not show";
        return;
      }
      auto* text = properties->findChild<QPlainTextEdit*>("1030");
      ASSERT_NE(text, nullptr);
      text->selectAll();
      QTest::keyClicks(text, "Hub 1A");
      QTest::mouseClick(Button(properties, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(user.Changes([&] {
      QTest::mouseDClick(user.canvas(), Qt::LeftButton, {}, user.At(kCellX, kRowTop + 40));
    })) << "typed text";
    QTest::keyClick(user.canvas(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    SavePicture(Picture(dialog), "diagram_user_editor_edited.png");
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
    edited = true;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                     program_window_test::CentreOf(view, drawing));
  WAIT_UNTIL(edited && QApplication::activeModalWidget() == nullptr);

  // One drawing still, drawn from what the editor wrote; the exchange file is gone.
  ASSERT_EQ(Diagrams(row).size(), 1u);
  drawing = Diagrams(row).front();
  WAIT_UNTIL(ShownPart(view, drawing) != before);
  const QImage after = ShownPart(view, drawing);
  SavePicture(Picture(view->viewport()), "diagram_user_after.png");
  EXPECT_TRUE(GetSheetRow(row)->flags & kSheetModified);
  EXPECT_FALSE(fs::exists(scratch_ / "base" / "tmp" / "dsd$$$.tmp"));
  // The program's block, the diagram lines it keeps as the editor wrote them and writes into
  // circuit files, reads in the independent reader.
  if (std::system("python3 -c '' 2>/dev/null") == 0) {
    const std::string block = std::string(KESTRANE_TEST_OUTPUT) + "/diagram_user_block.txt";
    {
      std::ofstream out(block, std::ios::binary);
      out << "BEGINDSD\nDSD 0\n";
      for (int i = 0; i < GetSlotValueCount(drawing, kb_slot::kDiagramLines); ++i)
        out << kb::PointerOf<const char>(GetSlotListValue(drawing, kb_slot::kDiagramLines, i))
            << '\n';
      out << "ENDDSD\n";
    }
    EXPECT_EQ(
        std::system(("python3 " KESTRANE_DIAGRAM_READER " --blocks-only '" + block + "'").c_str()),
        0);
  }
  // Ctrl+Z brings the old drawing back, Ctrl+Y the edited one.
  QTest::keyClick(frame.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  WAIT_UNTIL(Diagrams(row).size() == 1 && ShownPart(view, Diagrams(row).front()) == before);
  QTest::keyClick(frame.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
  WAIT_UNTIL(Diagrams(row).size() == 1 && ShownPart(view, Diagrams(row).front()) == after);

  // Saved and closed: the drawing and its diagram leave with the circuit.
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdSave));
  WAIT_UNTIL(!(GetSheetRow(row)->flags & kSheetModified));
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdCloseWindow));
  WAIT_UNTIL(program_window_test::SubWindows(*app_) == 0);
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

TEST_F(DiagramEditorUserTest, TheLibrarysDiagramPlacedFromTheMenuOpensTwoBands158High) {
  const std::string demo = CopyOfDiagramDemo();
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  int row = 0;
  KbObject* drawing = PlaceTheLibrarysDiagram(frame, &row);
  ASSERT_NE(drawing, nullptr);
  SheetView* view = ShownView(frame, row);
  const std::vector<std::string> written =
      DiagramBlockOf(std::string(KESTRANE_BUILD_ROOT) + "/library/diagram.ct");
  EXPECT_TRUE(TwoBands158High(written));
  EXPECT_EQ(DiagramLines(drawing), written);
  QTest::qWait(0);
  SavePicture(Picture(view->viewport()), "diagram_entry_placed.png");

  // A double-click opens it in the editor; OK hands back what the editor read, as one step.
  const int undo_before = GetSheetRow(row)->undo_current;
  bool opened = false;
  WhenTheEditorShows([&opened](QWidget* dialog) {
    EXPECT_EQ(dialog->size(), QSize(650, 520));
    SavePicture(Picture(dialog), "diagram_entry_editor.png");
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
    opened = true;
  });
  ASSERT_TRUE(DoubleClickOn(view, drawing));
  WAIT_UNTIL(opened && QApplication::activeModalWidget() == nullptr);
  EXPECT_NE(GetSheetRow(row)->undo_current, undo_before) << "the editor handed nothing back";
  ASSERT_EQ(Diagrams(row).size(), 1u);
  EXPECT_TRUE(TwoBands158High(DiagramLines(Diagrams(row).front())));
}

// The desktop's page viewer, for one test: a script first on the PATH that notes each page.
class PageViewer {
 public:
  explicit PageViewer(const fs::path& folder) : log_(folder / "pages.txt") {
    fs::create_directories(folder / "desktop");
    const fs::path script = folder / "desktop" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log_.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    old_path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", ((folder / "desktop").string() + ":" + old_path_).c_str(), 1);
  }
  ~PageViewer() { setenv("PATH", old_path_.c_str(), 1); }
  PageViewer(const PageViewer&) = delete;
  PageViewer& operator=(const PageViewer&) = delete;
  std::vector<std::string> Pages() const {
    std::vector<std::string> pages;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) pages.push_back(line);
    return pages;
  }

 private:
  fs::path log_;
  std::string old_path_;
};

// The button texts as a reader sees them: without the accelerator marks.
QString Shown(QAbstractButton* button) { return button->text().remove('&'); }

// Presses Help in the dialog named `name` once it shows, then closes it with Cancel.
void HelpInNextDialog(const QString& name) {
  QTimer::singleShot(0, [name] {
    QWidget* properties = nullptr;
    if (!QTest::qWaitFor([&properties, &name] { return (properties = ModalNamed(name)); },
                         kGuiWaitMilliseconds)) {
      ADD_FAILURE() << "dialog " << name.toStdString() << " did not show";
      return;
    }
    QTest::mouseClick(Button(properties, 9), Qt::LeftButton);
    QTest::mouseClick(Button(properties, 2), Qt::LeftButton);
  });
}

// A new user on a new base folder, which has no bin/ of its own: the library's diagram opens
// in an editor that speaks its own words, and every Help button of the editor and of its
// dialogs hands the desktop a page that is there, of its topic.
TEST_F(DiagramEditorUserTest, TheEditorFromTheLibrarySaysItsWordsAndOpensItsHelpPages) {
  const std::string demo = CopyOfDiagramDemo();
  PageViewer viewer(scratch_);
  ASSERT_TRUE(StartProgram({demo}));
  EXPECT_FALSE(fs::exists(scratch_ / "base" / "bin"));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  int row = 0;
  KbObject* drawing = PlaceTheLibrarysDiagram(frame, &row);
  ASSERT_NE(drawing, nullptr);

  bool done = false;
  WhenTheEditorShows([&done, &viewer](QWidget* dialog) {
    SavePicture(Picture(dialog), "diagram_editor_words.png");
    EXPECT_EQ(dialog->windowTitle(), kEditorTitle);
    const struct {
      int id;
      const char* text;
    } kButtons[] = {{1, "OK"}, {2, "Cancel"}, {9, "Help"}, {5034, "Properties..."}};
    for (const auto& b : kButtons) EXPECT_EQ(Shown(Button(dialog, b.id)), b.text) << b.id;
    EXPECT_EQ(Button(dialog, 5005)->toolTip(), "Signal line");
    size_t asked = 0;
    auto help_opens = [&viewer, &asked] {
      ++asked;
      return QTest::qWaitFor([&] { return viewer.Pages().size() == asked; }, kGuiWaitMilliseconds);
    };
    EditorUser user(dialog);
    // The window's own Help, then each dialog's: the sheet's, a description cell's text, the
    // signal row's, an element's and a line's.
    QTest::mouseClick(Button(dialog, 9), Qt::LeftButton);
    EXPECT_TRUE(help_opens());
    HelpInNextDialog("143");
    QTest::mouseClick(Button(dialog, 5034), Qt::LeftButton);
    EXPECT_TRUE(help_opens());
    HelpInNextDialog("137");
    QTest::mouseDClick(user.canvas(), Qt::LeftButton, {}, user.At(kCellX, kRowTop + 40));
    EXPECT_TRUE(help_opens());
    user.ZoomOut();
    user.ZoomOut();
    HelpInNextDialog("138");
    QTest::mouseDClick(user.canvas(), Qt::LeftButton, {},
                       user.At(kGridLeft + 5 * kStepWidth, kRowTop + 40));
    EXPECT_TRUE(help_opens());
    // An element on the step at 907 (its centre 118.5 down), and a line from it to the row.
    const double element_x = kGridLeft + 7 * kStepWidth;
    user.Tool(5011);
    user.Click(element_x, kRowTop + 40);
    user.Tool(5004);
    HelpInNextDialog("135");
    QTest::mouseDClick(user.canvas(), Qt::LeftButton, {}, user.At(907, 118.5));
    EXPECT_TRUE(help_opens());
    user.Tool(5005);
    user.Click(907, 118.5);
    user.Click(element_x + 2 * kStepWidth, kLowState);
    QTest::keyClick(user.canvas(), Qt::Key_Escape);
    user.Tool(5004);
    // Double-clicked where it is drawn, right of the element, below its connection point.
    const QImage drawn = Picture(user.canvas());
    const int line_x = user.At(element_x + 1.5 * kStepWidth, 0).x();
    int line_y = -1;
    for (int y = user.At(0, 131).y(); y < user.At(0, 170).y() && line_y < 0; ++y)
      if ((drawn.pixel(line_x, y) & 0xFFFFFF) == 0) line_y = y;
    ASSERT_GE(line_y, 0) << "no line drawn";
    HelpInNextDialog("136");
    QTest::mouseDClick(user.canvas(), Qt::LeftButton, {}, QPoint(line_x, line_y));
    EXPECT_TRUE(help_opens());
    SavePicture(Picture(dialog), "diagram_editor_help_asked.png");
    // Cancel, and No to keeping the element and the line.
    QTimer::singleShot(0, [] {
      QWidget* box = nullptr;
      if (QTest::qWaitFor(
              [&box] {
                return (box = QApplication::activeModalWidget()) != nullptr &&
                       box->objectName() != "5000";
              },
              kGuiWaitMilliseconds))
        if (auto* question = qobject_cast<QMessageBox*>(box))
          QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
    done = true;
  });
  ASSERT_TRUE(DoubleClickOn(ShownView(frame, row), drawing));
  WAIT_UNTIL(done && QApplication::activeModalWidget() == nullptr);

  const std::vector<std::string> pages = viewer.Pages();
  const int topics[] = {5988, 2632, 24584, 29500, 26377, 17776};
  ASSERT_EQ(pages.size(), std::size(topics));
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(fs::is_regular_file(pages[i])) << pages[i];
    EXPECT_EQ(fs::path(pages[i]).filename(), "pelvane_" + std::to_string(topics[i]) + ".htm");
    // The program speaks English (no language set, English the lowest installed): so do the
    // editor's pages.
    EXPECT_EQ(fs::path(pages[i]).parent_path().filename(), "lang001") << pages[i];
  }
}

// The resource texts of a shipped language file, as the user reads them (UTF-8).
std::map<int, QString> ResourceTextsOf(int language) {
  char name[32];
  std::snprintf(name, sizeof name, "/data/lang/lang%03d.txt", language);
  std::ifstream in(std::string(KESTRANE_SOURCE_ROOT) + name);
  std::map<int, QString> texts;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("r ", 0) != 0) continue;
    const std::size_t text = line.find(' ', 2);
    if (text != std::string::npos)
      texts[std::atoi(line.c_str() + 2)] = QString::fromStdString(line.substr(text + 1));
  }
  return texts;
}

// A German user: the editor speaks German as the program does, its tool buttons named as the
// language file names them (the words the editor is documented with), and its Help opens the
// German page.
TEST_F(DiagramEditorUserTest, AGermanProgramsEditorSpeaksGermanAndOpensGermanHelp) {
  const std::string demo = CopyOfDiagramDemo();
  ASSERT_TRUE(platform::WriteProfileString(
      "KESTROLM", "LANGUAGE", "049", (scratch_ / "config" / "kestrane" / "halvard.ini").string()));
  PageViewer viewer(scratch_);
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  int row = 0;
  KbObject* drawing = PlaceTheLibrarysDiagram(frame, &row, "Funktionsdiagramm");
  ASSERT_NE(drawing, nullptr);
  const std::map<int, QString> rsc = ResourceTextsOf(49);

  bool done = false;
  WhenTheEditorShows([&](QWidget* dialog) {
    SavePicture(Picture(dialog), "diagram_editor_german.png");
    EXPECT_EQ(dialog->windowTitle(), "Funktionsdiagramm-Editor");
    // Tool button, its text number, and the word the editor's description gives it.
    const struct {
      int id;
      int text;
      const char* word;
    } kTools[] = {{5004, 370, "Standard"},
                  {5009, 371, "St\u00fctzstelle"},
                  {5011, 372, "Signalglied"},
                  {5014, 373, "Text"},
                  {5005, 374, "Signallinie"},
                  {5017, 375, "Auftrennen"},
                  {5024, 376, "Zeile einf\u00fcgen"},
                  {5026, 377, "Zeile l\u00f6schen"},
                  {5020, 378, "Zoom 1:1"},
                  {5022, 379, "Zoom +"},
                  {5028, 380, "Zoom -"},
                  {5030, 381, "Undo"},
                  {5032, 382, "Redo"}};
    for (const auto& tool : kTools) {
      ASSERT_NE(Button(dialog, tool.id), nullptr) << tool.id;
      EXPECT_EQ(Button(dialog, tool.id)->toolTip(), rsc.at(tool.text)) << tool.id;
      EXPECT_EQ(Button(dialog, tool.id)->toolTip(), QString::fromUtf8(tool.word)) << tool.id;
    }
    const struct {
      int id;
      const char* text;
    } kButtons[] = {{1, "OK"}, {2, "Abbrechen"}, {9, "Hilfe"}, {5034, "Eigenschaften..."}};
    for (const auto& b : kButtons) EXPECT_EQ(Shown(Button(dialog, b.id)), b.text) << b.id;
    QTest::mouseClick(Button(dialog, 9), Qt::LeftButton);
    WAIT_UNTIL(viewer.Pages().size() == 1u);
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
    done = true;
  });
  ASSERT_TRUE(DoubleClickOn(ShownView(frame, row), drawing));
  WAIT_UNTIL(done && QApplication::activeModalWidget() == nullptr);
  const std::vector<std::string> pages = viewer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(fs::path(pages[0]).parent_path().filename(), "lang049") << pages[0];
  EXPECT_EQ(fs::path(pages[0]).filename(), "pelvane_5988.htm");
  EXPECT_TRUE(fs::is_regular_file(pages[0])) << pages[0];
}

}  // namespace
