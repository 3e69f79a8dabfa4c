/*
 * Answers the questions of the circuit host interface with fixed neutral values and lets its
 * orders pass without effect. No method looks at its arguments: pointers are not followed and
 * output parameters are not written, so a caller has to test the bool result before it reads them.
 * The default options are the only state, and nothing set through one method can be read back
 * through another. A derived host that overrides a setter therefore usually needs the matching
 * getter as well.
 */
#pragma once
// The circuit host of a program with no windows and no sheets: every layer editable, nothing
// recorded, the default options. It stands in before the program installs its own host, and
// test hosts derive from it to answer only what they look at.
#include <string>
#include <vector>

#include "kb/circuit_host.h"

class InertCircuitHost : public CircuitHost {
 public:
  // The reference points into this host, so it is valid only as long as the host lives.
  const CircuitOptions& Options() override { return options_; }
  int GetSheetType(int sheet) override {
    (void)sheet;
    // Type 0 differs from the picture window's type 8, so the topic queries in help_topics.cpp go
    // straight to the selected objects.
    return 0;
  }
  int GetSheetRunState(int sheet) override {
    (void)sheet;
    // 0 means stopped to the group code, which therefore follows group links; with any other value
    // GetOuterGroup would treat each object as ungrouped.
    return 0;
  }
  int GetSheetFlags(int sheet) override {
    (void)sheet;
    return 0;
  }
  // The flags are dropped, so a bit that an edit sets here is still 0 in the next GetSheetFlags.
  void SetSheetFlags(int sheet, int flags) override {
    (void)sheet;
    (void)flags;
  }
  bool IsLayerEditable(int sheet, int layer) override {
    (void)sheet;
    (void)layer;
    return true;
  }
  double GetSheetReferenceValue(int sheet) override {
    (void)sheet;
    return 0.0;
  }
  bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area) override {
    (void)sheet;
    (void)area;
    return false;
  }
  int GetActiveSheet() override { return 0; }
  int RedrawSheetViews(int sheet, bool update_now) override {
    (void)sheet;
    (void)update_now;
    return 0;
  }
  void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now) override {
    (void)sheet;
    (void)x0;
    (void)y0;
    (void)x1;
    (void)y1;
    (void)update_now;
  }
  void ShowStatusText(int number) override { (void)number; }
  void SetStatusPaneText(const std::string& text, int pane) override {
    (void)text;
    (void)pane;
  }
  void SetCursor(CircuitCursor cursor) override { (void)cursor; }
  int PlaySoundFile(const std::string& path) override {
    (void)path;
    return 0;
  }
  void StopSound() override {}
  // For an empty folder GroupSymbolPath adds no leading slash, so the table is looked for at the
  // relative path misc/groupsym.txt.
  std::string GetBaseFolder() override { return std::string(); }
  bool LocateDataFile(const std::string& relative, std::string* path) override {
    (void)relative;
    (void)path;
    // FindHelpFile takes this as its last answer and returns null when its two fixed paths cannot
    // be read either.
    return false;
  }
  void ReportFileError(const std::string& file_name) override { (void)file_name; }
  void SetHelpContext(int context) override { (void)context; }
  void TouchSheet(int sheet) override { (void)sheet; }
  int CloseSheet(int sheet) override {
    (void)sheet;
    return 0;
  }
  void RemoveFromDiagrams(int sheet, KbObject* object) override {
    (void)sheet;
    (void)object;
  }
  // The list is not freed, so a host that works with allocated lists needs its own version.
  void FreeDrawingList(void* list) override { (void)list; }
  int HashGroupName(const char* text, int length) override {
    (void)text;
    (void)length;
    // With every hash 0 each entry's code stays 0, and ParseGroupSymbols keeps no such entry. The
    // symbol table is then empty, and UpdateGroupBounds still computes the boxes but sets no
    // symbol.
    return 0;
  }
  bool IsViewDragging() override { return false; }
  bool NoAlignFlag() override { return false; }
  void ExecuteCommand(int command, int sheet, int x, int y) override {
    (void)command;
    (void)sheet;
    (void)x;
    (void)y;
  }
  bool PostEnabledMenuCommand(int command) override {
    (void)command;
    return false;
  }
  void UpdateCommandStates(int sheet) override { (void)sheet; }
  void SetSheetDisplayFlags(int sheet, int flag) override {
    (void)sheet;
    (void)flag;
  }
  void ToggleSheetGrid(int sheet) override { (void)sheet; }
  void StampCircuitSheets() override {}
  int ShiftSheetIntoPositiveArea(int sheet, int option) override {
    (void)sheet;
    (void)option;
    return 0;
  }
  int DeleteLibrarySymbol(KbObject* entry, int ask) override {
    (void)entry;
    (void)ask;
    // The same value as kLibraryDeleteFailed, so the symbol file counts as not deleted.
    return 0;
  }
  int CopyLibrarySymbols(int source, int target, int move, int dx, int dy) override {
    (void)source;
    (void)target;
    (void)move;
    (void)dx;
    (void)dy;
    return 0;
  }
  void WriteLibraryPositions(int sheet) override { (void)sheet; }
  void BuildMainMenu() override {}
  bool PasteLibraryEntry(int source, KbObject* entry, int target) override {
    (void)source, (void)entry, (void)target;
    return false;
  }
  int SaveSelectionToLibrary(int source, int target, long long x, long long y) override {
    (void)source, (void)target, (void)x, (void)y;
    return -1;
  }
  void RelistLibraryWindow(int sheet) override { (void)sheet; }
  int GetLibraryNumber(int sheet) override {
    (void)sheet;
    return 0;
  }
  double GetSheetScale(int sheet) override {
    (void)sheet;
    // A factor of 1 leaves lengths as they are whether a caller multiplies or divides by it; 0
    // would break a division.
    return 1.0;
  }
  bool CopySelection(int sheet) override {
    (void)sheet;
    return false;
  }
  bool PasteSelection(int sheet) override {
    (void)sheet;
    return false;
  }
  // The undo calls from here on drop what they are given. Begin and end of a geometry step need no
  // pairing in this host, as nothing is opened; a host that records has to match them up.
  void RecordUndoDeletedObjects(int sheet) override { (void)sheet; }
  void RecordUndoRotation(int sheet, int angle) override {
    (void)sheet;
    (void)angle;
  }
  void RecordUndoMirror(int sheet, int horizontal, int vertical) override {
    (void)sheet;
    (void)horizontal;
    (void)vertical;
  }
  void RecordUndoObjectRect(int sheet, KbObject* object) override {
    (void)sheet;
    (void)object;
  }
  void RecordUndoPointAdded(int sheet, KbObject* object) override {
    (void)sheet;
    (void)object;
  }
  void BeginUndoGeometry(int sheet, int dx, int dy) override {
    (void)sheet;
    (void)dx;
    (void)dy;
  }
  void EndUndoGeometry(int sheet) override { (void)sheet; }
  int RecordUndoInsertedObjects(int sheet) override {
    (void)sheet;
    return 0;
  }
  void SuspendUndoRecording(bool suspend) override { (void)suspend; }
  void RecordUndoConnectionLine(int sheet, KbObject* first, KbObject* object, int x, int y,
                                KbObject* second) override {
    (void)sheet;
    (void)first;
    (void)object;
    (void)x;
    (void)y;
    (void)second;
  }
  void RecordUndoObjectPlacement(int sheet, KbObject* object) override {
    (void)sheet;
    (void)object;
  }
  KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                         int y_offset) override {
    (void)a;
    (void)b;
    (void)pass_on;
    (void)x_offset;
    (void)y_offset;
    // Nothing is connected or created, and both ports stay as they were.
    return nullptr;
  }
  void ToggleDiagramComponent(KbObject* diagram, KbObject* object) override {
    (void)diagram;
    (void)object;
  }
  int GetNewObjectLayer(int sheet) override {
    (void)sheet;
    return -1;
  }
  bool GetSheetPage(int sheet, SheetPage* page) override {
    (void)sheet;
    (void)page;
    return false;
  }
  void SetSheetWarningsShown(int sheet, bool shown) override {
    (void)sheet;
    (void)shown;
  }
  void AutosaveSheet(int sheet, bool force) override {
    (void)sheet;
    (void)force;
  }
  void DrawCheckFrame(int x1, int y1, int x2, int y2) override {
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
  }
  void WaitMilliseconds(int milliseconds) override { (void)milliseconds; }
  int GetParentSheet(int sheet) override {
    (void)sheet;
    return -1;
  }
  void HideFilePreviewPopup() override {}
  void SetSheetDisplayMode(int sheet, int mode) override {
    (void)sheet;
    (void)mode;
  }
  int GetLibraryEntryKind(int sheet) override {
    (void)sheet;
    return 0;
  }
  void ClearHoverHighlight() override {}
  void ShowHoverHighlight(int sheet, KbObject* object) override {
    (void)sheet;
    (void)object;
  }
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
  bool KnowledgeBaseDropAllowed() override { return false; }
  double GetSheetRunTime(int sheet) override {
    (void)sheet;
    return 0.0;
  }
  void ShowRunTime(int minutes, int seconds) override {
    (void)minutes;
    (void)seconds;
  }
  bool MeasureSheetText(int sheet, const char* text, int* width) override {
    (void)sheet;
    (void)text;
    (void)width;
    return false;
  }
  void ResetSheetRunWord(int sheet) override { (void)sheet; }
  // The state is not kept: GetSheetRunState still gives 0 afterwards. A test that needs a running
  // sheet has to override the getter.
  void SetSheetRunState(int sheet, int state) override {
    (void)sheet;
    (void)state;
  }
  bool IsSimulationBusy() override { return false; }
  int GetActionQueueCount(int sheet) override {
    (void)sheet;
    return 0;
  }
  // The action is discarded and the queue count stays 0, so code that waits for the queue to empty
  // goes on at once.
  void QueueAction(int sheet, KbObject* object, int x, int y) override {
    (void)sheet;
    (void)object;
    (void)x;
    (void)y;
  }
  // Stays false even after SetPendingAction, which stores nothing.
  bool HasPendingAction(int sheet) override {
    (void)sheet;
    return false;
  }
  void SetPendingAction(int sheet, const std::string& object, const std::string& slot) override {
    (void)sheet;
    (void)object;
    (void)slot;
  }
  std::vector<DrawingLine> ReadDrawingLines(const void* list) override {
    (void)list;
    // The result is empty without a look at the list, so the pointer may be null here.
    return {};
  }
  void MirrorDrawingList(void* list, int w, int h, bool horizontal, bool vertical) override {
    (void)list;
    (void)w;
    (void)h;
    (void)horizontal;
    (void)vertical;
  }
  std::string GetSheetName(int sheet) override {
    (void)sheet;
    return std::string();
  }
  std::string GetSymbolDisplayText(const char* symbol) override {
    (void)symbol;
    // Empty text matches no title in DisplayTextIs, so a derived host that shows picture windows
    // must override this for a component to be found.
    return std::string();
  }
  KbObject* ResolveNamedObject(const char* name) override {
    (void)name;
    // Null makes ComponentOf ignore the help component slot and go on with the library entry's
    // component or the selected object itself.
    return nullptr;
  }
  KbObject* FindVariantObject(KbObject* object, const char* variant) override {
    (void)object;
    (void)variant;
    // Null skips the variant's facets in GetSelectionHelpTopic, which leaves the sensor facet and
    // the plain slot as sources.
    return nullptr;
  }

 private:
  // Private, so a derived host with other options keeps its own object and overrides Options() to
  // return it.
  CircuitOptions options_;
};
