// The file dialog's picture panel as a user meets it: a circuit file's facts, JPEG pictures
// decoded on the worker (a decoder that blocks until the test releases it), a second picture
// cancelling the first, closing while a worker runs, and the save dialog's default extension.
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

#include "../app_support/gtest_wait.h"
#include "core/message_texts.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "names/string_table.h"
#include "platform/code_page.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"

namespace {

namespace fs = std::filesystem;

// Decodes to a picture of the size and colour the test set for the file, after the test lets
// it go (or at once when it is not held); gives up when cancelled.
class HeldPictures : public FilePreviewPictures {
 public:
  struct Picture {
    QSize size;
    QColor colour;
  };
  Decoded DecodePicture(const std::string& path, bool, const std::atomic<bool>& cancel) override {
    const int now = ++running_;
    max_running_ = std::max(max_running_.load(), now);
    {
      std::unique_lock lock(mutex_);
      started_.push_back(path);
      changed_.notify_all();
      while (hold_ && !cancel.load()) changed_.wait_for(lock, std::chrono::milliseconds(1));
      if (cancel.load()) ++cancelled_;
    }
    Decoded out;
    out.report = report_;
    auto it = pictures_.find(path);
    if (it != pictures_.end() && !cancel.load()) {
      out.picture = QImage(it->second.size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
      out.picture.fill(it->second.colour);
    }
    --running_;
    return out;
  }
  bool DrawFilePreview(const std::string&, QPainter&, const QRect&) override { return false; }
  bool DrawPictureFileFitted(const std::string&, QPainter&, const QRect&) override { return false; }

  void Hold(bool hold) {
    std::unique_lock lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
  }
  std::vector<std::string> started() {
    std::unique_lock lock(mutex_);
    return started_;
  }
  int cancelled() {
    std::unique_lock lock(mutex_);
    return cancelled_;
  }

  std::map<std::string, Picture> pictures_;
  std::string report_;
  std::atomic<int> running_{0};
  std::atomic<int> max_running_{0};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = true;
  std::vector<std::string> started_;
  int cancelled_ = 0;
};

const char* Texts(long number) {
  switch (number) {
    case 240:
      return "Size";
    case 243:
      return "bytes";
    default:
      return nullptr;
  }
}

QColor At(CFilePreviewDlg& dialog, int x, int y) {
  return dialog.picture_frame()->grab().toImage().pixelColor(x, y);
}

class FilePreviewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFilePreviewPictures(&pictures_);
    previous_texts_ = SetMessageTextProvider(&Texts);
    folder_ = fs::temp_directory_path() / ("kestrane_preview_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    for (const char* name : {"a.jpg", "b.JPEG", "c.gif", "empty.jpg"}) {
      std::ofstream(Path(name)) << "picture";
    }
    pictures_.pictures_[Path("a.jpg")] = {QSize(200, 100), Qt::red};
    pictures_.pictures_[Path("b.JPEG")] = {QSize(50, 100), Qt::blue};
    pictures_.pictures_[Path("c.gif")] = {QSize(10, 10), Qt::green};
    pictures_.pictures_[Path("empty.jpg")] = {QSize(0, 40), Qt::black};
  }
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    SetFilePreviewPictures(nullptr);
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // A Save dialog for TIFF files over the folder, `typed` entered as the name and Return
  // pressed as a user does; true once the dialog has taken it.
  ::testing::AssertionResult SaveAsTyped(CFilePreviewDlg& dialog, const char* typed) {
    dialog.setDirectory(QString::fromStdString(folder_.string()));
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
      return ::testing::AssertionFailure() << "the dialog is not shown";
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) return ::testing::AssertionFailure() << "no name field";
    name->setFocus();
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; },
                         kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << "the dialog did not take " << typed;
    return ::testing::AssertionSuccess();
  }

  HeldPictures pictures_;
  MessageTextProvider previous_texts_ = nullptr;
  fs::path folder_;
};

const QColor kWhite(Qt::white);

TEST_F(FilePreviewDialogTest, CircuitFileShowsFolderSizeDateAndThreeLines) {
  CircuitFileParts parts;
  parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
  parts.header_lines = {"DESCR1 Lifting table", "DESCR2 Second line", "DESCR3 Third"};
  parts.preview = false;
  const std::string circuit = Path("lift.ct");
  ASSERT_TRUE(WriteCircuitFileByHand(circuit, parts));

  CFilePreviewDlg dialog(true, "ct", std::string(), nullptr);
  dialog.setDirectory(QString::fromStdString(folder_.string()));
  // Chosen before it shows, as the file commands choose it: a choice made while the folder is
  // still loading would wait for a click in the list.
  dialog.selectFile(QString::fromStdString(circuit));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  WAIT_EQ(dialog.current_file(), circuit);
  EXPECT_EQ(dialog.panel_text(kPreviewFolder)->text().toStdString(), folder_.string());
  EXPECT_EQ(dialog.panel_text(kPreviewSize)->text().toStdString(),
            "Size: " + std::to_string(fs::file_size(circuit)) + " bytes");
  EXPECT_FALSE(dialog.panel_text(kPreviewDate)->text().isEmpty());
  EXPECT_EQ(dialog.panel_text(kPreviewDescription1)->text(), "Lifting table");
  EXPECT_EQ(dialog.panel_text(kPreviewDescription2)->text(), "Second line");
  EXPECT_EQ(dialog.panel_text(kPreviewDescription3)->text(), "Third");
  // No stored preview and no picture: the frame stays blank.
  EXPECT_EQ(At(dialog, 67, 67), kWhite);
  EXPECT_TRUE(pictures_.started().empty());
  // Every control of the panel inside the dialog, none over another.
  std::vector<QRect> parts_shown;
  for (int id : {kPreviewFolder, kPreviewSize, kPreviewDate, kPreviewDescription1,
                 kPreviewDescription2, kPreviewDescription3}) {
    QLabel* label = dialog.panel_text(id);
    const QRect r(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    EXPECT_TRUE(dialog.rect().contains(r)) << id;
    EXPECT_GE(label->width(), label->sizeHint().width()) << id;
    parts_shown.push_back(r);
  }
  parts_shown.push_back(
      QRect(dialog.picture_frame()->mapTo(&dialog, QPoint(0, 0)), dialog.picture_frame()->size()));
  for (size_t i = 0; i < parts_shown.size(); ++i)
    for (size_t j = i + 1; j < parts_shown.size(); ++j)
      EXPECT_FALSE(parts_shown[i].intersects(parts_shown[j])) << i << " " << j;
  EXPECT_EQ(dialog.picture_frame()->size(), QSize(kPreviewFramePixels, kPreviewFramePixels));
  QDir().mkpath(KESTRANE_PNG_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(KESTRANE_PNG_DIR) + "/file_preview_dialog.png"));
}

// A circuit's description is read in the program's language's code page: Russian in 1251,
// Polish in 1250, German in 1252, each byte for byte as its language's program wrote it.
TEST_F(FilePreviewDialogTest, DescriptionsReadInTheLanguagesCodePage) {
  const struct {
    int code_page;
    const char* words;  // UTF-8
  } cases[] = {{1251, "\u041f\u043e\u0434\u044a\u0451\u043c\u043d\u0438\u043a"},
               {1250, "D\u017awig \u0142a\u0144cuchowy"},
               {1252, "Hebeb\u00fchne"}};
  for (const auto& c : cases) {
    CircuitFileParts parts;
    parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
    parts.header_lines = {"DESCR1 " + platform::Utf8ToCodePage(c.words, c.code_page)};
    parts.preview = false;
    const std::string circuit = Path("words" + std::to_string(c.code_page) + ".ct");
    ASSERT_TRUE(WriteCircuitFileByHand(circuit, parts));
    SetFilePreviewCodePage(c.code_page);
    CFilePreviewDlg dialog(true, "ct", std::string(), nullptr);
    dialog.setDirectory(QString::fromStdString(folder_.string()));
    dialog.selectFile(QString::fromStdString(circuit));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    WAIT_EQ(dialog.current_file(), circuit);
    EXPECT_EQ(dialog.panel_text(kPreviewDescription1)->text(), QString::fromUtf8(c.words))
        << c.code_page;
  }
  SetFilePreviewCodePage(1252);
}

// The file commands choose the file before the dialog shows: the panel shows it at once.
TEST_F(FilePreviewDialogTest, AFileChosenBeforeShowingIsShown) {
  pictures_.Hold(false);
  CFilePreviewDlg dialog(true, "jpg", std::string(), nullptr);
  dialog.selectFile(QString::fromStdString(Path("c.gif")));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.current_file(), Path("c.gif"));
  EXPECT_EQ(dialog.panel_text(kPreviewFolder)->text().toStdString(), folder_.string());
  WAIT_EQ(At(dialog, 67, 67), QColor(Qt::green));
}

TEST_F(FilePreviewDialogTest, JpegShowsMenuColourThenThePictureFitted) {
  CFilePreviewDlg dialog(true, "jpg", std::string(), nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.ShowFile(Path("a.jpg"));
  WAIT_EQ(pictures_.started().size(), size_t(1));
  const QColor menu = QApplication::palette().color(QPalette::Button);
  EXPECT_TRUE(dialog.decoding());
  EXPECT_EQ(At(dialog, 67, 67), menu);
  pictures_.Hold(false);
  // 200 x 100 fills the 130 pixels inside the frame's margin and is centred in height.
  WAIT_EQ(At(dialog, 67, 67), QColor(Qt::red));
  EXPECT_EQ(At(dialog, 3, 67), QColor(Qt::red));
  EXPECT_EQ(At(dialog, 130, 67), QColor(Qt::red));
  EXPECT_EQ(At(dialog, 67, 20), kWhite);
  EXPECT_EQ(At(dialog, 67, 113), kWhite);
  EXPECT_EQ(At(dialog, 67, 36), QColor(Qt::red));
  EXPECT_EQ(At(dialog, 67, 98), QColor(Qt::red));
  EXPECT_FALSE(dialog.decoding());
  // Painted again: the picture is kept, not decoded again.
  dialog.picture_frame()->repaint();
  EXPECT_EQ(pictures_.started().size(), 1u);
}

TEST_F(FilePreviewDialogTest, ASecondPictureCancelsTheFirstAndStartsOnceItStopped) {
  CFilePreviewDlg dialog(true, "jpg", std::string(), nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.ShowFile(Path("a.jpg"));
  WAIT_EQ(pictures_.started().size(), size_t(1));
  dialog.ShowFile(Path("b.JPEG"));
  WAIT_EQ(pictures_.started().size(), size_t(2));
  EXPECT_EQ(pictures_.cancelled(), 1);
  EXPECT_EQ(pictures_.started()[1], Path("b.JPEG"));
  pictures_.Hold(false);
  // 50 x 100: full height, centred in width.
  WAIT_EQ(At(dialog, 67, 67), QColor(Qt::blue));
  EXPECT_EQ(At(dialog, 67, 3), QColor(Qt::blue));
  EXPECT_EQ(At(dialog, 10, 67), kWhite);
  EXPECT_EQ(pictures_.max_running_.load(), 1);
  EXPECT_EQ(pictures_.started().size(), 2u);
}

TEST_F(FilePreviewDialogTest, ClosingWaitsForTheWorker) {
  auto dialog = std::make_unique<CFilePreviewDlg>(true, "jpg", std::string(), nullptr);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  dialog->ShowFile(Path("c.gif"));
  WAIT_EQ(pictures_.started().size(), size_t(1));
  dialog->reject();
  EXPECT_EQ(pictures_.running_.load(), 0);
  EXPECT_EQ(pictures_.cancelled(), 1);
  dialog.reset();
  EXPECT_EQ(pictures_.running_.load(), 0);
}

TEST_F(FilePreviewDialogTest, APictureWithoutWidthLeavesTheFrameWhite) {
  pictures_.Hold(false);
  CFilePreviewDlg dialog(true, "jpg", std::string(), nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.ShowFile(Path("empty.jpg"));
  WAIT_UNTIL(!dialog.decoding() && pictures_.started().size() == 1);
  WAIT_EQ(At(dialog, 67, 67), kWhite);
  EXPECT_EQ(At(dialog, 1, 1), kWhite);
}

TEST(FitPictureIntoTest, KeepsTheAspectAndCentres) {
  const QRect area(2, 2, 130, 130);
  EXPECT_EQ(FitPictureInto(QSize(200, 100), area), QRect(2, 34, 130, 65));
  EXPECT_EQ(FitPictureInto(QSize(50, 100), area), QRect(34, 2, 65, 130));
  EXPECT_EQ(FitPictureInto(QSize(1, 1), area), area);
  EXPECT_TRUE(FitPictureInto(QSize(0, 100), area).isEmpty());
  EXPECT_TRUE(FitPictureInto(QSize(100, 0), area).isEmpty());
  EXPECT_TRUE(FitPictureInto(QSize(100000, 1), area).width() == 130);
}

TEST_F(FilePreviewDialogTest, SaveAddsTheDefaultExtensionToATypedName) {
  CFilePreviewDlg dialog(false, "tif", std::string(), nullptr);
  ASSERT_TRUE(SaveAsTyped(dialog, "plan"));
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles().front().toStdString(), Path("plan.tif"));
}

TEST_F(FilePreviewDialogTest, SavingOverAFileAsksNothing) {
  std::ofstream(Path("plan.tif")) << "old";
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService scoped(&boxes);
  CFilePreviewDlg dialog(false, "tif", std::string(), nullptr);
  // Qt's own question would be a modal box of its own: none may be open.
  ASSERT_TRUE(SaveAsTyped(dialog, "plan.tif"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(boxes.asked().empty());
}

// The decoder's report (a missing image library, say) is shown by the window, once, after the
// worker ended.
TEST_F(FilePreviewDialogTest, TheDecodersReportIsShownByTheWindow) {
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService scoped(&boxes);
  pictures_.report_ = "library missing";
  pictures_.Hold(false);
  CFilePreviewDlg dialog(true, "jpg", std::string(), nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.ShowFile(Path("a.jpg"));
  WAIT_EQ(boxes.asked().size(), size_t(1));
  EXPECT_EQ(boxes.asked()[0].text, "library missing");
  EXPECT_EQ(boxes.asked()[0].flags, platform::kMbError);
  WAIT_EQ(At(dialog, 67, 67), QColor(Qt::red));
  EXPECT_EQ(boxes.asked().size(), 1u);
}

TEST_F(FilePreviewDialogTest, StarDotStarListsEveryFile) {
  CFilePreviewDlg dialog(true, "", std::string(), nullptr);
  dialog.setNameFilters({"Pictures (*.jpg)", "All files (*.*)"});
  dialog.selectNameFilter("All files (*.*)");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  WAIT_EQ(model->nameFilters(), QStringList{"*"});
  // Patterns match without regard to case.
  EXPECT_FALSE(model->filter() & QDir::CaseSensitive);
}

// Users click about: each round selects a picture or a circuit file, lets decoding run or not,
// and sometimes closes the dialog, which must always wait for its worker.
TEST_F(FilePreviewDialogTest, RandomSelectCancelAndCloseRounds) {
  std::mt19937 random(26);
  const std::vector<std::string> files = {Path("a.jpg"), Path("b.JPEG"), Path("c.gif"),
                                          Path("empty.jpg"), Path("none.txt")};
  auto dialog = std::make_unique<CFilePreviewDlg>(true, "jpg", std::string(), nullptr);
  dialog->show();
  for (int round = 0; round < 1000; ++round) {
    switch (random() % 6) {
      case 0:
      case 1:
      case 2:
        dialog->ShowFile(files[random() % files.size()]);
        dialog->picture_frame()->repaint();
        break;
      case 3:
        pictures_.Hold(random() % 2 == 0);
        break;
      case 4:
        QApplication::processEvents();
        dialog->picture_frame()->repaint();
        break;
      default:
        if (random() % 8 == 0) {
          dialog->reject();
          dialog = std::make_unique<CFilePreviewDlg>(true, "jpg", std::string(), nullptr);
          dialog->show();
        }
        break;
    }
    ASSERT_LE(pictures_.max_running_.load(), 1);
  }
  pictures_.Hold(false);
  dialog.reset();
  EXPECT_EQ(pictures_.running_.load(), 0);
}

}  // namespace
