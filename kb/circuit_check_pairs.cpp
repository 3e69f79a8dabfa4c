// The pair rules of the circuit check. Each compares an object with the later ones of its
// sheet; sorting by a box edge (or grouping by a line's position) keeps the work near linear
// while giving exactly the marks of the plain pair loops.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "kb/circuit_check_internal.h"
#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/wire_links.h"

using circuit_slots::Sym;

namespace circuit_check {

namespace {

// Inclusive on both axes: points 1024 apart still count as touching, 1025 apart do not.
constexpr std::int64_t kPointReach = 1024;
// The smallest shared length that is marked; an overlap of 4096 still passes.
constexpr std::int64_t kWireOverlap = 4097;
constexpr std::int64_t kComponentOverlap = 2048;

using Objects = std::vector<CheckedObject>;

void Mark(const CheckedObject& c) { MarkObjectWarning(c.object, kWarningDrawingFault); }

// Indexes of the objects passing `keep`, sorted by `key`.
template <class Keep, class Key>
std::vector<const CheckedObject*> SortedBy(const Objects& objects, Keep keep, Key key) {
  // The entries point into `objects`, so that vector must neither grow nor go away while the list
  // is in use.
  std::vector<const CheckedObject*> sorted;
  for (const CheckedObject& c : objects)
    if (keep(c)) sorted.push_back(&c);
  // Stable, so objects with equal keys stay in table order.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [&](const CheckedObject* a, const CheckedObject* b) { return key(*a) < key(*b); });
  return sorted;
}

// The first entry of a sorted list whose key is at least `value`.
template <class Key>
std::size_t LowerBound(const std::vector<const CheckedObject*>& sorted, std::int64_t value,
                       Key key) {
  // Needs a list sorted by the same key. When no key reaches `value` the result is the list's
  // size, which ends the callers' loops at once.
  return static_cast<std::size_t>(
      std::lower_bound(sorted.begin(), sorted.end(), value,
                       [&](const CheckedObject* c, std::int64_t v) { return key(*c) < v; }) -
      sorted.begin());
}

// A line of zero length is both horizontal and vertical, so the wire rules handle it in both
// directions.
bool IsHorizontal(const CheckedObject& c) { return c.y1 == c.y2; }
bool IsVertical(const CheckedObject& c) { return c.x1 == c.x2; }

}  // namespace

// Looks at each point's neighbours within reach in x, then filters them by table order, y distance
// and parent. Only the earlier point of a pair is marked.
void CheckPointsOnPoints(const Objects& objects, CircuitFaults& faults) {
  auto x_of = [](const CheckedObject& c) { return c.x1; };
  const auto points = SortedBy(
      objects, [](const CheckedObject& c) { return c.port && !c.internal; }, x_of);
  for (const CheckedObject* s : points) {
    for (std::size_t j = LowerBound(points, s->x1 - kPointReach, x_of);
         j < points.size() && points[j]->x1 <= s->x1 + kPointReach; ++j) {
      const CheckedObject* e = points[j];
      // The later partner in table order can lie on either side in x, so the scan starts at the
      // left end of the window and this test drops the point itself and earlier ones.
      if (e->order <= s->order || std::llabs(e->y1 - s->y1) > kPointReach) continue;
      if (wiring::FirstParent(e->object) == wiring::FirstParent(s->object)) continue;
      Mark(*s);
      faults.Set(CircuitFault::kPointsOnPoints);
      // One partner is enough to mark `s`. The partner gets its own turn as `s` and stays unmarked
      // if nothing later touches it.
      break;
    }
  }
}

void CheckWiresOnWires(const Objects& objects, CircuitFaults& faults) {
  // Lines on one horizontal or one vertical, each group in table order.
  std::map<std::int64_t, std::vector<const CheckedObject*>> rows, columns;
  // Only lines with exactly the same y, or the same x, can meet in a group; slanted lines enter
  // neither map.
  for (const CheckedObject& c : objects) {
    if (!c.line) continue;
    if (IsHorizontal(c)) rows[c.y1].push_back(&c);
    if (IsVertical(c)) columns[c.x1].push_back(&c);
  }
  auto check = [&](const std::vector<const CheckedObject*>& group, bool horizontal) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const CheckedObject& l = *group[i];
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        const CheckedObject& m = *group[j];
        if (m.line_port == l.line_port) continue;
        // Negative when the lines are apart. Lines over 0..10000 and 6000..20000 share 4000 and
        // pass; if the second starts at 5000 they share 5000 and the first is marked.
        const std::int64_t overlap = horizontal ? std::min(l.hx, m.hx) - std::max(l.lx, m.lx)
                                                : std::min(l.hy, m.hy) - std::max(l.ly, m.ly);
        if (overlap < kWireOverlap) continue;
        Mark(l);
        faults.Set(CircuitFault::kWiresOnWires);
        break;
      }
    }
  };
  for (const auto& [y, group] : rows) check(group, true);
  for (const auto& [x, group] : columns) check(group, false);
}

// Sweeps the boxes from left to right, so each pair is met once, and marks both partners.
void CheckOverlaps(const Objects& objects, CircuitFaults& faults) {
  auto lx_of = [](const CheckedObject& c) { return c.lx; };
  const auto candidates = SortedBy(
      objects, [](const CheckedObject& c) { return c.overlap_candidate; }, lx_of);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const CheckedObject* a = candidates[i];
    // Once a left edge comes too close to a's right edge, all later ones do too. For a box over
    // 0..10000 the scan stops at the first left edge of 7952 or more.
    for (std::size_t j = i + 1;
         j < candidates.size() && candidates[j]->lx < a->hx - kComponentOverlap; ++j) {
      const CheckedObject* b = candidates[j];
      // The sweep runs in x order, but the group test below treats the two differently, so the
      // pair is put back into table order first.
      const CheckedObject* k = a->order < b->order ? a : b;
      const CheckedObject* n = a->order < b->order ? b : a;
      // Members of one group may overlap, and so may a group and its members.
      KbObject* k_group = k->outer_group ? k->outer_group : k->object;
      if (n->outer_group && n->outer_group == k_group) continue;
      // The loop bound checks only b's left edge against a's right one. A narrow box still has to
      // fail here: 4000..5000 within 0..10000 gives 4000 >= 2952 and is skipped.
      if (std::max(k->lx, n->lx) >= std::min(k->hx, n->hx) - kComponentOverlap) continue;
      if (std::max(k->ly, n->ly) >= std::min(k->hy, n->hy) - kComponentOverlap) continue;
      Mark(*k);
      Mark(*n);
      faults.Set(CircuitFault::kOverlap);
    }
  }
}

void CheckLabels(const Objects& objects, CircuitFaults& faults) {
  std::unordered_map<std::string, std::vector<const CheckedObject*>> by_label;
  for (const CheckedObject& c : objects) {
    if (!c.label_candidate) continue;
    // Only a STRING or SYMBOL is a label; no other word is ever read as text.
    const char* label = kb::SlotText(c.object, Sym(names::kSymLabel));
    // Objects with an empty label, or with a value in the tag slot, take no part in the
    // comparison.
    if (!label || !*label || GetSlotValueType(c.object, Sym(names::kSymTag)) > kKbNone) continue;
    by_label[label].push_back(&c);
  }
  // The map's order does not matter, because every member of a group of two or more is marked.
  for (const auto& [label, group] : by_label) {
    if (group.size() < 2) continue;
    for (const CheckedObject* c : group) Mark(*c);
    faults.Set(CircuitFault::kLabels);
  }
}

// Horizontal lines search the components by left edge, vertical ones by lower y edge. The search
// stops at the first hit, and only the wire is marked.
void CheckWiresThroughComponents(const Objects& objects, CircuitFaults& faults) {
  auto lx_of = [](const CheckedObject& c) { return c.lx; };
  auto ly_of = [](const CheckedObject& c) { return c.ly; };
  auto keep = [](const CheckedObject& c) { return c.through_candidate; };
  const auto by_x = SortedBy(objects, keep, lx_of);
  const auto by_y = SortedBy(objects, keep, ly_of);
  for (const CheckedObject& l : objects) {
    if (!l.line) continue;
    bool through = false;
    if (IsHorizontal(l))
      for (std::size_t j = LowerBound(by_x, l.lx, lx_of);
           !through && j < by_x.size() && by_x[j]->lx <= l.hx; ++j) {
        const CheckedObject& k = *by_x[j];
        // The scan already keeps the component's left edge within the line, so only its right edge
        // is left to test. A line at y 5000 over 0..20000 runs through a box of x 4000..9000, y
        // 3000..7000; one ending at x 8000 does not.
        through = k.ly < l.y1 && l.y1 < k.hy && k.hx <= l.hx;
      }
    if (IsVertical(l))
      for (std::size_t j = LowerBound(by_y, l.ly, ly_of);
           !through && j < by_y.size() && by_y[j]->ly <= l.hy; ++j) {
        const CheckedObject& k = *by_y[j];
        through = k.lx < l.x1 && l.x1 < k.hx && k.hy <= l.hy;
      }
    if (!through) continue;
    Mark(l);
    faults.Set(CircuitFault::kWireThroughComponent);
  }
}

}  // namespace circuit_check
