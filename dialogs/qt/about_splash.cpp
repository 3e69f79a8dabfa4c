#include "dialogs/qt/about_splash.h"

#include <QGuiApplication>
#include <QScreen>

CAboutSplash::CAboutSplash(const std::array<std::string, kAboutLineCount>& lines,
                           const std::array<std::string, kAboutLinkCount>& links, int code_page)
    : LogicHolder{CAboutDlg(lines, links)}, CTableDialog(logic, nullptr, code_page) {
  Initialize();
  Show(kIdOk, false);
  setModal(false);
}

void CAboutSplash::ShowCentred() {
  // Placed once shown: the hidden OK button leaves the layout only then.
  show();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect placed = frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
  }
  // Start-up runs without an event loop: paint now, not when the loop starts.
  repaint();
}

std::unique_ptr<QWidget> MakeAboutSplash(const std::array<std::string, kAboutLineCount>& lines,
                                         const std::array<std::string, kAboutLinkCount>& links,
                                         bool show, int code_page) {
  auto splash = std::make_unique<CAboutSplash>(lines, links, code_page);
  if (show) splash->ShowCentred();
  return splash;
}
