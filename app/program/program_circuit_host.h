#pragma once
// The circuit model's view of the running program: the sheet table and its windows, folders,
// the status bar, file errors and drawing lists.
#include <algorithm>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "sheets/undo_host.h"

// The recorder calls of the editing operations reach the sheets' undo history.
class ProgramCircuitHost final : public UndoRecordingHost<CircuitHost> {
 public:
  ProgramCircuitHost(std::string base_folder, std::string start_folder)
      : base_folder_(std::move(base_folder)), start_folder_(std::move(start_folder)) {}

  int GetSheetType(int sheet) override;
  int GetSheetFlags(int sheet) override;
  void SetSheetFlags(int sheet, int flags) override;
  bool IsLayerEditable(int sheet, int layer) override;
  int GetActiveSheet() override;
  int RedrawSheetViews(int sheet, bool update_now) override;
  void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now) override;
  bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area) override;
  bool IsViewDragging() override;
  void ShowStatusText(int number) override;
  void SetStatusPaneText(const std::string& text, int pane) override;
  std::string GetBaseFolder() override { return base_folder_; }
  // Data files the base lacks are looked for in the start folder only.
  bool LocateDataFile(const std::string& relative, std::string* path) override;
  void ReportFileError(const std::string& file_name) override;
  void TouchSheet(int sheet) override;
  int CloseSheet(int sheet) override;
  void FreeDrawingList(void* list) override;
  double GetSheetScale(int sheet) override;
  bool GetSheetPage(int sheet, SheetPage* page) override;
  int GetSheetRunState(int sheet) override;
  int GetParentSheet(int sheet) override;
  int GetNewObjectLayer(int sheet) override;
  void SetSheetDisplayMode(int sheet, int mode) override;
  void RemoveFromDiagrams(int sheet, KbObject* object) override;
  KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                         int y_offset) override;
  void ToggleDiagramComponent(KbObject* diagram, KbObject* object) override;
  void SetSheetWarningsShown(int sheet, bool shown) override;
  // The sheet keys' clipboard and run commands go through the program's command path.
  void ExecuteCommand(int command, int sheet, int x, int y) override;
  // The sheet keys' display values: the window's own word (repainted) or the default.
  void SetSheetDisplayFlags(int sheet, int flag) override;
  void AutosaveSheet(int sheet, bool force) override;
  // Library windows: their symbol files are deleted, copied and moved by the session's library
  // files; a change rebuilds the main menu through the command path.
  int DeleteLibrarySymbol(KbObject* entry, int ask) override;
  int CopyLibrarySymbols(int source, int target, int move, int dx, int dy) override;
  void BuildMainMenu() override;
  void WriteLibraryPositions(int sheet) override;
  void RelistLibraryWindow(int sheet) override;
  // A library entry's symbol file is copied to a transfer file and pasted from there.
  bool PasteLibraryEntry(int source, KbObject* entry, int target) override;
  int SaveSelectionToLibrary(int source, int target, long long x, long long y) override;
  // Editing answers (program_circuit_host_edit.cpp): the selection through a transfer file,
  // the positive-area shift, the grid and command states the sheet keys change, drawing lists
  // of DXF-drawn objects, and the base libraries' numbers that protect them.
  bool CopySelection(int sheet) override;
  bool PasteSelection(int sheet) override;
  int ShiftSheetIntoPositiveArea(int sheet, int option) override;
  void UpdateCommandStates(int sheet) override;
  void ToggleSheetGrid(int sheet) override;
  void StampCircuitSheets() override;
  std::vector<DrawingLine> ReadDrawingLines(const void* list) override;
  void MirrorDrawingList(void* list, int w, int h, bool horizontal, bool vertical) override;
  int GetLibraryNumber(int sheet) override;
  int GetLibraryEntryKind(int sheet) override;
  // A press on a sheet closes the library menu's file preview.
  void HideFilePreviewPopup() override;
  // The options file's values the circuit model reads, as the session last read them.
  const CircuitOptions& Options() override;

  // Texts, run time and the check's animation (program_host_*.cpp): sheet names, display texts
  // in the program's language, named and variant objects, the group-name code, help contexts,
  // the run time in the status bar and the closing-in frame on the active sheet window.
  void SetLanguage(int language) { language_ = language; }
  std::string GetSheetName(int sheet) override;
  std::string GetSymbolDisplayText(const char* symbol) override;
  KbObject* ResolveNamedObject(const char* name) override;
  KbObject* FindVariantObject(KbObject* object, const char* variant) override;
  int HashGroupName(const char* text, int length) override;
  void SetHelpContext(int context) override;
  bool MeasureSheetText(int sheet, const char* text, int* width) override;
  double GetSheetRunTime(int sheet) override;
  void ShowRunTime(int minutes, int seconds) override;
  void ResetSheetRunWord(int sheet) override;
  // Hand operation while a sheet runs (program_host_run_queue.cpp): the run state written back,
  // the row's queue and pending action, which the run takes at its next step.
  void SetSheetRunState(int sheet, int state) override;
  bool IsSimulationBusy() override;
  int GetActionQueueCount(int sheet) override;
  void QueueAction(int sheet, KbObject* object, int x, int y) override;
  bool HasPendingAction(int sheet) override;
  void SetPendingAction(int sheet, const std::string& object, const std::string& slot) override;
  // The object under the pointer of an edited sheet outlined, and the outline taken away
  // (program_host_hover.cpp).
  void ShowHoverHighlight(int sheet, KbObject* object) override;
  void ClearHoverHighlight() override;
  void DrawCheckFrame(int x1, int y1, int x2, int y2) override;
  void WaitMilliseconds(int milliseconds) override;
  // Sounds and outside media (program_circuit_host_media.cpp).
  // A component's sound plays through the platform's player, silent where no device exists.
  int PlaySoundFile(const std::string& path) override;
  void StopSound() override;

  // Calls that do nothing in this program, each with the reason.
  // No reference value is recorded for a running sheet here, so the callers' floor of 1.0
  // grades pneumatic lines.
  double GetSheetReferenceValue(int sheet) override {
    (void)sheet;
    return 0.0;
  }
  // No call of the circuit model sets the cursor in this program; each view sets its own from
  // its display mode.
  void SetCursor(CircuitCursor cursor) override { (void)cursor; }
  // Nothing in this program turns the no-align flag on, so objects always align to the grid.
  bool NoAlignFlag() override { return false; }
  // The view keeps the control characters 3, 22 and 24 for its own clipboard keys, so the
  // sheet keys never post a menu command.
  bool PostEnabledMenuCommand(int command) override {
    (void)command;
    return false;
  }
  // Step sheets (type 10) are opened by no command of this system, so no sheet has a sub-kind
  // or a step record.
  int GetSheetSubKind(int sheet) override {
    (void)sheet;
    return 0;
  }
  bool GetSheetStepRecord(int sheet, int* first, int* second) override {
    (void)sheet;
    (void)first;
    (void)second;
    return false;
  }
  // Nothing in this program allows drops on a knowledge-base sheet, so the answer stays no.
  bool KnowledgeBaseDropAllowed() override { return false; }

 private:
  struct HoverHighlight {
    int sheet = 0;
    int box[4] = {0, 0, 0, 0};  // left, top, right, bottom
    bool operator==(const HoverHighlight& other) const {
      return sheet == other.sheet && std::equal(box, box + 4, other.box);
    }
  };
  HoverHighlight hover_;
  int language_ = 1;
  CircuitOptions options_;
  std::string base_folder_;
  std::string start_folder_;
};
