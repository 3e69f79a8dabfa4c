#pragma once
// The dialogs the main frame runs itself: the window list over its sheet windows, the about
// box and the info note; and the program's way of opening a link.

#include <memory>
#include <string>

#include "app/services/app_settings.h"
#include "dialogs/hyperlink.h"

class CKestraneDoc;
class CMainFrame;
class QMdiArea;
class QWidget;

// The active sheet window's document; a print start's hidden frame has a current window that
// is not active. Null without one.
CKestraneDoc* ActiveSheetDocument(CMainFrame& frame);

// Runs the window list modally over the sheet windows of `area`; `can_activate` is false
// while the frame has no run-time menu. The dialog's end code.
int RunWindowListDialog(QMdiArea& area, bool can_activate, int code_page);

// The about box with the settings' lines and links.
int RunAboutBox(const AppSettings& settings);
// The same box as the start-up's splash window, shown at once when `show` is set.
std::unique_ptr<QWidget> MakeProgramSplash(const AppSettings& settings, bool show, int code_page);

// The info note; "INFO" is kept in the program's section of `ini_path`.
int RunInfoNote(const AppSettings& settings, const std::string& ini_path);

// Opens links with the desktop's opener, the ".htm" command read from the settings' registry
// section of `ini_path`.
LinkOpener ProgramLinkOpener(const std::string& ini_path);
