#pragma once
// What the dialog steps share: the menu item that sends a message run as a click would, with
// the dialog it shows answered from the event loop while it is modal.
#include <functional>
#include <string>

class CMainFrame;
class CTableDialog;
class QFileDialog;
class QWidget;

// Clicks the menu item that sends `message` (a command's message, or one of the window menu's
// own) and, once a dialog of the program is up, runs `answer` on it, which ends it. False
// when no enabled item sends it or no dialog came.
bool RunMenuDialog(CMainFrame* frame, int message, std::function<void(CTableDialog&)> answer);

// Arms an answer for a modal window a command run after the step shows: every few
// milliseconds for some seconds, the window on top is offered to `take`, which answers it and
// says true, or says false to wait on.
void AnswerNextModal(std::function<bool(QWidget* modal)> take);

// Chooses `path` in an open file dialog and accepts it, as a user typing the name would.
void AcceptFileName(QFileDialog& files, const std::string& path);

// How many pixels of the widget's picture are not white.
long InkedPixels(QWidget* widget);
