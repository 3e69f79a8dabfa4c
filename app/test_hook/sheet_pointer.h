#pragma once
// What the test hook's mouse steps share: the active sheet window's view, a component of it by
// class, and a press or release that reaches the main window the way the window system hands
// it over, so that Qt picks the widget under the point.
#include <QEvent>
#include <QPoint>
#include <string>

class QWidget;
class SheetView;
struct KbObject;

// The view of the active sheet window; null without one.
SheetView* ActiveSheetView();
// The first component (no port) of sheet `row` that is an instance of `class_name`.
KbObject* FirstOfClass(int row, const std::string& class_name);
// A left-button press or release at `at` in `client`'s pixels, stamped `time` milliseconds.
void SendPress(QWidget* client, QPoint at, QEvent::Type type, Qt::MouseButtons held, int time);
// A mouse event sent straight to `target` (at `at` in its pixels), as the drag steps give a view
// the press, moves and release a mouse (or QTest) would; the program does not link the test
// library.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held);
