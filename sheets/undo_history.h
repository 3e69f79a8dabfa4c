#pragma once
// A sheet's linear undo history: the slots of its SheetRow, claiming a slot for a new entry
// (dropping the redo tail and, at the limit, the four oldest entries), undo and redo, nested
// suspension of recording and the clean-up of the history's temporary files. The kinds of
// entry, their recorders and appliers are in undo_recorders.h.
#include <string>

#include "sheets/sheet_row.h"

inline constexpr int kUndoLevelDefault = 128;
// The option comes from a hand-editable file: the shift of the oldest entries needs at least
// five slots, and the array must stay of a sane size.
inline constexpr int kUndoLevelMin = 5;
inline constexpr int kUndoLevelMax = 10000;
inline constexpr int kUndoSpareSlots = 4;
inline constexpr int kUndoDropCount = 4;

inline constexpr int kStatusUndo = 410;
inline constexpr int kStatusRedo = 411;
inline constexpr int kStatusDeletingTempFiles = 147;
inline constexpr int kStatusRelistingLibrary = 212;

// Internal codes of the appliers.
inline constexpr long kErrorGroupMemberMissing = 2020;
inline constexpr long kErrorGroupMissing = 2034;
inline constexpr long kErrorConnectionEndMissing = 2470;
inline constexpr long kErrorConnectionPeerMissing = 2530;
inline constexpr long kErrorAttributesObjectMissing = 2719;
inline constexpr long kErrorPlacementObjectMissing = 1942;
inline constexpr long kErrorParameterObjectMissing = 2783;
inline constexpr long kErrorPointNotMade = 2268;
inline constexpr long kErrorSnapshotUnreadable = 2876;

// What undo needs of the windows: a library window shows its folder again after one of its
// files came back. Tests install a recording double.
class UndoServices {
 public:
  virtual ~UndoServices() = default;
  virtual void OpenLibraryWindow(const std::string& folder, int sheet) {
    (void)folder;
    (void)sheet;
  }
};

// The history's global state, one for the program.
struct UndoContext {
  int suspended = 0;         // 1: recorders record nothing
  int suspension_count = 0;  // nesting of SuspendUndoRecording, never below 0
  int new_edit = 1;          // 1: a recorder first drops the redo tail
  long next_temp_number = 0;
  UndoServices* services = nullptr;  // never null once reset
  // A geometry entry begun and not yet ended: its row and slot (-1: none, or a given record).
  int pending_geometry_row = -1;
  int pending_geometry_index = -1;
};

UndoContext& GetUndoContext();
// Back to the start-up state; installs `services` (null: a default that does nothing).
void ResetUndoContext(UndoServices* services = nullptr);

// MAX_UNDO_LEVEL as used: clamped to kUndoLevelMin..kUndoLevelMax.
int ClampUndoLevel(int option_value);
// The slots a history of that option value is made with.
int UndoSlotCount(int option_value);
// The limit a row's history works with: the one its array was made for; 0 without an array.
int UndoLimit(const SheetRow& row);

int PrepareUndoSlot(int row);
int FreeUndoEntry(int row, int index);
int CopyUndoEntry(int row, int index, UndoEntry& record);
// Frees every entry of the row (their files too): the row is closing.
void FreeUndoHistory(int row);

int UndoLastEdit(int row);
int RedoLastEdit(int row);

// n < 0 only asks; n != 0 suspends once more; n == 0 resumes once. The suspended state.
int SuspendUndoRecording(int n);

// Deletes undo's own files in the tmp folder below the base folder (status text 147).
int DeleteUndoTempFiles();
// The refresh hook of the knowledge-base sheet after undo, redo and its edits.
void EmptyHandler();
