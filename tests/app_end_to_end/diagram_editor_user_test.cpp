// A new user edits the diagram demo's function diagram in the real program: a double-click on
// the drawing opens the diagram editor plug-in, whose window they drive with the mouse and
// keys (points, an element, a line, a typed text), OK brings the edited diagram back onto the
// circuit, and Ctrl+Z and Ctrl+Y swap the two drawings. The library's function diagram, placed
// on a new circuit from the library menu, opens as a new diagram: two row bands, 158 high. The
// windows are kept as pictures.
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "sheets/library_index.h"
#include "sheets/numbered_texts.h"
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
    const char* title = GetResourceText(341);
    EXPECT_TRUE(dialog->windowTitle().startsWith(QString::fromLatin1(title ? title : "?")))
        << dialog->windowTitle().toStdString();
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
  // The library menu lists the function diagram among the shipped symbols, by its title.
  int item = -1;
  for (int i = 0; const LibraryIndexEntry* entry = LibraryIndexRow(i); ++i)
    if (fs::path(entry->path).filename() == "funktionsdiagramm.ct") item = i;
  ASSERT_GE(item, 0) << "the library menu has no function diagram";
  EXPECT_EQ(LibraryIndexRow(item)->display_name, "Function diagram");

  // Placed on a new circuit from the menu: one drawing carrying the diagram the editor wrote.
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdNewCircuit));
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  const int row = GetSheetTable().windows->GetActiveSheet();
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(program_window_test::Trigger(
      program_window_test::MenuEntry(frame, names::kCmdLibraryItemFirst + item),
      names::kCmdLibraryItemFirst + item));
  WAIT_EQ(Diagrams(row).size(), 1u);
  KbObject* drawing = Diagrams(row).front();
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
  const QRect shown = QRect(program_window_test::PixelOf(view, drawing->box[0], drawing->box[1]),
                            program_window_test::PixelOf(view, drawing->box[2], drawing->box[3]))
                          .normalized()
                          .intersected(view->viewport()->rect());
  ASSERT_FALSE(shown.isEmpty()) << "the placed drawing is not in view";
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
  WAIT_UNTIL(opened && QApplication::activeModalWidget() == nullptr);
  EXPECT_NE(GetSheetRow(row)->undo_current, undo_before) << "the editor handed nothing back";
  ASSERT_EQ(Diagrams(row).size(), 1u);
  EXPECT_TRUE(TwoBands158High(DiagramLines(Diagrams(row).front())));
}

}  // namespace
