#pragma once
// Edits of the selected objects of a sheet: delete, turn, resize one object, move within a
// sheet or over to another one, and copy to another sheet. Each checks the sheet type and run
// state, records its undo entry first, then repairs connections and group boxes.
#include "kb/kb_types.h"

// Sheet flag bits these edits write.
inline constexpr int kSheetFlagMoved = 0x01;
inline constexpr int kSheetFlagManualAction = 0x02;
inline constexpr int kSheetFlagChanged = 0x08;
inline constexpr int kSheetFlagChecked = 0x40;

// Numbered messages and status texts of the edits.
inline constexpr int kMessageSheetProtected = 8;
inline constexpr int kMessageSheetFull = 155;
inline constexpr int kStatusDeleting = 32;
inline constexpr int kStatusMoving = 33;

// Sheet types the edits tell apart besides those of the circuit host.
inline constexpr int kHostSheetType2 = 2;
inline constexpr int kHostSheetType4 = 4;

// Library windows: the answers of deleting an entry's symbol file, the base libraries' last
// number (their entries are copied within a window only from a user's library) and the parent
// folder entry's file name, which never moves.
inline constexpr int kLibraryDeleteFailed = 0;
inline constexpr int kLibraryDeleteCancel = 2;
inline constexpr int kLibraryDeleted = 4;
inline constexpr int kLibraryDeleteNo = 8;
inline constexpr int kLibraryDeleteAll = 16;
inline constexpr int kLastBaseLibrary = 3;
inline constexpr const char* kLibraryParentEntryName = "..";

void DeleteSelection(int sheet_row, int take_undo_snapshot);
void RotateSelection(int sheet_row, int angle_degrees);
void ResizeObject(int index, int x1, int y1, int x2, int y2);
void MoveOrCopySelection(int source_row, int target_row, int dx, int dy, int unused,
                         int shift_option, int dragging);
// Copies the selection of the source into the target at (x, y); the undo entry's index of
// the inserted objects, or 0 when nothing was copied.
int CopySelectionToSheet(int source_row, int target_row, int x, int y, int flag);

// The objects of the sheet from table entry 2 on (a snapshot: edits may reorder the table).
int CountSheetObjects(int sheet_row);
