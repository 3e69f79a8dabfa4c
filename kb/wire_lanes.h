#pragma once
// The runs the wires of one sheet occupy and the boxes they must keep out of, so that a wire
// the connection pass lays keeps a grid step from every other wire (two lines of different
// connections drawn on or right beside each other read as one net, a short that is not in the
// circuit) and passes through no symbol and no port it does not end at.
#include <cstdint>
#include <map>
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
  // Records a symbol's box, which no wire passes through, or (with `port`) a port's box, which
  // only the wires that end at that port pass through. Boxes as stored, corners in any order.
  void AddObstacle(const int box[4], const KbObject* port);
  // True when the segment runs along (shares a length with) a segment of another wire.
  bool RunsAlongOther(const KbObject* holder, const LineSegment& segment) const;
  // True when the segment runs alongside a segment of another wire less than `gap` drawing
  // units away, on it included.
  bool RunsNearOther(const KbObject* holder, const LineSegment& segment, std::int64_t gap) const;
  // The symbols' boxes and the other ports' boxes the segment of the wire from `holder` to
  // `peer` passes through the inside of.
  int Crossings(const KbObject* holder, const KbObject* peer, const LineSegment& segment) const;
  // Moves each inner segment of `line` (the wire from `holder` to `peer`) sideways by whole
  // grid steps (grid_x, grid_y in units) when it or one of its two neighbours, which follow to
  // stay joined, runs within a grid step of another wire or (with `obstacles`) through a box
  // it must keep out of: to the nearest place where none of the three does, else to the
  // nearest that does least. The ends stay at the ports; a segment whose neighbours do not
  // meet it at a right angle stays. True when anything moved.
  bool Separate(const KbObject* holder, const KbObject* peer, std::vector<LineSegment>& line,
                int grid_x, int grid_y, bool obstacles) const;

 private:
  struct Run {
    const KbObject* holder;
    int from, to;  // along the line, from <= to
  };
  struct Obstacle {
    int left, top, right, bottom;
    const KbObject* port;  // null for a symbol
  };
  // How much the three segments around `j` conflict: runs near other wires, and crossings.
  int Conflicts(const KbObject* holder, const KbObject* peer, const std::vector<LineSegment>& line,
                int j, std::int64_t gap_x, std::int64_t gap_y, bool obstacles) const;
  // Runs by their line, horizontal ones by their y, vertical ones by their x.
  std::map<int, std::vector<Run>> horizontal_, vertical_;
  std::vector<Obstacle> obstacles_;
  // The obstacles by the cells of a coarse grid that their boxes touch.
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::vector<int> large_;  // the boxes over too many cells, looked at by every query
  mutable std::vector<unsigned> seen_;
  mutable unsigned query_ = 0;
};
