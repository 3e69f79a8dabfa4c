#pragma once
// One row of the sheet table: a circuit, the knowledge base, a picture, a library window.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct KbObject;

enum SheetType {
  kSheetFree = 0,
  kSheetKnowledgeBase = 1,
  kSheetCircuit = 3,
  kSheetObject = 7,
  kSheetPicture = 8,
  kSheetLibrary = 9,
  kSheetPage = 10,
};

// Flag bits of a row.
inline constexpr int kSheetModified = 0x08;
inline constexpr int kSheetModifiedSeen = 0x100;  // set together with kSheetModified
inline constexpr int kSheetStopped = 0x02;
inline constexpr int kSheetLayoutDue = 0x20;
inline constexpr int kCircuitOpenFlags = 3;

inline constexpr int kRunEditing = 0;
inline constexpr int kRunRunning = 16;
inline constexpr int kLayerCount = 8;
inline constexpr int kRunArrayLength = 128;

struct SheetLayerBlock {
  int show_mask = -1;
  int edit_mask = -1;
  std::array<std::string, kLayerCount> names;
  std::array<int, kLayerCount> pens{};
  int current_layer = 0;  // the layer new and inserted objects go on; 0: none
};

// The options-file view values copied into every row at open, in this order.
enum ViewOption {
  kViewValues,
  kViewFlowDirection,
  kGridCoarse,
  kGridMedium,
  kGridFine,
  kGridDots,
  kGridCrosses,
  kGridLines,
  kGridVisible,
  kViewMarkMechanical,
  kViewMarkElectrical,
  kViewPortLabels,
  kViewOptionCount
};
using SheetViewOptions = std::array<int, kViewOptionCount>;

// One recorded object of a geometry entry: its box corner (x, y) or, for a connection point
// with a line, copies of its four line lists (has_y2).
struct UndoGeometryItem {
  std::string name;
  int x = 0, y = 0;
  std::vector<int> x1, x2, y1, y2;
  bool has_y2 = false;
  bool operator==(const UndoGeometryItem&) const = default;
};

// A slot value kept with its type, so that writing it back restores the same value: absent
// when the object had no own slot of that name.
struct UndoSlotValue {
  std::string slot;
  bool present = false;
  int type = 0;
  long long integer = 0;  // INT, BOOLEAN
  double real = 0.0;      // FLOAT
  std::string text;       // STRING, SYMBOL, OBJECT (by name)
};

// One step of a sheet's undo history (kind 0: an empty slot). Objects are kept by name: undo
// deletes and remakes them.
struct UndoEntry {
  int kind = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int value = 0;
  std::vector<std::string> names;   // the objects the entry acts on
  std::vector<std::string> others;  // outside ports (3, 17), group members (8), peers (6)
  std::vector<int> counts;          // members per group (8)
  std::vector<std::string> selected_before, selected_after;  // kind 1
  std::vector<UndoGeometryItem> geometry;                    // kind 1, while in memory
  std::vector<UndoSlotValue> values;                         // kinds 10, 15, 16
  std::string object_name, second_name;
  std::string file_name;  // a file the entry owns (kinds 1, 3, 17; 18: where the file went)
  double scale = 0.0;
  int scroll_x = 0, scroll_y = 0;
};

// A click or push-button release a running sheet has not yet taken: the object by name (it may
// be deleted meanwhile) and the point relative to its box corner (x -1: a release).
struct QueuedRunAction {
  std::string object;
  int x = 0, y = 0;
};

struct SheetObjectList {
  std::vector<int> types;
  std::array<std::vector<void*>, 4> pointers;
};

struct SheetRow {
  int type = kSheetFree;
  int left = -1, top = -1, width = -1, height = -1;  // pixels
  int previous_scroll_x = 0, previous_scroll_y = 0;
  double previous_scale = -1.0;     // -1: no previous view
  std::optional<std::string> name;  // the file path; none = row free
  int word_a = 0;
  std::vector<int> animated_objects;
  std::vector<KbObject*> command_objects;
  int parent = -1;
  KbObject* owner = nullptr;
  int run_state = kRunEditing;
  int run_word = 0;
  double previous_run_clock = 0.0, run_clock = 0.0, run_third = -1.0;
  int run_counter = 0;
  std::vector<std::array<int, kRunArrayLength>> run_arrays;  // three while open
  int run_counter_2 = 0;
  // Hand operation the run has not yet taken: the last operation it was told of (object and
  // switching-slot names, empty once taken) and the clicks and releases that wait.
  std::string pending_object, pending_slot;
  std::vector<QueuedRunAction> action_queue;
  int word_b = 0;
  std::unique_ptr<SheetObjectList> object_list;
  std::unique_ptr<SheetLayerBlock> layers;  // none: every layer shown and editable
  long long open_clock = 0;
  int flags = 0;
  SheetViewOptions view_options{};
  // The fourth display word: non-zero draws lines with their widths on screen, as on paper.
  int screen_line_widths = 0;
  std::vector<UndoEntry> undo;  // room for MAX_UNDO_LEVEL + 4 entries where kept
  int undo_current = -1, undo_top = -2;
  int marker = 0;
  double double_a = 0.0;
  int paper_format = 2, page_value = 0, page_third = 1;
  int paper_width_mm = 210, paper_height_mm = 297;
  long long last_use_clock = 0;
  int word_d = 0;
  int library_number = 0;
  int repaint_due = 0;
  int warnings_shown = 0;
  int picture_kind = 0;  // picture windows: 1 a bitmap picture, 2 a metafile
  // The sheet's three description texts (circuit files' "DESCR1" to "DESCR3"); none = unset.
  std::array<std::optional<std::string>, 3> descriptions;
};
