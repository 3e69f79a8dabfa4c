#pragma once
// A sheet's objects and its files: saving a sheet under the file kind and header its type
// asks for, loading a file into a sheet after its header was accepted, and emptying a sheet
// before its row is freed.

// Sheet flag: the next save of the user's goes through Save As.
inline constexpr int kSheetSaveAsDue = 0x80;
// Sheet type of object sheets saved as knowledge-base commands.
inline constexpr int kSheetObjectCommands = 6;
inline constexpr int kMessageKnowledgeBaseStays = 7;
inline constexpr int kStatusClosingSheet = 32;
// A load must leave this many object places free.
inline constexpr int kObjectReserve = 1000;

// Saves sheet `sheet_row` (or its selection) as `path`. `flag` 1 is the user's own save (the
// circuit writer's full mode); 0 a backup or copy. 1 on success, 0 on failure; a failed save
// leaves the old file as it was.
int SaveDocument(int sheet_row, const char* path, int selection_only, int flag);

// Reads `path` into the sheet (insert and insertion number as the circuit reader takes them).
// The reader's result on success; 0 on failure, after which the sheet holds what it held
// before (or is closed, with `close_on_failure`).
int LoadCircuitFile(int sheet_row, const char* path, int insert, int close_on_failure,
                    int insertion_number);

// Empties the sheet and frees its row: 0 when nothing was closed, else CloseSheet's result.
int CloseSheetContents(int sheet_row);

// Whether the circuit writer writes the older circuit file type.
bool WriteOldFileType();
