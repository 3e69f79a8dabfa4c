#pragma once
// The program's Edit handlers.
#include "app/command_switch/handler_areas.h"
#if defined(KESTRANE_HANDLER_AREA) && KESTRANE_HANDLER_AREA != KESTRANE_HANDLER_AREA_EDIT
#error "an area's program handlers do not include another area's program handlers"
#endif
#include "app/command_switch/edit/edit_handlers.h"
#include <span>

#include "commands/command_ids.h"

struct KbObject;

class ProgramEditHandlers : public EditHandlers {
 public:
  // The commands whose handler here is not built yet (a range by its first command); each
  // is listed in data/commands/not_built.tsv.
  static constexpr std::span<const int> kCommandsNotBuilt{};

  int UndoLastEdit(int sheet) override;
  int RedoLastEdit(int sheet) override;
  void SuspendUndoRecording(bool suspend) override;
  void BeginUndoGeometry(int sheet) override;
  void EndUndoGeometry(int sheet) override;
  void RecordUndoGroupsCreated(int sheet) override;
  void RecordUndoGroupsDissolved(int sheet) override;
  void RecordUndoInsertedObjects(int sheet) override;
  // The session files: the clipboard circuit file, the exit's clean-up, the settings, options
  // and workspace files.
  int CutSelection(int sheet) override;
  int CopySelection(int sheet) override;
  int PasteFromFile(int sheet, const std::string& file) override;
  int DeleteSelection(int sheet) override;
  int DeselectAll(int sheet) override;
  int SelectAll(int sheet) override;
  int GroupSelection(int sheet) override;
  int UngroupSelection(int sheet) override;
  int AlignSelection(int sheet, int command) override;
  int MirrorSelection(int sheet, int command) override;
  int RotateSelection(int sheet, int degrees) override;
  // The selected object (its outermost group), else the one holding the point: its dialog, as
  // a double-click opens it.
  int OpenSelectedObject(int sheet, int x, int y) override;
  // The property dialog of object `object` (its object-table index) on `sheet`, through the
  // installed launcher; 1 when something was written back.
  int EditObjectProperties(int sheet, int object) override;

  // The first selected point of a drawn shape goes, its line with it; 1 when one went.
  int RemoveLinePoint(int sheet) override;

  // The find-component dialog, its chosen file inserted (library insertion).
  int FindAndInsertSymbol(int sheet) override;

  // Not built yet: each answers as a handler that does nothing.
  void SetToolMode(int mode) override;
  int FirstSelectedObject(int sheet) override;
  void CentreSelectionOn(int sheet, int x, int y) override;
  bool IsTextObject(int object) override;
  bool IsConfigurableDrawing(int object) override;
  int ConfigureCombiValve(int object) override;
  std::vector<int> SelectedObjects(int sheet) override;
  bool ObjectHasSlot(int object, const std::string& slot) override;
  void SetObjectText(int object, const std::string& slot, const std::string& text) override;
  void AddObjectText(int object, const std::string& slot, const std::string& text) override;
  void DeleteObjectSlot(int object, const std::string& slot) override;
  int CreateTypeText(int sheet, int part, const std::string& text, int height) override;
  ObjectBox GetObjectBox(int object) override;
  void MoveSelection(int sheet, long long dx, long long dy) override;
  int CopySelectionInSheet(int sheet) override;
  void SelectObjects(int sheet, const std::vector<int>& objects) override;
  bool ObjectTableFull(int sheet) override;

 private:
  // The table's entry `object`, null outside the objects' part of the table.
  static KbObject* TableObject(int object);
};
