// Builds the objects of the ENTITIES section and hands them to the caller, by the two flag
// bits: the whole section as one object, and/or one object per block insertion.
#include <cstring>

#include "quillon/dxf_conversion.h"
#include "quillon/dxf_numbers.h"

namespace quillon {

namespace {

constexpr char kEntitiesName[] = "ENTITIES";
// Flags 0 and 2 deliver the section as one object and stop, 1 delivers it and then one object per
// insertion, and 3 delivers the insertions alone.
constexpr unsigned kFlagObjectPerInsert = 1;
constexpr unsigned kFlagOnlyInserts = 2;
constexpr int kLayerFrozen = 1;

// Delivers the collected records as one object; kOutOfRange when a value did not fit.
DxfBuildResult Deliver(DxfConversion& c, int sheet, double x1, double y1, double x2, double y2,
                       const char* name) {
  // Tested before any callback is called, so a refused object allocates nothing through them. It
  // also meets the precondition of TruncateToInt.
  if (c.records.Overflow() || !FitsInt(x1) || !FitsInt(y1) || !FitsInt(x2) || !FitsInt(y2)) {
    return DxfBuildResult::kOutOfRange;
  }
  const DxfCallbacks& cb = c.callbacks;
  DxfPrimitive* list = c.records.Deliver(cb.alloc_fn, cb.strdup_fn, cb.point_fn);
  cb.object_fn(sheet, TruncateToInt(x1), TruncateToInt(y1), TruncateToInt(x2), TruncateToInt(y2),
               list, name, 1);
  return DxfBuildResult::kBuilt;
}

}  // namespace

// Objects go out one at a time, so an error at a later insertion does not take back those already
// delivered.
DxfBuildResult BuildDxfObjects(DxfConversion& c, int sheet, float scale, unsigned flags) {
  const double x0 = 0.0, y0 = 0.0;
  const DxfBlockEntry* entities = c.table.FindBlock(std::string_view(kEntitiesName));
  if (!entities) return DxfBuildResult::kNoEntities;
  // Must come before measuring and emitting, which both follow insertions into their blocks.
  const DxfBuildResult checked = CheckDxfInsertions(c.table, *entities, c.limits);
  if (checked != DxfBuildResult::kBuilt) return checked;

  const double s = scale;
  Placement drawing;
  drawing.sx = drawing.sy = s;
  Extents extents;
  MeasureDxfBlock(c, *entities, drawing, extents, 0);
  // A drawing with nothing to measure is placed as an empty rectangle at the origin.
  if (extents.Empty()) extents.min_x = extents.min_y = extents.max_x = extents.max_y = 0.0;

  const bool per_insert = flags & kFlagObjectPerInsert;
  const bool only_inserts = flags & kFlagOnlyInserts;
  if (!(per_insert && only_inserts)) {
    c.records.Clear();
    EmitFrame frame;
    frame.placement = drawing;
    // The frame hangs on the left edge and the highest y, because the drawing's y grows upward and
    // the sheet's downward.
    frame.left = extents.min_x;
    frame.top = extents.max_y;
    EmitDxfRecords(c, frame, *entities, !per_insert, only_inserts, 0);
    const DxfBuildResult result = Deliver(c, sheet, x0, y0, x0 + extents.max_x - extents.min_x,
                                          y0 + extents.max_y - extents.min_y, entities->name);
    if (result != DxfBuildResult::kBuilt) return result;
    if (!per_insert) return DxfBuildResult::kBuilt;
  }

  for (const DxfEntity* e = entities->first; e; e = e->next) {
    if (e->code != kDxfInsert || e->paper_space) continue;
    const DxfBlockEntry* block = c.table.FindBlock(e->name);
    const DxfEntity* layer = c.table.FindLayer(e->layer);
    // Skips frozen layers and those with a negative colour, which DXF uses for layers switched
    // off. As this comes before the block test, a missing block on such a layer is no error.
    if (layer && ((layer->flags70 & kLayerFrozen) || layer->colour < 0)) continue;
    // Measuring passes over an unknown block; here it ends the build.
    if (!block) return DxfBuildResult::kMissingBlock;
    Placement placement;
    placement.sx = static_cast<float>(s * e->value[0]);
    placement.sy = static_cast<float>(s * e->value[1]);
    placement.rotation = e->angle[0];
    placement.mirror = e->Mirrored();
    Extents box;
    // The placement has no origin, so the box is relative to the insertion point, which is added
    // further down. Depth is 1 because the block lies one level below the section.
    MeasureDxfBlock(c, *block, placement, box, 1);
    const double px = s * e->x[0] - extents.min_x;
    // Drops objects more than one unit left of the drawing, possible for insertions on layers that
    // measuring leaves out. A block with nothing to draw normally goes here too, as its max_x is
    // still -2147483647.
    if (px + box.max_x < -1 || px + box.min_x < -1) continue;
    // The collector is reused, so the previous object's records must go first.
    c.records.Clear();
    EmitFrame frame;
    frame.placement = placement;
    frame.left = box.min_x;
    frame.top = box.max_y;
    EmitDxfRecords(c, frame, *block, true, false, 1);
    const double x1 = x0 + px + box.min_x;
    // Turns y over: with the drawing's top at 100, the box's top at 10 and the insertion at 30,
    // the object starts at 100 - 10 - 30 = 60.
    const double y1 = y0 + extents.max_y - box.max_y - s * e->y[0];
    const DxfBuildResult result = Deliver(c, sheet, x1, y1, x1 + box.max_x - box.min_x,
                                          y1 + box.max_y - box.min_y, block->name);
    if (result != DxfBuildResult::kBuilt) return result;
  }
  return DxfBuildResult::kBuilt;
}

}  // namespace quillon
