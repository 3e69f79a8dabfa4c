// The library menu's preview popup: its size follows the preview's byte count, it shows beside
// the main window without taking the focus, and the played picture lies over the tooltip colour.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "../app_support/gtest_wait.h"
#include "dialogs/qt/preview_popup.h"
#include "names/string_table.h"
#include "sheets/file_header_readers.h"
#include "sheets/file_shell.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"

#include <QDir>
#include <filesystem>
#include <unistd.h>

namespace {

// Draws a black square in the top-left quarter of what it is given.
class SquarePlayer : public MetafilePlayer {
 public:
  bool Play(const unsigned char*, std::size_t size, QPainter& painter,
            const QRect& target) override {
    last_size = size;
    painter.fillRect(QRect(target.topLeft(), target.size() / 4), Qt::black);
    return true;
  }
  std::size_t last_size = 0;
};

class PreviewPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPreviewMetafilePlayer(&player_);
    main_.resize(400, 300);
    main_.move(50, 60);
    auto* layout = new QVBoxLayout(&main_);
    edit_ = new QLineEdit(&main_);
    layout->addWidget(edit_);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
    edit_->setFocus();
  }
  void TearDown() override { SetPreviewMetafilePlayer(nullptr); }

  SquarePlayer player_;
  QWidget main_;
  QLineEdit* edit_ = nullptr;
};

TEST(PreviewSizeClassTest, ByteCountsChooseTheSize) {
  const struct {
    std::size_t bytes;
    int size_class;
    int pixels;
  } cases[] = {{1, 0, 34},    {499, 0, 34},   {500, 1, 66},
               {1999, 1, 66}, {2000, 2, 130}, {8192, 2, 130}};
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewSizeClass(c.bytes), c.size_class) << c.bytes;
    EXPECT_EQ(PreviewClientPixels(c.size_class), c.pixels) << c.bytes;
  }
}

TEST_F(PreviewPopupTest, SizeFollowsTheBytesAndTheFocusStays) {
  CPreviewPopup popup([this] { return &main_; });
  ASSERT_EQ(popup.CreatePopup(), 1);
  const struct {
    std::size_t bytes;
    int pixels;
  } cases[] = {{499, 34}, {500, 66}, {1999, 66}, {2000, 130}, {499, 34}};
  for (const auto& c : cases) {
    std::vector<unsigned char> data(c.bytes, 7);
    popup.ShowMetafile(data.data(), data.size(), 8, 40);
    WAIT_UNTIL(popup.isVisible());
    // Whatever the window system does with a shown window has happened.
    WAIT_UNTIL(QTest::qWaitForWindowExposed(&popup));
    QApplication::processEvents();
    EXPECT_EQ(popup.contentsRect().size(), QSize(c.pixels, c.pixels)) << c.bytes;
    EXPECT_FALSE(popup.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), edit_);
  }
  // Placed from the main window's corner.
  EXPECT_EQ(popup.frameGeometry().topLeft(), main_.frameGeometry().topLeft() + QPoint(8, 40));
  popup.HidePopup();
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(popup.size_class(), -1);
}

TEST_F(PreviewPopupTest, ThePictureLiesOverTheTooltipColour) {
  CPreviewPopup popup([this] { return &main_; });
  ASSERT_EQ(popup.CreatePopup(), 1);
  std::vector<unsigned char> data(2500, 1);
  popup.ShowMetafile(data.data(), data.size(), -100, -100);  // negative places become 0
  WAIT_UNTIL(popup.isVisible());
  data.assign(data.size(), 0);  // the popup keeps its own copy
  const QImage shown = popup.grab().toImage();
  const QPoint client = popup.contentsRect().topLeft();
  EXPECT_EQ(shown.pixelColor(client + QPoint(5, 5)), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(client + QPoint(100, 100)),
            popup.palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(player_.last_size, 2500u);
  QDir().mkpath(KESTRANE_PNG_DIR);
  EXPECT_TRUE(popup.grab().save(QString(KESTRANE_PNG_DIR) + "/preview_popup.png"));
}

// The library menu as the program has it: any shell, the window layer's popup factory. A
// highlighted entry shows its circuit's preview in the popup; leaving it hides the popup.
TEST_F(PreviewPopupTest, TheLibraryMenuShowsItsEntrysPreview) {
  struct LibraryShell : FileShell {
    bool LibraryIndexEntryPath(int entry, std::string* path) override {
      if (entry != 2) return false;
      *path = file;
      return true;
    }
    std::string file;
  } shell;
  const auto folder =
      std::filesystem::temp_directory_path() / ("kestrane_popup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  shell.file = (folder / "entry.ct").string();
  CircuitFileParts parts;
  parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
  parts.header_lines = {"DESCR1 Entry"};
  parts.preview_count = 600;
  parts.preview_bytes = std::string(600, '\x05');
  ASSERT_TRUE(WriteCircuitFileByHand(shell.file, parts));

  FileShell* previous = SetFileShell(&shell);
  ResetFilePreviewPopup();
  CPreviewPopup* made = nullptr;
  SetPreviewPopupFactory([&]() -> PreviewPopup* {
    made = new CPreviewPopup([this] { return &main_; });
    return made;
  });
  EXPECT_EQ(ShowFilePreviewPopup(2), 1);
  ASSERT_NE(made, nullptr);
  WAIT_UNTIL(made->isVisible());
  EXPECT_EQ(made->contentsRect().size(), QSize(66, 66));
  EXPECT_EQ(player_.last_size, 0u);  // played when painted
  WAIT_EQ(player_.last_size, size_t(600));
  EXPECT_EQ(QApplication::focusWidget(), edit_);
  EXPECT_EQ(HideFilePreviewPopup(), 1);
  EXPECT_FALSE(made->isVisible());
  CPreviewPopup* first = made;
  EXPECT_EQ(ShowFilePreviewPopup(2), 1);  // made once
  EXPECT_EQ(made, first);

  SetPreviewPopupFactory({});
  ResetFilePreviewPopup();
  SetFileShell(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
