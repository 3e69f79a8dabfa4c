#include "app/test_hook/sheet_pointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "app/program/sheet_view.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

// Qt's entry for a mouse event as the window system reports it (the one its test library's
// clicks use): Qt picks the widget under the point, activates and focuses as for a real click.
// Exported by Qt GUI; declared only in the test library's header, which the program does not use.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

SheetView* ActiveSheetView() {
  const int row = GetSheetTable().windows->GetActiveSheet();
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* view = qobject_cast<SheetView*>(widget);
        view != nullptr && view->SheetNumber() == row)
      return view;
  return nullptr;
}

KbObject* FirstOfClass(int row, const std::string& class_name) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && !IsConnectionObject(o) &&
        IsInstanceOf(o, class_name.c_str()))
      return o;
  }
  return nullptr;
}

void SendPress(QWidget* client, QPoint at, QEvent::Type type, Qt::MouseButtons held, int time) {
  QWidget* top = client->window();
  qt_handleMouseEvent(top->windowHandle(), QPointF(client->mapTo(top, at)),
                      QPointF(client->mapToGlobal(at)), held, Qt::LeftButton, type, Qt::NoModifier,
                      time);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}
