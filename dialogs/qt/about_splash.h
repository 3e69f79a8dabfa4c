#pragma once
// The about box as the splash window: modeless, without its OK button, in the middle of the
// screen while the program loads. Deleting it takes it off the screen.

#include <array>
#include <memory>
#include <string>

#include <QWidget>

#include "dialogs/about_dialog.h"
#include "dialogs/qt/dialog_window.h"

namespace about_splash_detail {
// The logic is made before the window that refers to it and goes after it.
struct LogicHolder {
  CAboutDlg logic;
};
}  // namespace about_splash_detail

class CAboutSplash : private about_splash_detail::LogicHolder, public CTableDialog {
 public:
  CAboutSplash(const std::array<std::string, kAboutLineCount>& lines,
               const std::array<std::string, kAboutLinkCount>& links, int code_page = 1252);
  // Shows it in the middle of the primary screen and paints it at once.
  void ShowCentred();
};

// A splash over the lines and links; shown at once when `show` is set (a print start has none).
std::unique_ptr<QWidget> MakeAboutSplash(const std::array<std::string, kAboutLineCount>& lines,
                                         const std::array<std::string, kAboutLinkCount>& links,
                                         bool show, int code_page = 1252);
