/*
 * Reads the line records out of a drawing list and mirrors a whole list in place within a box of
 * given width and height. Both walks follow the `next` links and stop at the first record whose
 * type is not a drawing type, and the type picks the cast. Mirroring moves points, while arcs and
 * texts need their angles or justification adjusted as well.
 */
#include "sheets/drawing_list_geometry.h"

namespace {

constexpr long long kDrawingFullTurn = 360LL * 1024;
constexpr int kDrawingTextLeft = 0;
constexpr int kDrawingTextRight = 2;

// Angles in 1/1024 degrees, brought into [0, 360 degrees).
int NormalDrawingAngle(long long angle) {
  // The remainder of a negative number is negative in C++, hence the added turn and the second
  // remainder. For -90 degrees, -92160 + 368640 gives 276480, which is 270 degrees; a full 360
  // becomes 0.
  return static_cast<int>(((angle % kDrawingFullTurn) + kDrawingFullTurn) % kDrawingFullTurn);
}

// With w = 100, x = 30 becomes 70, and a second mirror brings it back to 30.
struct DrawingMirror {
  int w, h;
  bool horizontal, vertical;
  void X(int* x) const {
    if (horizontal) *x = w - *x;
  }
  void Y(int* y) const {
    if (vertical) *y = h - *y;
  }
  void Point(int* x, int* y) const {
    X(x);
    Y(y);
  }
};

// A reflection reverses an arc's sense: the mirrored arc runs from the image of its end to the
// image of its start. Angles count counter-clockwise with Y up, so a left-right mirror maps a to
// 180 - a and an upside-down mirror maps a to -a.
void MirrorArc(DxfArcPrimitive* arc, const DrawingMirror& m) {
  const DxfArcSweep sweep = PositiveDxfArc(arc->radius, arc->start, arc->end);
  long long start = sweep.start, end = sweep.end;
  if (m.horizontal) {
    // Both values are computed before either is assigned, as each needs the old one. An arc from
    // 30 to 90 degrees becomes 90 to 150; an upside-down mirror on top makes it -150 to -90,
    // stored as 210 to 270.
    const long long s = kDrawingFullTurn / 2 - end, e = kDrawingFullTurn / 2 - start;
    start = s, end = e;
  }
  if (m.vertical) {
    const long long s = -end, e = -start;
    start = s, end = e;
  }
  // The radius comes from the sweep too, because the new angles were derived from that sweep and
  // not from the arc's own fields.
  arc->radius = sweep.radius;
  arc->start = NormalDrawingAngle(start);
  arc->end = NormalDrawingAngle(end);
  m.Point(&arc->cx, &arc->cy);
}

void MirrorText(DxfTextPrimitive* text, const DrawingMirror& m) {
  m.Point(&text->x, &text->y);
  // An upside-down mirror moves only the anchor. Left and right swap in a left-right mirror; other
  // justifications, the vertical alignment and the rotation stay as they are.
  if (!m.horizontal) return;
  if (text->h_justify == kDrawingTextLeft)
    text->h_justify = kDrawingTextRight;
  else if (text->h_justify == kDrawingTextRight)
    text->h_justify = kDrawingTextLeft;
}

}  // namespace

std::vector<DrawingLine> DrawingListLines(const DxfPrimitive* list) {
  std::vector<DrawingLine> lines;
  // Lines found before an unknown record are still returned.
  for (const DxfPrimitive* p = list; p != nullptr && IsDxfPrimitiveType(p->type); p = p->next) {
    if (p->type == kDxfPrimitiveLine) {
      const auto* l = static_cast<const DxfLinePrimitive*>(p);
      lines.push_back({p->type, l->x1, l->y1, l->x2, l->y2});
    } else if (p->type == kDxfPrimitiveStyledLine) {
      const auto* l = static_cast<const DxfStyledLinePrimitive*>(p);
      lines.push_back({p->type, l->x1, l->y1, l->x2, l->y2});
    }
  }
  return lines;
}

void MirrorDrawingListRecords(DxfPrimitive* list, int w, int h, bool horizontal, bool vertical) {
  if (!horizontal && !vertical) return;
  const DrawingMirror m{w, h, horizontal, vertical};
  // Records ahead of an unknown one stay mirrored; nothing is rolled back.
  for (DxfPrimitive* p = list; p != nullptr && IsDxfPrimitiveType(p->type); p = p->next) {
    switch (p->type) {
      case kDxfPrimitiveLine: {
        auto* l = static_cast<DxfLinePrimitive*>(p);
        m.Point(&l->x1, &l->y1);
        m.Point(&l->x2, &l->y2);
        break;
      }
      case kDxfPrimitiveStyledLine: {
        auto* l = static_cast<DxfStyledLinePrimitive*>(p);
        m.Point(&l->x1, &l->y1);
        m.Point(&l->x2, &l->y2);
        break;
      }
      case kDxfPrimitiveCircle: {
        auto* c = static_cast<DxfCirclePrimitive*>(p);
        // A circle keeps its radius, since a reflection preserves lengths; the same goes for a
        // dot's size.
        m.Point(&c->cx, &c->cy);
        break;
      }
      case kDxfPrimitiveArc:
        MirrorArc(static_cast<DxfArcPrimitive*>(p), m);
        break;
      case kDxfPrimitiveSolid: {
        auto* s = static_cast<DxfSolidPrimitive*>(p);
        m.Point(&s->x1, &s->y1);
        m.Point(&s->x2, &s->y2);
        m.Point(&s->x3, &s->y3);
        m.Point(&s->x4, &s->y4);
        break;
      }
      case kDxfPrimitiveDot: {
        auto* d = static_cast<DxfDotPrimitive*>(p);
        m.Point(&d->cx, &d->cy);
        break;
      }
      case kDxfPrimitiveText:
        MirrorText(static_cast<DxfTextPrimitive*>(p), m);
        break;
    }
  }
}
