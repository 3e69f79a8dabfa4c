#pragma once
// The owners the program has already: the sheet table and its rows, undo, the editing
// operations of the circuit model, the File and run commands with the recent-file list, the
// description dialog, the status line, message box and file errors, the program's ini file and
// the folders on disk. Owners still missing keep the do-nothing defaults of CommandOwners until
// their part is there.
#include <string>

#include "app/command_switch/command_owners.h"

// True while a command of the switch runs with its command-in-progress switch on: the sheet
// painter paints nothing then.
bool IsCommandInProgress();

class ProgramCommandOwners : public CommandOwners {
 public:
  // `ini_path` and `ini_section`: the program's own section of halvard.ini.
  ProgramCommandOwners(std::string base_folder, std::string ini_path, std::string ini_section)
      : base_folder_(std::move(base_folder)),
        ini_path_(std::move(ini_path)),
        ini_section_(std::move(ini_section)) {}

  int GetActiveSheet() override;
  int GetSheetType(int sheet) override;
  int GetSheetFlags(int sheet) override;
  void SetSheetFlags(int sheet, int flags) override;
  int GetSheetParent(int sheet) override;
  int GetSheetRunState(int sheet) override;
  void SetSheetRunMode(int sheet, int mode) override;
  int GetLibraryKind(int sheet) override;
  void ToggleSheetDisplayWord(int sheet, int command) override;
  std::string GetSheetTitle(int sheet) override;
  std::string GetSheetFileName(int sheet) override;
  void SetSheetCaption(int sheet, const std::string& caption) override;
  SheetPaper GetSheetPaper(int sheet) override;
  void SetSheetPaper(int sheet, const SheetPaper& paper) override;
  SheetDescriptions GetSheetDescriptions(int sheet) override;
  void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) override;
  SheetViewport GetSheetViewport(int sheet) override;
  // A library window's sheet name is the folder it shows.
  std::string GetLibraryFolderPath(int sheet) override;

  int RedrawSheetViews(int sheet, int update_now) override;
  // Every sheet window repaints (the knowledge base, row 0, has none).
  void UpdateAllSheetViews() override;
  void SetCommandInProgress(bool on) override;
  void SetHelpContext(int topic) override;
  void ShowHelpTopic(int topic) override;
  void UpdateCommandStates(int sheet) override;
  int GetActionAtPoint(int sheet) override;
  void BuildMainMenu() override;
  // The File commands themselves: each asks, names and reports as a user meets it.
  int NewSheet() override;
  // An empty name asks for the file.
  int OpenAnyFile(const std::string& name) override;
  int SaveSheet(int sheet) override;
  int SaveSheetAs(int sheet) override;
  int CloseSheetWindow(int sheet) override;
  std::optional<std::string> GetRecentFile(int index) override;
  int OpenNewCircuitSheet(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  int CloseSheetContents(int sheet) override;
  void SetAllSheetDisplayModes(int kind) override;
  // The options the program keeps itself; the others keep the default until their part is
  // there.
  int ToggleOption(int command) override;
  int FindSheetByName(const std::string& name) override;
  int OpenLanguageManagerSheet(const std::string& name) override;
  bool LoadCircuitFile(int sheet, const std::string& path) override;
  void ZoomSheetToFit(int sheet) override;
  int RunPaperFormatDialog(PaperFormatRecord& record) override;
  int RunNewLibraryDialog(std::string& title, const std::string& caption) override;
  std::string GetResourceText(int number) override;
  void ShowStatusText(int number) override;
  void StopSound() override;
  int ShowMessage(int sheet, const std::string& text, unsigned flags) override;
  void ReportFileError(const std::string& file) override;

  int UndoLastEdit(int sheet) override;
  int RedoLastEdit(int sheet) override;
  void SuspendUndoRecording(bool suspend) override;
  void BeginUndoGeometry(int sheet) override;
  void EndUndoGeometry(int sheet) override;
  void RecordUndoGroupsCreated(int sheet) override;
  void RecordUndoGroupsDissolved(int sheet) override;
  void RecordUndoInsertedObjects(int sheet) override;

  int DeleteSelection(int sheet) override;
  int DeselectAll(int sheet) override;
  int SelectAll(int sheet) override;
  int GroupSelection(int sheet) override;
  int UngroupSelection(int sheet) override;
  int AlignSelection(int sheet, int command) override;
  int MirrorSelection(int sheet, int command) override;
  int RotateSelection(int sheet, int degrees) override;

  // The run commands act on the row (an object sheet's parent) themselves.
  int ToggleRun(int sheet) override;
  int ResetRun(int sheet) override;
  int StopSimulation(int sheet) override;
  int CheckCircuitCommand(int sheet) override;

  int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) override;
  // The symbol texts' words for `text` in the program's language.
  std::optional<std::string> TranslateSymbolText(const std::string& text) override;
  void SetLanguage(int language) { language_ = language; }

  void CloseProject() override;
  void FreeProjectRecord() override;
  void LoadProject(const std::string& base_name) override;
  std::optional<std::vector<std::string>> GetProjectMembers() override;
  void SetProjectMembers(const std::vector<std::string>& members) override;
  bool SaveProjectFile() override;
  std::string GetProjectName() override;

  std::string ReadProgramIni(const std::string& key, const std::string& fallback) override;
  void WriteProgramIni(const std::string& key, const std::string& value) override;
  std::string GetBaseFolder() override { return base_folder_; }

  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  bool WriteTextFile(const std::string& path, const std::string& text) override;
  int DeleteFolderFiles(const std::string& folder) override;
  void ChangeToCircuitFolder() override;
  bool DeleteFile(const std::string& path) override;

  // The session files: the clipboard circuit file, the exit's clean-up, the settings, options
  // and workspace files.
  int CutSelection(int sheet) override;
  int CopySelection(int sheet) override;
  int PasteFromFile(int sheet, const std::string& file) override;
  void PrepareExit() override;
  void ReadSettingsFile(const std::string& base_name) override;
  void OpenWorkspace(const std::string& base_name) override;
  int WriteWorkspace() override;
  int WriteSettingsFile(int full) override;

 private:
  std::string base_folder_;
  std::string ini_path_;
  std::string ini_section_;
  int language_ = 1;
};
