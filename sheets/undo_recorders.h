#pragma once
// The recorders of the undo history, one per kind of edit. Each takes the sheet row and an
// entry to fill (null: the next slot of the row's history) and returns the slot index, -1
// when it filled the given entry, or the current index when it recorded nothing (recording
// suspended, no history, nothing that qualifies, a snapshot that could not be written).
#include <string>
#include <vector>

#include "sheets/sheet_row.h"

struct KbObject;

enum UndoKind {
  kUndoEmpty = 0,
  kUndoGeometry = 1,
  kUndoInserted = 2,
  kUndoDeleted = 3,
  kUndoRotation = 4,
  kUndoConnectionMade = 5,
  kUndoConnectionCut = 6,
  kUndoGroupsCreated = 7,
  kUndoGroupsDissolved = 8,
  kUndoObjectRect = 9,
  kUndoConnectionAttributes = 10,
  kUndoPlacement = 11,
  kUndoPointAdded = 12,
  kUndoPointRemoved = 13,
  kUndoMirror = 14,
  kUndoParameterValue = 15,
  kUndoObjectTexts = 16,
  kUndoReplacedObject = 17,
  kUndoFileReplaced = 18,
};

// Kind 1: before and after moving, aligning or dragging objects.
int BeginUndoGeometry(int row, UndoEntry* entry, int dx, int dy);
int EndUndoGeometry(int row, UndoEntry* entry);
// Kind 1 snapshots with fewer names and objects than this stay in memory.
inline constexpr int kGeometryInMemoryLimit = 17;

// Kind 2: after inserting or pasting (the selected objects).
int RecordUndoInsertedObjects(int row, UndoEntry* entry);
// Kind 3: before deleting the selection (kept in a temporary circuit file).
int RecordUndoDeletedObjects(int row, UndoEntry* entry);
// Kind 4: before turning the selection by `angle` degrees.
int RecordUndoRotation(int row, UndoEntry* entry, int angle);
// Kind 5: after a wire edit joined `object` (offset x, y from its corner) and the selected
// components and connection points; `second` optional. `first` is passed as null.
int RecordUndoConnectionLine(int row, UndoEntry* entry, KbObject* object, int x, int y,
                             KbObject* second);
// Kind 7: after grouping (the selected groups).
int RecordUndoGroupsCreated(int row, UndoEntry* entry);
// Kind 8: before ungrouping (the selected outermost groups and their members).
int RecordUndoGroupsDissolved(int row, UndoEntry* entry);
// Kind 9: before resizing one object.
int RecordUndoObjectRect(int row, UndoEntry* entry, KbObject* object);
// Kind 10: before a connection's attributes change: the named slots of the object.
int RecordUndoConnectionAttributes(int row, UndoEntry* entry, KbObject* object,
                                   const std::vector<std::string>& slots);
// Kind 11: before placing `object` onto another one.
int RecordUndoObjectPlacement(int row, UndoEntry* entry, KbObject* object);
// Kind 12: after a point (port) was added to `object` (its point count already raised).
int RecordUndoPointAdded(int row, UndoEntry* entry, KbObject* object);
// Kind 13: before the point held in `slot` of `object` is removed.
int RecordUndoPointRemoved(int row, UndoEntry* entry, KbObject* object, const char* slot);
// Kind 14: before mirroring the selection.
int RecordUndoMirror(int row, UndoEntry* entry, int horizontal, int vertical);
// Kind 15: before the parameter `slot` of `object` changes.
int RecordUndoParameterValue(int row, UndoEntry* entry, KbObject* object, const char* slot);
// Kind 16: before the designation, the label lines or a port's label of `object` change.
int RecordUndoObjectTexts(int row, UndoEntry* entry, KbObject* object);
// Kind 17: before `object` (with its outermost group) is rebuilt.
int RecordUndoReplacedObject(int row, UndoEntry* entry, KbObject* object);
// Kind 18: before the library file `path` is overwritten: moves it aside first. Records
// nothing (and reports the path) when it cannot be moved.
int RecordUndoFileReplaced(int row, UndoEntry* entry, const std::string& path);
