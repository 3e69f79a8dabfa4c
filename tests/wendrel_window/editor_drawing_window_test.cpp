// The editor window driven with the mouse as a user draws: the element dialog's pictures of
// the kinds against the elements on the canvas, a branch left with one point by undo and redo,
// and Help for a page that is not there.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "wendrel/wendrel_entry.h"

// Named, so that its helpers stand beside the other window tests' in a batched build.
namespace editor_drawing_test {

namespace fs = std::filesystem;

QPushButton* Button(QWidget* dialog, int id) {
  return dialog->findChild<QPushButton*>(QString::number(id));
}

QWidget* Canvas(QWidget* dialog) { return dialog->findChild<QWidget*>("5003"); }

QWidget* WaitForModal(const QString& name) {
  QWidget* modal = nullptr;
  const bool shown = QTest::qWaitFor([&modal, &name] {
    modal = QApplication::activeModalWidget();
    return modal != nullptr && (name.isEmpty() || modal->objectName() == name) &&
           modal->isVisible();
  });
  return shown ? modal : nullptr;
}

// Runs `user` on the dialog named `name` once it shows, inside its own modal loop.
void DriveNext(const QString& name, std::function<void(QWidget*)> user) {
  QTimer::singleShot(0, [name, user] {
    QWidget* dialog = WaitForModal(name);
    ASSERT_NE(dialog, nullptr) << "dialog " << name.toStdString() << " did not show";
    user(dialog);
  });
}

QImage Picture(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Black(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
         (image.pixel(x, y) & 0xFFFFFF) == 0;
}

// Whether the black pixels of `figure` stand somewhere within `reach` pixels of `near` on
// `canvas`: nearly all of them black there, and hardly another black one inside the figure's
// black box. (The canvas may place an element half a unit off the picture's grid, which moves
// a slanted edge by a pixel.)
bool ShowsFigureNear(const QImage& canvas, const QImage& figure, QPoint near, int reach) {
  QRect box;
  int count = 0;
  for (int y = 0; y < figure.height(); ++y)
    for (int x = 0; x < figure.width(); ++x)
      if (Black(figure, x, y)) {
        box |= QRect(x, y, 1, 1);
        ++count;
      }
  if (count == 0) return false;
  const int slack = count / 10;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint at = near + QPoint(dx, dy);
      int same = 0, extra = 0;
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
          const bool on_canvas = Black(canvas, at.x() + x, at.y() + y);
          if (Black(figure, x, y))
            same += on_canvas;
          else
            extra += on_canvas;
        }
      }
      if (same >= count - slack && extra <= slack) return true;
    }
  }
  return false;
}

class EditorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrane-drawing-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "tmp");
    // The base folder in use, below which the editor keeps its undo files.
    setenv("KESTRANE_HOME", folder_.c_str(), 1);
    fs::create_directories(folder_ / "config" / "kestrane");
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // The desktop's viewer: notes each page it is handed.
    fs::create_directories(folder_ / "desktop");
    const fs::path viewer = folder_ / "desktop" / "xdg-open";
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Opened().string() << "'\n";
    fs::permissions(viewer, fs::perms::owner_all);
    old_path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", ((folder_ / "desktop").string() + ":" + old_path_).c_str(), 1);
#ifdef WENDREL_VALDRIS_PATH
    valdris_ = dlopen(WENDREL_VALDRIS_PATH, RTLD_NOW | RTLD_GLOBAL);
#endif
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    if (valdris_ != nullptr) dlclose(valdris_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path Opened() const { return folder_ / "opened.txt"; }

  // Calls the plug-in as the program does (embedded: OK writes `file`), `drive` in its loop.
  int Run(const std::string& file, const std::function<void(QWidget*)>& drive) {
    void* module = dlopen(WENDREL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(module, nullptr) << dlerror();
    if (module == nullptr) return -1;
    auto entry =
        reinterpret_cast<wendrel::OpenWendrelFunction>(dlsym(module, wendrel::kOpenWendrelExport));
    QTimer::singleShot(0, [drive] {
      QWidget* dialog = WaitForModal("5000");
      if (dialog == nullptr) {
        ADD_FAILURE() << "the editor did not show";
        return;
      }
      drive(dialog);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the editor is still open";
        QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, 0));
      }
    });
    char* no_texts[] = {nullptr};
    const int result = entry != nullptr
                           ? entry((folder_ / "bin").c_str(), file.c_str(), no_texts, "KESTROLM", 0)
                           : -1;
    dlclose(module);
    return result;
  }

  fs::path folder_;
  std::string old_path_;
  void* valdris_ = nullptr;
};

// Zoomed out twice (half size), as a user does to see the steps right of the descriptions.
void ZoomOutTwice(QWidget* dialog) {
  QTest::mouseClick(Button(dialog, 5028), Qt::LeftButton);
  QTest::mouseClick(Button(dialog, 5028), Qt::LeftButton);
}

// Elements placed at these canvas pixels (on the new diagram's signal row) land centred on
// the step below, their connection points at the bottom of their circles.
constexpr QPoint kFirstElement{449, 60};
constexpr QPoint kSecondElement{529, 60};

// Each kind chosen in the element dialog: the element on the canvas shows the very figure of
// the kind's button, which shows no number.
TEST_F(EditorDrawingTest, TheElementDialogShowsEachKindAsTheCanvasDrawsIt) {
  Run("", [](QWidget* dialog) {
    QWidget* canvas = Canvas(dialog);
    QTest::mouseClick(Button(dialog, 5020), Qt::LeftButton);  // zoom 1:1
    QTest::mouseClick(Button(dialog, 5011), Qt::LeftButton);
    // At zoom 1 the signal row's steps start past the window: the element goes in at the left.
    dialog->findChild<QWidget*>("5002")->setProperty("value", 700);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(200, 120));
    QTest::mouseClick(Button(dialog, 5004), Qt::LeftButton);
    const int controls[] = {1004, 1001, 1000, 1002, 1010, 1005, 1006, 1007, 1008, 1009, 1011};
    bool first = true;
    for (int control : controls) {
      QImage figure;
      DriveNext("135", [control, &figure, first](QWidget* properties) {
        auto* button = properties->findChild<QAbstractButton*>(QString::number(control));
        ASSERT_NE(button, nullptr) << control;
        EXPECT_TRUE(button->text().isEmpty()) << control << ": " << button->text().toStdString();
        ASSERT_FALSE(button->icon().isNull()) << control;
        figure = button->icon()
                     .pixmap(button->iconSize())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
        if (first)
          EXPECT_TRUE(properties->grab().save(KESTRANE_TEST_OUTPUT "/editor_element_kinds.png"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(properties->findChild<QPushButton*>("1"), Qt::LeftButton);
      });
      QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(200, 120));
      QTest::keyClick(canvas, Qt::Key_Escape);  // deselected: drawn as the picture is
      ASSERT_FALSE(figure.isNull());
      // The picture holds the element 24 units in from the left (4 for the wide kind) and 11
      // down; the element lies round the pressed point.
      const QImage shown = Picture(canvas);
      EXPECT_TRUE(ShowsFigureNear(shown, figure, QPoint(200 - 24 - 10, 120 - 11 - 10), 14))
          << "kind of button " << control;
      first = false;
    }
    EXPECT_TRUE(Picture(dialog).save(KESTRANE_TEST_OUTPUT "/editor_last_kind.png"));
    // Cancel, and No to saving: the changes are dropped.
    QTimer::singleShot(0, [] {
      auto* question = qobject_cast<QMessageBox*>(WaitForModal(""));
      ASSERT_NE(question, nullptr);
      QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
}

// Buttons of the editor a user reaches.
constexpr int kOk = 1, kSelectTool = 5004, kSignalLineTool = 5005, kElementTool = 5011;
constexpr int kUndo = 5030, kRedo = 5032;

// A branch started on a line is left with its single point, then the user changes the tool,
// undoes and redoes in some order and presses OK: whatever the order, the written diagram has
// one line and the two elements' connection points only, and no junction dot is left on the
// canvas once Select is in hand.
TEST_F(EditorDrawingTest, ABranchLeftWithOnePointIsNotWritten) {
  const std::vector<std::vector<int>> orders = {
      {kUndo, kRedo, kSelectTool, kOk},
      {kSelectTool, kUndo, kRedo, kOk},
      {kSelectTool, kUndo, kOk},
      {kUndo, kRedo, kOk},
      {kOk},
      {kSelectTool, kUndo, kRedo, kUndo, kRedo, kOk},
  };
  for (std::size_t n = 0; n < orders.size(); ++n) {
    const std::vector<int>& order = orders[n];
    SCOPED_TRACE("order " + std::to_string(n));
    const fs::path file = folder_ / ("branch" + std::to_string(n) + ".ct");
    const int result = Run(file.string(), [&order, n](QWidget* dialog) {
      QWidget* canvas = Canvas(dialog);
      ZoomOutTwice(dialog);
      QTest::mouseClick(Button(dialog, kElementTool), Qt::LeftButton);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, kFirstElement);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, kSecondElement);
      QTest::mouseClick(Button(dialog, kSignalLineTool), Qt::LeftButton);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, kFirstElement);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, kSecondElement);
      // The line runs level between the two connection points: found where it is drawn.
      const int middle = (kFirstElement.x() + kSecondElement.x()) / 2;
      const QImage drawn = Picture(canvas);
      int line_y = -1;
      for (int y = kFirstElement.y(); y < kFirstElement.y() + 20 && line_y < 0; ++y)
        if (Black(drawn, middle, y)) line_y = y;
      ASSERT_GE(line_y, 0) << "no line between the elements";
      QTest::mouseClick(Button(dialog, kSelectTool), Qt::LeftButton);
      const QImage before_branch = Picture(canvas);
      QTest::mouseClick(Button(dialog, kSignalLineTool), Qt::LeftButton);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(middle, line_y));
      EXPECT_NE(Picture(canvas), before_branch) << "no junction where the branch starts";
      bool selecting = false;
      for (const int button : order) {
        if (button == kOk && selecting) {
          EXPECT_EQ(Picture(canvas), before_branch) << "a junction dot is left on the line";
          EXPECT_TRUE(Picture(dialog).save(KESTRANE_TEST_OUTPUT "/editor_branch_taken_away_" +
                                           QString::number(n) + ".png"));
        }
        if (button == kSelectTool) selecting = true;
        QTest::mouseClick(Button(dialog, button), Qt::LeftButton);
      }
    });
    ASSERT_EQ(result, 1);
    // The independent reader counts the records by type.
    const std::string report = (folder_ / "report.txt").string();
    ASSERT_EQ(std::system(("python3 " KESTRANE_DIAGRAM_READER " --editor-file '" + file.string() +
                           "' > '" + report + "'")
                              .c_str()),
              0);
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("10: 1,"), std::string::npos) << line;
    EXPECT_NE(line.find("13: 2}"), std::string::npos) << line;
    EXPECT_NE(line.find(" 6: 2,"), std::string::npos) << line;
  }
}

// A free text dragged and let go off the drawing area stays where it was: only a description
// cell's edge may be let go anywhere.
TEST_F(EditorDrawingTest, AFreeTextLetGoOffTheDrawingStays) {
  Run("", [](QWidget* dialog) {
    QWidget* canvas = Canvas(dialog);
    QTest::mouseClick(Button(dialog, 5014), Qt::LeftButton);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseClick(Button(dialog, 5004), Qt::LeftButton);
    const QImage placed = Picture(canvas);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(canvas, QPoint(-40, 300));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-40, 300));
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(Picture(canvas), placed);
    EXPECT_TRUE(Picture(dialog).save(KESTRANE_TEST_OUTPUT "/editor_text_kept.png"));
    QTimer::singleShot(0, [] {
      auto* question = qobject_cast<QMessageBox*>(WaitForModal(""));
      ASSERT_NE(question, nullptr);
      QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
}

// Help for a page the folder does not have: a message names the page, nothing is opened.
TEST_F(EditorDrawingTest, HelpForAMissingPageNamesIt) {
  Run("", [](QWidget* dialog) {
    QString text;
    QTimer::singleShot(0, [&text] {
      auto* box = qobject_cast<QMessageBox*>(WaitForModal(""));
      ASSERT_NE(box, nullptr);
      text = box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 9), Qt::LeftButton);
    EXPECT_TRUE(text.endsWith("pelvane_5988.htm")) << text.toStdString();
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
  EXPECT_FALSE(fs::exists(Opened()));
}

}  // namespace editor_drawing_test
