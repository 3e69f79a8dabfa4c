// The single-object rules of the circuit check: objects beyond the printable page, open
// connection points and clashing addresses.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "kb/circuit_check_internal.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/labels.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace circuit_check {

namespace {

// Page margins: 20 mm and 8 mm in drawing coordinates (hundredths of an inch x 1024).
constexpr double kInchesPerMillimetre = 0.39370078740157477;
const std::int64_t kWideMargin = static_cast<std::int64_t>(20 * 10240 * kInchesPerMillimetre);
const std::int64_t kNarrowMargin = static_cast<std::int64_t>(8 * 10240 * kInchesPerMillimetre);
constexpr double kCentimetresPerInch = 2.54;

struct PageLimits {
  std::int64_t x, y;  // an object reaching either is beyond the page
};

// False for a sheet without a known page size.
bool GetPageLimits(int sheet_row, PageLimits* limits) {
  SheetPage page;
  if (!GetCircuitHost().GetSheetPage(sheet_row, &page)) return false;
  std::int64_t width = 0, height = 0;
  if (page.format == 6) {
    const int w = page.landscape ? page.user_height : page.user_width;
    const int h = page.landscape ? page.user_width : page.user_height;
    // Without the metric flag the user size is in tenths of an inch.
    const double divisor = page.metric ? kCentimetresPerInch : 1.0;
    width = static_cast<std::int64_t>(std::trunc(w * 10240.0 / divisor));
    height = static_cast<std::int64_t>(std::trunc(h * 10240.0 / divisor));
  } else {
    const int landscape = page.landscape ? 1 : 0;
    width = static_cast<std::int64_t>(
        std::trunc(GetPaperWidth(page.format, landscape) * 10.0 / kCentimetresPerInch));
    height = static_cast<std::int64_t>(
        std::trunc(GetPaperHeight(page.format, landscape) * 10.0 / kCentimetresPerInch));
  }
  if (width <= 0 || height <= 0) return false;
  limits->x = width - (page.landscape ? kWideMargin : kNarrowMargin);
  limits->y = height - (page.landscape ? kNarrowMargin : kWideMargin);
  return true;
}

// A point counts as free of a reset value when its `R_H` is a FLOAT 0 or missing.
bool ResetValueIsZero(KbObject* object) {
  const auto value = kb::ReadSlot<double>(object, kb_slot::kResetValue);
  return !value || *value == 0.0;
}

void CheckAddress(const SheetLabelIndex& labels, KbObject* object, int index, const char* address,
                  CircuitFaults& faults) {
  if (!address || !*address) return;
  KbObject** clashes = labels.Find(address, object, index + 1);
  if (!clashes[0]) return;
  std::vector<KbObject*> marked;
  for (KbObject** c = clashes; *c; ++c) marked.push_back(*c);
  MarkObjectWarning(object, kWarningAddressClash);
  for (KbObject* c : marked) MarkObjectWarning(c, kWarningAddressClash);
  faults.Set(CircuitFault::kAddress);
}

}  // namespace

void CheckPage(int sheet_row, CircuitFaults& faults) {
  PageLimits limits;
  if (!GetPageLimits(sheet_row, &limits)) return;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row) continue;
    if (o->box[2] < limits.x && o->box[3] < limits.y) continue;
    if (IsConnectionObject(o)) continue;
    MarkObjectWarning(o, kWarningDrawingFault);
    faults.Set(CircuitFault::kPage);
  }
}

void CheckOpenPoints(int sheet_row, CircuitFaults& faults) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || o->mark == kMarkInternal || !IsConnectionObject(o))
      continue;
    if (!IsInstanceOf(o, Sym(names::kSymHydraulicPoint)) &&
        !IsInstanceOf(o, Sym(names::kSymPneumaticPoint)))
      continue;
    if (circuit_slots::HasPortFlag(o) || !ResetValueIsZero(o)) continue;
    if (LinkedObject(o, Sym(names::kSymPeer))) continue;
    KbObject* owner = LinkedObject(o, Sym(names::kSymOwner));
    const bool junction_owner = owner && IsTriconnectionObject(owner);
    // Open pneumatic junction ends are allowed.
    if (junction_owner && IsInstanceOf(owner, Str(names::kStrPneumaticJunctionClass))) continue;
    MarkObjectWarning(junction_owner ? owner : o, kWarningDrawingFault);
    faults.Set(CircuitFault::kOpenPoint);
  }
}

void CheckAddresses(int sheet_row, CircuitFaults& faults) {
  const char* dde_slot =
      Str(GetCircuitHost().Options().dde_duv_mode == 0 ? names::kStrDdeLabelSlot
                                                       : names::kStrDuvLabelSlot);
  // The labels are taken once: a search of the whole table for every address made the rule
  // grow with the square of the sheet.
  const SheetLabelIndex labels(sheet_row);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || o->mark == kMarkInternal || !IsFramedObject(o)) continue;
    // Addresses are texts (STRING or SYMBOL); a word of another type is never read as one.
    if (const char* address = kb::SlotText(o, Str(names::kStrAddressSlot))) {
      CheckAddress(labels, o, i, address, faults);
    } else if (IsInstanceOf(o, Str(names::kStrSixLabelClass))) {
      for (int j = 0; j < kLabelsPerObject; ++j) {
        char slot[64];
        std::snprintf(slot, sizeof slot, Str(names::kStrLabelSlotFormat), j);
        CheckAddress(labels, o, i, kb::SlotText(o, slot), faults);
      }
    } else if (IsDxfObject(o) && IsInstanceOf(o, kb_class::kDdeOutput)) {
      CheckAddress(labels, o, i, kb::SlotText(o, dde_slot), faults);
    }
  }
}

}  // namespace circuit_check
