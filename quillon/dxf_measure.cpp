// The extents of a block as placed: every drawable entity widens them, block insertions
// through a measurement of their own block.
#include <cstring>

#include "quillon/dxf_conversion.h"

namespace quillon {

namespace {
// Entities on this layer, compared with exact case, do not widen the extents; for an insertion
// that leaves out its whole block.
constexpr char kConnectionLayer[] = "CONNECTIONS";
constexpr int kAttributeInvisible = 1;
}  // namespace

// Only ever widens `extents`, so the caller starts with a fresh one; if nothing drawable is found
// it stays Empty().
void MeasureDxfBlock(const DxfConversion& c, const DxfBlockEntry& block, const Placement& placement,
                     Extents& extents, int depth) {
  // The insertions were checked before measuring; this only guards the recursion itself.
  if (depth > c.limits.max_insert_depth) return;
  for (const DxfEntity* e = block.first; e; e = e->next) {
    if (e->paper_space || std::strcmp(e->layer, kConnectionLayer) == 0) continue;
    switch (e->code) {
      case kDxfText:
        // A text counts by its placing point alone; its height and length are not measured.
        if (e->text && e->text[0]) extents.AddPlaced(placement, e->x[0], e->y[0]);
        break;
      case kDxfAttrib:
        if (e->text && e->text[0] && !(e->flags70 & kAttributeInvisible)) {
          extents.AddPlaced(placement, e->x[0], e->y[0]);
        }
        break;
      case kDxfLine:
      case kDxfSolid:
      case kDxfPolyline:
        for (int i = 0; i < e->point_count; ++i) {
          extents.AddPlaced(placement, e->PointX(i), e->PointY(i));
        }
        break;
      case kDxfCircle: {
        const double cx = e->x[0], cy = e->y[0], r = e->value[0];
        extents.AddPlaced(placement, cx, cy - r);
        extents.AddPlaced(placement, cx, cy + r);
        extents.AddPlaced(placement, cx - r, cy);
        extents.AddPlaced(placement, cx + r, cy);
        break;
      }
      case kDxfArc: {
        double xs[4], ys[4];
        // Only the first n entries are written, 4 for a full turn and 2 otherwise; the rest stay
        // uninitialised.
        const int n =
            ArcExtentPoints(e->x[0], e->y[0], e->value[0], e->angle[0], e->angle[1], xs, ys);
        for (int i = 0; i < n; ++i) extents.AddPlaced(placement, xs[i], ys[i]);
        break;
      }
      case kDxfInsert: {
        const DxfBlockEntry* inserted = c.table.FindBlock(e->name);
        if (!inserted) break;
        Placement inner;
        // The insertion point is carried into the outer frame: with origin 10, scale 2 and no
        // rotation, x = 3 lands at 16. Below, scales multiply and angles add, so 30 degrees inside
        // 45 gives 75.
        inner.ox =
            placement.ox + placement.sx * RotatePoint(1, placement.rotation, e->x[0], e->y[0]);
        inner.oy =
            placement.oy + placement.sy * RotatePoint(2, placement.rotation, e->x[0], e->y[0]);
        inner.sx = placement.sx * e->value[0];
        inner.sy = placement.sy * e->value[1];
        inner.rotation = placement.rotation + e->angle[0];
        inner.mirror = e->Mirrored();
        // The copy starts from the extents so far, so equality afterwards means the block added
        // nothing. Skipping that case matters: the corners of a still empty copy are +-2147483647
        // and would make the extents enormous.
        Extents copy = extents;
        MeasureDxfBlock(c, *inserted, inner, copy, depth + 1);
        if (!(copy == extents)) {
          // At zero rotation and scale 1 this placement returns the corners unchanged, mirrored or
          // not: x = 7 becomes -(-7).
          Placement unit;
          unit.mirror = placement.mirror;
          extents.AddPlaced(unit, copy.min_x, copy.min_y);
          extents.AddPlaced(unit, copy.max_x, copy.max_y);
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace quillon
