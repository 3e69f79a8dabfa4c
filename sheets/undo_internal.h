#pragma once
// What the recorders and appliers of the undo history share: the slot claim, the applier
// frame, selection by name and the few model calls every kind makes.
#include <string>
#include <vector>

#include "sheets/sheet_row.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

struct KbObject;

namespace undo_detail {

// The row when it keeps a history (type 1, 3 or 9 with its array), else null.
SheetRow* HistoryRow(int row);
// The row's current index, -1 for a row without history.
int CurrentIndex(int row);
// Recording is on and the row keeps a history.
bool MayRecord(int row);

// Stores a finished record: into `given` when one was passed (-1), else into the next slot
// (dropping the redo tail first on a new edit). The record is built before anything of the
// history changes, so a failure while building leaves no slot half filled.
int CommitEntry(int row, UndoEntry* given, UndoEntry&& built, int kind);

// The applier frame: takes slot current (current := current - 1); false when there is none
// or it is empty. The entry is moved out, so recording the opposite may reuse the slot.
bool TakeEntry(int row, int* index, UndoEntry* entry);
// Puts `opposite` into slot `index` and leaves current at index - 1; an empty `opposite`
// empties the slot (an applier that did nothing leaves nothing to replay the wrong way).
// The taken entry is freed (its file deleted).
void StoreOpposite(int row, int index, UndoEntry&& opposite, UndoEntry& taken);
// Puts the taken entry back unchanged and the index where it was: an applier that could not
// start (a snapshot that cannot be read back) changes nothing.
void RestoreEntry(int row, int index, UndoEntry&& entry);

// Recording enabled for one recording of an applier.
class RecordingEnabled {
 public:
  RecordingEnabled();
  ~RecordingEnabled();
  RecordingEnabled(const RecordingEnabled&) = delete;
  RecordingEnabled& operator=(const RecordingEnabled&) = delete;

 private:
  int saved_;
};

std::vector<KbObject*> SelectedObjects(int row);
std::vector<std::string> SelectedNames(int row);
// Marks the named objects that still exist selected; the number found.
int SelectNames(const std::vector<std::string>& names);
KbObject* FindNamed(const std::string& name);
// An entry naming the object with its box: corner in x, y and size in w, h.
UndoEntry ObjectBoxEntry(const KbObject* object);
// Reports an internal code with the model's module numbers.
void ReportInternal(long code);

// The temporary files of the history (tmp below the base folder).
std::string UndoTempFolder();
// A new numbered file name in the tmp folder that names no existing file (the folder is
// made when missing); empty when none can be made.
std::string NewUndoTempFile(const char* extension);
// Whether a file name is one of undo's own (the clean-up mask).
bool IsUndoTempFileName(const std::string& leaf);

}  // namespace undo_detail
