#include "app/test_hook/library_drag_hook_step.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/sheet_pointer.h"
#include "app/test_hook/test_hook.h"
#include "kb/objects.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kMoveSteps = 6;
constexpr int kDropWaitMs = 10000;

SheetView* FirstViewOfType(CMainFrame* frame, int type) {
  for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
    auto* view = qobject_cast<SheetView*>(child->widget());
    const SheetRow* row = view != nullptr ? GetSheetRow(view->SheetNumber()) : nullptr;
    if (row != nullptr && row->type == type && child->isVisible()) return view;
  }
  return nullptr;
}

int ObjectsOn(int sheet) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    const KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == sheet) ++count;
  }
  return count;
}

// The centre of the first symbol entry the library view shows, in its viewport's pixels.
KbObject* VisibleSymbolEntry(SheetView* view, QPoint* centre) {
  const int units = std::max(1, view->GetUnitsPerPixel());
  const QRect inner = view->viewport()->rect().adjusted(4, 4, -4, -4);
  for (KbObject* entry : LibraryEntries(view->SheetNumber())) {
    if (IsLibraryFolderEntry(entry)) continue;
    const QPoint at((entry->box[0] + entry->box[2]) / 2 / units - view->ScrollX(),
                    (entry->box[1] + entry->box[3]) / 2 / units - view->ScrollY());
    if (!inner.contains(at)) continue;
    *centre = at;
    return entry;
  }
  return nullptr;
}

// A point of the circuit's viewport, in global pixels, outside the library's viewport.
std::optional<QPoint> UncoveredDropPoint(SheetView* circuit, SheetView* library) {
  const QRect covered(library->viewport()->mapToGlobal(QPoint(0, 0)), library->viewport()->size());
  const QRect area = circuit->viewport()->rect();
  for (int fy = 1; fy <= 4; ++fy) {
    for (int fx = 1; fx <= 4; ++fx) {
      const QPoint global =
          circuit->viewport()->mapToGlobal(QPoint(area.width() * fx / 5, area.height() * fy / 5));
      if (!covered.contains(global)) return global;
    }
  }
  return std::nullopt;
}

void RunLibraryDragStep(CMainFrame* frame, const std::string& report, std::function<void()> go_on) {
  SheetView* library = FirstViewOfType(frame, kSheetLibrary);
  SheetView* circuit = FirstViewOfType(frame, kSheetCircuit);
  QPoint start;
  KbObject* entry = library != nullptr ? VisibleSymbolEntry(library, &start) : nullptr;
  const std::optional<QPoint> drop =
      entry != nullptr && circuit != nullptr ? UncoveredDropPoint(circuit, library) : std::nullopt;
  if (!drop) {
    std::fprintf(stderr, "kestrane: drag_to_sheet finds no library entry or circuit to drop on\n");
    std::ofstream(report) << "entry=none\n";
    go_on();
    return;
  }
  const std::string file = LibraryEntryFile(entry);
  const int target = circuit->SheetNumber();
  const int before = ObjectsOn(target);
  // Pressed on the entry, moved in steps across to the circuit, released there; the library's
  // view holds the mouse throughout, as it does for a real drag.
  QWidget* source = library->viewport();
  // A user sees both windows before pressing: the views know what they show once painted.
  source->repaint();
  circuit->viewport()->repaint();
  const QPoint end = source->mapFromGlobal(*drop);
  // The pointer comes to rest over the entry before the button goes down, as a hand's does.
  SendMouse(source, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
  SendMouse(source, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= kMoveSteps; ++step)
    SendMouse(source, QEvent::MouseMove, start + (end - start) * step / kMoveSteps, Qt::NoButton,
              Qt::LeftButton);
  SendMouse(source, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  WaitForTestHookCondition([target, before] { return ObjectsOn(target) > before; }, kDropWaitMs,
                           [=](bool dropped) {
                             std::ofstream(report) << "entry=" << file << '\n'
                                                   << "objects_before=" << before << '\n'
                                                   << "objects_after=" << ObjectsOn(target) << '\n'
                                                   << "dropped=" << (dropped ? 1 : 0) << '\n';
                             go_on();
                           });
}

}  // namespace

void AddLibraryDragHookStep() { AddTestHookWaitingStep("drag_to_sheet", &RunLibraryDragStep); }
