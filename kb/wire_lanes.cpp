#include "kb/wire_lanes.h"

#include <algorithm>
#include <climits>

namespace {

// How far an inner segment is tried on either side, in grid steps.
constexpr int kMaxSteps = 32;

bool IsHorizontalRun(const LineSegment& s) { return s.y1 == s.y2 && s.x1 != s.x2; }
bool IsVerticalRun(const LineSegment& s) { return s.x1 == s.x2 && s.y1 != s.y2; }

std::int64_t LineKey(bool horizontal, int at) {
  return (static_cast<std::int64_t>(at) << 1) | (horizontal ? 1 : 0);
}

}  // namespace

void WireLanes::Add(const KbObject* holder, const LineSegment& s) {
  if (IsHorizontalRun(s))
    lines_[LineKey(true, s.y1)].push_back({holder, std::min(s.x1, s.x2), std::max(s.x1, s.x2)});
  else if (IsVerticalRun(s))
    lines_[LineKey(false, s.x1)].push_back({holder, std::min(s.y1, s.y2), std::max(s.y1, s.y2)});
}

void WireLanes::Remove(const KbObject* holder) {
  for (auto& [key, runs] : lines_)
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const Run& run) { return run.holder == holder; }),
               runs.end());
}

bool WireLanes::RunsAlongOther(const KbObject* holder, const LineSegment& s) const {
  const bool horizontal = IsHorizontalRun(s);
  if (!horizontal && !IsVerticalRun(s)) return false;
  const auto found = lines_.find(LineKey(horizontal, horizontal ? s.y1 : s.x1));
  if (found == lines_.end()) return false;
  const int from = horizontal ? std::min(s.x1, s.x2) : std::min(s.y1, s.y2);
  const int to = horizontal ? std::max(s.x1, s.x2) : std::max(s.y1, s.y2);
  for (const Run& run : found->second)
    if (run.holder != holder && std::min(to, run.to) > std::max(from, run.from)) return true;
  return false;
}

bool WireLanes::Separate(const KbObject* holder, std::vector<LineSegment>& line, int grid_x,
                         int grid_y) const {
  bool moved = false;
  const int last = static_cast<int>(line.size()) - 1;
  for (int j = 1; j < last; ++j) {
    const LineSegment& s = line[j];
    if (!RunsAlongOther(holder, s)) continue;
    const bool horizontal = IsHorizontalRun(s);
    // The neighbours must stand across the segment, so that they only stretch when it moves.
    const bool across = horizontal ? line[j - 1].x1 == line[j - 1].x2 && line[j + 1].x1 == line[j + 1].x2
                                   : line[j - 1].y1 == line[j - 1].y2 && line[j + 1].y1 == line[j + 1].y2;
    if (!across) continue;
    const std::int64_t step = static_cast<std::int64_t>(std::max(horizontal ? grid_y : grid_x, 1)) * 1024;
    const std::int64_t at = horizontal ? s.y1 : s.x1;
    for (int k = 1; k <= 2 * kMaxSteps; ++k) {
      // +1, -1, +2, -2, ... steps.
      const std::int64_t place = at + (k % 2 ? 1 : -1) * ((k + 1) / 2) * step;
      if (place < INT_MIN || place > INT_MAX) continue;
      const int p = static_cast<int>(place);
      LineSegment before = line[j - 1], middle = s, after = line[j + 1];
      if (horizontal) {
        before.y2 = middle.y1 = middle.y2 = after.y1 = p;
      } else {
        before.x2 = middle.x1 = middle.x2 = after.x1 = p;
      }
      if (RunsAlongOther(holder, before) || RunsAlongOther(holder, middle) ||
          RunsAlongOther(holder, after))
        continue;
      line[j - 1] = before;
      line[j] = middle;
      line[j + 1] = after;
      moved = true;
      break;
    }
  }
  return moved;
}
