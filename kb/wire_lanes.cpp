/*
 * Indexes a sheet's wire runs by the line they lie on and its boxes by coarse cells, and shifts a
 * wire's inner segments away from both. Separate scores a segment and its two neighbours through
 * Conflicts, which adds up RunsNearOther and Crossings, then tries places on either side until the
 * score is zero or the tries run out. It reads the indexes but does not record the moved line, so
 * a caller that wants later queries to see it must Add it. Crossings writes mutable stamps, so
 * even const calls must not run at once on one object.
 */
#include "kb/wire_lanes.h"

#include <algorithm>
#include <climits>

namespace {

// How far an inner segment is tried on either side, in grid steps.
constexpr int kMaxSteps = 32;
// The side of a cell of the obstacles' grid: 64 units.
constexpr int kCellShift = 16;
// A box over more cells than this is looked at by every query instead.
constexpr std::int64_t kMostCells = 64;

// A zero-length or slanted segment fails both tests, so it is not recorded, not compared and not
// moved.
bool IsHorizontalRun(const LineSegment& s) { return s.y1 == s.y2 && s.x1 != s.x2; }
bool IsVerticalRun(const LineSegment& s) { return s.x1 == s.x2 && s.y1 != s.y2; }

// The cast to unsigned keeps the sign of a negative row from spreading over the column's half of
// the key.
std::int64_t CellKey(int column, int row) {
  return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
}

// The shift rounds down below zero too, so cells are equally wide on both sides of the origin:
// 65535 lies in cell 0, -1 in cell -1.
int Cell(int at) { return at >> kCellShift; }

}  // namespace

void WireLanes::Add(const KbObject* holder, const LineSegment& s) {
  if (IsHorizontalRun(s))
    horizontal_[s.y1].push_back({holder, std::min(s.x1, s.x2), std::max(s.x1, s.x2)});
  else if (IsVerticalRun(s))
    vertical_[s.x1].push_back({holder, std::min(s.y1, s.y2), std::max(s.y1, s.y2)});
}

// An emptied line keeps its key in the map; queries simply find no run there.
void WireLanes::Remove(const KbObject* holder) {
  for (auto* lines : {&horizontal_, &vertical_})
    for (auto& [at, runs] : *lines)
      runs.erase(std::remove_if(runs.begin(), runs.end(),
                                [&](const Run& run) { return run.holder == holder; }),
                 runs.end());
}

void WireLanes::AddObstacle(const int box[4], const KbObject* port) {
  const Obstacle o{std::min(box[0], box[2]), std::min(box[1], box[3]), std::max(box[0], box[2]),
                   std::max(box[1], box[3]), port};
  const int index = static_cast<int>(obstacles_.size());
  obstacles_.push_back(o);
  // One stamp for each box, at the same index. 0 means not yet counted, as query_ is raised before
  // its first use.
  seen_.push_back(0);
  // Worked out in 64 bits: a box across the whole int range has 65,536 cells a side, and their
  // product overflows an int.
  const std::int64_t columns = std::int64_t{Cell(o.right)} - Cell(o.left) + 1;
  const std::int64_t rows = std::int64_t{Cell(o.bottom)} - Cell(o.top) + 1;
  if (columns * rows > kMostCells) {
    large_.push_back(index);
    return;
  }
  for (int column = Cell(o.left); column <= Cell(o.right); ++column)
    for (int row = Cell(o.top); row <= Cell(o.bottom); ++row)
      cells_[CellKey(column, row)].push_back(index);
}

// With a gap of 1 only runs on exactly the same line remain in range.
bool WireLanes::RunsAlongOther(const KbObject* holder, const LineSegment& s) const {
  return RunsNearOther(holder, s, 1);
}

bool WireLanes::RunsNearOther(const KbObject* holder, const LineSegment& s,
                              std::int64_t gap) const {
  const bool horizontal = IsHorizontalRun(s);
  if (!horizontal && !IsVerticalRun(s)) return false;
  const auto& lines = horizontal ? horizontal_ : vertical_;
  const std::int64_t at = horizontal ? s.y1 : s.x1;
  const int from = horizontal ? std::min(s.x1, s.x2) : std::min(s.y1, s.y2);
  const int to = horizontal ? std::max(s.x1, s.x2) : std::max(s.y1, s.y2);
  // Keys strictly less than `gap` away: for a line at 5000 and a gap of 1024 these are 3977 to
  // 6023. The clamp keeps the cast in range near INT_MIN.
  const auto first =
      lines.lower_bound(static_cast<int>(std::max<std::int64_t>(at - gap + 1, INT_MIN)));
  // The overlap must have a length: runs 0..10 and 10..20 give 10 > 10 and pass.
  for (auto it = first; it != lines.end() && it->first < at + gap; ++it)
    for (const Run& run : it->second)
      if (run.holder != holder && std::min(to, run.to) > std::max(from, run.from)) return true;
  return false;
}

int WireLanes::Crossings(const KbObject* holder, const KbObject* peer, const LineSegment& s) const {
  if (obstacles_.empty()) return 0;
  const int left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
  const int top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
  // A fresh number outdates the earlier marks without clearing seen_. A box listed in several
  // cells is thus counted once.
  ++query_;
  int crossed = 0;
  auto count = [&](int index) {
    if (seen_[index] == query_) return;
    seen_[index] = query_;
    const Obstacle& o = obstacles_[index];
    if (o.port != nullptr && (o.port == holder || o.port == peer)) return;
    // Through the inside: a wire along an edge, or ending on it, stays outside.
    if (left < o.right && right > o.left && top < o.bottom && bottom > o.top) ++crossed;
  };
  // A segment over 10 cells with 8 boxes on the sheet takes the plain loop, which covers the large
  // boxes as well.
  const std::int64_t span =
      (std::int64_t{Cell(right)} - Cell(left) + 1) * (std::int64_t{Cell(bottom)} - Cell(top) + 1);
  if (span > static_cast<std::int64_t>(obstacles_.size())) {
    // Cheaper to look at every box than at every cell.
    for (int index = 0; index < static_cast<int>(obstacles_.size()); ++index) count(index);
    return crossed;
  }
  // Large boxes are in no cell, so the cell walk alone would miss them.
  for (const int index : large_) count(index);
  for (int column = Cell(left); column <= Cell(right); ++column)
    for (int row = Cell(top); row <= Cell(bottom); ++row) {
      const auto found = cells_.find(CellKey(column, row));
      if (found == cells_.end()) continue;
      for (const int index : found->second) count(index);
    }
  return crossed;
}

// Needs a segment on each side of `j`. Nearness adds 1 for a segment however many wires are near,
// while crossings add 1 for each box. A horizontal segment is measured with gap_y because its
// distance to a parallel run is vertical.
int WireLanes::Conflicts(const KbObject* holder, const KbObject* peer,
                         const std::vector<LineSegment>& line, int j, std::int64_t gap_x,
                         std::int64_t gap_y, bool obstacles) const {
  int conflicts = 0;
  for (int k = j - 1; k <= j + 1; ++k) {
    const LineSegment& s = line[k];
    conflicts += RunsNearOther(holder, s, IsHorizontalRun(s) ? gap_y : gap_x) ? 1 : 0;
    if (obstacles) conflicts += Crossings(holder, peer, s);
  }
  return conflicts;
}

bool WireLanes::Separate(const KbObject* holder, const KbObject* peer,
                         std::vector<LineSegment>& line, int grid_x, int grid_y,
                         bool obstacles) const {
  bool moved = false;
  const int last = static_cast<int>(line.size()) - 1;
  // Stored coordinates have 1,024 steps to a drawing unit; a grid below 1 counts as 1, so that a
  // step is never zero.
  const std::int64_t gap_x = static_cast<std::int64_t>(std::max(grid_x, 1)) * 1024;
  const std::int64_t gap_y = static_cast<std::int64_t>(std::max(grid_y, 1)) * 1024;
  // The first and last segments are never the one moved, so a line of fewer than three stays as it
  // is. Later segments are judged against the moves already made.
  for (int j = 1; j < last; ++j) {
    const LineSegment& s = line[j];
    const bool horizontal = IsHorizontalRun(s);
    if (!horizontal && !IsVerticalRun(s)) continue;
    // The neighbours must stand across the segment, so that they only stretch when it moves.
    const bool across = horizontal
                            ? line[j - 1].x1 == line[j - 1].x2 && line[j + 1].x1 == line[j + 1].x2
                            : line[j - 1].y1 == line[j - 1].y2 && line[j + 1].y1 == line[j + 1].y2;
    // A zero-length neighbour passes this test and can grow into a real segment when the move
    // stretches it.
    if (!across) continue;
    int least = Conflicts(holder, peer, line, j, gap_x, gap_y, obstacles);
    if (least == 0) continue;
    const std::int64_t step = horizontal ? gap_y : gap_x;
    const std::int64_t at = horizontal ? s.y1 : s.x1;
    std::vector<LineSegment> trial = line, best;
    for (int k = 1; k <= 2 * kMaxSteps && least > 0; ++k) {
      // +1, -1, +2, -2, ... steps.
      const std::int64_t place = at + (k % 2 ? 1 : -1) * ((k + 1) / 2) * step;
      // Skips rather than stops, since the next try on the other side may still fit.
      if (place < INT_MIN || place > INT_MAX) continue;
      const int p = static_cast<int>(place);
      trial[j - 1] = line[j - 1];
      trial[j] = s;
      trial[j + 1] = line[j + 1];
      // Relies on each segment starting where the one before ends: the end of j - 1 and the start
      // of j + 1 follow, and their far ends stay put.
      if (horizontal) {
        trial[j - 1].y2 = trial[j].y1 = trial[j].y2 = trial[j + 1].y1 = p;
      } else {
        trial[j - 1].x2 = trial[j].x1 = trial[j].x2 = trial[j + 1].x1 = p;
      }
      const int conflicts = Conflicts(holder, peer, trial, j, gap_x, gap_y, obstacles);
      // Strictly less, so in a tie the place tried earlier wins: the nearer one, or the positive
      // side at equal distance.
      if (conflicts < least) {
        least = conflicts;
        best = trial;
      }
    }
    if (best.empty()) continue;
    line = best;
    moved = true;
  }
  return moved;
}
