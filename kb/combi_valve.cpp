/*
 * Turns a dialog answer into a complete valve: slots, drawing list, box and gate ports. The stored
 * slots are read back into a choice, the dialog edits a copy, and a changed copy is laid out and
 * composed before the first write. The stages after that depend on order: entries of the old
 * positions go before the new ones are written, and the box gets its new size before the gates are
 * placed, because gate positions are worked out from the box. Dialog, undo and drawing
 * construction go through one shared services pointer.
 */
#include "kb/combi_valve.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "kb/combi_valve_parts.h"
#include "kb/component_entry_library.h"
#include "kb/connection_pass.h"
#include "kb/delete_objects.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/rotate_coordinate.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "platform/paths.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

CombiValveServices g_default_valve_services;
// Never null: installing null puts the default object back, so callers use the pointer without a
// check.
CombiValveServices* g_valve_services = &g_default_valve_services;

// Gives ValveCellNames something to return by reference when an object has no body kind.
const std::vector<const char*> kNoCells;
// Row i belongs to kBodies[i]. The order inside a row is the dialog's numbering, shifted by one
// because 0 means none: in the second row, index 2 is C3P.
const std::vector<std::vector<const char*>> kCells = {
    {"C2N", "C2O", "C2B"},
    {"C3N", "C3P", "C3C", "C3T", "C3B", "C3R"},
    {"C4N", "C4B", "C4T1", "C4T2", "C4T3", "C4T4", "C4P", "C4C", "C4BP", "C4PB", "C4BC", "C4CB",
     "C4RB", "C4BR", "C4RR", "C4O"},
    {"C5N", "C5B", "C5CPB", "C5PCB", "C5PBP", "C5RT", "C5O", "C5BTB"},
};
const char* const kBodies[4] = {"WV_2", "WV_3", "WV_4", "WV_5"};

// Rows follow ValveChoice::actuations, and their lengths 9, 6 and 4 must agree with
// kValveActuationCounts, which the dialog gets as limits. Each name starts with two letters for
// the side, which the id text cuts off, so a new name needs such a prefix too.
const std::vector<std::vector<const char*>> kActuations = {
    {"ALN", "AL_MA1", "AL_MA2F", "AL_MA3", "AL_MA4F", "AL_MA5", "AL_MA6F", "AL_MA7", "AL_MA8F"},
    {"ALN", "AL_ME1", "AL_ME2", "AL_ME3", "AL_ME3B", "AL_ME4"},
    {"ALN", "AL_PE1", "AL_PE2", "AL_PE12"},
    {"ARN", "AR_MA1", "AR_MA2F", "AR_MA3", "AR_MA4F", "AR_MA5", "AR_MA6F", "AR_MA7", "AR_MA8F"},
    {"ARN", "AR_ME1", "AR_ME2", "AR_ME3", "AR_ME3B", "AR_ME4"},
    {"ARN", "AR_PE1", "AR_PE2", "AR_PE12"},
};
// The slots the six actuation choices are kept in, in ValveChoice order.
const char* const kActuationSlots[6] = {"ACTUATION_L_MA", "ACTUATION_L_ME", "ACTUATION_L_EL_PN",
                                        "ACTUATION_R_MA", "ACTUATION_R_ME", "ACTUATION_R_EL_PN"};

constexpr const char* kGroupFormat = "(%ld\t%s)";
// The slot name has a plain letter t where the facet name has a tab. Old entries are deleted by
// names built from these same formats, so a changed format would no longer match entries already
// stored in a valve.
constexpr const char* kOffsetSlotFormat = "%s(%ldt%s)";
constexpr const char* kOffsetFacetFormat = "%s(%ld\t%s)";
// Offsets are counted in steps of 1024 box units: 24 steps make one kValveColumn (24576) and 12
// steps one kValveHalfColumn (12288).
constexpr int kUnit = 1024;

// Returns the row shared by kBodies and kCells, or -1 for null and for an object of none of the
// four body classes.
int BodyIndex(KbObject* valve) {
  if (!valve) return -1;
  for (int i = 0; i < 4; ++i)
    if (IsInstanceOf(valve, kBodies[i])) return i;
  return -1;
}

std::string Format(const char* format, long number, const char* text) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, number, text);
  return buffer;
}

// Builds the name of a position's offset slot or offset facet, depending on the format. Deleting
// and writing both come through here, which keeps the two spellings equal.
std::string OffsetName(const char* format, long number, const char* cell) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, Str(names::kStrValveOffsetMarker), number, cell);
  return buffer;
}

const char* SlotTextOf(KbObject* valve, const char* slot) { return kb::SlotText(valve, slot); }

// A position group read from the valve: its number and cell.
struct PositionGroup {
  long number = 0;
  std::string cell;
};

// Splits "(1\tC3P) (2\tC3B)" at '(', ')', blanks and tabs into number and cell pairs. Groups
// numbered outside 1 to 4, and any beyond the fourth, are not positions of this valve.
std::vector<PositionGroup> SplitPositions(const char* text) {
  std::vector<PositionGroup> groups;
  if (!text) return groups;
  std::vector<std::string> words;
  std::string word;
  for (const char* p = text;; ++p) {
    const char c = *p;
    // The terminating zero counts as a separator as well, so a last word without a closing bracket
    // is still stored before the loop ends.
    if (c == '\0' || c == '(' || c == ')' || c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (c == '\0') break;
    } else {
      word.push_back(c);
    }
  }
  // Words are taken in twos, so a pair with a bad number is skipped without shifting the pairs
  // after it. The limit of four keeps the result within ValveChoice::cells.
  for (std::size_t i = 0; i + 1 < words.size() && groups.size() < 4; i += 2) {
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(words[i].c_str(), &end, 10);
    // The whole word must be a number: "2x" stops at the x and is refused, as is a value that
    // overflows.
    if (errno != 0 || !end || *end != '\0' || number < 1 || number > 4) continue;
    groups.push_back({number, words[i + 1]});
  }
  return groups;
}

// The valve's current choice, and the names of the offset slots it holds now.
struct CurrentChoice {
  ValveChoice choice;
  std::string shown_name;  // the symbol name's display text, as the dialog shows it
  // Null when the valve has no entry name; shown_name is then empty. Both are kept so that an
  // unedited name can be written back in its stored form.
  const char* stored_name = nullptr;
  std::vector<PositionGroup> groups;
};

// Rebuilds the dialog's starting state from the slots that ConfigureCombiValve writes. Missing or
// unknown values become none, false or the first position, so a valve that was never configured
// can be read too.
CurrentChoice ReadChoice(KbObject* valve, const std::vector<const char*>& cells) {
  CurrentChoice current;
  ValveChoice& choice = current.choice;
  current.stored_name = kb::SlotText(valve, Sym(names::kSymEntryName));
  if (current.stored_name) {
    const std::string display = GetCircuitHost().GetSymbolDisplayText(current.stored_name);
    current.shown_name = display.empty() ? current.stored_name : display;
  }
  choice.symbol_name = current.shown_name;
  current.groups = SplitPositions(kb::ValueFacetText(
      FindFacetRecord(valve, Str(names::kStrValvePositionSlot), Sym(names::kSymStatesFacet))));
  for (std::size_t i = 0; i < current.groups.size(); ++i)
    choice.cells[i] = ValveChoiceOfCell(cells, current.groups[i].cell.c_str());
  if (const char* rest = SlotTextOf(valve, Str(names::kStrValveRestSlot));
      rest && rest[0] != '\0') {
    // The slot holds a group such as "(2\tC3B)". Skipping the bracket, strtol stops at the tab
    // with 2, which becomes the zero-based position 1; anything outside 0 to 3 becomes 0.
    const long n = std::strtol(rest + 1, nullptr, 10) - 1;
    choice.rest_position = n >= 0 && n <= 3 ? static_cast<int>(n) : 0;
  }
  for (int k = 0; k < 6; ++k)
    choice.actuations[k] = FindChoiceIndex(valve, kActuationSlots[k], nullptr, kActuations[k]);
  choice.pilot_left = kb::ReadSlot<bool>(valve, Str(names::kStrValvePilotLeftSlot)).value_or(false);
  choice.pilot_right =
      kb::ReadSlot<bool>(valve, Str(names::kStrValvePilotRightSlot)).value_or(false);
  const char* set = Str(names::kStrValveSetTrue);
  // Springs are stored as one of two symbols, unlike the pilots, which are booleans. Any text
  // other than the set symbol counts as no spring.
  const auto spring = [&](const char* slot) {
    const auto symbol = kb::ReadSlot<kb::Symbol>(valve, slot);
    return symbol && symbol->text && std::strcmp(symbol->text, set) == 0;
  };
  choice.spring_left = spring(Str(names::kStrValveSpringLeftSlot));
  choice.spring_right = spring(Str(names::kStrValveSpringRightSlot));
  return current;
}

// An index outside the list gives the list's first name, none, so the result is never null and is
// long enough for the id text to skip two characters.
const char* ActuationName(const ValveChoice& choice, int list) {
  const std::vector<const char*>& names = kActuations[static_cast<std::size_t>(list)];
  const int index = choice.actuations[static_cast<std::size_t>(list)];
  return index >= 0 && index < static_cast<int>(names.size())
             ? names[static_cast<std::size_t>(index)]
             : names[0];
}

// Only the two variants of one mechanical actuation have a direction: on the left, AL_ME3 gives
// "L->R", AL_ME3B gives "R->L" and every other name "NA".
const char* Direction(const char* mechanical, const char* forward, const char* backward) {
  if (std::strcmp(mechanical, forward) == 0) return "L->R";
  if (std::strcmp(mechanical, backward) == 0) return "R->L";
  return "NA";
}

kb::Symbol Sy(const std::string& text) { return kb::Symbol{MakeSymbol(text.c_str(), 1)}; }

// A number that moves a box edge: 64-bit, so that no sum wraps.
bool FitsInt(std::int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

// Step 10: the box takes the new length, moved by the shift along the valve's axis.
void ResizeBox(KbObject* valve, std::int64_t length, std::int64_t shift) {
  const int angle = kb::ReadSlot<int>(valve, Sym(names::kSymAngle)).value_or(0);
  const auto moved = [&](std::int64_t s, std::int64_t out[4]) {
    // Each attempt starts again from the valve's present box, so numbers from a failed shift do
    // not leak into the retry without one.
    for (int i = 0; i < 4; ++i) out[i] = valve->box[i];
    // The edge where the unturned drawing begins is moved and the opposite edge follows from the
    // length. That edge is box[0] at 0 degrees, box[2] at 180, box[3] at 90 and box[1] at 270. At
    // any other angle the box keeps its size and place.
    switch (angle) {
      case 0:
        out[0] += s;
        out[2] = out[0] + length;
        break;
      case 180:
        out[2] -= s;
        out[0] = out[2] - length;
        break;
      case 90:
        out[3] -= s;
        out[1] = out[3] - length;
        break;
      case 270:
        out[1] += s;
        out[3] = out[1] + length;
        break;
      default:
        break;
    }
    return FitsInt(out[0]) && FitsInt(out[1]) && FitsInt(out[2]) && FitsInt(out[3]);
  };
  std::int64_t box[4];
  // A shift that would move a corner out of the coordinate range counts as none.
  if (!moved(shift, box) && !moved(0, box)) return;
  // Reached only with four values known to fit an int, so the narrowing loses nothing.
  for (int i = 0; i < 4; ++i) valve->box[i] = static_cast<int>(box[i]);
  ReleaseDrawingCache(valve);
}

// The first gate's number: "PLCtrl" from its fifth character on; none when missing, too short,
// not a number, or when the last gate's number would not fit.
std::optional<long> FirstGate(KbObject* valve) {
  // With "gate12" the text from the fifth character on is 12, and the six gates are then numbered
  // 12 to 17. The upper limit keeps the addition of 5 from overflowing.
  const char* text = SlotTextOf(valve, Str(names::kStrValveGateSlot));
  if (!text || std::strlen(text) < 5) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long g = std::strtol(text + 4, &end, 10);
  if (errno != 0 || end == text + 4 || g > LONG_MAX - (kValveGateCount - 1)) return std::nullopt;
  return g;
}

}  // namespace

// Keeps only the pointer and takes no ownership, so the object must live until it is replaced. The
// result can be passed back in to restore the earlier state, as null stands for the default in
// both directions.
CombiValveServices* SetCombiValveServices(CombiValveServices* services) {
  CombiValveServices* previous =
      g_valve_services == &g_default_valve_services ? nullptr : g_valve_services;
  g_valve_services = services ? services : &g_default_valve_services;
  return previous;
}

const std::vector<const char*>& ValveCellNames(KbObject* valve) {
  const int body = BodyIndex(valve);
  return body < 0 ? kNoCells : kCells[static_cast<std::size_t>(body)];
}

const char* ValveCellOfChoice(const std::vector<const char*>& cells, int index) {
  return index > 0 && index <= static_cast<int>(cells.size())
             ? cells[static_cast<std::size_t>(index - 1)]
             : nullptr;
}

int ValveChoiceOfCell(const std::vector<const char*>& cells, const char* cell) {
  if (!cell) return 0;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (std::strcmp(cells[i], cell) == 0) return static_cast<int>(i) + 1;
  return 0;
}

const std::vector<const char*>& ValveActuationNames(int list) {
  // Out-of-range list numbers are pulled to the nearest list, so 7 gives list 5.
  return kActuations[static_cast<std::size_t>(std::clamp(list, 0, 5))];
}

int FindChoiceIndex(KbObject* valve, const char* slot, const char* preset,
                    const std::vector<const char*>& list) {
  // A preset replaces the slot's value entirely; the valve is not read then. Since 0 is also the
  // first entry, a caller cannot tell "not found" from none.
  const char* value = preset ? preset : SlotTextOf(valve, slot);
  if (!value) return 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (std::strcmp(list[i], value) == 0) return static_cast<int>(i);
  return 0;
}

void PlaceValveGate(KbObject* valve, const ValveGateMark& mark, long gate_number) {
  char slot[48];
  std::snprintf(slot, sizeof slot, Str(names::kStrNumberedPortFormat), gate_number);
  KbObject* port = kb::SlotObject(valve, slot);
  // A slot may still refer to an object that is gone, so validity is tested before any field of
  // the port is read.
  if (!port || !IsValidObject(port) || port->sheet_row != valve->sheet_row ||
      !IsConnectionObject(port))
    return;
  // The parts have no such gate. Deletion may leave the port object alive, and only then is it
  // marked 4.
  if (mark.x < 0) {
    DeleteCircuitObject(port);
    if (IsValidObject(port)) port->mark = 4;
    return;
  }
  const int angle = kb::ReadSlot<int>(valve, Sym(names::kSymAngle)).value_or(0);
  const std::int64_t w = std::int64_t{valve->box[2]} - valve->box[0];
  const std::int64_t h = std::int64_t{valve->box[3]} - valve->box[1];
  const bool upright = angle == 90 || angle == 270;
  // The marks lie in the unturned drawing, whose width is the valve's length.
  const double rx = static_cast<double>(mark.x) - static_cast<double>(upright ? h : w) / 2;
  const double ry = static_cast<double>(mark.y) - static_cast<double>(upright ? w : h) / 2;
  const std::int64_t cx =
      valve->box[0] + w / 2 + static_cast<std::int64_t>(RotateCoordinate(1, angle, rx, ry));
  const std::int64_t cy =
      valve->box[1] + h / 2 + static_cast<std::int64_t>(RotateCoordinate(2, angle, rx, ry));
  const std::int64_t half = kValveGateBox / 2;
  // Tested before the first write, so a port that would leave the coordinate range keeps its old
  // box and mark.
  if (!FitsInt(cx - half) || !FitsInt(cx + half) || !FitsInt(cy - half) || !FitsInt(cy + half))
    return;
  port->box[0] = static_cast<int>(cx - half);
  port->box[1] = static_cast<int>(cy - half);
  port->box[2] = static_cast<int>(cx + half);
  port->box[3] = static_cast<int>(cy + half);
  port->mark = 0;
  port->update = 1;
  ReleaseDrawingCache(port);
}

int ConfigureCombiValve(KbObject* valve) {
  if (!valve || !IsValidObject(valve)) return 0;
  const std::vector<const char*>& cells = ValveCellNames(valve);
  if (cells.empty()) return 0;
  // Kept unchanged beside the edited copy: it decides whether anything changed, and its groups
  // name the old entries to delete.
  const CurrentChoice current = ReadChoice(valve, cells);
  ValveChoice choice = current.choice;
  const std::string title = g_valve_services->ResourceText(kValveDialogTitleText);
  g_valve_services->OfferValveCells(cells);
  if (!g_valve_services->RunDialog(choice, title, ValveCellChoiceCount(cells),
                                   kValveActuationCounts[0], kValveActuationCounts[1],
                                   kValveActuationCounts[2]) ||
      choice == current.choice)
    return 0;

  // An actuation index outside its list is none.
  for (int k = 0; k < 6; ++k) {
    int& index = choice.actuations[static_cast<std::size_t>(k)];
    if (index < 0 || index >= static_cast<int>(kActuations[static_cast<std::size_t>(k)].size()))
      index = 0;
  }

  // The positions, in order: the chosen cells other than none.
  std::vector<const char*> positions;
  // Empty choices close up: for WV_3 the indexes 1, 0, 3, 0 give C3N and C3C as positions 1 and 2.
  // The rest position counts in this shortened list and is clamped to its last entry.
  for (int index : choice.cells)
    if (const char* cell = ValveCellOfChoice(cells, index)) positions.push_back(cell);
  if (positions.empty()) return 0;
  const int count = static_cast<int>(positions.size());
  const int rest = std::clamp(choice.rest_position, 0, count - 1);

  // The drawing and the gate marks, from the library's parts; a part the library lacks stops
  // the configuration before anything is written.
  const ValveLayout layout = LayOutValve(choice, positions);
  ValveDrawing drawing;
  if (!ComposeValveDrawing(layout, g_valve_services, &drawing)) {
    const std::string folder = GetCircuitHost().GetBaseFolder();
    GetCircuitHost().ReportFileError(
        platform::JoinPath(platform::JoinPath(folder, kAcpFolder), kAcpFileName));
    return 0;
  }

  const int row = valve->sheet_row;
  // Must come before the first slot is written, so that undo records the valve in its old state.
  g_valve_services->RecordUndoReplacedObject(row, valve);
  // An unchanged display text keeps the stored name, not its translation.
  const char* symbol_name = current.stored_name && choice.symbol_name == current.shown_name
                                ? current.stored_name
                                : choice.symbol_name.c_str();
  kb::SetSlot(valve, Sym(names::kSymEntryName), Sy(symbol_name));

  const char* position_slot = Str(names::kStrValvePositionSlot);
  // Offset names contain both number and cell, so replacing C3P by C3B at position 1 would
  // otherwise leave the C3P entries behind. Doing this after the new entries are written would
  // delete those that kept their number and cell.
  for (const PositionGroup& g : current.groups) {
    circuit_slots::DeleteOwnSlotNamed(
        valve, OffsetName(kOffsetSlotFormat, g.number, g.cell.c_str()).c_str());
    const std::string facet = OffsetName(kOffsetFacetFormat, g.number, g.cell.c_str());
    if (KbSlot* slot = GetOwnSlot(valve, position_slot)) {
      const int f = FindFacet(slot, facet.c_str());
      if (f > 0) DeleteFacet(slot, f);
    }
  }

  const char* set = Str(names::kStrValveSetTrue);
  const char* unset = Str(names::kStrHandReleasedValue);
  kb::SetSlot(valve, Str(names::kStrValvePilotLeftSlot), choice.pilot_left);
  kb::SetSlot(valve, Str(names::kStrValveSpringLeftSlot), Sy(choice.spring_left ? set : unset));
  kb::SetSlot(valve, Str(names::kStrValvePilotRightSlot), choice.pilot_right);
  kb::SetSlot(valve, Str(names::kStrValveSpringRightSlot), Sy(choice.spring_right ? set : unset));

  // The id joins left spring, left actuations, right spring, right actuations and cells, with the
  // prefixes cut off. A left spring, no actuations and the cells C3P and C3B give "1NNN0NNN3P3B".
  // Pilots and rest position are not part of it.
  std::string id = choice.spring_left ? "1" : "0";
  for (int k = 0; k < 3; ++k) id += ActuationName(choice, k) + 2;
  id += choice.spring_right ? "1" : "0";
  for (int k = 3; k < 6; ++k) id += ActuationName(choice, k) + 2;
  for (const char* cell : positions) id += cell + 1;
  kb::SetSlot(valve, Str(names::kStrValveIdSlot), Sy(id));
  for (int k = 0; k < 6; ++k) kb::SetSlot(valve, kActuationSlots[k], Sy(ActuationName(choice, k)));
  kb::SetSlot(valve, Str(names::kStrValveDirectionSlot),
              Sy(Direction(ActuationName(choice, 1), "AL_ME3", "AL_ME3B")));
  kb::SetSlot(valve, Str(names::kStrValveDirection2Slot),
              Sy(Direction(ActuationName(choice, 4), "AR_ME3", "AR_ME3B")));

  const char* drawing_slot = Str(names::kStrDrawingListSlot);
  // The old list is freed before its pointer is overwritten, and only when it sits in the valve's
  // own slot.
  if (GetSlotValueType(valve, drawing_slot) == kKbNone && FindOwnSlot(valve, drawing_slot) >= 0)
    if (KbValue old = GetSlotValue(valve, drawing_slot))
      GetCircuitHost().FreeDrawingList(kb::PointerOf<void>(old));
  SetSlotValue(valve, drawing_slot, kKbNone, kb::WordOf(drawing.list));

  // Read before the loop below overwrites it; the box shift is the difference between the new and
  // the old value.
  const int old_rest_offset = kb::ReadSlot<int>(valve, Sym(names::kSymRestOffset)).value_or(0);
  std::string list;
  int rest_offset = 0;
  for (int n = 1; n <= count; ++n) {
    const char* cell = positions[static_cast<std::size_t>(n - 1)];
    // Each position lies 24 steps further along the valve, so its offset is 24 smaller. With a
    // left width of 2 the positions get 0, -24 and -48.
    const int offset = 24 - 12 * layout.left_width - 24 * (n - 1);
    const std::string group = Format(kGroupFormat, n, cell);
    if (!list.empty()) list += ' ';
    list += group;
    if (n - 1 == rest) {
      rest_offset = offset;
      kb::SetSlot(valve, Str(names::kStrValveRestSlot), Sy(group));
      kb::SetSlot(valve, position_slot, Sy(group));
      // This slot is in box units, while the offset slots and facets below hold plain steps. The
      // old value is subtracted from a shift in box units, so the scale must stay.
      kb::SetSlot(valve, Sym(names::kSymRestOffset), offset * kUnit);
    }
    if (n == 1) kb::SetSlot(valve, Sym(names::kSymPosition1Group), Sy(group));
    if (n == count && count > 1) kb::SetSlot(valve, Str(names::kStrValveSwitchedSlot), Sy(group));
    kb::SetFacet(valve, position_slot, OffsetName(kOffsetFacetFormat, n, cell).c_str(), offset);
    kb::SetSlot(valve, OffsetName(kOffsetSlotFormat, n, cell).c_str(), offset);
  }
  // The next configuration reads its positions from this facet, split at the brackets, tabs and
  // blanks written above.
  kb::SetFacet(valve, position_slot, Sym(names::kSymStatesFacet), Sy(list));
  kb::SetSlot(valve, Sym(names::kSymStatesFacet), Sy(list));
  kb::SetSlot(valve, Str(names::kStrValveBodyCountSlot), count);
  kb::SetFacet(valve, Sym(names::kSymSwitchSlot), Sym(names::kSymUserSwitch), count > 1);

  // Three positions with a left width of 2 and a right width of 1 give 72 + 36 = 108 steps, a
  // length of 110592.
  const std::int64_t length =
      (std::int64_t{count} * 24 + 12 * std::int64_t{layout.left_width + layout.right_width}) *
      kUnit;
  // The shift keeps the rest position in place on the sheet. With the left width unchanged, moving
  // rest from position 1 to 2 shifts the box by -24576, exactly one column.
  ResizeBox(valve, length, std::int64_t{rest_offset} * kUnit - old_rest_offset);

  if (const std::optional<long> g = FirstGate(valve)) {
    // Entry i is the index of the recorded mark for the gate numbered first plus i: the first gate
    // takes mark 1, the second mark 4. Each mark is used once.
    static constexpr int kGateMarks[kValveGateCount] = {1, 4, 2, 5, 0, 3};
    for (int i = 0; i < kValveGateCount; ++i)
      PlaceValveGate(valve, drawing.marks[static_cast<std::size_t>(kGateMarks[i])], *g + i);
  } else {
    // Only the gate placement is skipped here; slots, drawing and box are already written and the
    // result is still 1.
    ReportErrorCode(kErrorValveGatesMissing, 97, 98);
  }

  // Links and connections are brought up to date only now, after gate ports have been moved or
  // deleted.
  CleanUpObjectLinks();
  UpdateConnections(row, 1);
  CircuitHost& host = GetCircuitHost();
  if (host.GetSheetRunState(row) == 0 && kb::SlotObject(valve, Sym(names::kSymGroup))) {
    host.RedrawSheetViews(row, false);
    UpdateGroupBounds(row, 0);
  }
  return 1;
}
