// Steps 7 to 10 of the connection pass written out a second time, as data tables, and
// compared with the pass on thousands of random ends.
#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "kb/connection_route.h"
#include "kb/wire_lanes.h"
#include "tests/kb_geometry/geometry_fixture.h"

namespace {

// The order matters: random draws of 0 to 4 are cast to this type, giving no direction or one of
// the four. kAny lies outside that range and serves as the wildcard in the rule tables.
enum Dir { kNone, kLeft, kRight, kUp, kDown, kAny };

// Takes the first flag set in the order left, right, up, down, so the result is exact for values
// with at most one flag.
Dir DirOf(PortDirections d) {
  if (d.left) return kLeft;
  if (d.right) return kRight;
  if (d.up) return kUp;
  if (d.down) return kDown;
  return kNone;
}
// The reverse of DirOf. kNone and kAny both give four false flags.
PortDirections FlagsOf(Dir d) { return {d == kLeft, d == kRight, d == kUp, d == kDown}; }
bool Has(PortDirections free, Dir d) {
  return (d == kLeft && free.left) || (d == kRight && free.right) || (d == kUp && free.up) ||
         (d == kDown && free.down);
}

// Comparisons between the first end (J, or A) and the second (O, or B).
enum Cmp { kTrue, kX1Lt2, kX2Lt1, kY1Lt2, kY2Lt1, kFarX, kFarY };
// Works in long long so that differences of int coordinates cannot overflow. The far tests already
// hold at a distance of exactly 5120, and y grows downward, so y1 < y2 means the second end is
// lower.
bool Holds(Cmp c, long long x1, long long y1, long long x2, long long y2) {
  switch (c) {
    case kTrue:
      return true;
    case kX1Lt2:
      return x1 < x2;
    case kX2Lt1:
      return x2 < x1;
    case kY1Lt2:
      return y1 < y2;
    case kY2Lt1:
      return y2 < y1;
    case kFarX:
      return std::llabs(x1 - x2) >= 5120;
    case kFarY:
      return std::llabs(y1 - y2) >= 5120;
  }
  return false;
}

// Both comparisons must hold for a row to apply; kTrue fills the second place where one comparison
// is enough.
struct TeeRule {
  Dir free, other;
  Cmp c1, c2;
  Dir result;
};
// One junction end; rule 3's "or" is two rows.
constexpr TeeRule kTeeRules[] = {
    {kRight, kUp, kX1Lt2, kY1Lt2, kRight},  {kRight, kDown, kX1Lt2, kY2Lt1, kRight},
    {kLeft, kUp, kX2Lt1, kY1Lt2, kLeft},    {kLeft, kDown, kX2Lt1, kY2Lt1, kLeft},
    {kUp, kLeft, kX1Lt2, kY2Lt1, kUp},      {kDown, kLeft, kX1Lt2, kY1Lt2, kDown},
    {kUp, kRight, kX2Lt1, kY2Lt1, kUp},     {kDown, kRight, kX2Lt1, kY1Lt2, kDown},
    {kRight, kLeft, kX1Lt2, kTrue, kRight}, {kLeft, kRight, kX2Lt1, kTrue, kLeft},
    {kDown, kUp, kY1Lt2, kTrue, kDown},     {kUp, kDown, kY2Lt1, kTrue, kUp},
    {kRight, kAny, kX1Lt2, kTrue, kRight},  {kLeft, kAny, kX2Lt1, kTrue, kLeft},
    {kDown, kAny, kY1Lt2, kTrue, kDown},    {kUp, kAny, kY2Lt1, kTrue, kUp},
    {kRight, kRight, kFarY, kTrue, kRight}, {kLeft, kLeft, kFarY, kTrue, kLeft},
    {kDown, kDown, kFarX, kTrue, kDown},    {kUp, kUp, kFarX, kTrue, kUp},
};

// The same double condition as in TeeRule, but one row fixes the directions of both ends together.
struct PairRule {
  Dir a, b;
  Cmp c1, c2;
};
// Both ends at junctions: a's and b's free directions, and the result is (a, b).
constexpr PairRule kPairRules[] = {
    {kRight, kUp, kX1Lt2, kY1Lt2},   {kUp, kRight, kX2Lt1, kY2Lt1},
    {kRight, kDown, kX1Lt2, kY2Lt1}, {kDown, kRight, kX2Lt1, kY1Lt2},
    {kLeft, kUp, kX2Lt1, kY1Lt2},    {kUp, kLeft, kX1Lt2, kY2Lt1},
    {kLeft, kDown, kX2Lt1, kY2Lt1},  {kDown, kLeft, kX1Lt2, kY1Lt2},
    {kRight, kLeft, kX1Lt2, kTrue},  {kLeft, kRight, kX2Lt1, kTrue},
    {kDown, kUp, kY1Lt2, kTrue},     {kUp, kDown, kY2Lt1, kTrue},
    {kUp, kUp, kFarX, kTrue},        {kDown, kDown, kFarX, kTrue},
    {kLeft, kLeft, kFarY, kTrue},    {kRight, kRight, kFarY, kTrue},
};

// Step 9's offset rules for one end vertical and the other horizontal: when the ends go as
// given and either comparison holds, c becomes base + sign x gx x 5120 (base 2dx or 0).
struct OffsetRule {
  Dir a, b;
  Cmp c1, c2;
  int sign;
};
constexpr OffsetRule kVerticalHorizontal[] = {{kUp, kRight, kX1Lt2, kY1Lt2, 1},
                                              {kUp, kLeft, kX2Lt1, kY1Lt2, -1},
                                              {kDown, kRight, kX1Lt2, kY2Lt1, 1},
                                              {kDown, kLeft, kX2Lt1, kY2Lt1, -1}};
constexpr OffsetRule kHorizontalVertical[] = {{kRight, kUp, kX2Lt1, kY2Lt1, 1},
                                              {kLeft, kUp, kX1Lt2, kY2Lt1, -1},
                                              {kRight, kDown, kX2Lt1, kY1Lt2, 1},
                                              {kLeft, kDown, kX1Lt2, kY1Lt2, -1}};

bool Horizontal(Dir d) { return d == kLeft || d == kRight; }
bool Vertical(Dir d) { return d == kUp || d == kDown; }

// The first matching row wins, so the order of the table is part of the rule. With right and down
// free, the other end going up and lying to the lower right, row one gives right, although the
// later down and up row would match too.
Dir TableTee(PortDirections free, Dir other, long long jx, long long jy, long long ox,
             long long oy) {
  for (const TeeRule& r : kTeeRules)
    if (Has(free, r.free) && (r.other == kAny || r.other == other) && Holds(r.c1, jx, jy, ox, oy) &&
        Holds(r.c2, jx, jy, ox, oy))
      return r.result;
  return kNone;
}

// Measures from each side of the owner to the opposite edge of the port box, in whole units. For
// an owner from 0 to 20 and a port from -5 to 5, left is 5 away and right 25. A tie between the
// axes goes horizontal for a wide or square owner; a tie within an axis goes right or down, as the
// comparisons are strict.
Dir TableExit(const RouteBox& p, const RouteBox& o) {
  const long long dr = std::llabs(o.x2 / 1024 - p.x1 / 1024),
                  dl = std::llabs(o.x1 / 1024 - p.x2 / 1024);
  const long long db = std::llabs(o.y2 / 1024 - p.y1 / 1024),
                  dt = std::llabs(o.y1 / 1024 - p.y2 / 1024);
  const long long h = std::min(dl, dr), v = std::min(dt, db);
  const bool horizontal = h != v ? h < v : (long long)o.x2 - o.x1 >= (long long)o.y2 - o.y1;
  return horizontal ? (dl < dr ? kLeft : kRight) : (dt < db ? kUp : kDown);
}

// c and e hold twice the offset of the middle segment from the first end, and k above zero chooses
// a vertical middle. For a right exit at x 110 meeting a left one at x 200 with grid 6, c is 90
// units, its half 45 is cut to 42, and the middle stands at x 152.
std::array<LineSegment, 3> TableRoute(const RouteRequest& q) {
  const Dir a = DirOf(q.a), b = DirOf(q.b);
  const long long ax = q.a_port.x1, ay = q.a_port.y1, bx = q.b_port.x1, by = q.b_port.y1;
  const long long dx = bx - ax, dy = by - ay;
  // This is five grid steps; halved and cut to the grid it leaves two. With grid 5, 25600 becomes
  // 12800, then 10240. A grid of zero counts as one, which also keeps the divisions below from
  // dividing by zero.
  const long long sx = std::max(q.grid_x, 1) * 5120LL, sy = std::max(q.grid_y, 1) * 5120LL;
  long long c = dx, e = dy;
  int k = Horizontal(a) && Horizontal(b) ? 1 : 0;
  // With c at 0 the middle stands at the first end's own x, so the first segment has no length and
  // the wire leaves vertically. A matching offset rule moves the middle past the second end
  // instead.
  if (Vertical(a) && Horizontal(b)) {
    ++k;
    c = 0;
    for (const OffsetRule& r : kVerticalHorizontal)
      if (r.a == a && r.b == b && (Holds(r.c1, ax, ay, bx, by) || Holds(r.c2, ax, ay, bx, by)))
        c = 2 * dx + r.sign * sx;
  }
  // Doubling c cancels the halving further down, so the middle lands at the second end's x as
  // nearly as whole grid steps allow, and the last segment takes up the remainder.
  if (Horizontal(a) && Vertical(b)) {
    ++k;
    c = 2 * c;
    for (const OffsetRule& r : kHorizontalVertical)
      if (r.a == a && r.b == b && (Holds(r.c1, ax, ay, bx, by) || Holds(r.c2, ax, ay, bx, by)))
        c = r.sign * sx;
  }
  // When both ends leave the same way, the middle must pass beyond the farther one. Going down
  // with the second end above (e negative), it is measured from the first end; otherwise 2e is
  // added so that it lies below the second.
  if (a == kDown && b == kDown) e = e < 0 ? sy : 2 * e + sy;
  if (a == kUp && b == kUp) e = e < 1 ? 2 * e - sy : -sy;
  if (a == kRight && b == kRight) c = c < 0 ? sx : 2 * c + sx;
  if (a == kLeft && b == kLeft) c = c < 1 ? 2 * c - sx : -sx;
  // Ends that face away from each other cannot use the usual shape. Two vertical ends go from k 0
  // to 1 and get a vertical middle; two horizontal ones drop from 1 to 0 and get a horizontal
  // middle.
  if (a == kDown && b == kUp && q.b_port.y2 < q.a_port.y2) ++k;
  if (a == kUp && b == kDown && q.a_port.y2 < q.b_port.y2) ++k;
  if (a == kRight && b == kLeft && q.b_port.x2 < q.a_port.x2) --k;
  if (a == kLeft && b == kRight && q.a_port.x2 < q.b_port.x2) --k;
  c /= 2;
  const long long gx = std::max(q.grid_x, 1) * 1024LL, gy = std::max(q.grid_y, 1) * 1024LL;
  // Integer division cuts toward zero, so a negative offset also shrinks toward the first end.
  const long long mx = c / gx * gx, my = e / 2 / gy * gy;
  // Port boxes are 10240 wide and high, so adding 5120 to the top left corner gives the centre.
  const int pax = static_cast<int>(ax + 5120), pay = static_cast<int>(ay + 5120);
  const int pbx = static_cast<int>(bx + 5120), pby = static_cast<int>(by + 5120);
  // Each segment starts where the one before it ends, and the outer points are the port centres
  // themselves, so cutting to the grid moves the middle but never breaks the wire.
  if (k > 0) {
    const int x = static_cast<int>(pax + mx);
    return {LineSegment{pax, pay, x, pay}, {x, pay, x, pby}, {x, pby, pbx, pby}};
  }
  const int y = static_cast<int>(pay + my);
  return {LineSegment{pax, pay, pax, y}, {pax, y, pbx, y}, {pbx, y, pbx, pby}};
}

// Corners lie on half units between -100 and 100 units, so the division to whole units in an exit
// choice has something to cut off.
RouteBox RandomPortBox(std::mt19937& random) {
  std::uniform_int_distribution<int> place(-200, 200);
  const int x = place(random) * 512, y = place(random) * 512;
  return {x, y, x + 10240, y + 10240};
}

TEST(ConnectionRouteTranscriptionTest, RulesMatchTheTablesOnRandomEnds) {
  // The fixed seed repeats the same cases in each run, so the traced n identifies a failing one.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> dir(0, 4), bit(0, 1), grid(0, 10), near(-12, 12);
  for (int n = 0; n < 20000; ++n) {
    SCOPED_TRACE(n);
    // Ends close together often, so the comparisons tie and the far test bites.
    const RouteBox a = RandomPortBox(random);
    RouteBox b = RandomPortBox(random);
    // Odd rounds put b within 12 units of a on each axis: a draw of 0 makes a tie, and 5 gives
    // exactly 5120, the smallest distance that counts as far.
    if (n % 2)
      b = {a.x1 + near(random) * 1024, a.y1 + near(random) * 1024, 0, 0}, b.x2 = b.x1 + 10240,
      b.y2 = b.y1 + 10240;
    const PortDirections free_a{bit(random) == 1, bit(random) == 1, bit(random) == 1,
                                bit(random) == 1};
    const PortDirections free_b{bit(random) == 1, bit(random) == 1, bit(random) == 1,
                                bit(random) == 1};
    // This may be kNone, in which case just the kAny rows can apply.
    const Dir other = static_cast<Dir>(dir(random));
    ASSERT_EQ(DirOf(ChooseTeeDirection(free_a, FlagsOf(other), a.x1, a.y1, b.x1, b.y1)),
              TableTee(free_a, other, a.x1, a.y1, b.x1, b.y1));

    PortDirections pa, pb;
    ChooseTeeDirections(free_a, free_b, a.x1, a.y1, b.x1, b.y1, &pa, &pb);
    Dir ta = kNone, tb = kNone;
    // Both directions come from one row, or both stay kNone when no row fits; one end never gets a
    // direction alone.
    for (const PairRule& r : kPairRules)
      if (Has(free_a, r.a) && Has(free_b, r.b) && Holds(r.c1, a.x1, a.y1, b.x1, b.y1) &&
          Holds(r.c2, a.x1, a.y1, b.x1, b.y1)) {
        ta = r.a, tb = r.b;
        break;
      }
    ASSERT_EQ(DirOf(pa), ta);
    ASSERT_EQ(DirOf(pb), tb);

    RouteRequest q;
    q.a_port = a;
    q.b_port = b;
    // Drawn afresh instead of reusing pa and pb, so the route is also tested for ends without a
    // direction and for pairs the junction rules would not choose.
    q.a = FlagsOf(static_cast<Dir>(dir(random)));
    q.b = FlagsOf(static_cast<Dir>(dir(random)));
    q.grid_x = grid(random);
    q.grid_y = grid(random);
    const auto route = RouteThreeSegments(q);
    const auto table = TableRoute(q);
    for (int j = 0; j < 3; ++j) ASSERT_EQ(route[j], table[j]) << j;
  }
}

class ConnectionPassTranscriptionTest : public GeometryTest {
 protected:
  // The end named a comes first in the join, and the wire's geometry is read from it. The owners'
  // outlines are kept for working out exits and obstacles later.
  struct Pair {
    std::string a, b;
    RouteBox owner_a, owner_b;
  };
  // True when a segment of `line` runs within a grid step of another pair's wire, or through
  // a symbol or a port it does not end at: the pass steps such a route aside.
  bool BlockedByOthers(const std::vector<LineSegment>& line, const Pair& own,
                       const std::vector<Pair>& pairs, int grid_x, int grid_y) {
    // Filled from the sheet as it stands after the whole pass, so wires laid later than this one
    // count as neighbours too.
    WireLanes lanes;
    for (const Pair& other : pairs) {
      for (const std::string* port : {&other.a, &other.b}) {
        KbObject* p = Obj(port->c_str());
        lanes.AddObstacle(p->box, p);
      }
      for (const RouteBox* owner : {&other.owner_a, &other.owner_b}) {
        const int box[4] = {owner->x1, owner->y1, owner->x2, owner->y2};
        lanes.AddObstacle(box, nullptr);
      }
      // The pair's own wire is left out, since its stored route would otherwise count as a
      // neighbour of its tabled one. Its symbols and ports still go in as obstacles.
      if (other.a != own.a)
        for (const LineSegment& s : Geometry(other.a.c_str())) lanes.Add(Obj(other.a.c_str()), s);
    }
    KbObject* a = Obj(own.a.c_str());
    KbObject* b = Obj(own.b.c_str());
    for (const LineSegment& s : line) {
      const bool horizontal = s.y1 == s.y2;
      // The distance is taken across the run: a horizontal segment is compared by the vertical
      // grid step, a vertical one by the horizontal step.
      if (lanes.RunsNearOther(a, s, (horizontal ? grid_y : grid_x) * U) ||
          lanes.Crossings(a, b, s) > 0)
        return true;
    }
    return false;
  }
};

TEST_F(ConnectionPassTranscriptionTest, ThePassRoutesRandomPortPairsAsTheTablesSay) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(0, 300), size(2, 12), side(0, 3), along(0, 100);
  std::vector<Pair> pairs;
  for (int n = 0; n < 1000; ++n) {
    Pair pair;
    for (int end = 0; end < 2; ++end) {
      const std::string owner = Format("o%d_%d", n, end), port = Format("p%d_%d", n, end);
      const int x = place(random) * U, y = place(random) * U;
      const int w = size(random) * 5 * U, h = size(random) * 5 * U;
      Place(owner.c_str(), "Valve", x, y, x + w, y + h);
      // A port point on the outline, or near it.
      const int s = side(random), t = along(random);
      // Starts at t percent along both edges; side s then pins one coordinate to the outline while
      // the other keeps its place along that side.
      int px = x + w * t / 100, py = y + h * t / 100;
      if (s == 0) px = x;
      if (s == 1) px = x + w;
      if (s == 2) py = y;
      if (s == 3) py = y + h;
      PlacePort(port.c_str(), owner.c_str(), px, py);
      (end == 0 ? pair.a : pair.b) = port;
      (end == 0 ? pair.owner_a : pair.owner_b) = {x, y, x + w, y + h};
    }
    Join(Format("w%d", n).c_str(), pair.a.c_str(), pair.b.c_str());
    pairs.push_back(pair);
  }
  // The two steps differ, so a pass that mixed up the axes would not match the tables.
  host_.options.grid_step_x = 5;
  host_.options.grid_step_y = 7;
  UpdateConnections(kRow, 1);
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.a);
    KbObject* a = Obj(pair.a.c_str());
    KbObject* b = Obj(pair.b.c_str());
    RouteRequest q;
    q.a_port = {a->box[0], a->box[1], a->box[2], a->box[3]};
    q.b_port = {b->box[0], b->box[1], b->box[2], b->box[3]};
    // The ports have owners, so the table takes the exit from their boxes here and not from free
    // junction directions.
    q.a = FlagsOf(TableExit(q.a_port, pair.owner_a));
    q.b = FlagsOf(TableExit(q.b_port, pair.owner_b));
    q.grid_x = 5;
    q.grid_y = 7;
    const auto table = TableRoute(q);
    const std::vector<LineSegment> stored = Geometry(pair.a.c_str());
    const std::vector<LineSegment> tabled{table[0], table[1], table[2]};
    if (stored == tabled) continue;
    // A route whose middle would run beside a wire laid before it, or through a symbol or
    // another port, steps aside by whole grid steps; its ends and its shape stay.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ((LinePoint{stored[0].x1, stored[0].y1}), (LinePoint{table[0].x1, table[0].y1}));
    EXPECT_EQ((LinePoint{stored[2].x2, stored[2].y2}), (LinePoint{table[2].x2, table[2].y2}));
    // The tabled middle decides which axis is compared. A horizontal middle may move in y by
    // multiples of 7 units, a vertical one in x by multiples of 5; a shift of 14 units down
    // passes, one of 10 does not.
    const bool horizontal = table[1].y1 == table[1].y2;
    const int shift = horizontal ? stored[1].y1 - table[1].y1 : stored[1].x1 - table[1].x1;
    EXPECT_NE(shift, 0);
    EXPECT_EQ(shift % ((horizontal ? 7 : 5) * U), 0);
    EXPECT_EQ(horizontal ? stored[1].y1 == stored[1].y2 : stored[1].x1 == stored[1].x2, true);
    EXPECT_TRUE(BlockedByOthers(tabled, pair, pairs, 5, 7)) << "stepped aside for nothing";
  }
}

}  // namespace
