#pragma once
// The Edit commands and the object operations they are made of: undo, the clipboard file,
// selection, grouping, alignment, mirroring, rotation, an object's properties.
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/command_types.h"

class EditHandlers {
 public:
  virtual ~EditHandlers() = default;

  virtual int UndoLastEdit(int sheet) = 0;
  virtual int RedoLastEdit(int sheet) = 0;
  virtual void SuspendUndoRecording(bool suspend) = 0;
  virtual void BeginUndoGeometry(int sheet) = 0;
  virtual void EndUndoGeometry(int sheet) = 0;
  virtual void RecordUndoGroupsCreated(int sheet) = 0;
  virtual void RecordUndoGroupsDissolved(int sheet) = 0;
  virtual void RecordUndoInsertedObjects(int sheet) = 0;
  virtual int CutSelection(int sheet) = 0;
  virtual int CopySelection(int sheet) = 0;
  // Pastes the clipboard file (empty name) or a symbol file in the middle of the window's view;
  // leaves the new objects selected.
  virtual int PasteFromFile(int sheet, const std::string& file) = 0;
  virtual int DeleteSelection(int sheet) = 0;
  virtual int DeselectAll(int sheet) = 0;
  virtual int SelectAll(int sheet) = 0;
  // The view's pointer tool mode (6 after deselecting everything).
  virtual void SetToolMode(int mode) = 0;
  virtual int RemoveLinePoint(int sheet) = 0;
  virtual int GroupSelection(int sheet) = 0;
  virtual int UngroupSelection(int sheet) = 0;
  virtual int AlignSelection(int sheet, int command) = 0;
  virtual int MirrorSelection(int sheet, int command) = 0;
  virtual int RotateSelection(int sheet, int degrees) = 0;
  virtual int OpenSelectedObject(int sheet, int x, int y) = 0;
  virtual int FindAndInsertSymbol(int sheet) = 0;
  // The first selected object of the sheet, -1 when none.
  virtual int FirstSelectedObject(int sheet) = 0;
  // Moves the selection so that its box is centred on (x, y).
  virtual void CentreSelectionOn(int sheet, int x, int y) = 0;
  // The follow-up of a new object: a TEXT object's dialog, a configurable valve's set-up;
  // true when the object was changed so that its sheet must stop running.
  virtual int EditObjectProperties(int sheet, int object) = 0;
  virtual bool IsTextObject(int object) = 0;
  virtual bool IsConfigurableDrawing(int object) = 0;
  virtual int ConfigureCombiValve(int object) = 0;
  virtual std::vector<int> SelectedObjects(int sheet) = 0;
  virtual bool ObjectHasSlot(int object, const std::string& slot) = 0;
  virtual void SetObjectText(int object, const std::string& slot, const std::string& text) = 0;
  virtual void AddObjectText(int object, const std::string& slot, const std::string& text) = 0;
  virtual void DeleteObjectSlot(int object, const std::string& slot) = 0;
  // A TEXT companion holding `text` (height 0: the default), marked not for the parts list,
  // fitted beside `part`, recorded for undo and linked from the part; a TEXT part takes the
  // text itself and is fitted again. The companion, -1 when there is none.
  virtual int CreateTypeText(int sheet, int part, const std::string& text, int height) = 0;
  virtual ObjectBox GetObjectBox(int object) = 0;
  // Moves the sheet's selection by (dx, dy) model units.
  virtual void MoveSelection(int sheet, long long dx, long long dy) = 0;
  // Copies the selection; the copy is selected afterwards.
  virtual int CopySelectionInSheet(int sheet) = 0;
  virtual void SelectObjects(int sheet, const std::vector<int>& objects) = 0;
  virtual bool ObjectTableFull(int sheet) = 0;
};
