// Wires through connection points and T-junctions: a wire that crosses a point, or ends inside
// one that is not its own, is marked together with the point.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kb/circuit_check_internal.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/ports_slot_access.h"

using circuit_slots::Sym;

namespace circuit_check {

namespace {

// An end lies inside a point when it is inside its box shrunk by this on every side.
constexpr std::int64_t kInsideMargin = 3072;

bool IsHorizontal(const CheckedObject& c) { return c.y1 == c.y2; }
bool IsVertical(const CheckedObject& c) { return c.x1 == c.x2; }

KbObject* PeerOf(KbObject* port) {
  return port ? kb::SlotObject(port, Sym(names::kSymPeer)) : nullptr;
}

// An end of `l` inside `u` is its own when u is the line's port or its peer, a junction's
// point, or a junction one of whose ports ends the line.
bool EndBelongs(const CheckedObject& l, const CheckedObject& u) {
  KbObject* port = l.line_port;
  if (u.port) {
    if (u.object == port) return true;
    if (port && PeerOf(u.object) == port) return true;
    KbObject* owner = kb::SlotObject(u.object, Sym(names::kSymOwner));
    return owner && IsTriconnectionObject(owner);
  }
  KbObject* peer = PeerOf(port);
  const std::vector<KbObject*> listed =
      kb::ReadSlotElements<KbObject*>(u.object, Sym(names::kSymPortList));
  for (std::size_t i = 0; i < listed.size() && i < 4; ++i)
    if (listed[i] && (listed[i] == port || listed[i] == peer)) return true;
  return false;
}

bool EndInside(std::int64_t x, std::int64_t y, const CheckedObject& u) {
  return u.lx + kInsideMargin < x && x < u.hx - kInsideMargin && u.ly + kInsideMargin < y &&
         y < u.hy - kInsideMargin;
}

void MarkPair(const CheckedObject& l, const CheckedObject& u, CircuitFaults& faults) {
  MarkObjectWarning(l.object, kWarningDrawingFault);
  MarkObjectWarning(u.object, kWarningDrawingFault);
  faults.Set(CircuitFault::kWireThroughPoint);
}

// Points and junctions in square cells, so that a wire meets only the points near it: each
// is listed in every cell its box touches. A box touching more cells than kMostCells across
// (only a damaged file makes one) is kept apart and met by every query.
class PointGrid {
 public:
  void Add(const CheckedObject* c) {
    const std::int64_t cx1 = Cell(c->lx), cx2 = Cell(c->hx), cy1 = Cell(c->ly), cy2 = Cell(c->hy);
    if (cx2 - cx1 >= kMostCells || cy2 - cy1 >= kMostCells) {
      oversized_.push_back(c);
      return;
    }
    for (std::int64_t cy = cy1; cy <= cy2; ++cy)
      for (std::int64_t cx = cx1; cx <= cx2; ++cx) cells_[Key(cx, cy)].push_back(c);
  }
  // Each point whose box may reach across y between x1 and x2, once.
  template <class Visit>
  void VisitRow(std::int64_t y, std::int64_t x1, std::int64_t x2, Visit visit) const {
    VisitStrip(Cell(y), Cell(x1), Cell(x2), false, visit);
  }
  // Each point whose box may reach across x between y1 and y2, once.
  template <class Visit>
  void VisitColumn(std::int64_t x, std::int64_t y1, std::int64_t y2, Visit visit) const {
    VisitStrip(Cell(x), Cell(y1), Cell(y2), true, visit);
  }
  // Each point whose box may hold (x, y), once.
  template <class Visit>
  void VisitAt(std::int64_t x, std::int64_t y, Visit visit) const {
    if (auto it = cells_.find(Key(Cell(x), Cell(y))); it != cells_.end())
      for (const CheckedObject* c : it->second) visit(*c);
    for (const CheckedObject* c : oversized_) visit(*c);
  }

 private:
  static constexpr std::int64_t kCellSize = 32768;  // 32 units
  static constexpr std::int64_t kMostCells = 64;

  static std::int64_t Cell(std::int64_t v) {
    return v >= 0 ? v / kCellSize : -((-v + kCellSize - 1) / kCellSize);
  }
  static std::uint64_t Key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xFFFFFFFFu);
  }
  // The cells of one row (or column) from `first` to `last` along it; a point met in several
  // is visited in the first of them that the strip holds. A strip longer than the points are
  // many walks every listed cell instead.
  template <class Visit>
  void VisitStrip(std::int64_t across, std::int64_t first, std::int64_t last, bool column,
                  Visit visit) const {
    auto along_of = [&](const CheckedObject& c) { return Cell(column ? c.ly : c.lx); };
    auto across_ok = [&](const CheckedObject& c) {
      return Cell(column ? c.lx : c.ly) <= across && across <= Cell(column ? c.hx : c.hy);
    };
    auto visit_first = [&](std::int64_t along, const CheckedObject& c) {
      if (std::max(along_of(c), first) == along) visit(c);
    };
    if (last - first > static_cast<std::int64_t>(cells_.size())) {
      for (const auto& [key, list] : cells_) {
        const auto cx = static_cast<std::int32_t>(key >> 32);
        const auto cy = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
        const std::int64_t a = column ? cy : cx, b = column ? cx : cy;
        if (b != across || a < first || a > last) continue;
        for (const CheckedObject* c : list) visit_first(a, *c);
      }
    } else {
      for (std::int64_t along = first; along <= last; ++along) {
        auto it = cells_.find(column ? Key(across, along) : Key(along, across));
        if (it == cells_.end()) continue;
        for (const CheckedObject* c : it->second) visit_first(along, *c);
      }
    }
    for (const CheckedObject* c : oversized_)
      if (across_ok(*c)) visit(*c);
  }

  std::unordered_map<std::uint64_t, std::vector<const CheckedObject*>> cells_;
  std::vector<const CheckedObject*> oversized_;
};

}  // namespace

void CheckWiresThroughPoints(const std::vector<CheckedObject>& objects, CircuitFaults& faults) {
  PointGrid grid;
  for (const CheckedObject& c : objects)
    if (!c.internal && (c.port || c.junction)) grid.Add(&c);

  for (const CheckedObject& l : objects) {
    if (!l.line || l.internal) continue;
    // Crossing: the point's extent along the line lies within the line, across it around it.
    if (IsHorizontal(l))
      grid.VisitRow(l.y1, l.lx, l.hx, [&](const CheckedObject& u) {
        if (l.lx <= u.lx && u.hx <= l.hx && u.ly < l.y1 && l.y1 < u.hy) MarkPair(l, u, faults);
      });
    if (IsVertical(l))
      grid.VisitColumn(l.x1, l.ly, l.hy, [&](const CheckedObject& u) {
        if (l.ly <= u.ly && u.hy <= l.hy && u.lx < l.x1 && l.x1 < u.hx) MarkPair(l, u, faults);
      });
    // Ending inside a point that is not the line's own.
    for (const std::pair<std::int64_t, std::int64_t>& end :
         {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
      grid.VisitAt(end.first, end.second, [&](const CheckedObject& u) {
        if (EndInside(end.first, end.second, u) && !EndBelongs(l, u)) MarkPair(l, u, faults);
      });
  }
}

}  // namespace circuit_check
