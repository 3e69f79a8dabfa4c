// The pair rules against plain pair loops written straight from their definitions, on
// seeded random sheets crowded enough that every rule fires and every boundary is met.
#include <random>
#include <set>

#include "kb/circuit_check_internal.h"
#include "kb/groups.h"
#include "kb/object_kind.h"
#include "kb/ports_slot_access.h"
#include "kb/wire_links.h"
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using circuit_slots::Sym;

// A box with its corners sorted, low before high. The fields are wider than the box's own
// integers, so differences and margins computed from them cannot overflow.
struct Ordered {
  long long lx, ly, hx, hy;
};
// Corners may be stored in either order, since a line can run backwards and RandomSheet also makes
// mirrored components. The rules below compare low and high sides and would miss such boxes
// without this sorting.
Ordered OrderedBox(const KbObject* o) {
  return {std::min<long long>(o->box[0], o->box[2]), std::min<long long>(o->box[1], o->box[3]),
          std::max<long long>(o->box[0], o->box[2]), std::max<long long>(o->box[1], o->box[3])};
}
// A line of no length passes both this test and Vertical, so the wire rules try it in both
// directions.
bool Horizontal(const KbObject* o) { return o->box[1] == o->box[3]; }
bool Vertical(const KbObject* o) { return o->box[0] == o->box[2]; }
KbObject* Gate(KbObject* o) { return kb::SlotObject(o, Sym(names::kSymGate)); }

// The plain pair loops: the marks each rule gives, as (object, rule) pairs.
std::set<std::pair<KbObject*, int>> ReferenceMarks(int row) {
  // Objects are gathered in table order, which the pair loops rely on: with i < j, the object at i
  // is the earlier one, and rules 6 and 7 mark only that one. The first two table entries are
  // passed over.
  std::vector<KbObject*> objects;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i)->sheet_row == row) objects.push_back(ObjectTableEntry(i));
  // A set, because one object can break the same rule with several partners and must still count
  // once.
  std::set<std::pair<KbObject*, int>> marks;
  const std::size_t n = objects.size();
  // An object with class code 0 enters the component rules directly, whatever slots it has. Others
  // must qualify through their class and their slots.
  auto kind0 = [](KbObject* o) { return o->class_code == 0; };
  auto plain = [](KbObject* o) {
    return !IsLineSegmentObject(o) && !IsConnectionObject(o) && !IsTextObject(o) &&
           !IsGroupObject(o);
  };
  auto ports = [](KbObject* o) {
    return circuit_slots::ValueCount(o, Sym(names::kSymPortList)) >= 1;
  };
  auto rechteck = [](KbObject* o) { return IsInstanceOf(o, "rechteck") != 0; };
  for (std::size_t i = 0; i < n; ++i) {
    KbObject* s = objects[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      // Both low corners may differ by up to 1024 inclusive, in x and in y; 1025 in either is too
      // far. Points under the same first parent are left out, and so are points with mark 4.
      KbObject* e = objects[j];
      // Points on points.
      if (IsConnectionObject(s) && s->mark != 4 && IsConnectionObject(e) && e->mark != 4 &&
          std::llabs(static_cast<long long>(e->box[0]) - s->box[0]) <= 1024 &&
          std::llabs(static_cast<long long>(e->box[1]) - s->box[1]) <= 1024 &&
          wiring::FirstParent(e) != wiring::FirstParent(s))
        marks.insert({s, 6});
      // Wires on wires.
      if (IsLineSegmentObject(s) && IsLineSegmentObject(e) && Gate(s) != Gate(e)) {
        // The shared stretch is the smaller high end minus the larger low end, which is negative
        // when the lines are apart. Lines over 0 to 10000 and 5903 to 20000 share 4097 and are
        // marked; starting the second at 5904 leaves 4096, which is allowed.
        const Ordered l = OrderedBox(s), m = OrderedBox(e);
        if (Horizontal(s) && Horizontal(e) && s->box[1] == e->box[1] &&
            std::min(l.hx, m.hx) - std::max(l.lx, m.lx) >= 4097)
          marks.insert({s, 7});
        if (Vertical(s) && Vertical(e) && s->box[0] == e->box[0] &&
            std::min(l.hy, m.hy) - std::max(l.ly, m.ly) >= 4097)
          marks.insert({s, 7});
      }
    }
  }
  // Overlaps.
  auto overlap_candidate = [&](KbObject* o) {
    return kind0(o) || (plain(o) && !IsCadRectObject(o) && !IsCadEllipseObject(o) && ports(o) &&
                        (IsTriconnectionObject(o) || rechteck(o)));
  };
  for (std::size_t i = 0; i < n; ++i) {
    KbObject* k = objects[i];
    if (!overlap_candidate(k)) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      KbObject* m = objects[j];
      if (!overlap_candidate(m)) continue;
      // A component outside any group stands in as its own group, so a later object whose outer
      // group is k itself is also skipped. Two ungrouped components are still compared, because
      // the test needs m to have a group.
      KbObject* kg = GetOuterGroup(k) ? GetOuterGroup(k) : k;
      if (GetOuterGroup(m) && GetOuterGroup(m) == kg) continue;
      const Ordered a = OrderedBox(k), b = OrderedBox(m);
      // The boxes must share more than 2048 in both directions. If one ends at 10000, another
      // starting at 7952 shares exactly 2048 and passes, while one starting at 7951 overlaps.
      if (std::max(a.lx, b.lx) < std::min(a.hx, b.hx) - 2048 &&
          std::max(a.ly, b.ly) < std::min(a.hy, b.hy) - 2048) {
        marks.insert({k, 8});
        marks.insert({m, 8});
      }
    }
  }
  // Labels.
  auto label_of = [&](KbObject* o) -> const char* {
    // Returning nullptr means the object takes no part in the label rule. That covers the wrong
    // kind of object, one with a value of its own in the tag slot, and one with a missing or empty
    // label, so two unlabelled components never count as equal.
    if (!(kind0(o) || (plain(o) && !IsTriconnectionObject(o) &&
                       GetSlotValueType(o, "all_trans") > kKbNone && rechteck(o))))
      return nullptr;
    if (GetSlotValueType(o, Sym(names::kSymTag)) > kKbNone) return nullptr;
    const char* label = kb::SlotText(o, Sym(names::kSymLabel));
    return label && *label ? label : nullptr;
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const char* a = label_of(objects[i]);
      const char* b = label_of(objects[j]);
      // Both pointers are tested before a string is built from one of them, and the comparison is
      // by text, not by address.
      if (a && b && std::string(a) == b) {
        marks.insert({objects[i], 9});
        marks.insert({objects[j], 9});
      }
    }
  // Wires through components and through points.
  for (KbObject* l : objects) {
    if (!IsLineSegmentObject(l)) continue;
    const Ordered lb = OrderedBox(l);
    for (KbObject* k : objects) {
      // Junctions are left out here even when their class code is 0; wires meeting them are judged
      // by the point rule further down.
      if (IsTriconnectionObject(k) || !(kind0(k) || (plain(k) && ports(k) && rechteck(k))))
        continue;
      const Ordered kb_ = OrderedBox(k);
      // Across the wire the component must lie strictly on both sides, so a wire along its edge
      // does not count. Along the wire equality is enough: a component from 40 to 60 is crossed by
      // a wire from 40 to 60, but not by one ending at 59.
      if (Horizontal(l) && kb_.ly < l->box[1] && l->box[1] < kb_.hy && kb_.lx >= lb.lx &&
          kb_.hx <= lb.hx)
        marks.insert({l, 10});
      if (Vertical(l) && kb_.lx < l->box[0] && l->box[0] < kb_.hx && kb_.ly >= lb.ly &&
          kb_.hy <= lb.hy)
        marks.insert({l, 10});
    }
    // Mark 4 exempts a line from the point rule only; the component rule above has already been
    // applied to it.
    if (l->mark == 4) continue;
    for (KbObject* u : objects) {
      if (u->mark == 4 || !(IsConnectionObject(u) || IsTriconnectionObject(u))) continue;
      const Ordered ub = OrderedBox(u);
      bool hit = (Horizontal(l) && ub.ly < l->box[1] && l->box[1] < ub.hy && ub.lx >= lb.lx &&
                  ub.hx <= lb.hx) ||
                 (Vertical(l) && ub.lx < l->box[0] && l->box[0] < ub.hx && ub.ly >= lb.ly &&
                  ub.hy <= lb.hy);
      // The ends matter only if the line does not already cross the whole box. An end that is
      // allowed does not settle the matter, as the other end is still tried.
      for (int end = 0; end < 2 && !hit; ++end) {
        const long long x = l->box[end * 2], y = l->box[end * 2 + 1];
        // An end counts only when it is more than 3072 inside each side. In a box from 0 to 10240
        // that means 3073 to 7167, so merely touching the rim is no fault.
        if (!(ub.lx + 3072 < x && x < ub.hx - 3072 && ub.ly + 3072 < y && y < ub.hy - 3072))
          continue;
        KbObject* port = Gate(l);
        KbObject* peer = port ? kb::SlotObject(port, Sym(names::kSymPeer)) : nullptr;
        bool fine = false;
        // A line may end in its own port, in the point wired to that port, or in a point owned by
        // a junction.
        if (IsConnectionObject(u)) {
          KbObject* owner = kb::SlotObject(u, Sym(names::kSymOwner));
          fine = u == port || (port && kb::SlotObject(u, Sym(names::kSymPeer)) == port) ||
                 (owner && IsTriconnectionObject(owner));
        } else {
          // For a junction, one of its first four listed ports must be the line's port or that
          // port's peer. Testing the element first keeps an empty entry from matching a missing
          // port or peer.
          const auto listed = kb::ReadSlotElements<KbObject*>(u, Sym(names::kSymPortList));
          for (std::size_t i = 0; i < listed.size() && i < 4; ++i)
            fine = fine || (listed[i] && (listed[i] == port || listed[i] == peer));
        }
        hit = !fine;
      }
      if (hit) {
        marks.insert({l, 11});
        marks.insert({u, 11});
      }
    }
  }
  return marks;
}

// Adds the random sheet builder to the check fixture. The builder only places objects and links
// them; the test compares the results.
class PairRulesReference : public CircuitCheckTest {
 protected:
  // A crowded random sheet: components, points, junctions, lines, groups and labels on a
  // small field with coordinates near every rule's boundary; a spread above 1 scales the
  // field, so that boxes reach over many of the index cells of the rules, or over very many.
  void RandomSheet(std::mt19937& rng, int spread = 1) {
    // The argument must be above zero, since it is the divisor. Callers with a possibly empty list
    // guard against that themselves.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // The offsets sit on both sides of the rule limits: 1024 and 1025 for points, 2048 and 2049
    // for overlaps, 3072 and 3073 for line ends, 4096 and 4097 for wires.
    const int near[] = {0, 1, -1, 1024, 1025, 2048, 2049, 3072, 3073, 4096, 4097};
    // The spread multiplies the offsets too, so 1025 becomes 65600 at a spread of 64. The exact
    // limits are therefore met mainly on sheets with a spread of 1.
    auto coord = [&]() { return (pick(12) * 4096 + near[pick(11)]) * spread; };
    const char* point_classes[] = {"PConnection", "HConnection", "EConnection"};
    std::vector<std::string> owners, points;
    for (int i = 0, n = 2 + pick(8); i < n; ++i) {
      const std::string name = Format("c%d", i);
      const bool junction = pick(4) == 0;
      const int x = coord(), y = coord();
      // The sign drawn for the width mirrors about half of the boxes, so their corners are stored
      // in reverse order.
      Place(name.c_str(),
            junction       ? "PTriconnection"
            : pick(5) == 0 ? "TEXT"
                           : "Valve",
            x, y, x + coord() * (pick(2) ? 1 : -1), y + coord());
      owners.push_back(name);
      if (pick(3) == 0) ClassifyObject(Obj(name.c_str()));
      if (pick(3) == 0) {
        Run(Format("OSV(%s all_trans INT 1)", name.c_str()));
        // Just three label texts are used, so equal labels turn up often even among few
        // components.
        Run(Format("OSV(%s %s STRING L%d)", name.c_str(), SymText(names::kSymLabel), pick(3)));
      }
      if (pick(6) == 0) Run(Format("OSV(%s %s STRING T)", name.c_str(), SymText(names::kSymTag)));
    }
    for (int i = 0, n = pick(12); i < n; ++i) {
      const std::string name = Format("p%d", i);
      // The owner may be a junction or a text as well as a valve, which brings up the exemption
      // for points owned by junctions. Points land anywhere on the field, not next to their owner.
      KbObject* p = PlacePort(name.c_str(), owners[pick(static_cast<int>(owners.size()))].c_str(),
                              coord(), coord(), point_classes[pick(3)]);
      if (pick(4) == 0) p->mark = 4;
      points.push_back(name);
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); i += 2)
      if (pick(2)) ConnectPorts(Obj(points[i].c_str()), Obj(points[i + 1].c_str()), 0, 0, 0);
    // Each line needs a port to hold it, so a sheet without points gets none.
    for (int i = 0, n = points.empty() ? 0 : pick(14); i < n; ++i) {
      const int x = coord(), y = coord();
      // Shape 0 is horizontal, 1 vertical, 2 usually slanted, and 3 has no length. Subtracting
      // 20000 from the coordinate lets lines run both ways from their start.
      const int shape = pick(4);
      const int x2 = shape == 1 ? x : x + coord() - 20000;
      const int y2 = shape == 0 ? y : y + coord() - 20000;
      KbObject* l =
          LineAt(Format("l%d", i).c_str(), points[pick(static_cast<int>(points.size()))].c_str(), x,
                 y, shape == 3 ? x : x2, shape == 3 ? y : y2);
      if (pick(5) == 0) l->mark = 4;
    }
    if (owners.size() >= 2 && pick(2)) {
      Place("g", "group", 0, 0, 1, 1);
      // The same owner can be drawn twice, which leaves a group with one member. The link is
      // written from both sides, in the group's member list and in the member's group slot.
      for (int i = 0; i < 2; ++i) {
        const std::string& member = owners[pick(static_cast<int>(owners.size()))];
        Run(Format("OAV(g %s SET OBJECT %s)", StrText(names::kStrMemberSlot), member.c_str()));
        Run(Format("OSV(%s %s OBJECT g)", member.c_str(), SymText(names::kSymGroup)));
      }
    }
  }
};

TEST_F(PairRulesReference, AgreeWithPlainPairLoopsOnRandomSheets) {
  // The seed is fixed, so the traced sheet number leads back to the same sheet when the test is
  // run again.
  std::mt19937 rng(20261212);
  int fired[12] = {};
  for (int sheet = 0; sheet < 2600; ++sheet) {
    SCOPED_TRACE(sheet);
    // The first 2000 sheets are crowded, the next 300 are spread by 8, and the last 300 by 64.
    RandomSheet(rng, sheet < 2000 ? 1 : sheet < 2300 ? 8 : 64);
    // The reference is taken before the checked rules run, so it sees the sheet as it was placed.
    const std::set<std::pair<KbObject*, int>> expected = ReferenceMarks(kRow);
    const CircuitFaults faults = circuit_check::FindPairFaults(kRow);
    std::set<KbObject*> expected_objects;
    bool expected_kinds[12] = {};
    for (const auto& [object, rule] : expected) {
      expected_objects.insert(object);
      expected_kinds[rule] = true;
      ++fired[rule];
    }
    const std::pair<int, CircuitFault> kinds[] = {{6, CircuitFault::kPointsOnPoints},
                                                  {7, CircuitFault::kWiresOnWires},
                                                  {8, CircuitFault::kOverlap},
                                                  {9, CircuitFault::kLabels},
                                                  {10, CircuitFault::kWireThroughComponent},
                                                  {11, CircuitFault::kWireThroughPoint}};
    for (const auto& [rule, kind] : kinds)
      ASSERT_EQ(faults.Has(kind), expected_kinds[rule]) << rule;
    // The warning slot is read only as set or not set, so this compares marked objects, not which
    // rule marked them. The kinds compared above tell the rules apart, though only for the sheet
    // as a whole.
    std::set<KbObject*> marked;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (kb::ReadSlot<int>(ObjectTableEntry(i), StrText(names::kStrWarningSlot)))
        marked.insert(ObjectTableEntry(i));
    ASSERT_EQ(marked, expected_objects);
    Restart();
  }
  // Every rule fired somewhere.
  for (int rule = 6; rule <= 11; ++rule) EXPECT_GT(fired[rule], 0) << rule;
}

}  // namespace
