#pragma once
// The display word and the grid words the view commands edit: a window's own, or the defaults
// new windows take where the window is the knowledge base's or one of the program's own
// library windows.
#include "sheets/sheet_row.h"

// A displayed quantity keeps one of three states in two bits of the display word: neither
// (not shown), the first bit (shown for the selected components) or the second (for all).
struct DisplayQuantity {
  int key_value;  // what its sheet key hands over; equal to its second bit
  int first_bit;
  int second_bit;
};
enum class DisplayState { kNone, kSelected, kAll };

inline constexpr DisplayQuantity kDisplayPressure{0x0004, 0x0002, 0x0004};
inline constexpr DisplayQuantity kDisplayFlow{0x0010, 0x0008, 0x0010};
inline constexpr DisplayQuantity kDisplayCurrent{0x0040, 0x0020, 0x0040};
inline constexpr DisplayQuantity kDisplayVoltage{0x0100, 0x0080, 0x0100};
inline constexpr DisplayQuantity kDisplayVelocity{0x0400, 0x0200, 0x0400};
inline constexpr DisplayQuantity kDisplayForce{0x1000, 0x0800, 0x1000};
inline constexpr DisplayQuantity kDisplayOpening{0x4000, 0x2000, 0x4000};
inline constexpr DisplayQuantity kDisplayQuantities[] = {
    kDisplayPressure, kDisplayFlow,  kDisplayCurrent, kDisplayVoltage,
    kDisplayVelocity, kDisplayForce, kDisplayOpening,
};
inline constexpr int kDisplayUnitsBit = 0x8000;
// What the state-variables dialog leaves alone: bit 0 and everything above the 16 bits.
inline constexpr int kDisplayKeptBits = ~0xFFFE;

DisplayState GetDisplayState(int word, const DisplayQuantity& quantity);
int SetDisplayState(int word, const DisplayQuantity& quantity, DisplayState state);
// A quantity's key value cycles it: neither, first bit, second bit, neither. Any other value
// toggles the bits it names.
int NextDisplayWord(int word, int value);

// The knowledge base's window and library windows of a kind above 0 edit the defaults.
bool EditsDefaultViewOptions(int row);
// The words a view command on the row edits: the row's own, the defaults, or null for a row
// not in use.
SheetViewOptions* EditedViewOptions(int row);

enum class DisplayWordChange { kNone, kRow, kDefaults };
// A sheet key's display value applied to the row's word or to the default.
DisplayWordChange ChangeSheetDisplayWord(int row, int value);
