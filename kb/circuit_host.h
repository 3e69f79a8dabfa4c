#pragma once
// What the circuit model needs of the sheets, the view and the shell: sheet state it reads,
// repaints, status texts, cursors, sounds and messages. The sheet, view and shell layers
// install one host for the process; until they do, an inert default answers (no windows, no
// sheets, every layer editable). Tests install kb::testing::FakeCircuitHost.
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
  virtual int GetSheetType(int sheet) {
    (void)sheet;
    return 0;
  }
  // 0 edit mode, 16 running, plus the run bits.
  virtual int GetSheetRunState(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual int GetSheetFlags(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual void SetSheetFlags(int sheet, int flags) {
    (void)sheet;
    (void)flags;
  }
  // Layer 1..8 shown and editable; values <= 0 mean 1, above 8 always editable.
  virtual bool IsLayerEditable(int sheet, int layer) {
    (void)sheet;
    (void)layer;
    return true;
  }
  // The reference value by which pneumatic line colours are graded.
  virtual double GetSheetReferenceValue(int sheet) {
    (void)sheet;
    return 0.0;
  }
  // The visible part of the window the user works in on the sheet (the active window when it
  // shows the sheet); false when the sheet has no window.
  virtual bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area) {
    (void)sheet;
    (void)area;
    return false;
  }
  virtual int GetActiveSheet() { return 0; }

  // Options.
  virtual const CircuitOptions& Options() { return default_options_; }

  // Repaints: every view of the sheet, or a rectangle of it (1/1024 units; x1 or y1 below 0
  // means the whole window).
  virtual int RedrawSheetViews(int sheet, bool update_now) {
    (void)sheet;
    (void)update_now;
    return 0;
  }
  virtual void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now) {
    (void)sheet;
    (void)x0;
    (void)y0;
    (void)x1;
    (void)y1;
    (void)update_now;
  }

  // Status bar: numbered text N in pane 0 (N <= 0 clears it), or a text in a pane.
  virtual void ShowStatusText(int number) { (void)number; }
  virtual void SetStatusPaneText(const std::string& text, int pane) {
    (void)text;
    (void)pane;
  }

  virtual void SetCursor(CircuitCursor cursor) { (void)cursor; }

  // Sounds.
  virtual int PlaySoundFile(const std::string& path) {
    (void)path;
    return 0;
  }
  virtual void StopSound() {}

  // Data files: the program's base folder, and the search of the other data folders for a
  // relative name (true and the full path when found).
  virtual std::string GetBaseFolder() { return std::string(); }
  virtual bool LocateDataFile(const std::string& relative, std::string* path) {
    (void)relative;
    (void)path;
    return false;
  }

  // Shows run-time text 18 with the file name.
  virtual void ReportFileError(const std::string& file_name) { (void)file_name; }
  // The current help context (0 before a numbered message is shown).
  virtual void SetHelpContext(int context) { (void)context; }

  // Deleting placed objects: stamps the sheet's last-use clock; closes a sheet row (and the
  // rows whose parent it is); removes the object from every diagram of the sheet; frees a
  // drawing list (DxfPrimitive records) that an object owned.
  virtual void TouchSheet(int sheet) { (void)sheet; }
  virtual int CloseSheet(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual void RemoveFromDiagrams(int sheet, KbObject* object) {
    (void)sheet;
    (void)object;
  }
  virtual void FreeDrawingList(void* list) { (void)list; }
  // The 16-bit code of a group member's name (the sheets' group-name hash); 0 while no sheet
  // layer is installed, so no group symbol is found.
  virtual int HashGroupName(const char* text, int length) {
    (void)text;
    (void)length;
    return 0;
  }

  // Geometry and the connection pass.
  // The view's drag flag: set while a pointer drag with capture runs in a sheet view.
  virtual bool IsViewDragging() { return false; }
  // The no-align flag: an attachable object is attached to its cylinder without being placed.
  virtual bool NoAlignFlag() { return false; }

  // Selection, sheet keys and edits of the selection.
  // The command switch: executes a command for the sheet; posts a menu command only when it
  // is enabled in the active window's menu (true when posted).
  virtual void ExecuteCommand(int command, int sheet, int x, int y) {
    (void)command;
    (void)sheet;
    (void)x;
    (void)y;
  }
  virtual bool PostEnabledMenuCommand(int command) {
    (void)command;
    return false;
  }
  virtual void UpdateCommandStates(int sheet) { (void)sheet; }
  // Toggles one display flag of the sheet; toggles the grid-visible word.
  virtual void SetSheetDisplayFlags(int sheet, int flag) {
    (void)sheet;
    (void)flag;
  }
  virtual void ToggleSheetGrid(int sheet) { (void)sheet; }
  // Every circuit sheet gets the current clock as its last-use time.
  virtual void StampCircuitSheets() {}
  // Moves every object (or the selected ones) so that none lies below 0; 1 when it moved.
  virtual int ShiftSheetIntoPositiveArea(int sheet, int option) {
    (void)sheet;
    (void)option;
    return 0;
  }
  // Library windows: deletes an entry's symbol file, asking first with `ask` (0 failed, 2
  // cancel, 4 deleted, 8 no, 16 deleted and ask no more); copies or moves the selected entries
  // of one window into another (1 done); writes a window's pos.txt; rebuilds the main menu
  // after the library changed.
  virtual int DeleteLibrarySymbol(KbObject* entry, int ask) {
    (void)entry;
    (void)ask;
    return 0;
  }
  virtual int CopyLibrarySymbols(int source, int target, int move, int dx, int dy) {
    (void)source;
    (void)target;
    (void)move;
    (void)dx;
    (void)dy;
    return 0;
  }
  virtual void WriteLibraryPositions(int sheet) { (void)sheet; }
  virtual void BuildMainMenu() {}
  // Inserts the symbol file of a library entry of window `source` into circuit `target`, its
  // objects selected (through a transfer file); false when nothing was inserted.
  virtual bool PasteLibraryEntry(int source, KbObject* entry, int target) {
    (void)source, (void)entry, (void)target;
    return false;
  }
  // Saves the selection of circuit `source` as a new symbol file of library window `target`,
  // its cell that of the drop point (x, y), 1/1024 units; the result of closing the window the
  // file was saved from, negative when it could not be saved or opened.
  virtual int SaveSelectionToLibrary(int source, int target, long long x, long long y) {
    (void)source, (void)target, (void)x, (void)y;
    return -1;
  }
  // Relists a library window (its folder, status text 212 meanwhile).
  virtual void RelistLibraryWindow(int sheet) { (void)sheet; }
  // The library number of a library window (1..3 the base libraries), 0 for other sheets.
  virtual int GetLibraryNumber(int sheet) {
    (void)sheet;
    return 0;
  }
  // The zoom factor of the sheet (1.0 without a document).
  virtual double GetSheetScale(int sheet) {
    (void)sheet;
    return 1.0;
  }
  // The temporary transfer file: write the selection of a sheet into it, or insert its
  // objects into a sheet, selected; false when the target refused (message 155 shown).
  virtual bool CopySelection(int sheet) {
    (void)sheet;
    return false;
  }
  virtual bool PasteSelection(int sheet) {
    (void)sheet;
    return false;
  }
  // Undo recorders, each called before the edit (the undo layer fills them).
  virtual void RecordUndoDeletedObjects(int sheet) { (void)sheet; }
  virtual void RecordUndoRotation(int sheet, int angle) {
    (void)sheet;
    (void)angle;
  }
  virtual void RecordUndoMirror(int sheet, int horizontal, int vertical) {
    (void)sheet;
    (void)horizontal;
    (void)vertical;
  }
  virtual void RecordUndoObjectRect(int sheet, KbObject* object) {
    (void)sheet;
    (void)object;
  }
  virtual void RecordUndoPointAdded(int sheet, KbObject* object) {
    (void)sheet;
    (void)object;
  }
  virtual void BeginUndoGeometry(int sheet, int dx, int dy) {
    (void)sheet;
    (void)dx;
    (void)dy;
  }
  virtual void EndUndoGeometry(int sheet) { (void)sheet; }
  virtual int RecordUndoInsertedObjects(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual void SuspendUndoRecording(bool suspend) { (void)suspend; }
  // Wire edits (kind 5): the sheet, no first object (callers pass null), the joined object
  // with the pointer offset from its box corner, and an optional second object.
  virtual void RecordUndoConnectionLine(int sheet, KbObject* first, KbObject* object, int x, int y,
                                        KbObject* second) {
    (void)sheet;
    (void)first;
    (void)object;
    (void)x;
    (void)y;
    (void)second;
  }
  // Placing an object onto another (kind 11), before the placement.
  virtual void RecordUndoObjectPlacement(int sheet, KbObject* object) {
    (void)sheet;
    (void)object;
  }
  // Joins two ports, a port and a wire, two wires, or a component and a state diagram; the new
  // T-junction when one was inserted for `a`, else null. The wiring layer fills it.
  virtual KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                                 int y_offset) {
    (void)a;
    (void)b;
    (void)pass_on;
    (void)x_offset;
    (void)y_offset;
    return nullptr;
  }
  // A component dropped on a state diagram joins it, or leaves it when it was a member.
  virtual void ToggleDiagramComponent(KbObject* diagram, KbObject* object) {
    (void)diagram;
    (void)object;
  }
  // Wiring and the circuit check.
  // The layer new objects go on when the sheet has a layer block; -1 when it has none.
  virtual int GetNewObjectLayer(int sheet) {
    (void)sheet;
    return -1;
  }
  // The sheet's page as the check reads it; false for a row without one.
  virtual bool GetSheetPage(int sheet, SheetPage* page) {
    (void)sheet;
    (void)page;
    return false;
  }
  // The warnings-present flag of the sheet row.
  virtual void SetSheetWarningsShown(int sheet, bool shown) {
    (void)sheet;
    (void)shown;
  }
  // Writes a backup copy of the sheet (force: even when unchanged).
  virtual void AutosaveSheet(int sheet, bool force) {
    (void)sheet;
    (void)force;
  }
  // One frame of the closing-in animation on the active sheet window's overlay: a rectangle
  // in 1/1024 units, drawn inverting so that drawing it twice removes it.
  virtual void DrawCheckFrame(int x1, int y1, int x2, int y2) {
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
  }
  // Pauses between animation frames; tests and benchmarks make it return at once.
  virtual void WaitMilliseconds(int milliseconds) { (void)milliseconds; }
  // The pointer's action. A sheet-window row (type 7) stands for its parent sheet (-1: none).
  virtual int GetParentSheet(int sheet) {
    (void)sheet;
    return -1;
  }
  virtual void HideFilePreviewPopup() {}
  // The display mode of a dragged selection: 1 while a lone open point or junction is dragged.
  virtual void SetSheetDisplayMode(int sheet, int mode) {
    (void)sheet;
    (void)mode;
  }
  // The entry kind of a library sheet (1 to 3 the base libraries' entries).
  virtual int GetLibraryEntryKind(int sheet) {
    (void)sheet;
    return 0;
  }
  // The hover highlight: removed (its rectangle redrawn at once), or given to an object.
  virtual void ClearHoverHighlight() {}
  virtual void ShowHoverHighlight(int sheet, KbObject* object) {
    (void)sheet;
    (void)object;
  }
  // A diagram sheet (type 10): its sub-kind (1 displacement-step, 2 displacement-time, 3
  // function chart), and its step record (false when it has none).
  virtual int GetSheetSubKind(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual bool GetSheetStepRecord(int sheet, int* first, int* second) {
    (void)sheet;
    (void)first;
    (void)second;
    return false;
  }
  // The program-wide switch that lets knowledge-base objects be dropped onto other sheets.
  virtual bool KnowledgeBaseDropAllowed() { return false; }
  // The run time of a sheet in milliseconds, and its display in status pane 1.
  virtual double GetSheetRunTime(int sheet) {
    (void)sheet;
    return 0.0;
  }
  virtual void ShowRunTime(int minutes, int seconds) {
    (void)minutes;
    (void)seconds;
  }
  // The pointer's action: the width of a text drawn with the symbol drawer's text fields
  // (false when it cannot be measured).
  virtual bool MeasureSheetText(int sheet, const char* text, int* width) {
    (void)sheet;
    (void)text;
    (void)width;
    return false;
  }
  // Resets the one run-time word of a sheet row a cylinder owns; a row outside the table is
  // ignored.
  virtual void ResetSheetRunWord(int sheet) { (void)sheet; }
  // Run mode: the run state word is written back; the global simulation-busy flag; the row's
  // action queue (object, x, y; callers use at most 121 entries) and its pending action
  // (object and switching-slot names, non-empty until the run has taken it).
  virtual void SetSheetRunState(int sheet, int state) {
    (void)sheet;
    (void)state;
  }
  virtual bool IsSimulationBusy() { return false; }
  virtual int GetActionQueueCount(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual void QueueAction(int sheet, KbObject* object, int x, int y) {
    (void)sheet;
    (void)object;
    (void)x;
    (void)y;
  }
  virtual bool HasPendingAction(int sheet) {
    (void)sheet;
    return false;
  }
  virtual void SetPendingAction(int sheet, const std::string& object, const std::string& slot) {
    (void)sheet;
    (void)object;
    (void)slot;
  }
  // The drawing list of a DXF-drawn object belongs to the sheets' drawing records: its lines
  // in order, and mirroring it within a drawing of width w and height h.
  virtual std::vector<DrawingLine> ReadDrawingLines(const void* list) {
    (void)list;
    return {};
  }
  virtual void MirrorDrawingList(void* list, int w, int h, bool horizontal, bool vertical) {
    (void)list;
    (void)w;
    (void)h;
    (void)horizontal;
    (void)vertical;
  }
  // Help topics: the sheet's name (file path or title); the display text of a symbol name in
  // the current language (empty when there is none); the object a fixed knowledge-base
  // object's slot names; a component's drawing-variant object.
  virtual std::string GetSheetName(int sheet) {
    (void)sheet;
    return std::string();
  }
  virtual std::string GetSymbolDisplayText(const char* symbol) {
    (void)symbol;
    return std::string();
  }
  virtual KbObject* ResolveNamedObject(const char* name) {
    (void)name;
    return nullptr;
  }
  virtual KbObject* FindVariantObject(KbObject* object, const char* variant) {
    (void)object;
    (void)variant;
    return nullptr;
  }

 private:
  CircuitOptions default_options_;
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
