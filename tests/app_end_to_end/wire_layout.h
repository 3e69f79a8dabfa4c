#pragma once
// The wires of a sheet as the user sees them: each wire's two ports and the generated line
// segments that draw it, and the checks a drag must keep: every wire still joins its two ports
// along one unbroken run of straight segments, and no segment of one wire lies on a segment of
// another (which would read as the two connections joined).
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"

namespace wire_layout {

struct Wire {
  KbObject* holder = nullptr;  // the port that holds the line
  KbObject* peer = nullptr;
  std::vector<LineSegment> segments;  // the generated segments, in index order
};

inline KbObject* Linked(KbObject* object, int symbol) {
  return kb::SlotObject(object, circuit_slots::Sym(symbol));
}

// The wires of `row`, from its generated segments.
inline std::vector<Wire> WiresOf(int row) {
  std::map<KbObject*, std::map<int, LineSegment>> by_holder;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsLineSegmentObject(o)) continue;
    KbObject* holder = Linked(o, names::kSymGate);
    const int index =
        kb::ReadSlot<int>(o, circuit_slots::Sym(names::kSymSegmentIndex)).value_or(-1);
    if (holder == nullptr || index < 0) continue;
    by_holder[holder][index] = {o->box[0], o->box[1], o->box[2], o->box[3]};
  }
  std::vector<Wire> wires;
  for (auto& [holder, segments] : by_holder) {
    Wire w;
    w.holder = holder;
    w.peer = Linked(holder, names::kSymPeer);
    for (auto& [index, s] : segments) w.segments.push_back(s);
    wires.push_back(std::move(w));
  }
  return wires;
}

inline std::string NameOf(const KbObject* o) { return o && o->name ? o->name : "?"; }

inline std::string Describe(const std::vector<Wire>& wires) {
  std::ostringstream out;
  for (const Wire& w : wires) {
    out << NameOf(w.holder) << " - " << NameOf(w.peer) << ":";
    for (const LineSegment& s : w.segments)
      out << " (" << s.x1 / 1024.0 << "," << s.y1 / 1024.0 << ")-(" << s.x2 / 1024.0 << ","
          << s.y2 / 1024.0 << ")";
    out << "\n";
  }
  return out.str();
}

// The two ports of each wire, as an unordered pair of names.
inline std::vector<std::pair<std::string, std::string>> PortPairs(const std::vector<Wire>& wires) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const Wire& w : wires) {
    std::string a = NameOf(w.holder), b = NameOf(w.peer);
    if (b < a) std::swap(a, b);
    pairs.emplace_back(a, b);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Empty when the wire runs from its holder's point to its peer's point along joined,
// axis-parallel segments; else what is wrong.
inline std::string BrokenRun(const Wire& w) {
  if (w.segments.empty()) return "no segments";
  const LinePoint a = PortPoint(w.holder), b = PortPoint(w.peer);
  std::ostringstream out;
  if (w.segments.front().x1 != a.x || w.segments.front().y1 != a.y)
    out << "misses its first port; ";
  if (w.segments.back().x2 != b.x || w.segments.back().y2 != b.y) out << "misses its second port; ";
  for (std::size_t i = 0; i < w.segments.size(); ++i) {
    const LineSegment& s = w.segments[i];
    if (s.x1 != s.x2 && s.y1 != s.y2) out << "segment " << i << " is slanted; ";
    if (i + 1 < w.segments.size() && (s.x2 != w.segments[i + 1].x1 || s.y2 != w.segments[i + 1].y1))
      out << "gap after segment " << i << "; ";
  }
  return out.str();
}

// The length two segments share when they lie on one line, 0 otherwise (or when one of them
// has no length).
inline long long SharedLength(const LineSegment& p, const LineSegment& q) {
  auto overlap = [](long long a1, long long a2, long long b1, long long b2) {
    const long long lo = std::max(std::min(a1, a2), std::min(b1, b2));
    const long long hi = std::min(std::max(a1, a2), std::max(b1, b2));
    return hi > lo ? hi - lo : 0LL;
  };
  const bool p_vertical = p.x1 == p.x2 && p.y1 != p.y2, q_vertical = q.x1 == q.x2 && q.y1 != q.y2;
  const bool p_horizontal = p.y1 == p.y2 && p.x1 != p.x2,
             q_horizontal = q.y1 == q.y2 && q.x1 != q.x2;
  if (p_vertical && q_vertical && p.x1 == q.x1) return overlap(p.y1, p.y2, q.y1, q.y2);
  if (p_horizontal && q_horizontal && p.y1 == q.y1) return overlap(p.x1, p.x2, q.x1, q.x2);
  return 0;
}

// Each place where a segment of one wire lies along a segment of another.
inline std::vector<std::string> SharedRuns(const std::vector<Wire>& wires) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < wires.size(); ++i)
    for (std::size_t j = i + 1; j < wires.size(); ++j)
      for (const LineSegment& p : wires[i].segments)
        for (const LineSegment& q : wires[j].segments)
          if (long long shared = SharedLength(p, q))
            found.push_back(NameOf(wires[i].holder) + " and " + NameOf(wires[j].holder) +
                            " share " + std::to_string(shared / 1024.0) + " units");
  return found;
}

// True when the segment passes through the inside of the box (its edges not counted).
inline bool Crosses(const LineSegment& s, const int box[4]) {
  const long long lo_x = std::min(s.x1, s.x2), hi_x = std::max(s.x1, s.x2);
  const long long lo_y = std::min(s.y1, s.y2), hi_y = std::max(s.y1, s.y2);
  return lo_x < box[2] && hi_x > box[0] && lo_y < box[3] && hi_y > box[1];
}

// Each place where a segment of one wire runs alongside a segment of another less than `gap`
// drawing units away (on it included): at that distance two lines read as one.
inline std::vector<std::string> CloseRuns(const std::vector<Wire>& wires, long long gap) {
  std::vector<std::string> found;
  auto overlap = [](long long a1, long long a2, long long b1, long long b2) {
    return std::min(std::max(a1, a2), std::max(b1, b2)) >
           std::max(std::min(a1, a2), std::min(b1, b2));
  };
  for (std::size_t i = 0; i < wires.size(); ++i)
    for (std::size_t j = i + 1; j < wires.size(); ++j)
      for (const LineSegment& p : wires[i].segments)
        for (const LineSegment& q : wires[j].segments) {
          const bool vertical = p.x1 == p.x2 && q.x1 == q.x2 && p.y1 != p.y2 && q.y1 != q.y2;
          const bool horizontal = p.y1 == p.y2 && q.y1 == q.y2 && p.x1 != p.x2 && q.x1 != q.x2;
          long long apart = -1;
          if (vertical && overlap(p.y1, p.y2, q.y1, q.y2)) apart = std::llabs(1LL * p.x1 - q.x1);
          if (horizontal && overlap(p.x1, p.x2, q.x1, q.x2)) apart = std::llabs(1LL * p.y1 - q.y1);
          if (apart >= 0 && apart < gap)
            found.push_back(NameOf(wires[i].holder) + " and " + NameOf(wires[j].holder) + " run " +
                            std::to_string(apart / 1024.0) + " units apart");
        }
  return found;
}

// Each place where a wire passes through the inside of a symbol's box (its own ends' symbols
// too: their ports lie on the edges), or through a port it does not end at.
inline std::vector<std::string> Trespasses(int row, const std::vector<Wire>& wires) {
  std::vector<std::string> found;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !IsFramedObject(o) || IsTextObject(o) ||
        IsGroupObject(o) || IsCadRectObject(o) || IsCadEllipseObject(o))
      continue;
    const bool port = IsConnectionObject(o);
    for (const Wire& w : wires) {
      if (port && (o == w.holder || o == w.peer)) continue;
      for (const LineSegment& s : w.segments)
        if (Crosses(s, o->box)) {
          found.push_back(NameOf(w.holder) + " runs through " + (port ? "port " : "") + NameOf(o));
          break;
        }
    }
  }
  return found;
}

}  // namespace wire_layout
