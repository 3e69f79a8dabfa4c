#pragma once
// Everything the command switch hands a command to: the sheet table, the editing operations,
// the file, run, project, library, dialog and settings commands. The switch itself decides only
// which owner runs and with what; the program plugs the real owners in behind this interface,
// and tests record the calls. Every default does nothing, answers 0 and tells Note which owner
// was asked, so a recording double sees every call without overriding it.
#include <array>
#include <optional>
#include <string>
#include <vector>

struct PaperFormatRecord;

// A sheet's drawing size as its page group holds it: format 1..5 DIN A5..A1, 6 user-defined;
// width and height in tenths of the unit (millimetres when metric, tenths of inches otherwise).
struct SheetPaper {
  int format = 2;
  int landscape = 0;
  int metric = 1;
  int width_tenths = 2100;
  int height_tenths = 2970;
  bool operator==(const SheetPaper&) const = default;
};

// An object's box in model units.
struct ObjectBox {
  long long left = 0, top = 0, right = 0, bottom = 0;
  long long Width() const { return right - left; }
  long long Height() const { return bottom - top; }
};

// The part of a sheet window the catalogue placing needs, in model units.
struct SheetViewport {
  long long scroll_x = 0, scroll_y = 0;
  long long width = 0;  // the window's client width in model units
  double zoom = 1.0;
};

// Where inserted objects went, in grid units; the main frame puts the pointer there after a
// library or catalogue insertion. -10,000 when none.
struct InsertPoint {
  static constexpr int kNone = -10000;
  int x = kNone, y = kNone;
  bool IsSet() const { return x >= 0 && y >= 0; }
  bool operator==(const InsertPoint&) const = default;
};

// An entry of the component-library index.
struct LibraryEntry {
  std::string name;
  std::string file;
};

using SheetDescriptions = std::array<std::optional<std::string>, 3>;

class CommandOwners {
 public:
  virtual ~CommandOwners() = default;

  // --- The sheet table.
  virtual int GetActiveSheet() { return Note("GetActiveSheet", 0); }
  // 0 for a free or unknown row.
  virtual int GetSheetType(int sheet) { return Note("GetSheetType", sheet); }
  virtual int GetSheetFlags(int sheet) { return Note("GetSheetFlags", sheet); }
  virtual void SetSheetFlags(int sheet, int flags) { Note("SetSheetFlags", sheet, flags); }
  virtual int GetSheetParent(int sheet) { return Note("GetSheetParent", sheet) - 1; }
  virtual int GetSheetRunState(int sheet) { return Note("GetSheetRunState", sheet); }
  virtual void SetSheetRunMode(int sheet, int mode) { Note("SetSheetRunMode", sheet, mode); }
  virtual int GetLibraryKind(int sheet) { return Note("GetLibraryKind", sheet); }
  virtual void ToggleSheetDisplayWord(int sheet, int command) {
    Note("ToggleSheetDisplayWord", sheet, command);
  }
  virtual std::string GetSheetTitle(int sheet) { return Text("GetSheetTitle", sheet); }
  // The stored path of a circuit or library window, else its sheet name.
  virtual std::string GetSheetFileName(int sheet) { return Text("GetSheetFileName", sheet); }
  virtual void SetSheetCaption(int sheet, const std::string& caption) {
    Note("SetSheetCaption", sheet, 0, caption);
  }
  virtual SheetPaper GetSheetPaper(int sheet) {
    Note("GetSheetPaper", sheet);
    return {};
  }
  virtual void SetSheetPaper(int sheet, const SheetPaper& paper) {
    Note("SetSheetPaper", sheet, paper.width_tenths);
  }
  virtual SheetDescriptions GetSheetDescriptions(int sheet) {
    Note("GetSheetDescriptions", sheet);
    return {};
  }
  virtual void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) {
    (void)texts;
    Note("SetSheetDescriptions", sheet);
  }
  virtual SheetViewport GetSheetViewport(int sheet) {
    Note("GetSheetViewport", sheet);
    return {};
  }

  // --- Repainting, status line, sounds, help.
  virtual int RedrawSheetViews(int sheet, int update_now) {
    return Note("RedrawSheetViews", sheet, update_now);
  }
  virtual void UpdateAllSheetViews() { Note("UpdateAllSheetViews", 0); }
  // Part of the view's painting-suppressed switch: on while a command runs.
  virtual void SetCommandInProgress(bool on) { Note("SetCommandInProgress", 0, on ? 1 : 0); }
  virtual void ShowStatusText(int number) { Note("ShowStatusText", 0, number); }
  virtual void StopSound() { Note("StopSound", 0); }
  virtual void SetHelpContext(int topic) { Note("SetHelpContext", 0, topic); }
  virtual void ShowHelpTopic(int topic) { Note("ShowHelpTopic", 0, topic); }
  virtual int ShowMessage(int sheet, const std::string& text, unsigned flags) {
    return Note("ShowMessage", sheet, static_cast<int>(flags), text);
  }
  virtual void ReportFileError(const std::string& file) { Note("ReportFileError", 0, 0, file); }
  virtual void UpdateCommandStates(int sheet) { Note("UpdateCommandStates", sheet); }
  virtual int GetActionAtPoint(int sheet) { return Note("GetActionAtPoint", sheet); }
  virtual void BuildMainMenu() { Note("BuildMainMenu", 0); }

  // --- Undo (the history of the sheets).
  virtual int UndoLastEdit(int sheet) { return Note("UndoLastEdit", sheet); }
  virtual int RedoLastEdit(int sheet) { return Note("RedoLastEdit", sheet); }
  virtual void SuspendUndoRecording(bool suspend) {
    Note("SuspendUndoRecording", 0, suspend ? 1 : 0);
  }
  virtual void BeginUndoGeometry(int sheet) { Note("BeginUndoGeometry", sheet); }
  virtual void EndUndoGeometry(int sheet) { Note("EndUndoGeometry", sheet); }
  virtual void RecordUndoGroupsCreated(int sheet) { Note("RecordUndoGroupsCreated", sheet); }
  virtual void RecordUndoGroupsDissolved(int sheet) { Note("RecordUndoGroupsDissolved", sheet); }
  virtual void RecordUndoInsertedObjects(int sheet) { Note("RecordUndoInsertedObjects", sheet); }

  // --- Files, clipboard file, windows.
  virtual int NewSheet() { return Note("NewSheet", 0); }
  virtual int OpenAnyFile(const std::string& name) { return Note("OpenAnyFile", 0, 0, name); }
  virtual int SaveSheet(int sheet) { return Note("SaveSheet", sheet); }
  virtual int SaveSheetAs(int sheet) { return Note("SaveSheetAs", sheet); }
  virtual int CloseSheetWindow(int sheet) { return Note("CloseSheetWindow", sheet); }
  virtual int CutSelection(int sheet) { return Note("CutSelection", sheet); }
  virtual int CopySelection(int sheet) { return Note("CopySelection", sheet); }
  // Pastes the clipboard file (empty name) or a symbol file; leaves the new objects selected.
  virtual int PasteFromFile(int sheet, const std::string& file) {
    return Note("PasteFromFile", sheet, 0, file);
  }
  virtual void PrepareExit() { Note("PrepareExit", 0); }
  // The row of the open sheet named `name`, 0 when none.
  virtual int FindSheetByName(const std::string& name) {
    return Note("FindSheetByName", 0, 0, name);
  }
  // Opens the language manager's circuit sheet of that name, maximised, scale 2.0: its row or
  // a negative failure.
  virtual int OpenLanguageManagerSheet(const std::string& name) {
    return Note("OpenLanguageManagerSheet", 0, 0, name) + 1;
  }
  // Loads a circuit file into the sheet; true when it loaded.
  virtual bool LoadCircuitFile(int sheet, const std::string& path) {
    return Note("LoadCircuitFile", sheet, 0, path) != 0;
  }
  virtual void ZoomSheetToFit(int sheet) { Note("ZoomSheetToFit", sheet); }
  // Opens a new circuit sheet of that name (at 10000, 10000, 300 x 300, 60 x 60 cells, scale
  // 1.0): its row, or OpenSheet's negative failure.
  virtual int OpenNewCircuitSheet(const std::string& path) {
    return Note("OpenNewCircuitSheet", 0, 0, path) + 1;
  }
  virtual bool FileExists(const std::string& path) { return Note("FileExists", 0, 0, path); }

  // --- Editing operations.
  virtual int DeleteSelection(int sheet) { return Note("DeleteSelection", sheet); }
  virtual int DeselectAll(int sheet) { return Note("DeselectAll", sheet); }
  virtual int SelectAll(int sheet) { return Note("SelectAll", sheet); }
  // The view's pointer tool mode (6 after deselecting everything).
  virtual void SetToolMode(int mode) { Note("SetToolMode", 0, mode); }
  virtual int RemoveLinePoint(int sheet) { return Note("RemoveLinePoint", sheet); }
  virtual int GroupSelection(int sheet) { return Note("GroupSelection", sheet); }
  virtual int UngroupSelection(int sheet) { return Note("UngroupSelection", sheet); }
  virtual int AlignSelection(int sheet, int command) {
    return Note("AlignSelection", sheet, command);
  }
  virtual int MirrorSelection(int sheet, int command) {
    return Note("MirrorSelection", sheet, command);
  }
  virtual int RotateSelection(int sheet, int degrees) {
    return Note("RotateSelection", sheet, degrees);
  }
  virtual int OpenSelectedObject(int sheet, int x, int y) {
    return Note("OpenSelectedObject", sheet, x ^ y);
  }
  virtual int ShowContextHelp(int sheet, int x, int y) {
    return Note("ShowContextHelp", sheet, x ^ y);
  }
  virtual int ShowComponentPicture(int sheet, int x, int y) {
    return Note("ShowComponentPicture", sheet, x ^ y);
  }
  virtual int FindAndInsertSymbol(int sheet) { return Note("FindAndInsertSymbol", sheet); }
  virtual int SetSheetDisplayFlags(int sheet) { return Note("SetSheetDisplayFlags", sheet); }
  virtual int EditSheetLayers(int sheet) { return Note("EditSheetLayers", sheet); }
  virtual int EditGridSettings(int sheet) { return Note("EditGridSettings", sheet); }
  virtual int EditCatalogueOptions(int sheet) { return Note("EditCatalogueOptions", sheet); }
  virtual int ViewSwitch(int sheet) { return Note("ViewSwitch", sheet); }
  virtual int ExportPartsLists(int sheet) { return Note("ExportPartsLists", sheet); }
  virtual int ExportDxfCommand(int sheet) { return Note("ExportDxfCommand", sheet); }
  virtual int ImportDxfCommand(int sheet) { return Note("ImportDxfCommand", sheet); }
  // The first selected object of the sheet, -1 when none.
  virtual int FirstSelectedObject(int sheet) { return Note("FirstSelectedObject", sheet) - 1; }
  // Moves the selection so that its box is centred on (x, y).
  virtual void CentreSelectionOn(int sheet, int x, int y) {
    Note("CentreSelectionOn", sheet, x ^ y);
  }
  // The follow-up of a new object: a TEXT object's dialog, a configurable valve's set-up;
  // true when the object was changed so that its sheet must stop running.
  virtual int EditObjectProperties(int sheet, int object) {
    return Note("EditObjectProperties", sheet, object);
  }
  virtual bool IsTextObject(int object) { return Note("IsTextObject", object) != 0; }
  virtual bool IsConfigurableDrawing(int object) {
    return Note("IsConfigurableDrawing", object) != 0;
  }
  virtual int ConfigureCombiValve(int object) { return Note("ConfigureCombiValve", object); }
  virtual int AddFileToLibrary(int sheet, const std::string& file) {
    return Note("AddFileToLibrary", sheet, 0, file);
  }
  virtual int OpenLibraryEntry(int sheet) { return Note("OpenLibraryEntry", sheet); }

  // --- Run state and checks.
  virtual int ToggleRun(int sheet) { return Note("ToggleRun", sheet); }
  virtual int ResetRun(int sheet) { return Note("ResetRun", sheet); }
  virtual int StopSimulation(int sheet) { return Note("StopSimulation", sheet); }
  virtual int CheckCircuitCommand(int sheet) { return Note("CheckCircuitCommand", sheet); }

  // --- Projects and workspace.
  virtual int EditProjectProperties() { return Note("EditProjectProperties", 0); }
  // The project file the user picks, none when cancelled.
  virtual std::optional<std::string> AskProjectFileName() {
    Note("AskProjectFileName", 0);
    return std::nullopt;
  }
  // Packs and closes the open project; FreeProjectRecord forgets it.
  virtual void CloseProject() { Note("CloseProject", 0); }
  virtual void FreeProjectRecord() { Note("FreeProjectRecord", 0); }
  // Makes (or resets) the project record of `base_name` and reads its project file.
  virtual void LoadProject(const std::string& base_name) {
    Note("LoadProject", 0, 0, base_name);
  }
  virtual void ReadSettingsFile(const std::string& path) { Note("ReadSettingsFile", 0, 0, path); }
  virtual void OpenWorkspace(const std::string& path) { Note("OpenWorkspace", 0, 0, path); }
  virtual int NewProject() { return Note("NewProject", 0); }
  // The open project's member paths, none without a project.
  virtual std::optional<std::vector<std::string>> GetProjectMembers() {
    Note("GetProjectMembers", 0);
    return std::nullopt;
  }
  virtual void SetProjectMembers(const std::vector<std::string>& members) {
    Note("SetProjectMembers", static_cast<int>(members.size()));
  }
  // Replaces the project file whole; false when it could not be written whole.
  virtual bool SaveProjectFile() { return Note("SaveProjectFile", 0) != 0; }
  virtual std::string GetProjectName() { return Text("GetProjectName", 0); }
  virtual int OpenProjectMember(int index) { return Note("OpenProjectMember", index); }
  virtual int WriteWorkspace() { return Note("WriteWorkspace", 0); }
  virtual int SwapSheetView(int sheet) { return Note("SwapSheetView", sheet); }

  // --- Options and settings.
  // Toggles the option of the command; its new state (non-zero: on).
  virtual int ToggleOption(int command) { return Note("ToggleOption", 0, command); }
  // Sets the display mode of every open window row again (-1 or 0).
  virtual void SetAllSheetDisplayModes(int kind) { Note("SetAllSheetDisplayModes", 0, kind); }
  // Deselects the TEXT objects of every open circuit sheet and redraws those sheets.
  virtual void DeselectCircuitTexts() { Note("DeselectCircuitTexts", 0); }
  virtual int WriteSettingsFile(int full) { return Note("WriteSettingsFile", 0, full); }
  virtual std::string ReadProgramIni(const std::string& key, const std::string& fallback) {
    Note("ReadProgramIni", 0, 0, key);
    return fallback;
  }
  virtual void WriteProgramIni(const std::string& key, const std::string& value) {
    Note("WriteProgramIni", 0, 0, key + "=" + value);
  }
  virtual std::string GetBaseFolder() { return Text("GetBaseFolder", 0); }
  virtual std::string GetResourceText(int number) { return Text("GetResourceText", number); }

  // --- The component library and its folders.
  virtual int OpenLibraryFolder(const std::string& folder) {
    return Note("OpenLibraryFolder", 0, 0, folder);
  }
  virtual int ResetLibraryLayout(int sheet) { return Note("ResetLibraryLayout", sheet); }
  virtual int CloseSheetContents(int sheet) { return Note("CloseSheetContents", sheet); }
  virtual int WriteLibraryPositions(int sheet) { return Note("WriteLibraryPositions", sheet); }
  virtual std::optional<std::string> ReadLibraryTitle(int sheet) {
    Note("ReadLibraryTitle", sheet);
    return std::nullopt;
  }
  virtual std::string GetLibraryFolderPath(int sheet) { return Text("GetLibraryFolderPath", sheet); }
  // The symbol file the user picks for deletion, none when cancelled.
  virtual std::optional<std::string> AskSymbolFileToDelete() {
    Note("AskSymbolFileToDelete", 0);
    return std::nullopt;
  }
  virtual bool DeleteFile(const std::string& path) { return Note("DeleteFile", 0, 0, path); }
  // Takes the file's entry off the library window that shows it.
  virtual void RemoveLibraryEntryOfFile(const std::string& path) {
    Note("RemoveLibraryEntryOfFile", 0, 0, path);
  }
  // Library item i of the index, none when out of range.
  virtual std::optional<LibraryEntry> GetLibraryEntry(int index) {
    Note("GetLibraryEntry", index);
    return std::nullopt;
  }
  // The index entry whose file path ends with `file_name` (case-insensitively).
  virtual std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file_name) {
    Note("FindLibraryEntryByFile", 0, 0, file_name);
    return std::nullopt;
  }
  virtual std::optional<std::string> GetRecentFile(int index) {
    Note("GetRecentFile", index);
    return std::nullopt;
  }

  // --- Dialogs.
  // 1 OK, else cancelled.
  virtual int RunPaperFormatDialog(PaperFormatRecord& record) {
    (void)record;
    return Note("RunPaperFormatDialog", 0);
  }
  virtual int RunNewLibraryDialog(std::string& title, const std::string& caption) {
    (void)title;
    return Note("RunNewLibraryDialog", 0, 0, caption);
  }
  // The three texts, edited in place; 1 OK.
  virtual int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) {
    (void)texts;
    return Note("RunCircuitDescriptionDialog", 0, 0, caption);
  }
  // The current language's translation of a stored text, none when it has none.
  virtual std::optional<std::string> TranslateSymbolText(const std::string& text) {
    Note("TranslateSymbolText", 0, 0, text);
    return std::nullopt;
  }

  // --- The parts catalogue and the objects it places.
  // The reply, none when the catalogue gave none (or is missing).
  virtual std::optional<std::string> QueryPartsCatalogue(int mode) {
    Note("QueryPartsCatalogue", 0, mode);
    return std::nullopt;
  }
  virtual std::string GetQuantityUnitText() { return Text("GetQuantityUnitText", 0); }
  virtual std::vector<int> SelectedObjects(int sheet) {
    Note("SelectedObjects", sheet);
    return {};
  }
  virtual bool ObjectHasSlot(int object, const std::string& slot) {
    return Note("ObjectHasSlot", object, 0, slot) != 0;
  }
  virtual void SetObjectText(int object, const std::string& slot, const std::string& text) {
    Note("SetObjectText", object, 0, slot + "=" + text);
  }
  virtual void AddObjectText(int object, const std::string& slot, const std::string& text) {
    Note("AddObjectText", object, 0, slot + "+" + text);
  }
  virtual void DeleteObjectSlot(int object, const std::string& slot) {
    Note("DeleteObjectSlot", object, 0, slot);
  }
  // A TEXT companion holding `text` (height 0: the default), marked not for the parts list,
  // fitted beside `part`, recorded for undo and linked from the part; a TEXT part takes the
  // text itself and is fitted again. The companion, -1 when there is none.
  virtual int CreateTypeText(int sheet, int part, const std::string& text, int height) {
    (void)part;
    return Note("CreateTypeText", sheet, height, text) - 1;
  }
  virtual ObjectBox GetObjectBox(int object) {
    Note("GetObjectBox", object);
    return {};
  }
  // Moves the sheet's selection by (dx, dy) model units.
  virtual void MoveSelection(int sheet, long long dx, long long dy) {
    Note("MoveSelection", sheet, static_cast<int>(dx ^ dy));
  }
  // Copies the selection; the copy is selected afterwards.
  virtual int CopySelectionInSheet(int sheet) { return Note("CopySelectionInSheet", sheet); }
  virtual void SelectObjects(int sheet, const std::vector<int>& objects) {
    Note("SelectObjects", sheet, static_cast<int>(objects.size()));
  }
  virtual bool ObjectTableFull(int sheet) { return Note("ObjectTableFull", sheet) != 0; }

  // --- Library folders on disk.
  virtual bool FolderExists(const std::string& path) { return Note("FolderExists", 0, 0, path); }
  virtual bool CreateFolder(const std::string& path) { return Note("CreateFolder", 0, 0, path); }
  virtual bool RemoveFolder(const std::string& path) { return Note("RemoveFolder", 0, 0, path); }
  virtual bool WriteTextFile(const std::string& path, const std::string& text) {
    return Note("WriteTextFile", 0, 0, path + "|" + text);
  }
  // Deletes every file of the folder; the number deleted.
  virtual int DeleteFolderFiles(const std::string& folder) {
    return Note("DeleteFolderFiles", 0, 0, folder);
  }
  // The data folder (the base folder, or the alternative one while that option is on) and its
  // "ct" folder become current.
  virtual void ChangeToCircuitFolder() { Note("ChangeToCircuitFolder", 0); }

 protected:
  // Told of every owner call the defaults make; the answer is the default's result.
  virtual int Note(const char* owner, int sheet, int value = 0, const std::string& text = {}) {
    (void)owner, (void)sheet, (void)value, (void)text;
    return 0;
  }
  std::string Text(const char* owner, int sheet) {
    Note(owner, sheet);
    return {};
  }
};
