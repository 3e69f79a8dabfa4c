// The about box as splash window: modeless, its OK button hidden, its lines and links shown as
// the about box shows them, in the middle of the screen; made unshown for a print start.
#include "dialogs/qt/about_splash.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const std::array<std::string, kAboutLineCount> kLines = {"", "", "", "$Kestrane|second",
                                                         "#4o/49, 13.04.2004"};
const std::array<std::string, kAboutLinkCount> kLinks = {"www.example.org", "", "logo"};

TEST(AboutSplash, ShowsTheAboutBoxWithoutOkInTheMiddleOfTheScreen) {
  std::unique_ptr<QWidget> made = MakeAboutSplash(kLines, kLinks, true);
  auto* splash = dynamic_cast<CAboutSplash*>(made.get());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(splash->isModal());
  EXPECT_TRUE(splash->control(kIdOk)->isHidden());
  auto* title = qobject_cast<QLabel*>(splash->control(kAboutLineFirst + 3));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Kestrane");
  EXPECT_TRUE(title->font().bold());
  EXPECT_FALSE(title->isHidden());
  EXPECT_TRUE(splash->control(kAboutLineFirst)->isHidden());  // an empty line
  EXPECT_FALSE(splash->control(kAboutLinkFirst)->isHidden());
  EXPECT_TRUE(splash->control(kAboutLinkFirst + 1)->isHidden());
  const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE((splash->frameGeometry().center() - middle).manhattanLength(), 1);
  QDir().mkpath(KESTRANE_PNG_DIR);
  EXPECT_TRUE(splash->grab().save(KESTRANE_PNG_DIR "/about_splash.png"));

  std::unique_ptr<QWidget> unshown = MakeAboutSplash(kLines, kLinks, false);
  EXPECT_FALSE(unshown->isVisible());
}

}  // namespace
