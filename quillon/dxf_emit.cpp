// The records of a block's entities, placed in the object's frame: scaled, rotated, mirrored
// for insertions, Y turned downward and relative to the object's top-left corner.
#include <cmath>
#include <cstring>

#include "quillon/dxf_conversion.h"
#include "quillon/dxf_numbers.h"

namespace quillon {

namespace {

constexpr char kConnectionLayer[] = "CONNECTIONS";
// A ring on this layer is recorded as a dot, see EmitPolyline.
constexpr char kTJunctionLayer[] = "TCONNECTIONS";
// This and the next two are bits of `flags70`, whose meaning depends on whether the entity is a
// layer, an attribute or a polyline.
constexpr int kLayerFrozen = 1;
constexpr int kAttributeInvisible = 1;
constexpr int kPolylinePolyface = 64;
// This is 1/512, and the attribute factor is 3/2048, so an attribute comes out three quarters as
// high as a text with the same height value.
constexpr double kTextHeightFactor = 0.001953125;
constexpr double kAttributeHeightFactor = 0.00146484375;

struct RecordPoint {
  double x, y;
};

// Transforms a point of the block and makes it relative to the object's top-left corner, with Y
// growing downward. With ox 10, tx 5 and left 3, x is 12; with top 20, oy 4 and ty 6, y is 10.
RecordPoint Place(const EmitFrame& f, double x, double y) {
  double tx, ty;
  f.placement.Transform(x, y, tx, ty);
  return {f.placement.ox + tx - f.left, f.top - (f.placement.oy + ty)};
}

void EmitText(DxfConversion& c, const EmitFrame& f, const DxfEntity& e, double factor, int colour) {
  if (!e.text || !e.text[0]) return;
  const RecordPoint p = Place(f, e.x[0], e.y[0]);
  // fabs keeps the height positive under a negative Y scale. Both rotation parts are in degrees.
  c.records.AddText(p.x, p.y, std::fabs(f.placement.sy * e.value[0] * factor), e.justify72,
                    e.align73, colour, f.placement.rotation + e.angle[0], e.text);
}

void EmitCurve(DxfConversion& c, const EmitFrame& f, const DxfEntity& e, int colour,
               const char* layer) {
  const Placement& pl = f.placement;
  const RecordPoint centre = Place(f, e.x[0], e.y[0]);
  const double radius = e.value[0];
  const double start_degrees = NormaliseDegrees(e.angle[0]);
  const double end_degrees = NormaliseDegrees(e.angle[1]);
  double start = start_degrees * kDegreesToRadians;
  double end = end_degrees * kDegreesToRadians;
  // The scales are compared with their signs, so 1 and -1 also count as unequal and go through the
  // line approximation.
  if (std::fabs(pl.sx - pl.sy) >= 1e-5) {
    // Unequal scales make an ellipse: lines of at most 9 degrees each.
    if (end < start) end += kFullTurn;
    // An arc from 350 to 10 degrees has its end raised to 370 by now. Equal angles draw nothing.
    if (!(start < end)) return;
    // Gives the point at angle `t`: scaled on each axis, then rotated about the centre. The sine
    // and the rotation are negated because Y grows downward in records.
    auto q = [&](double t, double& qx, double& qy) {
      const double ux = pl.sx * radius * std::cos(t);
      const double uy = -(pl.sy * radius * std::sin(t));
      qx = centre.x + RotatePoint(1, -pl.rotation, ux, uy);
      qy = centre.y + RotatePoint(2, -pl.rotation, ux, uy);
    };
    double t = start;
    for (int steps = 0; t < end && steps < kMaxCurveSteps; ++steps) {
      // fmin cuts the last step short so the curve ends exactly at `end`: with 9-degree steps, 0
      // to 20 degrees is drawn to 9, 18 and 20. The step count bounds the loop as well.
      const double next = std::fmin(t + kApproximationStep, end);
      double x1, y1, x2, y2;
      q(t, x1, y1);
      q(next, x2, y2);
      c.records.AddStyledLine(x1, y1, x2, y2, 0, colour, e.line_style);
      t = next;
    }
    return;
  }
  const bool full = (std::fabs(start) < 1e-5 && std::fabs(end - kFullTurn) < 1e-5) ||
                    std::fabs(end_degrees - start_degrees) >= 360.0;
  if (full) {
    c.records.AddCircle(centre.x, centre.y, pl.sx * radius, colour, e.line_style, layer);
  } else {
    // Angles are handed over in 1024ths of a degree: 90 degrees becomes 92160. Both scales agree
    // here, so `sx` serves for the radius.
    c.records.AddArc(centre.x, centre.y, pl.sx * radius, (pl.rotation + start_degrees) * 1024.0,
                     (pl.rotation + end_degrees) * 1024.0, 0, colour, e.line_style);
  }
}

void EmitFaces(DxfConversion& c, const std::vector<RecordPoint>& pts, const DxfEntity& e, int width,
               int colour) {
  const DxfPolylineData& data = *e.polyline;
  const int count = static_cast<int>(pts.size());
  // Vertex numbers count from 1 (a negative one marks an invisible edge, drawn all the same);
  // a number outside the polyline's vertices is skipped. The magnitude is taken in 64 bits:
  // a damaged file's number saturates at INT_MIN, whose int magnitude does not exist.
  auto edge = [&](int from_number, int to_number) {
    const long long from = std::llabs(from_number), to = std::llabs(to_number);
    if (from < 1 || from > count || to < 1 || to > count) return;
    c.records.AddStyledLine(pts[from - 1].x, pts[from - 1].y, pts[to - 1].x, pts[to - 1].y, width,
                            colour, e.line_style);
  };
  // Draws up to four edges for each face; the four index lists must be equally long. A zero corner
  // ends the face early: 1, 2, 3, 0 gives edges 1-2, 2-3 and 3-1. A corner numbered below zero
  // starts no edge but can still end one.
  for (size_t i = 0; i < data.faces[0].size(); ++i) {
    const int a = data.faces[0][i], b = data.faces[1][i], cc = data.faces[2][i],
              d = data.faces[3][i];
    if (a > 0) edge(a, b);
    bool skip_third = false;
    if (b > 0) {
      if (cc == 0) {
        edge(b, a);
        skip_third = true;
      } else {
        edge(b, cc);
      }
    }
    if (!skip_third && cc > 0) {
      if (d == 0) {
        edge(cc, a);
        continue;
      }
      edge(cc, d);
    }
    if (d > 0) edge(d, a);
  }
}

// Turns a segment with a bulge into an arc. The bulge is the tangent of a quarter of the arc's
// angle, so `b` must not be 0, which would divide by zero below. From (0,0) to (10,0) with b = 1,
// theta is a half turn, the radius 5, the centre (5,0), and the arc runs from 180 to 0 degrees.
void EmitBulgeSegment(DxfConversion& c, RecordPoint p0, RecordPoint p1, double b, int width,
                      int colour, int style) {
  double dx = p1.x - p0.x;
  double dy = p0.y - p1.y;
  RecordPoint end = p1;
  // Swapping the ends keeps dx from being negative, the range in which atan(dy / dx) gives the
  // right direction. Travelling the other way turns the bulge's sign.
  if (dx < 0) {
    dx = -dx, dy = -dy, end = p0, b = -b;
  }
  if (dx == 0 && dy == 0) return;
  const double chord = std::sqrt(dx * dx + dy * dy);
  // A vertical chord would divide by zero below. The chord length is already taken, so the nudge
  // does not change it.
  if (std::fabs(dx) < 1e-8) dx = 1e-8;
  const double theta = 4 * std::atan(b);
  const double radius = (chord / 2) / std::sin(theta / 2);
  double phi = std::atan(dy / dx) - (kQuarterTurn - theta / 2);
  const double cx = end.x - std::cos(phi) * radius;
  const double cy = end.y + std::sin(phi) * radius;
  double alpha = phi - theta;
  if (phi < 0) phi += kFullTurn;
  if (alpha < 0) alpha += kFullTurn;
  if (!FitsInt(cx) || !FitsInt(cy) || !FitsInt(radius)) {
    // A bulge so slight that its circle leaves the int range is a straight segment.
    c.records.AddStyledLine(p0.x, p0.y, p1.x, p1.y, width, colour, style);
    return;
  }
  // `phi` belongs to `end` and `alpha` to the other point; the sign of the bulge, after any swap,
  // decides which one starts the arc.
  const double start = b < 0 ? phi : alpha;
  const double stop = b < 0 ? alpha : phi;
  c.records.AddArc(cx, cy, radius, start * kRadiansTo1024thDegrees, stop * kRadiansTo1024thDegrees,
                   width, colour, style);
}

void EmitPolyline(DxfConversion& c, const EmitFrame& f, const DxfEntity& e, int colour,
                  const char* layer) {
  if (!e.polyline || e.point_count == 0) return;
  const DxfPolylineData& data = *e.polyline;
  std::vector<RecordPoint> pts(e.point_count);
  for (int i = 0; i < e.point_count; ++i) pts[i] = Place(f, data.x[i], data.y[i]);
  // Two bulges of 1 are two half circles, a ring. On the junction layer it becomes one dot, sized
  // from the first two points: x of 10 and 12 give 4.
  if (e.point_count == 3 && std::fabs(data.bulge[0] - 1.0) < 1e-5 &&
      std::fabs(data.bulge[1] - 1.0) < 1e-5 && std::strcmp(layer, kTJunctionLayer) == 0) {
    c.records.AddDot(pts[0].x, pts[0].y, 2 * (pts[1].x - pts[0].x), colour, e.line_style, layer);
    return;
  }
  const double w = f.placement.sx * e.StartWidth();
  // Checked before truncating, since a width outside the int range has no int value.
  // EmitDxfRecords looks at Overflow() before each entity.
  if (!FitsInt(w)) {
    c.records.MarkOverflow();
    return;
  }
  const int width = TruncateToInt(w);
  if (e.flags70 & kPolylinePolyface) {
    EmitFaces(c, pts, e, width, colour);
    return;
  }
  // Four points give three segments. The last point's bulge is not used, and no segment back to
  // the first point is added here.
  for (int i = 0; i + 1 < e.point_count; ++i) {
    const double b = data.bulge[i];
    if (b == 0) {
      c.records.AddStyledLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, width, colour,
                              e.line_style);
    } else {
      EmitBulgeSegment(c, pts[i], pts[i + 1], b, width, colour, e.line_style);
    }
  }
}

}  // namespace

void EmitDxfRecords(DxfConversion& c, const EmitFrame& f, const DxfBlockEntry& block,
                    bool expand_inserts, bool only_inserts, int depth) {
  // Stops the recursion even when blocks insert each other in a circle. With a limit of 32, depth
  // 32 is still drawn and 33 is not.
  if (depth > c.limits.max_insert_depth) return;
  for (const DxfEntity* e = block.first; e; e = e->next) {
    if (c.records.Overflow()) return;
    if (e->paper_space) continue;
    const DxfEntity* layer = c.table.FindLayer(e->layer);
    if (layer) {
      if (layer->flags70 & kLayerFrozen) continue;
      // A negative colour marks a layer that is switched off; the connection layer is drawn even
      // then, though not when frozen. Entities whose layer is not in the table are drawn, with an
      // empty layer name.
      if (layer->colour < 0 && std::strcmp(layer->name, kConnectionLayer) != 0) continue;
    }
    const char* layer_name = layer ? layer->name : "";
    if (only_inserts && e->code != kDxfInsert) continue;
    const int colour = ColourByIndex(c.options, e->colour);
    switch (e->code) {
      case kDxfText:
        EmitText(c, f, *e, kTextHeightFactor, colour);
        break;
      case kDxfAttrib:
        if (!(e->flags70 & kAttributeInvisible)) EmitText(c, f, *e, kAttributeHeightFactor, colour);
        break;
      case kDxfLine: {
        const RecordPoint p1 = Place(f, e->x[0], e->y[0]);
        const RecordPoint p2 = Place(f, e->x[1], e->y[1]);
        c.records.AddStyledLine(p1.x, p1.y, p2.x, p2.y, 0, colour, e->line_style);
        break;
      }
      case kDxfCircle:
      case kDxfArc:
        EmitCurve(c, f, *e, colour, layer_name);
        break;
      case kDxfPolyline:
        EmitPolyline(c, f, *e, colour, layer_name);
        break;
      case kDxfSolid: {
        double xs[4], ys[4];
        for (int k = 0; k < 4; ++k) {
          const RecordPoint p = Place(f, e->x[k], e->y[k]);
          xs[k] = p.x, ys[k] = p.y;
        }
        c.records.AddSolid(xs, ys, colour);
        break;
      }
      case kDxfInsert: {
        if (!expand_inserts) break;
        const DxfBlockEntry* inserted = c.table.FindBlock(e->name);
        if (!inserted) break;
        const RecordPoint p = Place(f, e->x[0], e->y[0]);
        EmitFrame inner;
        // Place made the point relative to the object's corner, but a placement's origin is in
        // drawing coordinates, so the corner is added back: left 3 and p.x 12 give 15, top 20 and
        // p.y 10 give 10.
        inner.placement.ox = f.left + p.x;
        inner.placement.oy = f.top - p.y;
        // Scales multiply and rotations add up through nested insertions.
        inner.placement.sx = f.placement.sx * e->value[0];
        inner.placement.sy = f.placement.sy * e->value[1];
        inner.placement.rotation = f.placement.rotation + e->angle[0];
        inner.placement.mirror = e->Mirrored();
        // Nested blocks keep the outer corner, so all records of an object share one origin.
        inner.left = f.left;
        inner.top = f.top;
        // Inside an insertion everything is drawn, nested insertions too, even if the outer call
        // was limited to insertions.
        EmitDxfRecords(c, inner, *inserted, true, false, depth + 1);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace quillon
