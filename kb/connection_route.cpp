/*
 * Works out the shape of a new wire by arithmetic alone, touching no objects and keeping nothing
 * between calls. ExitDirection gives the side on which a port leaves its owner, the tee choices do
 * so for ends on a junction, and RouteThreeSegments turns the two directions into a line.
 * Coordinates are in 1/1024 units with y growing downward. The route is computed in 64 bits and
 * clamped to int at the end, so that distant ports cannot wrap around.
 */
#include "kb/connection_route.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t Units(int value) { return value / 1024; }

bool Far(std::int64_t a, std::int64_t b) { return std::llabs(a - b) >= kFarApart; }

PortDirections Right() { return {false, true, false, false}; }
PortDirections Left() { return {true, false, false, false}; }
PortDirections Up() { return {false, false, true, false}; }
PortDirections Down() { return {false, false, false, true}; }

}  // namespace

// Rounds toward zero, so offsets to either side shrink alike: with a step of 5, 7000 gives 5120
// and -7000 gives -5120. A step below 1 counts as 1, which also rules out dividing by zero.
int TruncateToGrid(std::int64_t value, int grid_step) {
  const std::int64_t g = static_cast<std::int64_t>(std::max(grid_step, 1)) * 1024;
  return ClampToInt(value / g * g);
}

PortDirections ExitDirection(const RouteBox& port, const RouteBox& owner, bool keep_horizontal) {
  // Each distance pairs an owner's edge with the port's opposite edge, so it is near 0 where the
  // port sits just outside. An owner from (0, 0) to (10240, 10240) and a port from (10240, 4096)
  // to (12288, 6144) give dr 0, dl 12, dt 6 and db 6, hence Right.
  const std::int64_t dr = std::llabs(Units(owner.x2) - Units(port.x1));
  const std::int64_t dl = std::llabs(Units(owner.x1) - Units(port.x2));
  const std::int64_t db = std::llabs(Units(owner.y2) - Units(port.y1));
  const std::int64_t dt = std::llabs(Units(owner.y1) - Units(port.y2));
  const std::int64_t across = std::min(dl, dr);
  const std::int64_t along = std::min(dt, db);
  bool horizontal;
  // A tie, as at a corner, goes to the owner's longer dimension; a square owner is left sideways.
  if (across != along)
    horizontal = across < along;
  else
    horizontal = std::int64_t{owner.x2} - owner.x1 >= std::int64_t{owner.y2} - owner.y1;
  if (!horizontal && keep_horizontal) horizontal = true;
  if (horizontal) return dl < dr ? Left() : Right();
  return dt < db ? Up() : Down();
}

// The first match wins, so the order is the preference: one bend, then ends facing each other,
// then a free way toward the other end, then both leaving the same way if far enough apart. With
// the other end lower right and leaving up, a free right wins; with right blocked, a free down
// does.
PortDirections ChooseTeeDirection(PortDirections f, PortDirections o, int jx, int jy, int ox,
                                  int oy) {
  if (f.right && o.up && jx < ox && jy < oy) return Right();
  if (f.right && o.down && jx < ox && oy < jy) return Right();
  if (f.left && ox < jx && ((o.up && jy < oy) || (o.down && oy < jy))) return Left();
  if (f.up && o.left && jx < ox && oy < jy) return Up();
  if (f.down && o.left && jx < ox && jy < oy) return Down();
  if (f.up && o.right && ox < jx && oy < jy) return Up();
  if (f.down && o.right && ox < jx && jy < oy) return Down();
  if (f.right && o.left && jx < ox) return Right();
  if (f.left && o.right && ox < jx) return Left();
  if (f.down && o.up && jy < oy) return Down();
  if (f.up && o.down && oy < jy) return Up();
  if (f.right && jx < ox) return Right();
  if (f.left && ox < jx) return Left();
  if (f.down && jy < oy) return Down();
  if (f.up && oy < jy) return Up();
  if (f.right && o.right && Far(jy, oy)) return Right();
  if (f.left && o.left && Far(jy, oy)) return Left();
  if (f.down && o.down && Far(jx, ox)) return Down();
  if (f.up && o.up && Far(jx, ox)) return Up();
  return {};
}

// Here a match needs a free direction at both junctions; when no pair fits, both results come back
// empty.
void ChooseTeeDirections(PortDirections fa, PortDirections fb, int ax, int ay, int bx, int by,
                         PortDirections* a, PortDirections* b) {
  struct Choice {
    PortDirections a, b;
  };
  auto choose = [&]() -> Choice {
    if (fa.right && fb.up && ax < bx && ay < by) return {Right(), Up()};
    if (fb.right && fa.up && bx < ax && by < ay) return {Up(), Right()};
    if (fa.right && fb.down && ax < bx && by < ay) return {Right(), Down()};
    if (fb.right && fa.down && bx < ax && ay < by) return {Down(), Right()};
    if (fa.left && fb.up && bx < ax && ay < by) return {Left(), Up()};
    if (fb.left && fa.up && ax < bx && by < ay) return {Up(), Left()};
    if (fa.left && fb.down && bx < ax && by < ay) return {Left(), Down()};
    if (fb.left && fa.down && ax < bx && ay < by) return {Down(), Left()};
    if (fa.right && fb.left && ax < bx) return {Right(), Left()};
    if (fb.right && fa.left && bx < ax) return {Left(), Right()};
    if (fa.down && fb.up && ay < by) return {Down(), Up()};
    if (fb.down && fa.up && by < ay) return {Up(), Down()};
    if (fa.up && fb.up && Far(ax, bx)) return {Up(), Up()};
    if (fa.down && fb.down && Far(ax, bx)) return {Down(), Down()};
    if (fa.left && fb.left && Far(ay, by)) return {Left(), Left()};
    if (fa.right && fb.right && Far(ay, by)) return {Right(), Right()};
    return {};
  };
  const Choice choice = choose();
  *a = choice.a;
  *b = choice.b;
}

std::array<LineSegment, 3> RouteThreeSegments(const RouteRequest& q) {
  const PortDirections a = q.a;
  const PortDirections b = q.b;
  const std::int64_t ax0 = q.a_port.x1, ay0 = q.a_port.y1;
  const std::int64_t bx0 = q.b_port.x1, by0 = q.b_port.y1;
  const std::int64_t dx = bx0 - ax0;
  const std::int64_t dy = by0 - ay0;
  const std::int64_t gx = std::max(q.grid_x, 1);
  const std::int64_t gy = std::max(q.grid_y, 1);
  const std::int64_t step_x = gx * 5120;
  const std::int64_t step_y = gy * 5120;
  // c and e hold twice the middle segment's offset from A, so a plain dx puts it halfway. A lone
  // step_x, 5 grid steps, halves to 2.5 and truncates to 2. k above 0 makes the middle segment
  // vertical, placed by c; otherwise it is horizontal, placed by e.
  std::int64_t c = dx;
  std::int64_t e = dy;
  int k = 0;

  if (IsHorizontalExit(a) && IsHorizontalExit(b)) k = 1;
  if (IsVerticalExit(a) && IsHorizontalExit(b)) {
    ++k;
    // No offset puts the middle segment on A's own x and leaves the first one without length; the
    // exceptions carry it past B, to the side B leaves from.
    c = 0;
    if (b.right && a.up && (ax0 < bx0 || ay0 < by0)) c = 2 * dx + step_x;
    if (b.left && a.up && (bx0 < ax0 || ay0 < by0)) c = 2 * dx - step_x;
    if (b.right && a.down && (ax0 < bx0 || by0 < ay0)) c = 2 * dx + step_x;
    if (b.left && a.down && (bx0 < ax0 || by0 < ay0)) c = 2 * dx - step_x;
  }
  if (IsHorizontalExit(a) && IsVerticalExit(b)) {
    ++k;
    c = 2 * c;
    if (a.right && b.up && (bx0 < ax0 || by0 < ay0)) c = step_x;
    if (a.left && b.up && (ax0 < bx0 || by0 < ay0)) c = -step_x;
    if (a.right && b.down && (bx0 < ax0 || ay0 < by0)) c = step_x;
    if (a.left && b.down && (ax0 < bx0 || ay0 < by0)) c = -step_x;
  }
  // Ends leaving the same way need the middle segment beyond both. Both down with dy 10240 and a
  // grid of 1 gives 25600, halved 12800, truncated 12288: two units below B.
  if (a.down && b.down) e = e < 0 ? step_y : 2 * e + step_y;
  if (a.up && b.up) e = e < 1 ? 2 * e - step_y : -step_y;
  if (a.right && b.right) c = c < 0 ? step_x : 2 * c + step_x;
  if (a.left && b.left) c = c < 1 ? 2 * c - step_x : -step_x;
  // Ends that point at each other but have passed one another get the other shape, as a middle
  // segment between them would make both ends run backwards.
  if (a.down && b.up && q.b_port.y2 < q.a_port.y2) ++k;
  if (a.up && b.down && q.a_port.y2 < q.b_port.y2) ++k;
  if (a.right && b.left && q.b_port.x2 < q.a_port.x2) --k;
  if (a.left && b.right && q.a_port.x2 < q.b_port.x2) --k;
  c /= 2;
  const std::int64_t mx = TruncateToGrid(c, q.grid_x);
  const std::int64_t my = TruncateToGrid(e / 2, q.grid_y);

  const std::int64_t pax = ax0 + kPortHalfBox, pay = ay0 + kPortHalfBox;
  const std::int64_t pbx = bx0 + kPortHalfBox, pby = by0 + kPortHalfBox;
  auto segment = [](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return LineSegment{ClampToInt(x1), ClampToInt(y1), ClampToInt(x2), ClampToInt(y2)};
  };
  if (k > 0) {
    const std::int64_t x = pax + mx;
    return {segment(pax, pay, x, pay), segment(x, pay, x, pby), segment(x, pby, pbx, pby)};
  }
  const std::int64_t y = pay + my;
  return {segment(pax, pay, pax, y), segment(pax, y, pbx, y), segment(pbx, y, pbx, pby)};
}
