#pragma once
// What the circuit model needs of the sheets, the view and the shell: sheet state it reads,
// repaints, status texts, cursors, sounds and messages. The sheet, view and shell layers
// install one host for the process, which answers every call; until they do, an inert stand-in
// answers (no windows, no sheets, every layer editable). Tests install
// kb::testing::FakeCircuitHost or start from kb::testing::CircuitHostDefaults.
//
// The sheet table itself lives above the knowledge base, so the model reaches it only
// through here.
#include <string>
#include <vector>

struct KbObject;

// Options of the options file that the circuit model reads.
struct CircuitOptions {
  bool protect_texts = false;     // "Optionen/Text_schützen"
  int sim_color_p1 = 0xFF0000;    // "SIM_COLOR_P1": pneumatic line, no pressure
  int sim_color_p2 = 0x0000FF;    // "SIM_COLOR_P2": pneumatic line under pressure
  int sim_color_e = 0x0000FF;     // "SIM_COLOR_E": electrical line carrying current
  int dde_duv_mode = 1;           // "DDE_DUV_MODE"
  int max_object_number = 16000;  // "MAX_OBJECT_NUMBER"

  // "Optionen/Raster": grid steps in whole units (at least 1 where used) and, in its fourth
  // number, the switch that snaps moved objects to the grid.
  int grid_step_x = 6;
  int grid_step_y = 6;
  bool grid_snap = false;

  bool sound_switches = false;  // "Klang/Schalter"
  bool sound_valves = false;    // "Klang/Ventil"

  double time_scale = 1.0;  // run time shown = clock time / scale; not above 0 counts as 1
};

// The visible part of a sheet's window, in 1/1024 units.
struct SheetVisibleArea {
  int scroll_x = 0;
  int scroll_y = 0;
  int width = 0;
  int height = 0;
};

// Sheet types as the circuit model tells them apart.
inline constexpr int kHostSheetKnowledgeBase = 1;
inline constexpr int kHostSheetCircuit = 3;
inline constexpr int kHostSheetLibrary = 9;
inline constexpr int kHostSheetDiagram = 10;

// A line of a DXF-drawn object's drawing list (type 1 or 2 are the line kinds), in 1/1024
// units within the drawing.
struct DrawingLine {
  int type = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A sheet's page: the paper format (1 to 5 DIN A5 to A1, 6 the user's size), orientation,
// and the user's width and height (millimetres with the metric flag, else tenths of an inch).
struct SheetPage {
  int format = 2;
  bool landscape = false;
  bool metric = true;
  int user_width = 0;
  int user_height = 0;
};

// Cursor shapes the circuit model asks for.
enum class CircuitCursor { kArrow, kWait, kCross, kMove, kHand };

class CircuitHost {
 public:
  virtual ~CircuitHost() = default;

  // Sheets (the sheet table).
  // The row's type; 0 for a free row or one out of range.
  virtual int GetSheetType(int sheet) = 0;
  // 0 edit mode, 16 running, plus the run bits.
  virtual int GetSheetRunState(int sheet) = 0;
  virtual int GetSheetFlags(int sheet) = 0;
  virtual void SetSheetFlags(int sheet, int flags) = 0;
  // Layer 1..8 shown and editable; values <= 0 mean 1, above 8 always editable.
  virtual bool IsLayerEditable(int sheet, int layer) = 0;
  // The reference value by which pneumatic line colours are graded.
  virtual double GetSheetReferenceValue(int sheet) = 0;
  // The visible part of the window the user works in on the sheet (the active window when it
  // shows the sheet); false when the sheet has no window.
  virtual bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area) = 0;
  virtual int GetActiveSheet() = 0;

  // Options.
  virtual const CircuitOptions& Options() = 0;

  // Repaints: every view of the sheet, or a rectangle of it (1/1024 units; x1 or y1 below 0
  // means the whole window).
  virtual int RedrawSheetViews(int sheet, bool update_now) = 0;
  virtual void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now) = 0;

  // Status bar: numbered text N in pane 0 (N <= 0 clears it), or a text in a pane.
  virtual void ShowStatusText(int number) = 0;
  virtual void SetStatusPaneText(const std::string& text, int pane) = 0;

  virtual void SetCursor(CircuitCursor cursor) = 0;

  // Sounds.
  virtual int PlaySoundFile(const std::string& path) = 0;
  virtual void StopSound() = 0;

  // Data files: the program's base folder, and the search of the other data folders for a
  // relative name (true and the full path when found).
  virtual std::string GetBaseFolder() = 0;
  virtual bool LocateDataFile(const std::string& relative, std::string* path) = 0;

  // Shows run-time text 18 with the file name.
  virtual void ReportFileError(const std::string& file_name) = 0;
  // The current help context (0 before a numbered message is shown).
  virtual void SetHelpContext(int context) = 0;

  // Deleting placed objects: stamps the sheet's last-use clock; closes a sheet row (and the
  // rows whose parent it is); removes the object from every diagram of the sheet; frees a
  // drawing list (DxfPrimitive records) that an object owned.
  virtual void TouchSheet(int sheet) = 0;
  virtual int CloseSheet(int sheet) = 0;
  virtual void RemoveFromDiagrams(int sheet, KbObject* object) = 0;
  virtual void FreeDrawingList(void* list) = 0;
  // The 16-bit code of a group member's name (the sheets' group-name hash); 0 while no sheet
  // layer is installed, so no group symbol is found.
  virtual int HashGroupName(const char* text, int length) = 0;

  // Geometry and the connection pass.
  // The view's drag flag: set while a pointer drag with capture runs in a sheet view.
  virtual bool IsViewDragging() = 0;
  // The no-align flag: an attachable object is attached to its cylinder without being placed.
  virtual bool NoAlignFlag() = 0;

  // Selection, sheet keys and edits of the selection.
  // The command switch: executes a command for the sheet; posts a menu command only when it
  // is enabled in the active window's menu (true when posted).
  virtual void ExecuteCommand(int command, int sheet, int x, int y) = 0;
  virtual bool PostEnabledMenuCommand(int command) = 0;
  virtual void UpdateCommandStates(int sheet) = 0;
  // Toggles one display flag of the sheet; toggles the grid-visible word.
  virtual void SetSheetDisplayFlags(int sheet, int flag) = 0;
  virtual void ToggleSheetGrid(int sheet) = 0;
  // Every circuit sheet gets the current clock as its last-use time.
  virtual void StampCircuitSheets() = 0;
  // Moves every object (or the selected ones) so that none lies below 0; 1 when it moved.
  virtual int ShiftSheetIntoPositiveArea(int sheet, int option) = 0;
  // Library windows: deletes an entry's symbol file, asking first with `ask` (0 failed, 2
  // cancel, 4 deleted, 8 no, 16 deleted and ask no more); copies or moves the selected entries
  // of one window into another (1 done); writes a window's pos.txt; rebuilds the main menu
  // after the library changed.
  virtual int DeleteLibrarySymbol(KbObject* entry, int ask) = 0;
  virtual int CopyLibrarySymbols(int source, int target, int move, int dx, int dy) = 0;
  virtual void WriteLibraryPositions(int sheet) = 0;
  virtual void BuildMainMenu() = 0;
  // Inserts the symbol file of a library entry of window `source` into circuit `target`, its
  // objects selected (through a transfer file); false when nothing was inserted.
  virtual bool PasteLibraryEntry(int source, KbObject* entry, int target) = 0;
  // Saves the selection of circuit `source` as a new symbol file of library window `target`,
  // its cell that of the drop point (x, y), 1/1024 units; the result of closing the window the
  // file was saved from, negative when it could not be saved or opened.
  virtual int SaveSelectionToLibrary(int source, int target, long long x, long long y) = 0;
  // Relists a library window (its folder, status text 212 meanwhile).
  virtual void RelistLibraryWindow(int sheet) = 0;
  // The library number of a library window (1..3 the base libraries), 0 for other sheets.
  virtual int GetLibraryNumber(int sheet) = 0;
  // The zoom factor of the sheet (1.0 without a document).
  virtual double GetSheetScale(int sheet) = 0;
  // The temporary transfer file: write the selection of a sheet into it, or insert its
  // objects into a sheet, selected; false when the target refused (message 155 shown).
  virtual bool CopySelection(int sheet) = 0;
  virtual bool PasteSelection(int sheet) = 0;
  // Undo recorders, each called before the edit (the undo layer fills them).
  virtual void RecordUndoDeletedObjects(int sheet) = 0;
  virtual void RecordUndoRotation(int sheet, int angle) = 0;
  virtual void RecordUndoMirror(int sheet, int horizontal, int vertical) = 0;
  virtual void RecordUndoObjectRect(int sheet, KbObject* object) = 0;
  virtual void RecordUndoPointAdded(int sheet, KbObject* object) = 0;
  virtual void BeginUndoGeometry(int sheet, int dx, int dy) = 0;
  virtual void EndUndoGeometry(int sheet) = 0;
  virtual int RecordUndoInsertedObjects(int sheet) = 0;
  virtual void SuspendUndoRecording(bool suspend) = 0;
  // Wire edits (kind 5): the sheet, no first object (callers pass null), the joined object
  // with the pointer offset from its box corner, and an optional second object.
  virtual void RecordUndoConnectionLine(int sheet, KbObject* first, KbObject* object, int x, int y,
                                        KbObject* second) = 0;
  // Placing an object onto another (kind 11), before the placement.
  virtual void RecordUndoObjectPlacement(int sheet, KbObject* object) = 0;
  // Joins two ports, a port and a wire, two wires, or a component and a state diagram; the new
  // T-junction when one was inserted for `a`, else null. The wiring layer fills it.
  virtual KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                                 int y_offset) = 0;
  // A component dropped on a state diagram joins it, or leaves it when it was a member.
  virtual void ToggleDiagramComponent(KbObject* diagram, KbObject* object) = 0;
  // Wiring and the circuit check.
  // The layer new objects go on when the sheet has a layer block; -1 when it has none.
  virtual int GetNewObjectLayer(int sheet) = 0;
  // The sheet's page as the check reads it; false for a row without one.
  virtual bool GetSheetPage(int sheet, SheetPage* page) = 0;
  // The warnings-present flag of the sheet row.
  virtual void SetSheetWarningsShown(int sheet, bool shown) = 0;
  // Writes a backup copy of the sheet (force: even when unchanged).
  virtual void AutosaveSheet(int sheet, bool force) = 0;
  // One frame of the closing-in animation on the active sheet window's overlay: a rectangle
  // in 1/1024 units, drawn inverting so that drawing it twice removes it.
  virtual void DrawCheckFrame(int x1, int y1, int x2, int y2) = 0;
  // Pauses between animation frames; tests and benchmarks make it return at once.
  virtual void WaitMilliseconds(int milliseconds) = 0;
  // The pointer's action. A sheet-window row (type 7) stands for its parent sheet (-1: none).
  virtual int GetParentSheet(int sheet) = 0;
  virtual void HideFilePreviewPopup() = 0;
  // The display mode of a dragged selection: 1 while a lone open point or junction is dragged.
  virtual void SetSheetDisplayMode(int sheet, int mode) = 0;
  // The entry kind of a library sheet (1 to 3 the base libraries' entries).
  virtual int GetLibraryEntryKind(int sheet) = 0;
  // The hover highlight: removed (its rectangle redrawn at once), or given to an object.
  virtual void ClearHoverHighlight() = 0;
  virtual void ShowHoverHighlight(int sheet, KbObject* object) = 0;
  // A diagram sheet (type 10): its sub-kind (1 displacement-step, 2 displacement-time, 3
  // function chart), and its step record (false when it has none).
  virtual int GetSheetSubKind(int sheet) = 0;
  virtual bool GetSheetStepRecord(int sheet, int* first, int* second) = 0;
  // The program-wide switch that lets knowledge-base objects be dropped onto other sheets.
  virtual bool KnowledgeBaseDropAllowed() = 0;
  // The run time of a sheet in milliseconds, and its display in status pane 1.
  virtual double GetSheetRunTime(int sheet) = 0;
  virtual void ShowRunTime(int minutes, int seconds) = 0;
  // The pointer's action: the width of a text drawn with the symbol drawer's text fields
  // (false when it cannot be measured).
  virtual bool MeasureSheetText(int sheet, const char* text, int* width) = 0;
  // Resets the one run-time word of a sheet row a cylinder owns; a row outside the table is
  // ignored.
  virtual void ResetSheetRunWord(int sheet) = 0;
  // Run mode: the run state word is written back; the global simulation-busy flag; the row's
  // action queue (object, x, y; callers use at most 121 entries) and its pending action
  // (object and switching-slot names, non-empty until the run has taken it).
  virtual void SetSheetRunState(int sheet, int state) = 0;
  virtual bool IsSimulationBusy() = 0;
  virtual int GetActionQueueCount(int sheet) = 0;
  virtual void QueueAction(int sheet, KbObject* object, int x, int y) = 0;
  virtual bool HasPendingAction(int sheet) = 0;
  virtual void SetPendingAction(int sheet, const std::string& object, const std::string& slot) = 0;
  // The drawing list of a DXF-drawn object belongs to the sheets' drawing records: its lines
  // in order, and mirroring it within a drawing of width w and height h.
  virtual std::vector<DrawingLine> ReadDrawingLines(const void* list) = 0;
  virtual void MirrorDrawingList(void* list, int w, int h, bool horizontal, bool vertical) = 0;
  // Help topics: the sheet's name (file path or title); the display text of a symbol name in
  // the current language (empty when there is none); the object a fixed knowledge-base
  // object's slot names; a component's drawing-variant object.
  virtual std::string GetSheetName(int sheet) = 0;
  virtual std::string GetSymbolDisplayText(const char* symbol) = 0;
  virtual KbObject* ResolveNamedObject(const char* name) = 0;
  virtual KbObject* FindVariantObject(KbObject* object, const char* variant) = 0;
};

// The installed host; never null (the inert default when none is installed).
CircuitHost& GetCircuitHost();
// Installs `host` (nullptr: the default) and returns the previous one, or nullptr when the
// default was installed. The caller keeps ownership.
CircuitHost* SetCircuitHost(CircuitHost* host);

class ScopedCircuitHost {
 public:
  explicit ScopedCircuitHost(CircuitHost* host) : previous_(SetCircuitHost(host)) {}
  ~ScopedCircuitHost() { SetCircuitHost(previous_); }
  ScopedCircuitHost(const ScopedCircuitHost&) = delete;
  ScopedCircuitHost& operator=(const ScopedCircuitHost&) = delete;

 private:
  CircuitHost* previous_;
};
