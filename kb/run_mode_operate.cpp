/*
 * Steps the switching slot of a pressed object to another of its listed states, or back to its
 * initial value on a release, and reports the change to the running sheet. OperateComponent checks
 * queue, run state and object, then either queues the click or gathers the targets: the pressed
 * object, or the tagged switches of the sheet sharing its tag. OperateOne changes one target, with
 * CheckZone and BackSideByAngle deciding whether and in which direction the click counts. Its
 * Operated result drives sound, repaint, sheet flags and pending action. IsInOperateZone asks the
 * zone question without changing anything.
 */
#include "kb/run_mode_operate.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "platform/paths.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr const char* kSoundFolder = "snd";
// Boxes and clicks count 1024 to a whole unit, so zone edges are multiplied by this before they
// are compared with a click.
constexpr int kUnit = 1024;
// The variant shifts of the hit zones, in whole units.
constexpr int kTwoStateShift = 25;
constexpr int kNarrowShift = 25;
constexpr int kWideShift = 39;

using B = ZoneBase;
using X = ZoneAxis;
constexpr ZoneEdge E(ZoneBase base, int sign, int units) { return {base, sign, units}; }
// Filler for rows whose has_back_side is false; CheckZone does not read it there.
constexpr ZoneBackSide kNoBack{X::kX, false, {B::kZero, 0, 0}};

// CheckZone takes the first row whose class and angle both fit, so row order matters for an object
// that is an instance of several listed classes. For the first row and a box 200 units wide, the
// middle is 102400, so x runs from 102400 - 63 * 1024 = 37888 to 102400 + 21 * 1024 = 123904, and
// y from 92160 to 117760. With a shift of 25 the x range moves to 63488 to 149504.
constexpr std::array kZones = {
    HitZone{names::kStrHandValveClass, 0, E(B::kMiddle, 1, -63), E(B::kMiddle, 1, 21),
            E(B::kZero, 0, 90), E(B::kZero, 0, 115), false, kNoBack},
    HitZone{names::kStrHandValveClass, 90, E(B::kZero, 0, 90), E(B::kZero, 0, 115),
            E(B::kMiddle, -1, -21), E(B::kMiddle, -1, 63), false, kNoBack},
    HitZone{names::kStrHandValveClass, 180, E(B::kMiddle, -1, -21), E(B::kMiddle, -1, 63),
            E(B::kSize, 0, -115), E(B::kSize, 0, -90), false, kNoBack},
    HitZone{names::kStrHandValveClass, 270, E(B::kSize, 0, -115), E(B::kSize, 0, -90),
            E(B::kMiddle, 1, -63), E(B::kMiddle, 1, 21), false, kNoBack},
    HitZone{names::kStrHandValveClass2, 0, E(B::kMiddle, 1, -36), E(B::kMiddle, 1, 50),
            E(B::kZero, 0, 90), E(B::kZero, 0, 115), false, kNoBack},
    HitZone{names::kStrHandValveClass2, 90, E(B::kZero, 0, 90), E(B::kZero, 0, 115),
            E(B::kMiddle, -1, -50), E(B::kMiddle, -1, 36), false, kNoBack},
    HitZone{names::kStrHandValveClass2, 180, E(B::kMiddle, -1, -50), E(B::kMiddle, -1, 36),
            E(B::kSize, 0, -115), E(B::kSize, 0, -90), false, kNoBack},
    HitZone{names::kStrHandValveClass2, 270, E(B::kSize, 0, -115), E(B::kSize, 0, -90),
            E(B::kMiddle, 1, -36), E(B::kMiddle, 1, 50), false, kNoBack},
    HitZone{names::kStrMultiStateValveClass,
            0,
            E(B::kMiddle, 1, -13),
            E(B::kMiddle, 1, 80),
            E(B::kZero, 0, 45),
            E(B::kZero, 0, 70),
            true,
            {X::kX, true, E(B::kMiddle, 1, 40)}},
    HitZone{names::kStrMultiStateValveClass,
            90,
            E(B::kZero, 0, 45),
            E(B::kZero, 0, 70),
            E(B::kMiddle, -1, -80),
            E(B::kMiddle, -1, 13),
            true,
            {X::kY, false, E(B::kMiddle, 1, -40)}},
    HitZone{names::kStrMultiStateValveClass,
            180,
            E(B::kMiddle, -1, -80),
            E(B::kMiddle, -1, 13),
            E(B::kZero, 0, 30),
            E(B::kZero, 0, 55),
            true,
            {X::kX, false, E(B::kMiddle, 1, -40)}},
    HitZone{names::kStrMultiStateValveClass,
            270,
            E(B::kZero, 0, 30),
            E(B::kZero, 0, 55),
            E(B::kMiddle, 1, -13),
            E(B::kMiddle, 1, 80),
            true,
            {X::kY, true, E(B::kMiddle, -1, 40)}},
};

// Instances of these classes switch together when they share a tag; an object of another class is
// operated alone even if it has one.
constexpr int kTaggedSwitchClasses[] = {
    names::kStrTaggedSwitchClass1, names::kStrTaggedSwitchClass2, names::kStrTaggedSwitchClass3,
    names::kStrTaggedSwitchClass4, names::kStrTaggedSwitchClass5, names::kStrTaggedSwitchClass6};
// These add to the tagged classes for the switch sound only; they do not make an object switch by
// tag.
constexpr int kSwitchSoundClasses[] = {names::kStrSwitchSoundClass1, names::kStrSwitchSoundClass2,
                                       names::kStrSwitchSoundClass3, names::kStrSwitchSoundClass4,
                                       names::kStrSwitchSoundClass5};
constexpr int kValveSoundClasses[] = {names::kStrValveSoundClass, names::kStrMultiStateValveClass,
                                      names::kStrHandValveClass, names::kStrHandValveClass2};

CircuitHost& Host() { return GetCircuitHost(); }

// The array length is deduced, so a class list can grow without a count to keep in step.
template <std::size_t N>
bool IsOfAny(KbObject* object, const int (&entries)[N]) {
  for (int entry : entries)
    if (IsInstanceOf(object, Str(entry))) return true;
  return false;
}
bool IsTaggedSwitch(KbObject* o) { return IsOfAny(o, kTaggedSwitchClasses); }
bool IsSwitchSoundClass(KbObject* o) {
  return IsTaggedSwitch(o) || IsOfAny(o, kSwitchSoundClasses);
}
bool IsValveSoundClass(KbObject* o) {
  return IsInstanceOf(o, Str(names::kStrCombiValveClass)) || IsOfAny(o, kValveSoundClasses);
}

// A SYMBOL or text value; nothing for any other type (its word is no text).
const char* TextOfFacet(const KbFacet* facet) {
  if (!facet) return nullptr;
  return kb::TextOf({facet->type, facet->value});
}

// Only spaces separate states, and leading, trailing or repeated ones yield no empty entry: "a  b
// " gives "a" and "b". OperateOne relies on this when it counts the states.
std::vector<std::string> SplitStates(const char* list) {
  std::vector<std::string> states;
  std::string current;
  for (const char* p = list; *p; ++p) {
    if (*p == ' ') {
      if (!current.empty()) states.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) states.push_back(current);
  return states;
}

// The shift is added in whole units before scaling, and its sign lets one variant move the zone
// right in one orientation and left in the opposite one. With middle 102400, sign -1, units 63 and
// shift 25 the edge is 102400 + 38 * 1024 = 141312. The arithmetic is 64-bit so that scaling does
// not overflow an int.
long long EdgeValue(const ZoneEdge& edge, long long middle, long long size, int shift) {
  long long base = 0;
  if (edge.base == B::kMiddle) base = middle;
  if (edge.base == B::kSize) base = size;
  return base + (static_cast<long long>(edge.shift_sign) * shift + edge.units) * kUnit;
}

const char* VariantText(KbObject* o) { return kb::SlotText(o, Sym(names::kSymVariant)); }
// An object without a variant text matches no variant and so keeps a shift of 0.
bool VariantIs(KbObject* o, int entry) {
  const char* v = VariantText(o);
  return v && std::strcmp(v, Str(entry)) == 0;
}

// back_side stays false for zones without a back side; only rows with has_back_side set it.
struct ZoneAnswer {
  bool inside = true;
  bool back_side = false;
};

// The zone test of the object's class and orientation; nullopt when the class has zones but
// not for this orientation (the multi-state class refuses then).
std::optional<ZoneAnswer> CheckZone(KbObject* o, int angle, long long x, long long y,
                                    bool* has_zones) {
  *has_zones = false;
  // Clicks are relative to the box corner, so width and height are enough to place a zone.
  // Widening before the subtraction keeps a box with far apart corners from overflowing.
  const long long w = o->box[2] - static_cast<long long>(o->box[0]);
  const long long h = o->box[3] - static_cast<long long>(o->box[1]);
  for (const HitZone& zone : kZones) {
    // has_zones is set by the class alone, before the angle is compared. This lets a caller tell a
    // class without zones from one that has none for this orientation, as both return nullopt.
    if (!IsInstanceOf(o, Str(zone.class_entry))) continue;
    *has_zones = true;
    if (zone.angle != angle) continue;
    int shift = 0;
    if (zone.class_entry == names::kStrMultiStateValveClass)
      shift = VariantIs(o, names::kStrZoneVariantNarrow) ? kNarrowShift
              : VariantIs(o, names::kStrZoneVariantWide) ? kWideShift
                                                         : 0;
    else if (VariantIs(o, names::kStrZoneVariantShifted))
      shift = kTwoStateShift;
    ZoneAnswer answer;
    // All four bounds are inclusive, so a click exactly on an edge still counts as inside.
    answer.inside = x >= EdgeValue(zone.x_from, w / 2, w, shift) &&
                    x <= EdgeValue(zone.x_to, w / 2, w, shift) &&
                    y >= EdgeValue(zone.y_from, h / 2, h, shift) &&
                    y <= EdgeValue(zone.y_to, h / 2, h, shift);
    if (zone.has_back_side) {
      const bool on_x = zone.back.axis == X::kX;
      const long long edge = EdgeValue(zone.back.edge, on_x ? w / 2 : h / 2, on_x ? w : h, shift);
      const long long v = on_x ? x : y;
      // The comparison is strict either way: a click exactly on the dividing edge is not on the
      // back side.
      answer.back_side = zone.back.below ? v < edge : v > edge;
    }
    return answer;
  }
  return std::nullopt;
}

// A switched object is also done, but not the reverse: releasing an object already at its initial
// value is done without having switched, so it causes no sound.
struct Operated {
  bool done = false;      // the object was operated
  bool switched = false;  // its state changed (for the sound)
};

// The back side by orientation for classes without a zone; nullopt for other orientations.
std::optional<bool> BackSideByAngle(KbObject* o, int angle, long long x, long long y) {
  // The side turns with the object: left half at 0, lower y excluded at 90, right half at 180, and
  // so on. The exact middle counts as front, since each comparison is strict.
  const long long mx = (o->box[2] - static_cast<long long>(o->box[0])) / 2;
  const long long my = (o->box[3] - static_cast<long long>(o->box[1])) / 2;
  switch (angle) {
    case 0:
      return x < mx;
    case 90:
      return y > my;
    case 180:
      return x > mx;
    case 270:
      return y < my;
    default:
      return std::nullopt;
  }
}

// A configurable valve whose hand actuation on either side is a locking one (its name holds
// an F) stays where the hand left it.
bool LocksByHand(KbObject* valve) {
  // One side with an F in its name is enough, and the test is case-sensitive; a side without text
  // is passed over.
  for (const int slot : {names::kStrHandActuationSlotLeft, names::kStrHandActuationSlotRight}) {
    const char* name = kb::SlotText(valve, Str(slot));
    if (name && std::strchr(name, 'F')) return true;
  }
  return false;
}

Operated OperateOne(KbObject* o, int x, int y) {
  Operated result;
  // The switch slot holds the name of another slot, and that other slot is the one whose value is
  // read and changed below.
  const char* slot = kb::SlotText(o, Sym(names::kSymSwitchSlot));
  if (!slot) return result;
  const char* state_copy_slot = Str(names::kStrSwitchStateSlot);
  const char* list = TextOfFacet(FindFacetRecord(o, slot, Sym(names::kSymStatesFacet)));
  const char* new_state = nullptr;
  if (list) {
    const std::vector<std::string> states = SplitStates(list);
    // Fewer than two states give nothing to step to.
    if (states.size() < 2) return result;
    const int n = static_cast<int>(states.size());
    const char* current = TextOfFacet(FindSlotValueFacet(o, slot));
    // A current value that is missing or not in the list counts as the first state, so a two-state
    // object then goes to the second. If the list repeats a state, its last position wins.
    int p = 0;
    for (int i = 0; current && i < n; ++i)
      if (states[i] == current) p = i;
    const int angle = kb::ReadSlot<int>(o, Sym(names::kSymAngle)).value_or(0);
    std::string chosen;
    // x alone marks a release; it is handled before the zone tests because such a call carries no
    // usable position.
    if (x == -1) {
      const char* rest = TextOfFacet(FindFacetRecord(o, slot, Str(names::kStrInitialValueFacet)));
      // Writing only a differing value keeps switched false when the object is already at rest;
      // the release still counts as done.
      if (rest && (!current || std::strcmp(rest, current) != 0)) {
        kb::SetSlot(o, slot, kb::Symbol{MakeSymbol(rest, 1)});
        result.switched = true;
      }
      result.done = true;
      // A combi valve gets its released value here unless a hand actuation locks, in which case
      // the hand-lock slot is left as it was.
      if (IsInstanceOf(o, Str(names::kStrCombiValveClass)) && !LocksByHand(o))
        kb::SetSlot(o, Str(names::kStrValveHandLockSlot),
                    kb::Symbol{MakeSymbol(Str(names::kStrHandReleasedValue), 1)});
      if (rest && HasSlot(o, state_copy_slot, nullptr))
        kb::SetSlot(o, state_copy_slot, kb::Symbol{MakeSymbol(rest, 1)});
      return result;
    }
    bool has_zones = false;
    const std::optional<ZoneAnswer> zone = CheckZone(o, angle, x, y, &has_zones);
    // Two states simply toggle, wherever the click falls inside the zone. Without a zone for its
    // class or orientation the object toggles on a click anywhere.
    if (n == 2) {
      if (has_zones && zone && !zone->inside) return result;
      chosen = states[1 - std::min(p, 1)];
    } else {
      // With three or more states the side of the click gives the direction. The multi-state class
      // needs a hit in its zone; other classes need one of the four right-angled orientations, and
      // otherwise nothing changes.
      bool back = false;
      if (IsInstanceOf(o, Str(names::kStrMultiStateValveClass))) {
        if (!zone || !zone->inside) return result;
        back = zone->back_side;
      } else {
        const std::optional<bool> by_angle = BackSideByAngle(o, angle, x, y);
        if (!by_angle) return result;
        back = *by_angle;
      }
      // The step never wraps round. With three states, position 1 goes to 0 from the back and to 2
      // from the front; position 0 goes to 1 from either side, and position 2 goes back to 1 from
      // either side. Since n is at least 3 here, both results are valid indexes.
      const int next = ((back && p > 0) || p == n - 1) ? p - 1 : p + 1;
      chosen = states[next];
    }
    kb::SetSlot(o, slot, kb::Symbol{MakeSymbol(chosen.c_str(), 1)});
    // The text is read back from the slot because new_state is used after this block, when chosen
    // and the split states no longer exist.
    new_state = FindSlotValueFacet(o, slot) ? kb::SlotText(o, slot) : nullptr;
    result.switched = true;
  } else {
    // A slot without a state list can be operated only if it holds a float; it then takes the
    // preset value, or 0.0 when no preset can be read.
    if (GetSlotValueType(o, slot) != kKbFloat) return result;
    SetSlotReal(o, slot, kb::ReadSlot<double>(o, Str(names::kStrPresetValueSlot)).value_or(0.0));
    result.switched = true;
  }
  result.done = true;
  // The state copy is kept equal to the new state for objects that have such a slot. The float
  // case leaves new_state null and so does not touch the copy.
  if (new_state && HasSlot(o, state_copy_slot, nullptr))
    kb::SetSlot(o, state_copy_slot, kb::Symbol{MakeSymbol(new_state, 1)});
  return result;
}

}  // namespace

// The span refers to constant data with static lifetime, so callers may keep it.
std::span<const HitZone> HitZoneTable() { return kZones; }

// Run state, state list and queue are not looked at, so true does not promise that a click will
// change anything. For an orientation of 45 the multi-state class answers false, while a hand
// valve answers true because no zone of that orientation excludes the point.
bool IsInOperateZone(KbObject* object, int x, int y) {
  if (!object) return false;
  const int angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  bool has_zones = false;
  const std::optional<ZoneAnswer> zone = CheckZone(object, angle, x, y, &has_zones);
  // The multi-state class operates only inside a zone of its orientation; the others refuse
  // only a press outside the zone they have.
  if (IsInstanceOf(object, Str(names::kStrMultiStateValveClass))) return zone && zone->inside;
  return !(has_zones && zone && !zone->inside);
}

// Returns 1 only if at least one target was operated; a queued click returns 0, so the caller must
// not take 0 to mean that the click was lost.
int OperateComponent(KbObject* object, int x, int y, int interactive) {
  // A queued click whose object is gone does nothing.
  if (!IsValidObject(object)) return 0;
  CircuitHost& host = Host();
  const int sheet_row = object->sheet_row;
  // The limit is checked before all other conditions and for non-interactive calls too; at 121
  // waiting clicks the call is refused.
  if (host.GetActionQueueCount(sheet_row) >= kMaxQueuedActions) {
    host.StopSound();
    return 0;
  }
  const int run = host.GetSheetRunState(sheet_row);
  if (run == 0 || (run & kRunHandRefused)) return 0;
  if (!FindFacetRecord(object, Sym(names::kSymSwitchSlot), Sym(names::kSymUserSwitch))) return 0;
  // A combi valve with fewer than two bodies cannot be operated; an unreadable count is taken as 0
  // and refuses as well.
  if (IsInstanceOf(object, Str(names::kStrCombiValveClass)) &&
      kb::ReadSlot<int>(object, Str(names::kStrValveBodyCountSlot)).value_or(0) < 2)
    return 0;
  // A click must wait while an earlier change is still pending or the simulation is busy. The
  // pending bit alone does not hold it back when kRunReplaysAlone is set. Non-interactive calls
  // skip this step, so they are not queued again.
  if (interactive && (host.HasPendingAction(sheet_row) || host.IsSimulationBusy() ||
                      ((run & kRunActionPending) && !(run & kRunReplaysAlone)))) {
    host.QueueAction(sheet_row, object, x, y);
    return 0;
  }

  std::vector<KbObject*> targets;
  const char* tag = kb::SlotText(object, Sym(names::kSymTag));
  // The table walk also meets the pressed object, so it is not added separately. The same x and y
  // go to each target and are measured against that target's own box.
  if (tag && IsTaggedSwitch(object)) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != sheet_row) continue;
      const char* other = kb::SlotText(o, Sym(names::kSymTag));
      if (other && CompareNames(other, tag) == 0 && IsTaggedSwitch(o)) targets.push_back(o);
    }
  } else {
    targets.push_back(object);
  }

  int count = 0;
  bool switched = false;
  // The extremes are inverted so that the first operated object sets all four sides. They are used
  // only once count shows that there was one.
  long long box[4] = {LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN};
  const std::string* sound = nullptr;
  std::string sound_file;
  for (KbObject* o : targets) {
    // An object that cannot be operated is skipped; the others of its tag still switch.
    const Operated done = OperateOne(o, x, y);
    if (!done.done) continue;
    ++count;
    box[0] = std::min<long long>(box[0], o->box[0]);
    box[1] = std::min<long long>(box[1], o->box[1]);
    box[2] = std::max<long long>(box[2], o->box[2]);
    box[3] = std::max<long long>(box[3], o->box[3]);
    ReleaseDrawingCache(o);
    if (done.switched) {
      switched = true;
      const CircuitOptions& options = host.Options();
      const char* file = kb::SlotText(o, Str(names::kStrSoundFileSlot));
      // The first switched target with a sound file and an enabled option supplies the sound, so a
      // group of switches plays one sound rather than one each.
      if (!sound && file &&
          ((options.sound_switches && IsSwitchSoundClass(o)) ||
           (options.sound_valves && IsValveSoundClass(o)))) {
        sound_file = file;
        sound = &sound_file;
      }
    }
  }
  if (count == 0) return 0;
  if (interactive) {
    if (sound && switched)
      host.PlaySoundFile(
          platform::JoinPath(platform::JoinPath(host.GetBaseFolder(), kSoundFolder), *sound));
    // The joint repaint covers the other objects of the tag. A box side of -2147483000 less the
    // margin of 65536 lies below the int range, so the sum is made in 64 bits and clamped to
    // INT_MIN.
    if (count > 1) {
      auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
      };
      host.RedrawSheetRect(sheet_row, clamp(box[0] - kTagRepaintMargin),
                           clamp(box[1] - kTagRepaintMargin), clamp(box[2] + kTagRepaintMargin),
                           clamp(box[3] + kTagRepaintMargin), false);
    }
  }
  host.SetSheetFlags(sheet_row, host.GetSheetFlags(sheet_row) | kSheetFlagOperated);
  // With this bit set the operated flag is enough: neither a pending action nor the pending bit is
  // written.
  if (run & kRunSeveralTaken) return 1;
  // A pending action names one object and slot, so it cannot describe several; those are reported
  // by the sheet flag instead.
  if ((run & kRunReplaysAlone) || count > 1) {
    host.SetSheetFlags(sheet_row, host.GetSheetFlags(sheet_row) | kSheetFlagSeveralOperated);
  } else {
    const char* slot = kb::SlotText(object, Sym(names::kSymSwitchSlot));
    host.SetPendingAction(sheet_row, object->name ? object->name : "", slot ? slot : "");
  }
  // This bit makes the next interactive click go to the queue, unless kRunReplaysAlone is set. It
  // is added to the run state read before operating.
  host.SetSheetRunState(sheet_row, run | kRunActionPending);
  return 1;
}
