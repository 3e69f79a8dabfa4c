#pragma once
// The keyboard commands of a sheet window: the keys the view passes on that no menu
// accelerator took, looked up in a table in row order.
#include <span>
#include "commands/command_ids.h"

// Key codes as the view delivers them (letters arrive lower-case unless Shift is held).
inline constexpr int kKeyCtrlC = 3;
inline constexpr int kKeyCtrlV = 22;
inline constexpr int kKeyCtrlX = 24;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyRepaint = 35;
inline constexpr int kKeyPlus = 43;
inline constexpr int kKeyMinus = 45;
inline constexpr int kKeyInsert = 268;
inline constexpr int kKeyDelete = 269;
inline constexpr int kKeyUp = 274;
inline constexpr int kKeyDown = 275;
inline constexpr int kKeyLeft = 276;
inline constexpr int kKeyRight = 277;
inline constexpr int kKeyEscape = 278;
inline constexpr int kKeyF1 = 256;
inline constexpr int kKeyHelp = 281;

// Commands of the command switch the keys execute or post.

// Sheet types the keys tell apart besides those of the circuit host.
inline constexpr int kHostSheetPicture = 8;
inline constexpr int kHostSheetStep = 10;

// What a key row does once its key, modifiers and sheet match.
enum class KeyAction {
  kEscape,
  kPostMenuCommand,
  kRepaint,
  kToggleDisplayFlag,
  kToggleDisplayFlagWithObject,  // only while the knowledge-base object of entry 597 exists
  kToggleGrid,
  kExecuteCommand,
  kMoveSelection,
};

// Which sheets a row acts on.
enum class KeySheets {
  kAny,          // also without an active sheet
  kCircuitEdit,  // a circuit in edit mode
  kStep,         // a type-10 sheet
  kCircuit,
  kClipboard,  // circuit, type-10, library or picture sheets
};

// Which modifiers a row accepts.
enum class KeyModifiers { kAny, kNotCtrlAlone, kCtrlAlone, kShiftAlone };

struct SheetKeyRow {
  int key;
  KeyModifiers modifiers;
  KeySheets sheets;
  KeyAction action;
  int argument;  // command, display flag, or the arrow's direction (0 up, 1 down, 2 left, 3 right)
  bool ends;     // once acted, later rows are not tried
};

// The rows in the order they are tried.
std::span<const SheetKeyRow> SheetKeyTable();

// The keyboard command of the active sheet window. Running out of memory inside a key's
// command drops the key.
void HandleSheetKey(int key, int modifiers);
