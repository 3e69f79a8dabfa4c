/*
 * Drags a component in the first sheet window to the right and reports whether it moved.
 * RunDragStep takes the first suitable object from the table, sends a press, four moves and a
 * release straight to the view's viewport, and then polls for the sheet's modified flag without
 * blocking. The steps that follow are held back until go_on runs, so both the early exit and the
 * end of the wait call it.
 */
#include "app/test_hook/sheet_drag_hook_step.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "app/test_hook/test_hook.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kDragPixels = 32;
constexpr int kDragStepPixels = 8;
constexpr int kModifiedWaitMs = 10000;

SheetView* FirstSheetView(CMainFrame* frame) {
  for (QMdiSubWindow* child : frame->MdiArea()->subWindowList())
    if (auto* view = qobject_cast<SheetView*>(child->widget())) return view;
  return nullptr;
}

QPoint PixelOf(SheetView* view, int x, int y) {
  // The division needs units of at least 1. With 100 units to a pixel and a scroll of 10, x = 3000
  // lands on pixel 20.
  const int units = std::max(1, view->GetUnitsPerPixel());
  return {x / units - view->ScrollX(), y / units - view->ScrollY()};
}

// A component a user can grab (framed; neither wire, text nor group) whose centre the view
// shows away from its edges, so that the drag stays inside the view.
KbObject* VisibleComponent(SheetView* view, int row, QPoint* centre) {
  // The right margin is the drag's 32 pixels plus 16: in a view 400 pixels wide the centre may lie
  // at 8 to 351, so the release comes at 383 at most.
  const QRect inner = view->viewport()->rect().adjusted(8, 8, -(kDragPixels + 16), -8);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsFramedObject(o) || IsConnectionObject(o) ||
        IsTextObject(o) || IsGroupObject(o))
      continue;
    const QPoint at = PixelOf(view, (o->box[0] + o->box[2]) / 2, (o->box[1] + o->box[3]) / 2);
    if (!inner.contains(at)) continue;
    *centre = at;
    return o;
  }
  return nullptr;
}

// The events a mouse (or QTest) gives the view; the program does not link the test library.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void RunDragStep(CMainFrame* frame, const std::string& report, std::function<void()> go_on) {
  SheetView* view = FirstSheetView(frame);
  const int row = view != nullptr ? view->SheetNumber() : 0;
  QPoint start;
  KbObject* grabbed = view != nullptr ? VisibleComponent(view, row, &start) : nullptr;
  if (grabbed == nullptr) {
    std::fprintf(stderr, "kestrane: drag finds no component in a sheet window\n");
    std::ofstream(report) << "component=none\n";
    go_on();
    return;
  }
  const int left_before = grabbed->box[0];
  // Pressed at the centre, moved in a few steps and released 32 pixels to the right.
  QWidget* target = view->viewport();
  // Qt tells the button that changed from the buttons held: a move changes none but holds the left
  // one, and the release names the left one with none held.
  SendMouse(target, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int step = kDragStepPixels; step <= kDragPixels; step += kDragStepPixels)
    SendMouse(target, QEvent::MouseMove, start + QPoint(step, 0), Qt::NoButton, Qt::LeftButton);
  SendMouse(target, QEvent::MouseButtonRelease, start + QPoint(kDragPixels, 0), Qt::LeftButton,
            Qt::NoButton);
  // The callback runs later from the event loop, so it finds the object again by its table index
  // instead of keeping the pointer.
  const int index = [grabbed] {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i) == grabbed) return i;
    return 0;
  }();
  // The row is looked up at each poll; a missing one counts as not modified.
  auto modified = [row] {
    const SheetRow* r = GetSheetRow(row);
    return r != nullptr && (r->flags & kSheetModified) != 0;
  };
  WaitForTestHookCondition(modified, kModifiedWaitMs, [=](bool met) {
    const KbObject* now = ObjectTableEntry(index);
    std::ofstream(report) << "component=" << index << '\n'
                          << "moved=" << (now != nullptr ? now->box[0] - left_before : 0) << '\n'
                          << "modified=" << (met ? 1 : 0) << '\n';
    go_on();
  });
}

}  // namespace

void AddSheetDragHookStep() { AddTestHookWaitingStep("drag", &RunDragStep); }
