#pragma once
// The configurable directional valve: one "CombiValve" component whose body ("WV_2" to "WV_5"),
// switching positions, actuations, springs and pilots the user picks in dialog 2017. A changed
// choice is written into the valve's slots, its drawing composed from parts of the component
// entry library, its box resized and its six gate ports put on the parts' marks.
//
// Nothing is written before the whole new configuration is known: a choice without a position,
// or with a part the library lacks, leaves the valve as it was.
#include <array>
#include <string>
#include <vector>

#include "kb/kb_types.h"

struct DxfPrimitive;

// What the dialog shows and gives back. A cell index i is the body's cell i - 1, 0 none (the
// lists offer none first, then every cell, the first cell included); actuation indexes are into
// the six lists below, whose first entry is none; the rest position counts from 0.
struct ValveChoice {
  std::string symbol_name;
  std::array<int, 4> cells{};
  int rest_position = 0;
  std::array<int, 6> actuations{};  // left hand, mechanical, electric/pneumatic; then right
  bool pilot_left = false;
  bool spring_left = false;
  bool pilot_right = false;
  bool spring_right = false;
  friend bool operator==(const ValveChoice&, const ValveChoice&) = default;
};

inline constexpr int kValveActuationCounts[3] = {9, 6, 4};  // hand, mechanical, el./pn.
inline constexpr long kErrorValveGatesMissing = 1080;
inline constexpr int kValveDialogTitleText = 3166;
inline constexpr int kValveColumn = 24576;      // one switching position
inline constexpr int kValveHalfColumn = 12288;  // one actuation kind, spring or pilot
inline constexpr int kValvePartLift = 6144;     // parts are drawn this far below the box top
inline constexpr int kValveGateCount = 6;
inline constexpr int kValveGateBox = 10240;

// What the valve needs from the layers above the knowledge base: the dialog, its title, the
// undo entry, and the drawing list it composes. The program installs one; the default has no
// dialog (every configuration is cancelled).
class CombiValveServices {
 public:
  virtual ~CombiValveServices() = default;
  // Dialog 2017 on `choice` with its three limits (the counts of the actuation lists); 1 on
  // OK, the choice then holding the user's answer.
  virtual int RunDialog(ValveChoice& choice, const std::string& title, int cell_count,
                        int manual_count, int mechanical_count, int pilot_count) {
    (void)choice;
    (void)title;
    (void)cell_count;
    (void)manual_count;
    (void)mechanical_count;
    (void)pilot_count;
    return 0;
  }
  // The entry names dialog 2017's picture lists show, just before it runs: the valve body's
  // cells; the actuation lists are the same for every body.
  virtual void OfferValveCells(const std::vector<const char*>& cells) { (void)cells; }
  // Resource text `number` (the dialog's title).
  virtual std::string ResourceText(int number) {
    (void)number;
    return std::string();
  }
  // Records the valve, with its outermost group, for undo before it is rebuilt.
  virtual void RecordUndoReplacedObject(int sheet, KbObject* valve) {
    (void)sheet;
    (void)valve;
  }
  // The drawing list under construction: started empty, given scaled and shifted copies of
  // records (coordinates and radii times `scale`, then moved by dx, dy), ended into a list the
  // valve's drawing slot then owns (null when empty).
  virtual void BeginDrawing() {}
  virtual void AppendScaled(const DxfPrimitive& record, double scale, int dx, int dy) {
    (void)record;
    (void)scale;
    (void)dx;
    (void)dy;
  }
  virtual void* EndDrawing() { return nullptr; }
};

// Installs `services` (null: the default); returns the previous one (null for the default).
CombiValveServices* SetCombiValveServices(CombiValveServices* services);

// The body kind's cell list ("WV_2" .. "WV_5"); empty for an object of no body kind.
const std::vector<const char*>& ValveCellNames(KbObject* valve);
// The cell a dialog index names (null for none or an index outside the body's list), and the
// index that names `cell` (0 when the body has no such cell).
const char* ValveCellOfChoice(const std::vector<const char*>& cells, int index);
int ValveChoiceOfCell(const std::vector<const char*>& cells, const char* cell);
// Entries in a cell list of the dialog: none and every cell.
inline int ValveCellChoiceCount(const std::vector<const char*>& cells) {
  return static_cast<int>(cells.size()) + 1;
}
// Actuation list k (0..5 as in ValveChoice::actuations).
const std::vector<const char*>& ValveActuationNames(int list);

// 1 when a new configuration was written.
int ConfigureCombiValve(KbObject* valve);
// The index in `list` of the slot's value (or, when `preset` is not null, of `preset`); 0
// when not found.
int FindChoiceIndex(KbObject* valve, const char* slot, const char* preset,
                    const std::vector<const char*>& list);

// A recorded gate mark: the centre (relative to the valve's box corner) of the circle that
// stands for a gate; x < 0 when the parts have none.
struct ValveGateMark {
  int x = -1;
  int y = -1;
  int colour = 0;
};

// Puts gate port "gate<number>" of the valve on `mark` (turned by the valve's orientation about
// its box centre), or, for an unset mark, deletes the port and marks it internal. Acts only on
// a live port of the valve's sheet.
void PlaceValveGate(KbObject* valve, const ValveGateMark& mark, long gate_number);
