#include "app/program/program_pointer_actions.h"

#include <algorithm>

#include "kb/objects.h"
#include "kb/object_kind.h"
#include "kb/ports_slot_access.h"

namespace {
// Drawing units: 200 x 50 grid units leave a state diagram room for its axes and one row.
constexpr int kDiagramFrameMinWidth = 204800;
constexpr int kDiagramFrameMinHeight = 51200;
constexpr int kObjectMinSide = 2048;
}  // namespace

platform::Rect ProgramPointerActions::ClampDragRectangle(int sheet, int object,
                                                         const platform::Rect& box) {
  (void)sheet;
  KbObject* o = ObjectTableEntry(object);
  if (o == nullptr) return box;
  const bool diagram_frame =
      IsCadRectObject(o) && IsInstanceOf(o, circuit_slots::Str(names::kStrDiagramFrameKind));
  const int min_width = diagram_frame ? kDiagramFrameMinWidth : kObjectMinSide;
  const int min_height = diagram_frame ? kDiagramFrameMinHeight : kObjectMinSide;
  platform::Rect r = box;
  // The object's edge left of the box's: the left edge moves, so it is the one held.
  if (o->box[0] < r.left)
    r.left = std::min(r.left, r.right - min_width);
  else
    r.right = std::max(r.right, r.left + min_width);
  if (o->box[1] < r.top)
    r.top = std::min(r.top, r.bottom - min_height);
  else
    r.bottom = std::max(r.bottom, r.top + min_height);
  return r;
}
