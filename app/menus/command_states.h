#pragma once
// The command states after every command: which commands are enabled or greyed, checked or
// unchecked, for the window that has the focus; the Undo, Redo and Stop texts, the run buttons'
// images and the status panes. The facts come from the sheet table and the selection; the
// rules are the generated state rows, and the sub-window and project-list branches below.
#include <functional>
#include <span>
#include <string>
#include <string_view>

class RunTimeMenus;

// Sheet types the rules tell apart.
inline constexpr int kStateKnowledgeBase = 1;
inline constexpr int kStateCircuit = 3;
inline constexpr int kStateSubWindow = 7;
inline constexpr int kStatePicture = 8;
inline constexpr int kStateLibrary = 9;
inline constexpr int kStateProjectList = 10;

// One object of the focused sheet as the selection counts see it.
struct StateObject {
  bool selected = false;          // mark 1
  bool line = false;              // of class Leitung
  bool connection = false;        // of class Connection
  bool group_member = false;      // in a group
  bool group_unselected = false;  // in a group that is not selected
  bool group = false;             // is itself a group
  bool library_protected = false;
  bool openable = false;     // carries the opening slot, or a line ending at an openable connection
  std::string_view picture;  // the picture slot's text (a file name), empty for none
  bool parts_list = false;   // a PART_LIST object
  bool mirrorable = false;   // mirroring changes what it shows
};

// What the selection counts give (only while the sheet is not running).
struct SelectionCounts {
  int selected = 0;    // not group members, up to 2
  int components = 0;  // neither lines nor connections
  int connections = 0;
  int ungrouped = 0;  // components that are not group members, up to 2
  bool group_selected = false;
  int library_entries = 0;
  bool openable = false;
  bool picture = false;         // one picture shared by every selected non-line object
  bool one_parts_list = false;  // exactly one selected component, a PART_LIST
  bool mirrorable = false;      // a selected component that mirroring changes
};

SelectionCounts CountSelection(std::span<const StateObject> objects, bool library_window);

struct CommandStateFacts {
  bool has_sheet_table = true;
  int row = 0;                      // the focused window's row; < 1 none
  int type = 0;                     // its sheet type (0 without a window)
  int run_state = 0, run_mode = 0;  // of the row (a sub-window: of its parent)
  bool parent_running = false;      // a sub-window whose parent runs
  std::span<const StateObject> objects;
  bool has_objects = false;  // the row holds at least one object
  bool insert_tool_active = false;
  bool clipboard = false;
  int library_kind = 0;
  int library_folder_count = 0;
  int library_item_count = 0;  // the library menu's items 5001..
  bool backup_copies_option = false, parts_list_update_option = false;
  bool alternative_data_folder = false, data_folder_option = false;
  bool large_cursor_option = false, protect_texts_option = false, workspace_option = false;
  bool project_open = false, project_member = false, project_has_room = true;
  bool has_document = false;
  bool previous_view = false;  // the row's stored previous scale is >= 0
  int help_topic = 0, topic = 0;
  bool flow_direction = false, grid_visible = false, port_labels = false;
  bool fourth_display_word = false;
  int row_flags = 0;  // the row's flag word
  bool has_undo_array = false;
  int undo_index = -1, undo_top = -1;
  int undo_kind = 0, redo_kind = 0;  // of the entries at the index and after it
  int technology_word = 0;
  bool has_step_list = false, step_end_mark = false;
  int step_count = 0;
  int play_word = 0, position_word = 0, list_index = 0, list_count = 0;  // project-list windows
  int picture_kind = 0;
  // Status panes.
  bool run_busy = false;
  double simulated_time_ms = 0.0;
  double time_factor = 1.0;  // ZEITFAKTOR
  bool modified = false;
  std::string project_name;  // empty without a project
};

struct CommandStateOutputs {
  std::function<std::string(int)> message_text;
  std::function<void(int pane, const std::string& text)> set_pane_text;
  std::function<void()> clear_insert_tool;  // a selection ends the insert tool
  std::string precision_format = "%.1f";
};

// 0 without a sheet table, else 1.
int UpdateCommandStates(RunTimeMenus& menus, const CommandStateFacts& facts,
                        const CommandStateOutputs& out);

// Undo and Redo texts by the kind of the entry: message numbers. The entry above the undo
// index holds the opposite of the edit that was undone; the Redo text names that edit.
int UndoTextNumber(int kind);
int RedoTextNumber(int kind);

// "m min s s": seconds = time x 0.001 / factor; a factor not finite or not above 0 counts 1.0.
std::string FormatSimulatedTime(double time_ms, double factor, const char* precision_format);

// The zoom commands for the active sheet's view; none: all greyed.
struct ZoomFacts {
  double zoom = 1.0, min_zoom = 1.0 / 64, max_zoom = 1024.0;
  int scroll_x = 0, scroll_y = 0;
};
void UpdateZoomCommandStates(RunTimeMenus& menus, const ZoomFacts* active);
