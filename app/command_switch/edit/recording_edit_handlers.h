/*
 * Lets code that drives the edit commands run without sheets or an object table, leaving behind a
 * readable trace. Each override packs its arguments into one Note call, in the order the calls
 * arrive, and where it has an answer mostly derives it from the number Note returns. Arguments
 * that do not fit the log's sheet, value and text columns are folded together, reduced to a count
 * or dropped, so an entry does not always allow the original arguments to be recovered. The log
 * belongs to the caller and must outlive the recorder.
 */
#pragma once
// Records every call of the Edit handlers as "Handler sheet value text" in a call log and
// answers what a handler that does nothing answers.
#include "app/command_switch/edit/edit_handlers.h"
#include "app/command_switch/handler_call_log.h"

class RecordingEditHandlers : public EditHandlers {
 public:
  // Taking a reference means there has to be a log; only its address is kept, so several recorders
  // can write to the same log and show the order of calls between them.
  explicit RecordingEditHandlers(HandlerCallLog& log) : log_(&log) {}

  int UndoLastEdit(int sheet) override { return log_->Note("UndoLastEdit", sheet); }
  int RedoLastEdit(int sheet) override { return log_->Note("RedoLastEdit", sheet); }
  void SuspendUndoRecording(bool suspend) override {
    // There is no sheet to name, so 0 fills that column and the flag goes into the value column as
    // 1 or 0; SetToolMode does the same with its mode.
    log_->Note("SuspendUndoRecording", 0, suspend ? 1 : 0);
  }
  void BeginUndoGeometry(int sheet) override { log_->Note("BeginUndoGeometry", sheet); }
  void EndUndoGeometry(int sheet) override { log_->Note("EndUndoGeometry", sheet); }
  void RecordUndoGroupsCreated(int sheet) override { log_->Note("RecordUndoGroupsCreated", sheet); }
  void RecordUndoGroupsDissolved(int sheet) override {
    log_->Note("RecordUndoGroupsDissolved", sheet);
  }
  void RecordUndoInsertedObjects(int sheet) override {
    log_->Note("RecordUndoInsertedObjects", sheet);
  }
  int CutSelection(int sheet) override { return log_->Note("CutSelection", sheet); }
  int CopySelection(int sheet) override { return log_->Note("CopySelection", sheet); }
  // An empty file name, which stands for the clipboard file, is logged as empty text.
  int PasteFromFile(int sheet, const std::string& file) override {
    return log_->Note("PasteFromFile", sheet, 0, file);
  }
  int DeleteSelection(int sheet) override { return log_->Note("DeleteSelection", sheet); }
  int DeselectAll(int sheet) override { return log_->Note("DeselectAll", sheet); }
  int SelectAll(int sheet) override { return log_->Note("SelectAll", sheet); }
  void SetToolMode(int mode) override { log_->Note("SetToolMode", 0, mode); }
  int RemoveLinePoint(int sheet) override { return log_->Note("RemoveLinePoint", sheet); }
  int GroupSelection(int sheet) override { return log_->Note("GroupSelection", sheet); }
  int UngroupSelection(int sheet) override { return log_->Note("UngroupSelection", sheet); }
  int AlignSelection(int sheet, int command) override {
    return log_->Note("AlignSelection", sheet, command);
  }
  int MirrorSelection(int sheet, int command) override {
    return log_->Note("MirrorSelection", sheet, command);
  }
  int RotateSelection(int sheet, int degrees) override {
    return log_->Note("RotateSelection", sheet, degrees);
  }
  int OpenSelectedObject(int sheet, int x, int y) override {
    // Two coordinates share one value column through XOR: (3, 5) gives 6. Swapped coordinates give
    // the same number and equal ones give 0, so an expected entry has to be worked out in the same
    // way.
    return log_->Note("OpenSelectedObject", sheet, x ^ y);
  }
  int FindAndInsertSymbol(int sheet) override { return log_->Note("FindAndInsertSymbol", sheet); }
  int FirstSelectedObject(int sheet) override {
    // Shifted down by one so that a 0 from Note becomes -1, the answer for "nothing selected"; a
    // plain 0 would look like an object index.
    return log_->Note("FirstSelectedObject", sheet) - 1;
  }
  void CentreSelectionOn(int sheet, int x, int y) override {
    log_->Note("CentreSelectionOn", sheet, x ^ y);
  }
  int EditObjectProperties(int sheet, int object) override {
    return log_->Note("EditObjectProperties", sheet, object);
  }
  // Methods that take an object and no sheet put the object number into the sheet column.
  bool IsTextObject(int object) override { return log_->Note("IsTextObject", object) != 0; }
  bool IsConfigurableDrawing(int object) override {
    return log_->Note("IsConfigurableDrawing", object) != 0;
  }
  int ConfigureCombiValve(int object) override { return log_->Note("ConfigureCombiValve", object); }
  std::vector<int> SelectedObjects(int sheet) override {
    log_->Note("SelectedObjects", sheet);
    // Always empty, so a caller that loops over the selection does no work per object and logs no
    // calls for it.
    return {};
  }
  bool ObjectHasSlot(int object, const std::string& slot) override {
    return log_->Note("ObjectHasSlot", object, 0, slot) != 0;
  }
  void SetObjectText(int object, const std::string& slot, const std::string& text) override {
    // The sign between slot and text tells the two writing calls apart within the text column: "="
    // for setting, "+" for adding in AddObjectText.
    log_->Note("SetObjectText", object, 0, slot + "=" + text);
  }
  void AddObjectText(int object, const std::string& slot, const std::string& text) override {
    log_->Note("AddObjectText", object, 0, slot + "+" + text);
  }
  void DeleteObjectSlot(int object, const std::string& slot) override {
    log_->Note("DeleteObjectSlot", object, 0, slot);
  }
  int CreateTypeText(int sheet, int part, const std::string& text, int height) override {
    (void)part;
    // The part number is not logged; the height goes into the value column. As in
    // FirstSelectedObject, 0 from Note turns into -1, here meaning that no companion exists.
    return log_->Note("CreateTypeText", sheet, height, text) - 1;
  }
  ObjectBox GetObjectBox(int object) override {
    log_->Note("GetObjectBox", object);
    return {};
  }
  void MoveSelection(int sheet, long long dx, long long dy) override {
    // The XOR is done in 64 bits and then cut to int: (5, 3) gives 6, and any move with equal
    // distances gives 0, just as no move does.
    log_->Note("MoveSelection", sheet, static_cast<int>(dx ^ dy));
  }
  int CopySelectionInSheet(int sheet) override { return log_->Note("CopySelectionInSheet", sheet); }
  void SelectObjects(int sheet, const std::vector<int>& objects) override {
    // Only the number of objects is logged, so lists of the same length leave the same entry.
    log_->Note("SelectObjects", sheet, static_cast<int>(objects.size()));
  }
  bool ObjectTableFull(int sheet) override { return log_->Note("ObjectTableFull", sheet) != 0; }

 private:
  // Not owned: the recorder never deletes the log.
  HandlerCallLog* log_;
};
