/*
 * Places a connection port where the user presses on a drawn object. The press is turned back into
 * the object's unrotated frame, moved onto a line end if the object is a DXF drawing, and handed
 * to CreatePort as an offset from the box centre. A test call leaves before the first change, so
 * the pointer shape and the real press go through the same checks.
 */
#include "kb/port_tool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/rotate_coordinate.h"
#include "kb/selection.h"
#include "kb/slots.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr double kBaseTolerance = 3072.0;
constexpr int kMinTolerance = 1024;

CircuitHost& Host() { return GetCircuitHost(); }

// Holds undo recording off for one scope, and the destructor turns it on again on every way out.
// Copying is deleted because the copy's destructor would resume recording too early.
class UndoSuspension {
 public:
  UndoSuspension() { Host().SuspendUndoRecording(true); }
  ~UndoSuspension() { Host().SuspendUndoRecording(false); }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;
};

bool Near(long long a, long long b, int tolerance) { return std::llabs(a - b) < tolerance; }

// Snaps (px, py) to a line end of the drawing; false when none is near.
bool SnapToLineEnd(KbObject* object, int sheet_row, long long* px, long long* py) {
  const KbFacet* facet = FindSlotValueFacet(object, Str(names::kStrDrawingListSlot));
  if (!facet || !facet->value) return false;
  const int tolerance = PortSnapTolerance(Host().GetSheetScale(sheet_row));
  // The first line in list order with an end in reach wins, even if a later line has a nearer one.
  // The point is changed only on a hit.
  for (const DrawingLine& line : Host().ReadDrawingLines(kb::PointerOf<void>(facet->value))) {
    if (line.type != 1 && line.type != 2) continue;
    bool snapped = false;
    if (Near(*px, line.x1, tolerance) && Near(*py, line.y1, tolerance)) {
      *px = line.x1;
      *py = line.y1;
      snapped = true;
    }
    if (Near(*px, line.x2, tolerance) && Near(*py, line.y2, tolerance)) {
      *px = line.x2;
      *py = line.y2;
      snapped = true;
    }
    if (snapped) return true;
  }
  return false;
}

}  // namespace

int PortSnapTolerance(double scale) {
  if (!std::isfinite(scale) || scale == 0.0) scale = 1.0;
  // A zoom of 2 gives 1536; a zoom of 4 gives 768, which is raised to 1024. A negative zoom ends
  // at 1024 too.
  const double quotient = std::min(kBaseTolerance / scale, static_cast<double>(INT_MAX));
  return std::max(static_cast<int>(std::max(quotient, 0.0)), kMinTolerance);
}

int AddPortAtPoint(int sheet_row, KbObject* object, int x, int y, int test_only, int end_tool) {
  const int kind = ToolMode();
  if (kind <= 0 || !IsValidObject(object)) return 0;
  const bool dxf = IsDxfObject(object);
  if (!dxf && !IsCadRectObject(object) && !IsCadEllipseObject(object)) return 0;

  const int hw = (object->box[2] - object->box[0]) / 2;
  const int hh = (object->box[3] - object->box[1]) / 2;
  const int angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  const bool turned = angle == 90 || angle == 270;
  // At 90 or 270 degrees the box on the sheet has width and height exchanged, so the halves are
  // swapped for the unturned frame. In a turned box of 200 by 100, the centre (100, 50) becomes
  // (50, 100).
  const int hw2 = turned ? hh : hw;
  const int hh2 = turned ? hw : hh;
  const double rx = RotateCoordinate(1, 360 - angle, x - hw, y - hh);
  const double ry = RotateCoordinate(2, 360 - angle, x - hw, y - hh);
  long long px = static_cast<long long>(rx + hw2);
  long long py = static_cast<long long>(ry + hh2);

  if (dxf && !SnapToLineEnd(object, sheet_row, &px, &py)) {
    if (!test_only) Host().StopSound();
    return 0;
  }
  if (test_only) return 1;

  const int n =
      static_cast<int>(kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList)).size());
  object->port_count = n + 1;
  Host().RecordUndoPointAdded(sheet_row, object);
  char name[64];
  std::snprintf(name, sizeof name, Str(names::kStrNumberedPortFormat), static_cast<long>(n + 1));
  KbObject* port =
      CreatePort(object, sheet_row, object->box[0], object->box[1], static_cast<int>(px - hw2),
                 static_cast<int>(py - hh2), kind, nullptr);
  if (port) kb::SetSlot(object, name, port);
  Host().SetSheetFlags(sheet_row,
                       Host().GetSheetFlags(sheet_row) | kSheetFlagMoved | kSheetFlagChanged);

  const int saved_mode = ToolMode();
  SetToolMode(-1);
  ClickObject(LocateObject(object), x, y, 0, kModifierNone);
  {
    UndoSuspension suspended;
    MoveOrCopySelection(sheet_row, sheet_row, 0, 0, 1, 0, 0);
  }
  // With any other end_tool the mode stays at -1, so a further call returns 0 at once, and the
  // selection is not cleared here.
  if (end_tool == 0) {
    SetToolMode(saved_mode);
    DeselectAll(sheet_row, 0);
  }
  Host().RedrawSheetViews(sheet_row, true);
  return 1;
}
