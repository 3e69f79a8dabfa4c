// Wires through connection points and T-junctions: a wire that crosses a point, or ends inside
// one that is not its own, is marked together with the point.
#include <algorithm>

#include "kb/circuit_check_internal.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/ports_slot_access.h"

using circuit_slots::Sym;

namespace circuit_check {

namespace {

// An end lies inside a point when it is inside its box shrunk by this on every side.
constexpr std::int64_t kInsideMargin = 3072;

using Sorted = std::vector<const CheckedObject*>;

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

}  // namespace

void CheckWiresThroughPoints(const std::vector<CheckedObject>& objects, CircuitFaults& faults) {
  Sorted by_x, by_y;
  std::int64_t widest = 0;
  for (const CheckedObject& c : objects) {
    if (c.internal || !(c.port || c.junction)) continue;
    by_x.push_back(&c);
    widest = std::max(widest, c.hx - c.lx);
  }
  by_y = by_x;
  std::stable_sort(by_x.begin(), by_x.end(),
                   [](const CheckedObject* a, const CheckedObject* b) { return a->lx < b->lx; });
  std::stable_sort(by_y.begin(), by_y.end(),
                   [](const CheckedObject* a, const CheckedObject* b) { return a->ly < b->ly; });
  auto first_x = [&](std::int64_t value) {
    return static_cast<std::size_t>(
        std::lower_bound(by_x.begin(), by_x.end(), value,
                         [](const CheckedObject* c, std::int64_t v) { return c->lx < v; }) -
        by_x.begin());
  };
  auto first_y = [&](std::int64_t value) {
    return static_cast<std::size_t>(
        std::lower_bound(by_y.begin(), by_y.end(), value,
                         [](const CheckedObject* c, std::int64_t v) { return c->ly < v; }) -
        by_y.begin());
  };

  for (const CheckedObject& l : objects) {
    if (!l.line || l.internal) continue;
    // Crossing: the point's extent along the line lies within the line, across it around it.
    if (IsHorizontal(l))
      for (std::size_t j = first_x(l.lx); j < by_x.size() && by_x[j]->lx <= l.hx; ++j) {
        const CheckedObject& u = *by_x[j];
        if (u.hx <= l.hx && u.ly < l.y1 && l.y1 < u.hy) MarkPair(l, u, faults);
      }
    if (IsVertical(l))
      for (std::size_t j = first_y(l.ly); j < by_y.size() && by_y[j]->ly <= l.hy; ++j) {
        const CheckedObject& u = *by_y[j];
        if (u.hy <= l.hy && u.lx < l.x1 && l.x1 < u.hx) MarkPair(l, u, faults);
      }
    // Ending inside a point that is not the line's own.
    for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
      for (std::size_t j = first_x(x - widest); j < by_x.size() && by_x[j]->lx < x - kInsideMargin;
           ++j) {
        const CheckedObject& u = *by_x[j];
        if (EndInside(x, y, u) && !EndBelongs(l, u)) MarkPair(l, u, faults);
      }
    }
  }
}

}  // namespace circuit_check
