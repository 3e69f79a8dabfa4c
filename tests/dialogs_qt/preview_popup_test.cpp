// The library menu's preview popup: its size follows the preview's byte count, it shows beside
// the main window without taking the focus, and the played picture lies over the tooltip colour.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "dialogs/qt/preview_popup.h"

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
  } cases[] = {{1, 0, 34}, {499, 0, 34}, {500, 1, 66}, {1999, 1, 66}, {2000, 2, 130},
               {8192, 2, 130}};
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
    QTRY_VERIFY(popup.isVisible());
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
  QTRY_VERIFY(popup.isVisible());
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

}  // namespace
