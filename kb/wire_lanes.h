#pragma once
// The runs the wires of one sheet occupy, so that a wire the connection pass lays never runs
// along a segment of another wire: two lines of different connections drawn on each other read
// as one net, a short that is not in the circuit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kb/kb_types.h"
#include "kb/line_geometry.h"

class WireLanes {
 public:
  // Records a segment of the wire that `holder` holds.
  void Add(const KbObject* holder, const LineSegment& segment);
  // Forgets every segment of the wire that `holder` holds.
  void Remove(const KbObject* holder);
  // True when the segment runs along (shares a length with) a segment of another wire.
  bool RunsAlongOther(const KbObject* holder, const LineSegment& segment) const;
  // Moves each inner segment of `line` that runs along another wire sideways, by whole grid
  // steps (grid_x, grid_y in units), to the nearest place where neither it nor its two
  // neighbours, which follow to stay joined, runs along another wire. The ends stay at the
  // ports; a segment whose neighbours do not meet it at a right angle stays. True when
  // anything moved.
  bool Separate(const KbObject* holder, std::vector<LineSegment>& line, int grid_x,
                int grid_y) const;

 private:
  struct Run {
    const KbObject* holder;
    int from, to;  // along the line, from <= to
  };
  // Runs by their line: horizontal or vertical, and the y or x they lie on.
  std::unordered_map<std::int64_t, std::vector<Run>> lines_;
};
