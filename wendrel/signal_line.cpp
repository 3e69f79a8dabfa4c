// A signal line's points and how its arrows, description and connections sit on them.

#include "wendrel/signal_line.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "wendrel/arrow_head.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/signal_connection.h"
#include "wendrel/text_object.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
// Keeps a polyline in grid positions and holds everything attached to it in place. Changes to
// points end in layout(), which rebuilds the box and re-places the children from their anchors. An
// anchor is a point number plus a weight on one segment: placeOn() turns it into a position, while
// snapToLine() and relativePosition() turn a position back into an anchor. Child slots 0 to 2 are
// fixed and connections start at slot 3, so the order of children must not change.
constexpr int32_t kPointListCapacity = 15;
constexpr int32_t kTextOfLineDescription = -5;
constexpr double kHandleRadius = 4;

TextObject* newLineText(double width, double height, int32_t position, int32_t font) {
  auto* text = new TextObject();
  text->setWidth(width);
  text->setHeight(height);
  text->setPosition(position);
  text->setFontAttributes(font);
  text->addAttributes(kAttrMovable | kAttrResizable);
  text->setBoundingBoxTolerance(3);
  return text;
}

double distance(PointD a, PointD b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool within(double v, double a, double b, double slack) {
  return v >= std::min(a, b) - slack && v <= std::max(a, b) + slack;
}
}  // namespace

// The children are made in slot order, because startArrow(), endArrow() and descriptionNumber()
// find them by index 0, 1 and 2. When `loading` is true, neither they nor the point list is set up
// here.
SignalLine::SignalLine(bool loading) : GraphicObject(kTypeSignalLine, loading) {
  setBoundingBoxTolerance(5);
  if (loading) return;
  points_.init(8, kPointListCapacity);
  for (int i = 0; i < 2; ++i) {
    auto* arrow = new ArrowHead();
    arrow->addAttributes(kAttrHidden);
    appendChild(this, arrow);
  }
  TextObject* number =
      newLineText(18, 18, kTextOfSignalLine, kFontOpaque | kFontHCenter | kFontVCenter);
  number->addAttributes(kAttrHidden);
  appendChild(this, number);
  TextObject* description =
      newLineText(50, 21, kTextOfLineDescription, kFontOpaque | kFontLeft | kFontVCenter);
  description->setX(number->getWidth() + 5);
  description->setY((number->getHeight() - description->getHeight()) / 2);
  appendChild(number, description);
}

DiagramSheet* SignalLine::sheet() const { return sheetOf(const_cast<SignalLine*>(this)); }

ArrowHead* SignalLine::startArrow() const { return objectAs<ArrowHead>(childAt(this, 0)); }
ArrowHead* SignalLine::endArrow() const { return objectAs<ArrowHead>(childAt(this, 1)); }
TextObject* SignalLine::descriptionNumber() const { return objectAs<TextObject>(childAt(this, 2)); }

// Three entries make a point, so 9 entries give 3. A list whose entries are not 8 bytes wide
// counts as empty, since pointAt() copies 8 bytes from each.
int32_t SignalLine::pointCount() const {
  return points_.entrySize() == 8 ? points_.count() / 3 : 0;
}

LinePoint SignalLine::pointAt(int32_t index) const {
  LinePoint point;
  if (index < 0 || index >= pointCount()) return point;
  std::memcpy(&point.step, points_.itemAt(3 * index), 8);
  std::memcpy(&point.row, points_.itemAt(3 * index + 1), 8);
  std::memcpy(&point.flags, points_.itemAt(3 * index + 2), 8);
  return point;
}

// Computed from step and row on each call, so the answer shifts when layout() moves the line's
// origin. Without a sheet the raw step and row come back.
PointD SignalLine::pointPosition(int32_t index) const {
  const LinePoint point = pointAt(index);
  const DiagramSheet* s = sheet();
  if (s == nullptr) return {point.step, point.row};
  return convertBetween(s, s->pointOf(point.step, point.row), this);
}

// Takes `at` relative to the line's present origin and stores it as step and row. Point 2 fills
// entries 6, 7 and 8. The index is not checked here, so callers must do that.
void SignalLine::storePoint(int32_t index, PointD at, int64_t flags, bool insert) {
  DiagramSheet* s = sheet();
  const PointD on_sheet = s != nullptr ? convertBetween(this, at, s) : at;
  const PointD grid = s != nullptr ? s->stepAndStateOf(on_sheet.x, on_sheet.y) : at;
  if (points_.entrySize() != 8) points_.init(8, kPointListCapacity);
  const double values[2] = {grid.x, grid.y};
  if (insert) {
    points_.insertAt(&values[0], 3 * index);
    points_.insertAt(&values[1], 3 * index + 1);
    points_.insertAt(&flags, 3 * index + 2);
  } else {
    points_.setAt(&values[0], 3 * index);
    points_.setAt(&values[1], 3 * index + 1);
    points_.setAt(&flags, 3 * index + 2);
  }
}

// layout() may move the line's origin, so a caller adding several points has to convert each one
// afresh after the previous call.
void SignalLine::appendPoint(double x, double y, int64_t flags) {
  storePoint(pointCount(), {x, y}, flags, true);
  layout();
  draw(nullptr);
}

void SignalLine::setPointPosition(int32_t index, PointD at) {
  if (index < 0 || index >= pointCount()) return;
  storePoint(index, at, pointAt(index).flags, false);
  layout();
  draw(nullptr);
}

void SignalLine::setPointFlags(int32_t index, int64_t flags) {
  if (index < 0 || index >= pointCount()) return;
  points_.setAt(&flags, 3 * index + 2);
}

void SignalLine::removePoint(int32_t index) {
  if (index < 0 || index >= pointCount()) return;
  for (int i = 0; i < 3; ++i) points_.removeAt(3 * index);
  const int32_t last_segment = pointCount() - 2;
  // Anchors past the removed point drop by one, then are held to a segment that still exists. With
  // five points and index 1 removed, last_segment is 2: an anchor on segment 3 becomes 2, one on
  // segment 1 stays, and end anchor 4 becomes 3.
  auto pull = [index](int32_t value, int32_t limit) {
    if (value > index) --value;
    return std::max(0, std::min(value, limit));
  };
  start_point_no_ = pull(start_point_no_, last_segment);
  description_point_no_ = pull(description_point_no_, last_segment);
  end_point_no_ = pull(end_point_no_, last_segment + 1);
  for (int32_t i = 3; i < childCount(this); ++i) {
    if (auto* connection = objectAs<SignalConnection>(childAt(this, i)))
      connection->setPointNo(pull(connection->pointNo(), last_segment));
  }
  layout();
  draw(nullptr);
}

int32_t SignalLine::pointNear(double x, double y, double tolerance) const {
  for (int32_t i = 0; i < pointCount(); ++i) {
    const PointD p = pointPosition(i);
    if (std::fabs(p.x - x) < tolerance && std::fabs(p.y - y) < tolerance) return i;
  }
  return -1;
}

// Drops a perpendicular onto each segment in turn and takes the first that fits, not the nearest.
// For a segment from (10, 0) to (10, 50) and `at` (13, 20), the foot is (10, 20) at distance 3.
bool SignalLine::hitSegment(PointD* at, double tolerance) const {
  for (int32_t i = 0; i + 1 < pointCount(); ++i) {
    const PointD a = pointPosition(i);
    const PointD b = pointPosition(i + 1);
    const PointD d{b.x - a.x, b.y - a.y};
    PointD foot;
    const int kind = intersectLines(a, d, *at, {-d.y, d.x}, &foot);
    if (kind == -1) return true;
    if (kind == 0) continue;
    // The foot is found on the endless line, so it must also fall between the ends. The slack
    // absorbs rounding on vertical and horizontal segments, whose range has no width in one axis.
    if (within(foot.x, a.x, b.x, 0.001) && within(foot.y, a.y, b.y, 0.001) &&
        distance(foot, *at) < tolerance) {
      *at = foot;
      return true;
    }
  }
  return false;
}

// Starts from the nearest point, then lets a perpendicular foot win only when strictly closer.
// Point i counts as the end of segment i - 1, so even the last point yields a segment with both
// ends. A single point gives a position but segment -1.
PointD SignalLine::snapToLine(PointD at, int32_t* segment) const {
  const int32_t n = pointCount();
  if (segment != nullptr) *segment = -1;
  if (n == 0) return at;
  PointD best = pointPosition(0);
  int32_t best_segment = n >= 2 ? 0 : -1;
  double best_distance = distance(best, at);
  for (int32_t i = 1; i < n; ++i) {
    const PointD p = pointPosition(i);
    if (const double d = distance(p, at); d < best_distance) {
      best = p, best_distance = d, best_segment = i - 1;
    }
  }
  for (int32_t i = 0; i + 1 < n; ++i) {
    const PointD a = pointPosition(i);
    const PointD b = pointPosition(i + 1);
    const PointD d{b.x - a.x, b.y - a.y};
    PointD foot;
    const int kind = intersectLines(a, d, at, {-d.y, d.x}, &foot);
    if (kind == 0 || !within(foot.x, a.x, b.x, 0.001) || !within(foot.y, a.y, b.y, 0.001)) continue;
    if (const double dist = distance(foot, at); dist < best_distance) {
      best = foot, best_distance = dist, best_segment = i;
    }
  }
  if (segment != nullptr) *segment = best_segment;
  return best;
}

// `r` is the weight of point a: 1 lands on a, 0 on b, and 0.75 between x 0 and x 40 gives 10. A
// result that is not finite is refused, so layout() leaves the item where it was.
std::optional<PointD> SignalLine::placeOn(int32_t a, int32_t b, double r) const {
  const int32_t n = pointCount();
  if (a < 0 || b < 0 || a >= n || b >= n) return std::nullopt;
  const PointD pa = pointPosition(a);
  const PointD pb = pointPosition(b);
  const PointD place{r * pa.x + (1 - r) * pb.x, r * pa.y + (1 - r) * pb.y};
  if (!std::isfinite(place.x) || !std::isfinite(place.y)) return std::nullopt;
  return place;
}

// When s.y is at most `m`, both bends share s.x and the second lies at `m`. Otherwise both sit
// midway in x: from (0, 100) to (40, 60) with m 40 they are (20, 90) and (20, 70).
RouteBends routeBends(PointD s, PointD r, double m) {
  if (s.y <= m) return {{s.x, (s.y + m) / 2}, {s.x, m}};
  const double u = (r.y + s.y) / 2;
  const double mx = (s.x + r.x) / 2;
  return {{mx, (s.y + u) / 2}, {mx, (r.y + u) / 2}};
}

// Both neighbours are compared with the unaligned `at`, so one may set x and the other y. With
// `at` (103, 50) and a previous point (100, 0) the slope is about 16.7, above 10, and x becomes
// 100.
PointD SignalLine::alignPoint(PointD at, int32_t index) const {
  const int32_t n = pointCount();
  PointD aligned = at;
  double previous_slope = 1;  // none, or aligned vertically
  if (index - 1 >= 0 && index - 1 < n) {
    const PointD p = pointPosition(index - 1);
    if (std::fabs(at.x - p.x) < 1) {
      aligned.x = p.x;
    } else {
      previous_slope = std::fabs((p.y - at.y) / (p.x - at.x));
      if (previous_slope > 10) aligned.x = p.x;
      if (previous_slope < 0.1) aligned.y = p.y;
    }
  }
  if (index + 1 >= 0 && index + 1 < n) {
    const PointD next = pointPosition(index + 1);
    if (std::fabs(at.x - next.x) < 1) {
      aligned.x = next.x;
    } else {
      const double slope = std::fabs((next.y - at.y) / (next.x - at.x));
      // The next point takes over x only when its segment is steeper than the previous one. The
      // starting slope of 1 lets it pass when the previous point left no slope.
      if (slope > 10 && slope > previous_slope) aligned.x = next.x;
      if (slope < previous_slope && slope < 0.1) aligned.y = next.y;
    }
  }
  return aligned;
}

// The inverse of placeOn(): the result is the weight of `a`. With a.x 0, b.x 40 and at.x 10 it is
// (10 - 40) / (0 - 40) = 0.75. It is not clamped to 0..1.
double relativePosition(PointD at, PointD a, PointD b, double margin) {
  if (std::fabs(a.x - b.x) > margin) return (at.x - b.x) / (a.x - b.x);
  if (std::fabs(a.y - b.y) > margin) return (at.y - b.y) / (a.y - b.y);
  return 0.5;
}

void SignalLine::layout() {
  const int32_t n = pointCount();
  const DiagramSheet* s = sheet();
  if (n == 0 || s == nullptr) return;
  // The box is that of the points, on the sheet (the line is one of its children).
  std::vector<PointD> on_sheet;
  for (int32_t i = 0; i < n; ++i) {
    const LinePoint point = pointAt(i);
    on_sheet.push_back(s->pointOf(point.step, point.row));
  }
  const GraphicObject* parent = parentOf(this);
  double left = on_sheet[0].x, top = on_sheet[0].y, right = left, bottom = top;
  for (const PointD& p : on_sheet) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const PointD origin = convertBetween(s, {left, top}, parent);
  // The box has to move before the children are placed, because placeOn() and pointPosition()
  // answer relative to it.
  GraphicObject::setX(origin.x);
  GraphicObject::setY(origin.y);
  GraphicObject::setWidth(right - left);
  GraphicObject::setHeight(bottom - top);
  if (n == 1) {
    draw(nullptr);
    return;
  }
  if (TextObject* number = descriptionNumber()) {
    if (auto at = placeOn(description_point_no_, description_point_no_ + 1, description_rel_pos_)) {
      number->setX(at->x - number->getWidth() / 2);
      number->setY(at->y - number->getHeight() / 2);
    }
  }
  if (ArrowHead* arrow = startArrow()) {
    if (auto tip = placeOn(start_point_no_, start_point_no_ + 1, start_rel_pos_))
      arrow->place(pointPosition(start_point_no_ + 1), *tip);
  }
  // The end anchor names the point that closes its segment, so 0 means there is no segment yet;
  // finishLine() sets it when the line is done.
  if (ArrowHead* arrow = endArrow(); arrow != nullptr && end_point_no_ > 0) {
    if (auto tip = placeOn(end_point_no_ - 1, end_point_no_, end_rel_pos_))
      arrow->place(pointPosition(end_point_no_ - 1), *tip);
  }
  for (int32_t i = 3; i < childCount(this); ++i) {
    auto* connection = objectAs<SignalConnection>(childAt(this, i));
    if (connection == nullptr) continue;
    const int32_t j = connection->pointNo();
    if (auto at = placeOn(j, j + 1, connection->relPos())) {
      connection->setX(at->x - connection->getWidth() / 2);
      connection->setY(at->y - connection->getHeight() / 2);
    }
  }
  redrawTree(this, nullptr);
}

// Anchors count points, so an insertion would shift them. Arrow tips are taken first, the point is
// stored, and each old position is snapped to the new polyline for a new anchor. The box stays put
// until layout(), which keeps old and new positions comparable.
void SignalLine::insertPoint(int32_t index, PointD at, int64_t flags) {
  if (index < 0 || index > pointCount()) return;
  // Arrow tips before the change, in whole units.
  auto tip = [this](int32_t a, int32_t b, double r) -> std::optional<PointD> {
    auto place = placeOn(a, b, r);
    if (place) *place = {std::trunc(place->x), std::trunc(place->y)};
    return place;
  };
  const auto start_tip = tip(start_point_no_, start_point_no_ + 1, start_rel_pos_);
  const auto end_tip = tip(end_point_no_ - 1, end_point_no_, end_rel_pos_);
  storePoint(index, at, flags, true);
  auto anchor = [this](PointD place, int32_t* segment, double* r) {
    const PointD on = snapToLine(place, segment);
    if (*segment < 0) return false;
    const PointD a = pointPosition(*segment);
    const PointD b = pointPosition(*segment + 1);
    *r = relativePosition(on, a, b, 0);
    return true;
  };
  int32_t j;
  double r;
  if (TextObject* number = descriptionNumber()) {
    const PointD centre{number->getX() + number->getWidth() / 2,
                        number->getY() + number->getHeight() / 2};
    if (anchor(centre, &j, &r)) description_point_no_ = j, description_rel_pos_ = r;
  }
  if (start_tip && anchor(*start_tip, &j, &r)) start_point_no_ = j, start_rel_pos_ = r;
  if (end_tip && anchor(*end_tip, &j, &r)) end_point_no_ = j + 1, end_rel_pos_ = r;
  for (int32_t i = 3; i < childCount(this); ++i) {
    auto* connection = objectAs<SignalConnection>(childAt(this, i));
    if (connection == nullptr) continue;
    const PointD centre{connection->getX() + connection->getWidth() / 2,
                        connection->getY() + connection->getHeight() / 2};
    if (anchor(centre, &j, &r)) connection->setPointNo(j), connection->setRelPos(r);
  }
  layout();
  draw(nullptr);
}

// A null target drops the cached drawing first, before the hidden check, so a line that has just
// been hidden loses its cached drawing too.
void SignalLine::draw(RecordTarget* target) {
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  const int32_t n = pointCount();
  const bool point_edit = (attributes() & kAttrPointEdit) != 0;
  const bool highlighted = isSelected() && !point_edit;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const PointD a = pointPosition(i);
    const PointD b = pointPosition(i + 1);
    drawLine(*this, a.x, a.y, b.x, b.y, 0, highlighted ? kSignalGrey : color_, highlighted ? 3 : 1,
             target);
  }
  if (!isSelected() && currentToolMode() != kToolSplit) return;
  for (int32_t i = 0; i < n; ++i) {
    const PointD p = pointPosition(i);
    const bool marked = (pointAt(i).flags & kPointSelected) != 0;
    drawEllipse(*this, p.x - kHandleRadius, p.y - kHandleRadius, p.x + kHandleRadius,
                p.y + kHandleRadius, kStyleFilled, platform::kColorBlack,
                marked ? kSignalGrey : platform::kColorWhite, 1, target);
  }
}

// Deselecting also ends point editing and unmarks the points, so deleteSelected() cannot pick up
// an old choice. Other flag bits survive.
void SignalLine::setSelected(bool selected) {
  if (!selected) {
    clearAttributes(kAttrPointEdit);
    bool any = false;
    for (int32_t i = 0; i < pointCount(); ++i) {
      if ((pointAt(i).flags & kPointSelected) != 0) {
        setPointFlags(i, pointAt(i).flags & ~int64_t{kPointSelected});
        any = true;
      }
    }
    if (any) draw(nullptr);
  }
  GraphicObject::setSelected(selected);
}

// The arrow is hidden rather than removed, because taking it out would shift the child slots that
// the accessors use.
void SignalLine::setArrowAtStart(bool on) {
  arrow_at_start_ = on;
  if (ArrowHead* arrow = startArrow())
    on ? arrow->clearAttributes(kAttrHidden) : arrow->addAttributes(kAttrHidden);
}

void SignalLine::setArrowAtEnd(bool on) {
  arrow_at_end_ = on;
  if (ArrowHead* arrow = endArrow())
    on ? arrow->clearAttributes(kAttrHidden) : arrow->addAttributes(kAttrHidden);
}

void SignalLine::setShowDescription(bool on) {
  show_description_ = on;
  if (TextObject* number = descriptionNumber())
    on ? number->clearAttributes(kAttrHidden) : number->addAttributes(kAttrHidden);
}

}  // namespace wendrel
