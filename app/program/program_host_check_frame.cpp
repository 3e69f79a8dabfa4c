// The circuit check's closing-in frame: drawn inverting on the active sheet window's screen, so
// the second call of each frame takes it away, and shown at once, since the check waits between
// frames without returning to the event loop.
#include <chrono>
#include <thread>

#include "app/program/program_circuit_host.h"
#include "platform/canvas.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/view_windows.h"

void ProgramCircuitHost::DrawCheckFrame(int x1, int y1, int x2, int y2) {
  // The frame closes in on the window the user works in, which the check measured it from.
  const int sheet = GetActiveSheet();
  CKestraneView* view = sheet > 0 ? SheetWorkingView(sheet) : nullptr;
  if (view == nullptr || !view->isVisible()) return;
  platform::Canvas* canvas = view->ClientCanvas();
  const int units = view->GetUnitsPerPixel() > 0 ? view->GetUnitsPerPixel() : 1024;
  const platform::Rect frame{x1 / units - view->ScrollX(), y1 / units - view->ScrollY(),
                             x2 / units - view->ScrollX(), y2 / units - view->ScrollY()};
  canvas->DrawFocusRect(frame);
  view->UpdateNow();
}

void ProgramCircuitHost::WaitMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
