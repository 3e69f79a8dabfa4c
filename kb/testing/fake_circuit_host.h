/*
 * Stands in for the circuit host in tests, answering queries from plain data that the test fills
 * in and logging calls in public vectors and counters. What belongs to one sheet lives in a map of
 * Sheet records keyed by row: setters and sheet() create the record, while getters go through
 * Find, which falls back on a default record and adds nothing. Logs grow until the test clears
 * them. Object pointers in them are borrowed, so the objects must live as long as a test follows
 * those pointers.
 */
#pragma once
// A circuit host for tests: sheets are set up by hand and every call to the view and the
// shell is recorded for the test to read.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <functional>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/kb_types.h"

namespace kb::testing {

// Calls not overridden here fall through to the InertCircuitHost behind the alias.
class FakeCircuitHost : public CircuitHostDefaults {
 public:
  // The defaults are also the answers for rows a test has not set up, so changing one changes what
  // those rows report.
  struct Sheet {
    int type = kHostSheetCircuit;
    int run_state = 0;
    int flags = 0;
    double reference_value = 0.0;
    std::set<int> locked_layers;  // layers shown but not editable
    // Gates `area`: while this is false, GetSheetVisibleArea fails and the area is not looked at.
    bool has_window = false;
    SheetVisibleArea area;
    int display_flags = 0;
    bool grid_visible = false;
    int library_number = 0;
    double scale = 1.0;
    struct QueuedAction {
      KbObject* object;
      int x, y;
    };
    std::vector<QueuedAction> queue;
    // HasPendingAction looks at the object name alone; the slot name has no say in it.
    std::string pending_object, pending_slot;
    std::string name;
    int new_object_layer = -1;  // -1: no layer block
    int parent = -1;
    int display_mode = 0;
    int entry_kind = 0;
    double run_time = 0.0;
    int sub_kind = 0;
    // Gates the two step values below in the same way as has_window gates the area.
    bool has_step_record = false;
    int step_first = 0, step_second = 0;
    SheetPage page;
    bool warnings_shown = false;
  };
  // Filled by position in RedrawSheetRect, so the field order must match the braces there.
  struct RectRedraw {
    int sheet, x0, y0, x1, y1;
    bool update_now;
  };

  // Sheets not set up answer as a circuit sheet in edit mode.
  Sheet& sheet(int row) { return sheets_[row]; }

  int GetSheetType(int row) override { return Find(row).type; }
  int GetSheetRunState(int row) override { return Find(row).run_state; }
  int GetSheetFlags(int row) override { return Find(row).flags; }
  // Creates the row's record if needed, so GetSheetFlags then sees the written value and no longer
  // the default.
  void SetSheetFlags(int row, int flags) override { sheets_[row].flags = flags; }
  bool IsLayerEditable(int row, int layer) override {
    // Layers of 0 and below count as layer 1, and those above 8 are not looked up. With
    // locked_layers {1, 9}, layer 0 is locked and layer 9 is editable.
    if (layer <= 0) layer = 1;
    if (layer > 8) return true;
    return Find(row).locked_layers.count(layer) == 0;
  }
  double GetSheetReferenceValue(int row) override { return Find(row).reference_value; }
  bool GetSheetVisibleArea(int row, SheetVisibleArea* area) override {
    const Sheet& s = Find(row);
    // Without a window `area` is left as the caller had it.
    if (!s.has_window) return false;
    *area = s.area;
    return true;
  }
  int GetActiveSheet() override { return active_sheet; }

  const CircuitOptions& Options() override { return options; }

  // Logs the request and gives a fixed 1; nothing is drawn.
  int RedrawSheetViews(int row, bool update_now) override {
    sheet_redraws.emplace_back(row, update_now);
    return 1;
  }
  void RedrawSheetRect(int row, int x0, int y0, int x1, int y1, bool update_now) override {
    rect_redraws.push_back({row, x0, y0, x1, y1, update_now});
  }
  void ShowStatusText(int number) override { status_texts.push_back(number); }
  // The log entry holds the pane first, then the text, the reverse of the arguments.
  void SetStatusPaneText(const std::string& text, int pane) override {
    pane_texts.emplace_back(pane, text);
  }
  void SetCursor(CircuitCursor cursor) override { cursors.push_back(cursor); }
  int PlaySoundFile(const std::string& path) override {
    sounds.push_back(path);
    return 1;
  }
  void StopSound() override { ++stop_sound_calls; }
  std::string GetBaseFolder() override { return base_folder; }
  bool LocateDataFile(const std::string& relative, std::string* path) override {
    auto it = data_files.find(relative);
    // On a miss `path` keeps its old content, so the caller must go by the result.
    if (it == data_files.end()) return false;
    *path = it->second;
    return true;
  }
  void ReportFileError(const std::string& file_name) override { file_errors.push_back(file_name); }
  void SetHelpContext(int context) override { help_contexts.push_back(context); }
  void TouchSheet(int row) override { touched_sheets.push_back(row); }
  // The Sheet record stays in the map, so a closed row can still be queried.
  int CloseSheet(int row) override {
    closed_sheets.push_back(row);
    return 1;
  }
  void RemoveFromDiagrams(int row, KbObject* object) override {
    diagram_removals.emplace_back(row, object);
  }
  // Only the pointer is noted, so a test may pass the address of anything as a list. Its lines in
  // drawing_lines stay as well.
  void FreeDrawingList(void* list) override { freed_drawing_lists.push_back(list); }

  // Geometry and the connection pass.
  bool IsViewDragging() override { return view_dragging; }
  bool NoAlignFlag() override { return no_align; }
  bool view_dragging = false;
  bool no_align = false;

  // Selection, sheet keys and edits of the selection.
  void ExecuteCommand(int command, int row, int x, int y) override {
    (void)x;
    (void)y;
    // The position is dropped; the log shows command and sheet only.
    executed_commands.emplace_back(command, row);
  }
  bool PostEnabledMenuCommand(int command) override {
    // A command that the test has not put in enabled_menu_commands is refused and leaves no entry
    // in posted_commands.
    if (enabled_menu_commands.count(command) == 0) return false;
    posted_commands.push_back(command);
    return true;
  }
  void UpdateCommandStates(int row) override { command_state_updates.push_back(row); }
  // Toggles the given bits and does not set them: from 0, flag 4 gives 4, and the same call again
  // gives 0.
  void SetSheetDisplayFlags(int row, int flag) override { sheets_[row].display_flags ^= flag; }
  // A row not set up reads as grid off, so its first toggle turns the grid on.
  void ToggleSheetGrid(int row) override { sheets_[row].grid_visible = !Find(row).grid_visible; }
  void StampCircuitSheets() override { ++circuit_stamps; }
  int ShiftSheetIntoPositiveArea(int row, int option) override {
    positive_shifts.emplace_back(row, option);
    return 0;
  }
  void RelistLibraryWindow(int row) override { relisted_libraries.push_back(row); }
  int GetLibraryNumber(int row) override { return Find(row).library_number; }
  double GetSheetScale(int row) override { return Find(row).scale; }
  bool CopySelection(int row) override {
    clipboard.push_back({'C', row});
    return true;
  }
  bool PasteSelection(int row) override {
    clipboard.push_back({'V', row});
    // The attempt is logged before the answer, so a paste that reports failure also appears in the
    // clipboard log.
    return paste_result;
  }
  // The undo calls share one text log, so a test can check their order across kinds and not just
  // their number.
  void RecordUndoDeletedObjects(int row) override {
    undo.push_back("deleted " + std::to_string(row));
  }
  void RecordUndoRotation(int row, int angle) override {
    undo.push_back("rotation " + std::to_string(row) + " " + std::to_string(angle));
  }
  void RecordUndoMirror(int row, int h, int v) override {
    // The two mirror flags stand together without a blank: sheet 2 with h 1 and v 0 gives "mirror
    // 2 10".
    undo.push_back("mirror " + std::to_string(row) + " " + std::to_string(h) + std::to_string(v));
  }
  void RecordUndoObjectRect(int row, KbObject* object) override {
    (void)object;
    // The object is not part of the text, so two objects on one sheet leave equal entries.
    undo.push_back("rect " + std::to_string(row));
  }
  void RecordUndoPointAdded(int row, KbObject* object) override {
    (void)object;
    undo.push_back("point " + std::to_string(row));
  }
  void BeginUndoGeometry(int row, int dx, int dy) override {
    undo.push_back("begin " + std::to_string(row) + " " + std::to_string(dx) + " " +
                   std::to_string(dy));
  }
  void EndUndoGeometry(int row) override { undo.push_back("end " + std::to_string(row)); }
  int RecordUndoInsertedObjects(int row) override {
    undo.push_back("inserted " + std::to_string(row));
    // The answer is the length of the log after this entry, so it is at least 1, and it counts
    // entries of the other kinds too: after one "begin" entry it is 2.
    return static_cast<int>(undo.size());
  }
  // Counts nesting: two suspends and one resume leave 1, and 0 means balanced calls. The undo log
  // goes on recording meanwhile.
  void SuspendUndoRecording(bool suspend) override { undo_suspended += suspend ? 1 : -1; }
  void RecordUndoConnectionLine(int row, KbObject*, KbObject* object, int x, int y,
                                KbObject*) override {
    undo.push_back("connection " + std::to_string(row) + " " + std::to_string(x) + " " +
                   std::to_string(y));
    (void)object;
  }
  void RecordUndoObjectPlacement(int row, KbObject*) override {
    undo.push_back("placement " + std::to_string(row));
  }
  // Filled by position in ConnectPorts; keep the fields in the order of its parameters.
  struct ConnectCall {
    KbObject* a;
    KbObject* b;
    int pass_on;
    int x_offset;
    int y_offset;
  };
  std::vector<ConnectCall> connect_calls;
  KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                         int y_offset) override {
    connect_calls.push_back({a, b, pass_on, x_offset, y_offset});
    // No connection object is made, so callers under test take the path for a null result.
    return nullptr;
  }
  std::vector<std::pair<KbObject*, KbObject*>> diagram_toggles;
  void ToggleDiagramComponent(KbObject* diagram, KbObject* object) override {
    diagram_toggles.emplace_back(diagram, object);
  }
  int GetNewObjectLayer(int row) override { return Find(row).new_object_layer; }
  // Succeeds for rows that were not set up too, with the default page.
  bool GetSheetPage(int row, SheetPage* page) override {
    *page = Find(row).page;
    return true;
  }
  void SetSheetWarningsShown(int row, bool shown) override { sheets_[row].warnings_shown = shown; }
  void AutosaveSheet(int row, bool force) override { autosaves.emplace_back(row, force); }
  struct Frame {
    int x1, y1, x2, y2;
    // Lets a test compare a recorded frame, or a whole vector of them, with one ==.
    bool operator==(const Frame&) const = default;
  };
  void DrawCheckFrame(int x1, int y1, int x2, int y2) override {
    check_frames.push_back({x1, y1, x2, y2});
  }
  // Logs the time without waiting, so timed code runs through at once in a test.
  void WaitMilliseconds(int milliseconds) override { waits.push_back(milliseconds); }
  std::vector<std::pair<int, bool>> autosaves;
  std::vector<Frame> check_frames;
  std::vector<int> waits;
  int GetParentSheet(int row) override { return Find(row).parent; }
  void HideFilePreviewPopup() override { ++preview_hides; }
  void SetSheetDisplayMode(int row, int mode) override { sheets_[row].display_mode = mode; }
  int GetLibraryEntryKind(int row) override { return Find(row).entry_kind; }
  // Counted apart from hover_highlights, so the order of clears and highlights cannot be read from
  // the two.
  void ClearHoverHighlight() override { ++hover_clears; }
  void ShowHoverHighlight(int row, KbObject* object) override {
    hover_highlights.emplace_back(row, object);
  }
  bool KnowledgeBaseDropAllowed() override { return kb_drop_allowed; }
  int GetSheetSubKind(int row) override { return Find(row).sub_kind; }
  bool GetSheetStepRecord(int row, int* first, int* second) override {
    const Sheet& s = Find(row);
    // Both outputs stay untouched when there is no record.
    if (!s.has_step_record) return false;
    *first = s.step_first;
    *second = s.step_second;
    return true;
  }
  double GetSheetRunTime(int row) override { return Find(row).run_time; }
  void ShowRunTime(int minutes, int seconds) override { run_times.emplace_back(minutes, seconds); }
  bool MeasureSheetText(int row, const char* text, int* width) override {
    (void)row;
    // Without a measure_text function the call fails, and MeasureTextWidth falls back on its fixed
    // width per character: "abc" then measures 3 x 11264 = 33792.
    if (!measure_text) return false;
    *width = measure_text(text);
    return true;
  }
  int preview_hides = 0;
  int hover_clears = 0;
  std::vector<std::pair<int, KbObject*>> hover_highlights;
  bool kb_drop_allowed = false;
  std::vector<std::pair<int, int>> run_times;
  // A plain function pointer: a lambda fits only if it captures nothing.
  int (*measure_text)(const char*) = nullptr;
  void ResetSheetRunWord(int row) override { reset_run_words.push_back(row); }
  void SetSheetRunState(int row, int state) override { sheets_[row].run_state = state; }
  bool IsSimulationBusy() override { return simulation_busy; }
  // Nothing in this class takes actions off the queue; a test empties it through sheet(row).queue.
  int GetActionQueueCount(int row) override { return static_cast<int>(Find(row).queue.size()); }
  void QueueAction(int row, KbObject* object, int x, int y) override {
    sheets_[row].queue.push_back({object, x, y});
  }
  bool HasPendingAction(int row) override { return !Find(row).pending_object.empty(); }
  // An empty object name clears the pending action as far as HasPendingAction can tell.
  void SetPendingAction(int row, const std::string& object, const std::string& slot) override {
    sheets_[row].pending_object = object;
    sheets_[row].pending_slot = slot;
  }
  bool simulation_busy = false;
  // The list pointer serves only as a map key and is not dereferenced. The lines are returned as a
  // copy, so changing them does not alter the stored list.
  std::vector<DrawingLine> ReadDrawingLines(const void* list) override {
    auto it = drawing_lines.find(list);
    return it == drawing_lines.end() ? std::vector<DrawingLine>{} : it->second;
  }
  void MirrorDrawingList(void* list, int w, int h, bool horizontal, bool vertical) override {
    // An unknown list gets an empty entry here, which reads back the same as no entry.
    for (DrawingLine& line : drawing_lines[list]) {
      // The comma keeps both ends under the one condition. With w 100, a line from 10 to 30 runs
      // from 90 to 70 afterwards, and a second mirroring restores it.
      if (horizontal) line.x1 = w - line.x1, line.x2 = w - line.x2;
      if (vertical) line.y1 = h - line.y1, line.y2 = h - line.y2;
    }
  }
  std::map<const void*, std::vector<DrawingLine>> drawing_lines;
  std::string GetSheetName(int row) override { return Find(row).name; }
  std::string GetSymbolDisplayText(const char* symbol) override {
    // The null test comes first because a std::string key cannot be built from a null pointer.
    auto it = display_texts.find(symbol ? symbol : "");
    return it == display_texts.end() ? std::string() : it->second;
  }
  // Looks in named_objects only; a name the test did not enter there gives null.
  KbObject* ResolveNamedObject(const char* name) override {
    auto it = named_objects.find(name ? name : "");
    return it == named_objects.end() ? nullptr : it->second;
  }
  KbObject* FindVariantObject(KbObject* object, const char* variant) override {
    (void)object;
    // The key is the variant alone, so different objects asking for the same variant get the same
    // answer.
    auto it = variants.find(variant ? variant : "");
    return it == variants.end() ? nullptr : it->second;
  }
  std::map<std::string, std::string> display_texts;
  std::map<std::string, KbObject*> named_objects;
  std::map<std::string, KbObject*> variants;
  std::vector<int> reset_run_words;

  std::vector<std::pair<int, int>> executed_commands;  // command, sheet
  std::set<int> enabled_menu_commands;
  std::vector<int> posted_commands;
  std::vector<int> command_state_updates;
  int circuit_stamps = 0;
  std::vector<std::pair<int, int>> positive_shifts;
  std::vector<int> relisted_libraries;
  std::vector<std::pair<char, int>> clipboard;  // 'C' written, 'V' inserted; sheet
  // Library windows: each deletion takes the next answer (then 0); an entry deleted (4, 16)
  // leaves its window. Copies: source, target, move, dx, dy.
  std::vector<int> library_delete_answers;
  std::vector<std::pair<std::string, int>> library_deletes;  // entry name, ask
  std::vector<std::vector<int>> library_copies;
  std::vector<int> library_positions_written;
  int main_menu_builds = 0;
  bool paste_result = true;
  std::vector<std::string> undo;
  int undo_suspended = 0;

  int DeleteLibrarySymbol(KbObject* entry, int ask) override {
    // The name is copied into the log at once, so it can still be read after the entry is gone; it
    // must not be null.
    library_deletes.emplace_back(entry->name, ask);
    int answer = 0;
    // Answers are used up from the front: with {4, 1} three calls give 4, 1 and 0.
    if (!library_delete_answers.empty()) {
      answer = library_delete_answers.front();
      library_delete_answers.erase(library_delete_answers.begin());
    }
    if (answer == 4 || answer == 16) entry->sheet_row = 0;
    return answer;
  }
  // Logs the five arguments in call order and reports a fixed 1; the entries stay on their sheets.
  int CopyLibrarySymbols(int source, int target, int move, int dx, int dy) override {
    library_copies.push_back({source, target, move, dx, dy});
    return 1;
  }
  void WriteLibraryPositions(int sheet) override { library_positions_written.push_back(sheet); }
  void BuildMainMenu() override { ++main_menu_builds; }
  // Circuit to library: source, target, drop x, drop y; answers `library_save_result`.
  std::vector<std::vector<long long>> library_saves;
  int library_save_result = 1;
  int SaveSelectionToLibrary(int source, int target, long long x, long long y) override {
    // All four values are stored as long long, so the drop position keeps its full range.
    library_saves.push_back({source, target, x, y});
    return library_save_result;
  }
  // Library to circuit: the test's paste makes the objects of an entry (null: nothing).
  std::function<bool(KbObject* entry, int target)> paste_library_entry;
  bool PasteLibraryEntry(int, KbObject* entry, int target) override {
    // The function is tested before the call, because calling an empty std::function throws.
    // Without one, the paste reports false.
    return paste_library_entry && paste_library_entry(entry, target);
  }

  CircuitOptions options;
  std::string base_folder;
  std::map<std::string, std::string> data_files;  // relative name -> full path
  int active_sheet = 0;
  std::vector<std::pair<int, bool>> sheet_redraws;
  std::vector<RectRedraw> rect_redraws;
  std::vector<int> status_texts;
  std::vector<std::pair<int, std::string>> pane_texts;
  std::vector<CircuitCursor> cursors;
  std::vector<std::string> sounds;
  int stop_sound_calls = 0;
  std::vector<std::string> file_errors;
  std::vector<int> help_contexts;
  std::vector<int> touched_sheets;
  std::vector<int> closed_sheets;
  std::vector<std::pair<int, KbObject*>> diagram_removals;
  std::vector<void*> freed_drawing_lists;

 private:
  const Sheet& Find(int row) {
    // Shared by all rows without a record and const, so no test can change the defaults for
    // another.
    static const Sheet kDefault;
    // Uses find and not [], which would add a record for a row that was only asked about.
    auto it = sheets_.find(row);
    return it == sheets_.end() ? kDefault : it->second;
  }
  std::map<int, Sheet> sheets_;
};

}  // namespace kb::testing
