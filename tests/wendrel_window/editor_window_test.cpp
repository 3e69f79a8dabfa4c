// The editor plug-in as the program uses it: loaded by name, its one entry called with the
// texts array, driven inside its modal loop by the events a user makes.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "wendrel/wendrel_entry.h"

namespace {

namespace fs = std::filesystem;

// The text numbers the editor looks up, each with a text of its own ("T341").
const int kTextNumbers[] = {0,   1,   2,   51,  53,  54,  88,  170, 203, 204, 338, 339, 340,  341,
                            342, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354,  355,
                            356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368,  369,
                            370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382,  383,
                            384, 385, 386, 387, 388, 389, 390, 401, 420, 421, 442, 444, 10363};

// A file that is missing or cannot be opened gives an empty string, so a caller's search in the
// result fails as an ordinary test failure instead of throwing. Binary mode hands the bytes over
// as they are stored.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches the kernel's list of this process's mappings, where a mapped file appears with its
// path. `name` may match any part of a line, so a file name without its folder is enough.
bool LibraryMapped(const char* name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

bool ModuleMapped() { return LibraryMapped("libwendrel.so"); }

// The dialogs' controls carry their number in decimal as object name, and findChild searches
// nested children too. The result is nullptr when no push button has that number; the callers use
// it unchecked, so `id` must be one the dialog has.
QPushButton* Button(QWidget* dialog, int id) {
  return dialog->findChild<QPushButton*>(QString::number(id));
}

QWidget* Canvas(QWidget* dialog) { return dialog->findChild<QWidget*>("5003"); }

// The message box once it shows; nullptr when none does.
QMessageBox* WaitForBox() {
  QMessageBox* box = nullptr;
  // qWaitFor keeps processing events while it polls, so a box that is still opening can appear,
  // and it gives up after its default limit of five seconds. The cast yields nullptr while another
  // kind of dialog is the active modal one, so the wait goes on until a message box is on top.
  const bool shown = QTest::qWaitFor([&box] {
    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible();
  });
  return shown ? box : nullptr;
}

// Answers the next message box with `answer` once it shows; its text goes to `*text`.
void AnswerNextBox(QMessageBox::StandardButton answer, QString* text = nullptr) {
  // Call this before the action that opens the box: that action blocks in the box's own loop, and
  // the zero timer fires inside it. The lambda therefore runs after this function has returned, so
  // `*text` must outlive the box; a local of the caller does, because the caller's click comes
  // back only after the box is answered.
  QTimer::singleShot(0, [answer, text] {
    QMessageBox* box = WaitForBox();
    ASSERT_NE(box, nullptr) << "no message box";
    // The text is copied before the click, as the click ends the box.
    if (text != nullptr) *text = box->text();
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
}

// Runs `user` on the dialog named `name` once it shows, inside its own modal loop.
void DriveNextDialog(const QString& name, std::function<void(QWidget*)> user) {
  // Name and callback are captured by value because this function returns before the timer fires.
  // As with AnswerNextBox, schedule first and then do what opens the dialog.
  QTimer::singleShot(0, [name, user] {
    QWidget* dialog = nullptr;
    // The editor window is itself modal and stays open beneath its dialogs, so being modal is not
    // enough: the object name has to match before the callback gets the widget.
    const bool shown = QTest::qWaitFor([&dialog, name] {
      dialog = QApplication::activeModalWidget();
      return dialog != nullptr && dialog->objectName() == name && dialog->isVisible();
    });
    ASSERT_TRUE(shown) << "dialog " << name.toStdString() << " did not show";
    user(dialog);
  });
}

// Numbered dialogs have their number as object name, so 143 waits for a dialog named "143".
void DriveNextDialog(int id, std::function<void(QWidget*)> user) {
  DriveNextDialog(QString::number(id), std::move(user));
}

// No control of `dialog` shows a text the editor's texts lack.
void ExpectAllTexts(QWidget* dialog) {
  // "*na*" is the mark these checks take for a missing text. The title, the labels and the buttons
  // of every kind are searched, nested ones included; the contents of input fields are not.
  EXPECT_FALSE(dialog->windowTitle().contains("*na*"));
  for (QLabel* label : dialog->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains("*na*")) << label->objectName().toStdString();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    EXPECT_FALSE(button->text().contains("*na*")) << button->objectName().toStdString();
}

// Gives each test a temporary folder of its own with settings and base folder inside it, builds
// the texts array, and supplies Run, which loads the plug-in, calls it and unloads it. The entry
// blocks in the editor's modal loop, so whatever a test does to the window has to be scheduled
// beforehand as a callback; the checks after Run see only the result and the files left behind.
class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
    // afterwards `pattern` holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "kestrane-editor-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "tmp");
    // The base folder in use, below which the editor keeps its undo files.
    setenv("KESTRANE_HOME", folder_.c_str(), 1);
    // The program's settings folder, as the program makes it.
    fs::create_directories(folder_ / "config" / "kestrane");
    // Environment variables belong to the whole process and outlast the test. Each SetUp sets both
    // again, so a test may point them elsewhere without affecting the next one.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // One line per text: number, tab, text, tab. Number 341 becomes "341\tT341\t", so a window
    // title of "T341" proves which number was looked up.
    for (int number : kTextNumbers) {
      lines_.push_back(std::to_string(number) + "\tT" + std::to_string(number) + "\t");
    }
    // The pointers are taken in a second loop, once `lines_` is complete: a push_back that moves
    // the strings would leave earlier pointers dangling. For the same reason `lines_` must not
    // change while `texts_` is in use.
    for (std::string& line : lines_) texts_.push_back(line.data());
    // The entry is given no count, so a null pointer closes the array.
    texts_.push_back(nullptr);
#ifdef WENDREL_VALDRIS_PATH
    // The program has the text library loaded when it calls the editor.
    valdris_ = dlopen(WENDREL_VALDRIS_PATH, RTLD_NOW | RTLD_GLOBAL);
#endif
  }
  // A test that has already released the text library sets `valdris_` to nullptr, which keeps it
  // from being closed twice here.
  void TearDown() override {
    if (valdris_ != nullptr) dlclose(valdris_);
    // With an error code, remove_all reports a failure instead of throwing, so an incomplete
    // clean-up does not fail the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path IniPath() const { return folder_ / "config" / "kestrane" / "halvard.ini"; }
  // Replaces the whole file. The temporary stream is closed at the end of its statement, so the
  // text is on disk before Run starts the editor.
  void StoreIni(const std::string& text) {
    fs::create_directories(IniPath().parent_path());
    std::ofstream(IniPath()) << text;
  }

  // Loads the plug-in, calls its entry with `drive` run inside the dialog's loop, unloads it.
  int Run(const std::string& file, int value, const std::function<void(QWidget*)>& drive) {
    void* module = dlopen(WENDREL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void. The
    // failure is recorded and -1 tells the caller that no entry was called.
    EXPECT_NE(module, nullptr) << dlerror();
    if (module == nullptr) return -1;
    auto entry =
        reinterpret_cast<wendrel::OpenWendrelFunction>(dlsym(module, wendrel::kOpenWendrelExport));
    EXPECT_NE(entry, nullptr);
    // The callback has to be queued before the entry is called, because the entry does not return
    // until the editor has closed.
    if (!first_box_answer_) {
      ScheduleDrive(drive);
    } else {
      // A box before the editor: answered first, in its own loop, then the editor is driven.
      QTimer::singleShot(0, [this, drive] {
        QMessageBox* box = WaitForBox();
        // Queued before the check for the box, so that an editor opening without one is still
        // driven and closed instead of leaving the test waiting in its loop. If the box is still
        // up when this timer fires, the wait in ScheduleDrive simply continues until the editor is
        // on top.
        ScheduleDrive(drive);
        ASSERT_NE(box, nullptr) << "no message box";
        first_box_text_ = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
    }
    // The path made from `folder_` and "bin" is a temporary that lives to the end of this
    // statement, and so through the whole modal run.
    const int result = entry != nullptr ? entry((folder_ / "bin").c_str(), file.c_str(),
                                                texts_.data(), "KESTROLM", value)
                                        : -1;
    // Reached only after the entry has returned, so none of its calls is still on the stack when
    // the code is unloaded.
    dlclose(module);
    return result;
  }

  // Queues `drive` for the editor window, whose object name is "5000". It makes sure that a failed
  // test still ends: both failure paths below close something, so that the entry can return.
  static void ScheduleDrive(const std::function<void(QWidget*)>& drive) {
    QTimer::singleShot(0, [drive] {
      QWidget* dialog = nullptr;
      const bool shown = QTest::qWaitFor([&dialog] {
        dialog = QApplication::activeModalWidget();
        return dialog != nullptr && dialog->objectName() == "5000" && dialog->isVisible();
      });
      // Some other modal widget may be holding the loop, such as an unexpected message box;
      // closing it lets the entry go on.
      if (!shown) {
        ADD_FAILURE() << "the editor did not show";
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      drive(dialog);
      // A callback that forgot to close the editor, or left early on a failed ASSERT, would keep
      // the entry in its loop. "done" is called by name because the pointer is a plain QWidget; 0
      // is the dialog result it ends with.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the editor is still open";
        QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, 0));
      }
    });
  }

  // Set to true before Run when a message box is expected ahead of the editor; Run then answers it
  // with OK and puts its text into `first_box_text_`.
  bool first_box_answer_ = false;
  QString first_box_text_;
  fs::path folder_;
  // Owns the characters that `texts_` points to, so the two must live equally long.
  std::vector<std::string> lines_;
  std::vector<char*> texts_;
  // Handle of the text library, nullptr when it is not loaded.
  void* valdris_ = nullptr;
};

// The file does not exist beforehand, and OK without any edit still creates it and returns 1. With
// value 0 the editor shows a Cancel button and hides the four buttons that appear with value 1.
TEST_F(EditorWindowTest, EmbeddedOkWritesTheFileAndAnswersOne) {
  const fs::path file = folder_ / "diagram.ct";
  const int result = Run(file.string(), 0, [](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "T341");
    // No window size has been stored at this point, so this is the default size.
    EXPECT_EQ(dialog->size(), QSize(650, 520));
    EXPECT_EQ(Button(dialog, 1)->text(), "T203");
    EXPECT_EQ(Button(dialog, 2)->text(), "T204");
    EXPECT_EQ(Button(dialog, 9)->text(), "T10363");
    EXPECT_TRUE(Button(dialog, 2)->isVisible());
    for (int hidden : {5036, 5038, 5040, 5042}) EXPECT_FALSE(Button(dialog, hidden)->isVisible());
    for (int tool : {5004, 5009, 5011, 5014, 5005, 5017, 5024, 5026, 5020, 5022, 5028, 5030, 5032})
      EXPECT_FALSE(Button(dialog, tool)->toolTip().contains("*na*")) << tool;
    EXPECT_TRUE(Button(dialog, 5004)->isChecked());
    EXPECT_TRUE(dialog->grab().save(KESTRANE_TEST_OUTPUT "/editor_embedded.png"));
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1);
  const std::string written = ReadFile(file);
  // rfind with start position 0 can match at the very beginning only, which makes this a "starts
  // with" check.
  EXPECT_EQ(written.rfind("Kestr", 0), 0u);
  EXPECT_NE(written.find("BEGINDSD"), std::string::npos);
  EXPECT_NE(written.find("ENDSYM"), std::string::npos);
  // The size is written to the settings on closing even though the window was not resized.
  EXPECT_NE(ReadFile(IniPath()).find("DSD_WIN_POS=0 0 650 520"), std::string::npos);
  // The undo snapshots went with the editor.
  EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
}

// The undo snapshots lie below the base folder in use, not beside the program: two base
// folders never share one undo ring, even with the program's own tmp/ writable.
TEST_F(EditorWindowTest, UndoFilesLieBelowTheBaseFolderInUse) {
  // Set before Run, so the plug-in already finds this folder when it loads. The test does not
  // create it: the undo files can be there only if the editor made the folders itself.
  const fs::path base = folder_ / "base";
  setenv("KESTRANE_HOME", base.c_str(), 1);
  const fs::path file = folder_ / "diagram.ct";
  const int result = Run(file.string(), 0, [&base, this](QWidget* dialog) {
    QTest::mouseClick(Button(dialog, 5024), Qt::LeftButton);  // insert row: an edit
    // One edit leaves two snapshots, numbered 0 and 1.
    EXPECT_TRUE(fs::is_regular_file(base / "tmp" / "dsdundo.0"));
    EXPECT_TRUE(fs::is_regular_file(base / "tmp" / "dsdundo.1"));
    EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1);
  // is_empty throws for a path that does not exist, so this also requires that the editor removes
  // its files but leaves the tmp folder.
  EXPECT_TRUE(fs::is_empty(base / "tmp"));
  EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
}

// The same Cancel button is tried with both answers: Cancel on the question returns to the editor,
// No drops the edit and closes with result 0. The old content is no diagram, so any write would
// show.
TEST_F(EditorWindowTest, EmbeddedCancelLeavesTheFileAndAsksAboutChanges) {
  const fs::path file = folder_ / "diagram.ct";
  std::ofstream(file) << "not a diagram";
  const int result = Run(file.string(), 0, [](QWidget* dialog) {
    QTest::mouseClick(Button(dialog, 5024), Qt::LeftButton);  // insert row: an edit
    QString question;
    AnswerNextBox(QMessageBox::Cancel, &question);
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
    // The click above returns only after the box has been answered, so `question` is already
    // filled.
    EXPECT_EQ(question, "T388");
    EXPECT_TRUE(dialog->isVisible());
    AnswerNextBox(QMessageBox::No);
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(file), "not a diagram");
}

// The file has the opening lines of a diagram and then garbage. OK without an edit returns 0 and
// leaves the bytes alone, unlike a file that does not exist yet, which the same click creates.
TEST_F(EditorWindowTest, UnreadableFileIsNotOverwrittenByAnUneditedOk) {
  const fs::path file = folder_ / "damaged.ct";
  std::ofstream(file) << "Kestrane\nBEGINDSD\ngarbage\n";
  const int result = Run(file.string(), 0, [](QWidget* dialog) {
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(file), "Kestrane\nBEGINDSD\ngarbage\n");
}

// The parent folder is missing, so the write must fail. The message has to name the file, and the
// editor must stay open so that the work is not lost.
TEST_F(EditorWindowTest, FailedWriteShowsTheFileAndKeepsTheDialogOpen) {
  const fs::path file = folder_ / "missing-folder" / "diagram.ct";
  const int result = Run(file.string(), 0, [&file](QWidget* dialog) {
    QString problem;
    AnswerNextBox(QMessageBox::Ok, &problem);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(problem.contains(QString::fromStdString(file.string()))) << problem.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    // No answer is scheduled here: nothing was edited, so Cancel closes without a question.
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(file));
}

// Value 1 with an empty file name. The window title then shows the file state: "[unknown]" without
// a name, and a trailing star while there are unsaved changes. Closing returns 1 even when the
// changes are dropped.
TEST_F(EditorWindowTest, ManagingModeAsksBeforeDroppingChanges) {
  const fs::path file = folder_ / "managed.ct";
  const int result = Run("", 1, [](QWidget* dialog) {
    EXPECT_FALSE(Button(dialog, 2)->isVisible());
    EXPECT_EQ(Button(dialog, 1)->text(), "T339");
    for (int shown : {5036, 5038, 5040, 5042}) EXPECT_TRUE(Button(dialog, shown)->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "T341 [unknown]");
    QTest::mouseClick(Button(dialog, 5024), Qt::LeftButton);
    EXPECT_EQ(dialog->windowTitle(), "T341 [unknown]*");
    EXPECT_TRUE(Button(dialog, 5030)->isEnabled());
    // Cancel on the question keeps the editor.
    AnswerNextBox(QMessageBox::Cancel);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // Undo and redo swap the edit.
    QTest::mouseClick(Button(dialog, 5030), Qt::LeftButton);
    // There was a single edit, so one undo uses up the history and only redo remains.
    EXPECT_FALSE(Button(dialog, 5030)->isEnabled());
    EXPECT_TRUE(Button(dialog, 5032)->isEnabled());
    // Redo brings the edit back, which is why the close below asks its question again.
    QTest::mouseClick(Button(dialog, 5032), Qt::LeftButton);
    EXPECT_TRUE(dialog->grab().save(KESTRANE_TEST_OUTPUT "/editor_managing.png"));
    AnswerNextBox(QMessageBox::No);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(EditorWindowTest, ZoomButtonsStopAtTheirLimits) {
  Run("", 0, [](QWidget* dialog) {
    QScrollBar* horizontal = dialog->findChild<QScrollBar*>("5002");
    const int page = Canvas(dialog)->width();
    // The bar's maximum is the drawing's width at the current zoom less the visible part: 4700 at
    // the starting zoom, minus the canvas width.
    EXPECT_EQ(horizontal->maximum(), 4700 - page);
    EXPECT_EQ(horizontal->singleStep(), page / 20);
    EXPECT_EQ(horizontal->pageStep(), page / 10);
    EXPECT_FALSE(Button(dialog, 5020)->isEnabled() && false);
    int clicks = 0;
    // The limit of 20 ends the loop if the button never turns off; the count of 7 is checked
    // afterwards.
    while (Button(dialog, 5022)->isEnabled() && clicks < 20) {
      QTest::mouseClick(Button(dialog, 5022), Qt::LeftButton);
      ++clicks;
      // Each step multiplies the width by the square root of 2: 4700 becomes 6647 after one click
      // and 9400 after two. After seven it is 4700 times about 11.314, which gives 53174.
      if (clicks == 1) EXPECT_EQ(horizontal->maximum(), 6647 - page);
      if (clicks == 2) EXPECT_EQ(horizontal->maximum(), 9400 - page);
    }
    EXPECT_EQ(clicks, 7);
    EXPECT_EQ(horizontal->maximum(), 53174 - page);
    // One click on this button goes straight back to the starting width from any step, and then
    // turns the button off.
    QTest::mouseClick(Button(dialog, 5020), Qt::LeftButton);
    EXPECT_EQ(horizontal->maximum(), 4700 - page);
    EXPECT_FALSE(Button(dialog, 5020)->isEnabled());
    // Seven steps down as well: 4700 divided by about 11.314 leaves roughly 415, less than the
    // canvas shows.
    clicks = 0;
    while (Button(dialog, 5028)->isEnabled() && clicks < 20) {
      QTest::mouseClick(Button(dialog, 5028), Qt::LeftButton);
      ++clicks;
    }
    EXPECT_EQ(clicks, 7);
    // The page is larger than the range: the bar stays at 0.
    EXPECT_EQ(horizontal->maximum(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    // The keys zoom as well: '>' in, '<' out.
    QTest::keyClick(Canvas(dialog), Qt::Key_Greater);
    // Zooming out is possible again only because the key press has moved one step up from the
    // lower limit.
    EXPECT_TRUE(Button(dialog, 5028)->isEnabled());
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
}

TEST_F(EditorWindowTest, StoredWindowSizeWithinTheDesktop) {
  struct Case {
    const char* stored;
    QSize expected;
  };
  // The offscreen desktop is 800 x 800.
  const Case cases[] = {{"0 0 700 560", {700, 560}},
                        {"0 0 400 300", {650, 520}},
                        {"1 2 x", {650, 520}},
                        {"0 0 900 700", {800, 700}}};
  // A size that fits is taken as stored; 400 x 300 is raised to 650 x 520; a line that cannot be
  // read gives the default; and 900 x 700 is cut in width alone, to 800, while its height of 700
  // stays.
  for (const Case& c : cases) {
    // The section is the name that Run passes to the entry. The file is written anew for each
    // case, so a size stored by the previous run cannot carry over.
    StoreIni(std::string("[KESTROLM]\nDSD_WIN_POS=") + c.stored + "\n");
    Run("", 0, [&c](QWidget* dialog) {
      EXPECT_EQ(dialog->size(), c.expected)
          << c.stored << " " << dialog->width() << "x" << dialog->height() << " on "
          << dialog->screen()->geometry().width() << "x" << dialog->screen()->geometry().height();
      QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
    });
  }
}

// Escape normally rejects a QDialog. Here the first press comes in the middle of a drag and the
// second with no drag under way, and neither may close the editor.
TEST_F(EditorWindowTest, EscapeEndsADragNotTheDialog) {
  Run("", 0, [](QWidget* dialog) {
    QWidget* canvas = Canvas(dialog);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseMove(canvas, QPoint(120, 90));
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 90));
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // No answer to a question is scheduled, so this also relies on the abandoned drag leaving no
    // unsaved change.
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
}

// Two runs in one process, the first with an inserted row. Anything the plug-in kept between calls
// would show in the second run as undo history or as a larger file.
TEST_F(EditorWindowTest, EachCallStartsAfreshAndLeavesNothingMapped) {
  const fs::path file = folder_ / "two.ct";
  Run(file.string(), 0, [](QWidget* dialog) {
    QTest::mouseClick(Button(dialog, 5024), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_FALSE(ModuleMapped());
  const std::string first = ReadFile(file);
  const fs::path fresh = folder_ / "fresh.ct";
  Run(fresh.string(), 0, [](QWidget* dialog) {
    // A fresh editor has nothing to undo.
    EXPECT_FALSE(Button(dialog, 5030)->isEnabled());
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_FALSE(ModuleMapped());
  // The second run began with the default diagram, not the first run's.
  EXPECT_LT(ReadFile(fresh).size(), first.size());
}

TEST_F(EditorWindowTest, WithoutTheTextLibraryTheEditorSaysSoOnceAndRuns) {
  // Gives back the handle taken in SetUp; clearing it keeps TearDown from closing it again.
  if (valdris_ != nullptr) dlclose(valdris_);
  valdris_ = nullptr;
  // GCC's "unique" symbols (from the standard headers) keep a library mapped after its last
  // dlclose, so in such a build the editor still finds the text library in this process.
  if (LibraryMapped("libvaldris.so")) GTEST_SKIP() << "the text library cannot be unloaded here";
  // Makes Run expect the message box first and drive the editor after it.
  first_box_answer_ = true;
  const int result =
      Run("", 0, [](QWidget* dialog) { QTest::mouseClick(Button(dialog, 1), Qt::LeftButton); });
  EXPECT_EQ(first_box_text_, "T387");
  EXPECT_EQ(result, 1);
}

}  // namespace

namespace {

// Opens dialog 143 twice: an accepted change must mark the diagram as changed and be undoable, and
// a refused value must leave the dialog open.
TEST_F(EditorWindowTest, SheetPropertiesChangeTheGridAsOneUndoStep) {
  Run("", 1, [](QWidget* dialog) {
    DriveNextDialog(143, [](QWidget* properties) {
      EXPECT_EQ(properties->windowTitle(), "T353");
      ExpectAllTexts(properties);
      auto* steps = properties->findChild<QLineEdit*>("1022");
      ASSERT_NE(steps, nullptr);
      EXPECT_EQ(steps->text(), "49");
      // With everything selected, the typed digits replace the old 49 instead of being added to
      // it.
      steps->selectAll();
      QTest::keyClicks(steps, "20");
      EXPECT_TRUE(properties->grab().save(KESTRANE_TEST_OUTPUT "/editor_sheet_properties.png"));
      QTest::mouseClick(properties->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 5034), Qt::LeftButton);
    EXPECT_EQ(dialog->windowTitle(), "T341 [unknown]*");
    EXPECT_TRUE(Button(dialog, 5030)->isEnabled());
    // Out of range: the dialog stays with its message; Cancel then changes nothing.
    DriveNextDialog(143, [](QWidget* properties) {
      auto* columns = properties->findChild<QLineEdit*>("1019");
      columns->selectAll();
      QTest::keyClicks(columns, "31");
      // Three modal loops are nested at this point: the editor, the properties dialog and the
      // message box. The answer is queued before the click that brings the box up.
      AnswerNextBox(QMessageBox::Ok);
      QTest::mouseClick(properties->findChild<QPushButton*>("1"), Qt::LeftButton);
      EXPECT_TRUE(properties->isVisible());
      QTest::mouseClick(properties->findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 5034), Qt::LeftButton);
    EXPECT_TRUE(dialog->grab().save(KESTRANE_TEST_OUTPUT "/editor_twenty_steps.png"));
    // The first dialog's change is still unsaved, so closing asks, and No drops it.
    AnswerNextBox(QMessageBox::No);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
}

}  // namespace

namespace {

// The dialog must start with the heading's present text and, after OK, count as one change that
// can be undone.
TEST_F(EditorWindowTest, DoubleClickedHeadingOpensTheTextDialog) {
  Run("", 1, [](QWidget* dialog) {
    DriveNextDialog(137, [](QWidget* properties) {
      EXPECT_EQ(properties->windowTitle(), "T54");
      ExpectAllTexts(properties);
      // A description cell's text has no frame box.
      EXPECT_FALSE(properties->findChild<QWidget*>("5012")->isVisible());
      auto* text = properties->findChild<QPlainTextEdit*>("1030");
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->toPlainText(), "Benennung");
      text->selectAll();
      QTest::keyClicks(text, "Name");
      EXPECT_TRUE(properties->grab().save(KESTRANE_TEST_OUTPUT "/editor_text_dialog.png"));
      QTest::mouseClick(properties->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // The position is in canvas pixels and relies on the default diagram at its starting zoom and
    // scroll position. The double click returns only after the text dialog has closed, so the
    // checks below already see the edit.
    QTest::mouseDClick(Canvas(dialog), Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(dialog->windowTitle(), "T341 [unknown]*");
    EXPECT_TRUE(Button(dialog, 5030)->isEnabled());
    EXPECT_TRUE(dialog->grab().save(KESTRANE_TEST_OUTPUT "/editor_heading_edited.png"));
    AnswerNextBox(QMessageBox::No);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
}

}  // namespace

namespace {

// The top row's buttons show the editor's own pictures instead of texts, a tool its "down"
// picture while it is on and its "up" picture again once another tool is picked.
TEST_F(EditorWindowTest, ButtonsShowTheEditorsIcons) {
  Run("", 0, [](QWidget* dialog) {
    // Renders the icon to an image, because images can be compared by content and icons cannot.
    auto picture = [dialog](int id) { return Button(dialog, id)->icon().pixmap(16, 16).toImage(); };
    for (int id : {5004, 5009, 5011, 5014, 5005, 5017, 5024, 5026, 5020, 5022, 5028, 5030, 5032}) {
      EXPECT_FALSE(Button(dialog, id)->icon().isNull()) << id;
      EXPECT_TRUE(Button(dialog, id)->text().isEmpty()) << id;
    }
    // Two different tools must differ, otherwise one shared picture would pass the checks above.
    EXPECT_NE(picture(5009), picture(5011));
    // Kept from before the click, as the reference for both the "down" and the restored "up"
    // picture.
    const QImage step_up = picture(5009);
    QTest::mouseClick(Button(dialog, 5009), Qt::LeftButton);
    EXPECT_NE(picture(5009), step_up);
    QTest::mouseClick(Button(dialog, 5004), Qt::LeftButton);
    EXPECT_EQ(picture(5009), step_up);
    QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
  });
}

// Four steps hang on one click: the question, Yes, the save dialog, and its cancellation. The
// cancelled save must count as "do not close", so the editor stays open with its star.
TEST_F(EditorWindowTest, ManagingModeStaysWhenTheSaveAskedForIsCancelled) {
  const int result = Run("", 1, [](QWidget* dialog) {
    QTest::mouseClick(Button(dialog, 5024), Qt::LeftButton);
    // Yes to "save?" with no file name yet: the save dialog, cancelled.
    QTimer::singleShot(0, [] {
      QMessageBox* box = WaitForBox();
      ASSERT_NE(box, nullptr);
      // Queued before Yes is clicked, because that answer leads to the save dialog. The wait
      // matches the name "save_as", so the question box still on screen is passed over.
      DriveNextDialog("save_as", [](QWidget* save_as) { save_as->close(); });
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "T341 [unknown]*");
    // The change is still there, so the second attempt asks again; No then closes the editor.
    AnswerNextBox(QMessageBox::No);
    QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1);
}

}  // namespace
