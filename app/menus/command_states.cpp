/*
 * Works out the state of menu and toolbar commands from a snapshot of facts about the focused
 * window. UpdateCommandStates counts the selection, wraps facts and counts in an Evaluator and
 * applies the generated state rows section by section, with hand-written branches in between for
 * circuits, sub-windows and project lists. Status texts and run images follow at the end from the
 * same facts. The zoom commands have a separate pass, UpdateZoomCommandStates, with facts of their
 * own. Nothing is kept here between calls: results go out through RunTimeMenus and the output
 * callbacks.
 */
#include "app/menus/command_states.h"

#include <cmath>
#include <cstdio>

#include "app/menus/menu_node.h"
#include "app/menus/run_time_menus.h"
#include "core/message_texts.h"
#include "commands/command_tables.h"

namespace {

using commands::StateCondition;
using commands::StateRow;
using commands::StateSection;

// Bits that combine into one state: an enabled, checked command is 1 | 8 = 9, a greyed, unchecked
// one 2 | 4 = 6. With neither 4 nor 8 set, the state says nothing about a check mark.
constexpr int kEnabledState = 1, kGreyedState = 2, kUncheckedBit = 4, kCheckedBit = 8;
// Circuits and sub-windows test the run state bit by bit. Project lists also compare the whole
// value with 2 or 64, so one more bit set would make those comparisons fail.
constexpr int kRunStateRunning = 0x10;
constexpr int kRunStateStepping = 0x400;
constexpr int kRunStateModeActive = 0x02;
constexpr int kRunStatePaused = 0x800;
constexpr int kRunStateProjectListStopped = 64;
constexpr int kRunStateProjectListPlaying = 2;
constexpr int kRowNotSavable = 0x80;
constexpr int kMaxLibraryFolders = 99;
// Stop's two texts: the one it reads in sub-windows, lists and while nothing runs, and the one
// while a circuit runs. Both name stopping: the entry never starts anything.
constexpr int kStopOtherText = 319, kStopRunningText = 105;
constexpr int kUndoText = 177, kRedoText = 178;
// Status texts.
constexpr int kRunningText = 45, kStepText = 49, kEditingText = 44, kModifiedText = 50;
constexpr int kKnowledgeBaseText = 46, kSubWindowText = 47, kProjectText = 429;
constexpr int kPictureTexts[] = {48, 343, 344};
// Run-button images.
constexpr int kRunMode1Image = 24, kRunMode1Running = 30;
constexpr int kStartImage = 25, kStartRunning = 31;
constexpr int kRunMode3Image = 27, kRunMode3Running = 32;
constexpr int kRunMode2Image = 28, kRunMode2Running = 33;

int State(bool enabled) { return enabled ? kEnabledState : kGreyedState; }
int State(bool enabled, bool checked) {
  return State(enabled) | (checked ? kCheckedBit : kUncheckedBit);
}

// Answers the conditions named in the state rows. It holds references only, so the facts and
// counts must outlive it.
struct Evaluator {
  const CommandStateFacts& f;
  const SelectionCounts& c;

  bool Circuit() const { return f.type == kStateCircuit; }
  bool Library() const { return f.type == kStateLibrary; }
  bool Editing() const { return f.run_state == 0; }
  // True for a run in the given mode with neither the running nor the stepping bit set: run state
  // 0x02 with mode 1 passes, 0x12 does not because of bit 0x10.
  bool RunsInMode(int mode) const {
    return f.run_state != 0 && (f.run_state & (kRunStateRunning | kRunStateStepping)) == 0 &&
           f.run_mode == mode;
  }

  // kNone answers false, so a row whose enabled condition is kNone comes out greyed; ApplySection
  // handles kNone in the other two columns itself. A value outside the list falls through to
  // false.
  bool Holds(StateCondition condition) const {
    switch (condition) {
      case StateCondition::kNone:
        return false;
      case StateCondition::kAlways:
        return true;
      case StateCondition::kNever:
        return false;
      case StateCondition::kAlternativeDataFolder:
        return f.alternative_data_folder;
      case StateCondition::kBackupCopiesOption:
        return f.backup_copies_option;
      case StateCondition::kCircuitEditing:
        return Circuit() && Editing();
      case StateCondition::kCircuitWindow:
        return Circuit();
      case StateCondition::kComponents:
        return c.components >= 1;
      case StateCondition::kMirrorable:
        return c.components >= 1 && c.mirrorable;
      case StateCondition::kCopyAllowed:
        // A library needs exactly one selected object, and it must count as an unprotected entry.
        // The other window types listed here qualify without looking at the selection.
        return f.type == kStateKnowledgeBase || f.type == kStateSubWindow ||
               f.type == kStatePicture || f.type == kStateProjectList ||
               (Library() && c.selected == 1 && c.library_entries == 1);
      case StateCondition::kDataFolderOption:
        return f.data_folder_option;
      case StateCondition::kDeselectAllowed:
        return !f.insert_tool_active && f.has_objects && Circuit() && Editing();
      case StateCondition::kDisplayFlagsAllowed:
        return Circuit() || (Library() && f.library_kind > 0);
      case StateCondition::kDxfExportAllowed:
        return (f.type == kStateKnowledgeBase || Circuit()) && f.has_objects && Editing();
      case StateCondition::kEditing:
        return Editing();
      case StateCondition::kFitViewAllowed:
        return f.row >= 1 && f.type != kStateSubWindow && f.type != kStatePicture && f.has_objects;
      case StateCondition::kFlowDirection:
        return f.flow_direction;
      case StateCondition::kFourthDisplayWord:
        return f.fourth_display_word;
      case StateCondition::kGridVisible:
        return f.grid_visible;
      case StateCondition::kGroupSelected:
        return c.group_selected;
      case StateCondition::kHelpTopic:
        return f.help_topic >= 1;
      case StateCondition::kInsertAllowed:
        // Library kinds 1 to 3 refuse insertion, and a circuit refuses it while it runs.
        return (Circuit() && Editing()) ||
               (Library() && (f.library_kind <= 0 || f.library_kind >= 4));
      case StateCondition::kKnowledgeBaseWindow:
        return f.type == kStateKnowledgeBase;
      case StateCondition::kLargeCursorOption:
        return f.large_cursor_option;
      case StateCondition::kLibraryCutAllowed:
        return Library() && c.selected == 1 && c.library_entries == 1;
      case StateCondition::kLibraryDeleteAllowed:
        return Library() && c.selected > 0 && c.library_entries > 0;
      case StateCondition::kLibraryFoldersBelow99:
        return f.library_folder_count < kMaxLibraryFolders;
      case StateCondition::kLibraryWindow:
        return Library();
      case StateCondition::kObjects:
        return f.has_objects;
      case StateCondition::kOneConnectionSelected:
        return !f.insert_tool_active && Circuit() && Editing() && c.connections == 1;
      case StateCondition::kOpenable:
        // The selected count stops at 2, which is enough to tell one object from several. It can
        // be 0 here even with something openable, since group members are left out of it.
        return c.openable && c.selected < 2;
      case StateCondition::kPartsListExportAllowed:
        return Circuit() && c.one_parts_list;
      case StateCondition::kPartsListUpdateOption:
        return f.parts_list_update_option;
      case StateCondition::kPasteAllowed:
        return Editing() && f.clipboard;
      case StateCondition::kPicture:
        return c.picture;
      case StateCondition::kPortLabels:
        return f.port_labels;
      case StateCondition::kPreviousView:
        return f.row >= 1 && f.previous_view;
      case StateCondition::kPrintTypes:
        return f.type == kStateKnowledgeBase || f.type == kStateSubWindow ||
               f.type == kStatePicture || Library() || f.type == kStateProjectList;
      case StateCondition::kProjectAddable:
        return (Circuit() || Library() || f.type == kStateProjectList) && f.has_document &&
               f.project_open && !f.project_member && f.project_has_room;
      case StateCondition::kProjectMember:
        return f.row >= 1 && f.project_open && f.project_member;
      case StateCondition::kProjectOpen:
        return f.project_open;
      case StateCondition::kProtectTextsOption:
        return f.protect_texts_option;
      case StateCondition::kRedoAllowed:
        // Redo needs an entry above undo_index, Undo one at it: index -1 with top 2 allows only
        // Redo, index 2 with top 2 only Undo.
        return Editing() && f.has_undo_array && f.undo_index < f.undo_top;
      case StateCondition::kResetAllowed:
        return f.run_state != 0 || f.has_step_list;
      case StateCondition::kRunMode1:
        return RunsInMode(1);
      case StateCondition::kRunMode2:
        return RunsInMode(2);
      case StateCondition::kRunMode3:
        return RunsInMode(3);
      case StateCondition::kSaveAllowed:
        return Editing() && (f.row_flags & kRowNotSavable) == 0;
      case StateCondition::kSelectAllAllowed:
        return f.has_objects && Editing();
      case StateCondition::kSelected:
        return c.selected > 0;
      case StateCondition::kStarted:
        return (f.run_state & (kRunStateRunning | kRunStateStepping)) != 0;
      case StateCondition::kStepAllowed:
        return f.has_step_list && !f.step_end_mark;
      case StateCondition::kStepWindow:
        return f.type == kStateProjectList;
      case StateCondition::kTopic:
        return f.topic >= 1;
      case StateCondition::kUndoAllowed:
        return Editing() && f.has_undo_array && f.undo_index >= 0;
      case StateCondition::kUngroupedTwo:
        return c.ungrouped >= 2;
      case StateCondition::kUserLibraryWindow:
        return Library() && f.library_kind > 3;
      case StateCondition::kWindow:
        return f.row >= 1;
      case StateCondition::kWorkspaceOption:
        return f.workspace_option;
    }
    return false;
  }
};

// Goes through the whole table in order and sets the commands of one section. An unmet when
// condition skips the row and makes no call for it, whereas an unmet enabled condition greys the
// command. A row without a checked condition sends no check bits.
void ApplySection(RunTimeMenus& menus, const Evaluator& e, StateSection section) {
  for (const StateRow& row : commands::StateRows()) {
    if (row.section != section) continue;
    if (row.when != StateCondition::kNone && !e.Holds(row.when)) continue;
    const bool enabled = e.Holds(row.enabled);
    menus.SetCommandState(row.command, nullptr,
                          row.checked == StateCondition::kNone
                              ? State(enabled)
                              : State(enabled, e.Holds(row.checked)));
  }
}

// The text is held in a local string so that its pointer stays valid during the call. Without a
// message source the text is passed as null and only the state is given.
void SetStop(RunTimeMenus& menus, const CommandStateOutputs& out, int text, bool enabled) {
  const std::string stop_text = out.message_text ? out.message_text(text) : std::string();
  menus.SetCommandState(names::kCmdStopRun, out.message_text ? stop_text.c_str() : nullptr,
                        State(enabled));
}

// The run state here is the parent's. Only the mode already in progress is greyed: with state 0x02
// and mode 1, mode 1 is greyed while modes 2 and 3 stay open. With state 0 the three modes and
// Start are enabled, and Reset and Stop are greyed. Stop is greyed during a pause as well.
void SubWindowStates(RunTimeMenus& menus, const CommandStateFacts& f,
                     const CommandStateOutputs& out) {
  const int s = f.run_state;
  const bool idle_run = s != 0 && (s & (kRunStateRunning | kRunStateStepping)) == 0;
  menus.SetCommandState(names::kCmdRunMode1, nullptr, State(!(idle_run && f.run_mode == 1)));
  menus.SetCommandState(names::kCmdRunMode3, nullptr, State(!(idle_run && f.run_mode == 3)));
  menus.SetCommandState(names::kCmdRunMode2, nullptr, State(!(idle_run && f.run_mode == 2)));
  menus.SetCommandState(names::kCmdResetRun, nullptr, State(s != 0));
  menus.SetCommandState(names::kCmdStepOn, nullptr, kGreyedState);
  menus.SetCommandState(names::kCmdStartRun, nullptr,
                        State((s & (kRunStateRunning | kRunStateStepping)) == 0));
  SetStop(menus, out, kStopOtherText, s != 0 && (s & kRunStatePaused) == 0);
}

// Most of the run buttons depend on play_word. While it is 1, state 2 checks mode 1, a running or
// stepping bit checks Start, and state 64 greys mode 1, Start and mode 3. With another value mode
// 1 and Start are greyed, and mode 3 only in state 64. Mode 2 is greyed whatever the facts.
void ProjectListStates(RunTimeMenus& menus, const CommandStateFacts& f,
                       const CommandStateOutputs& out) {
  const int s = f.run_state;
  const bool playing = f.play_word == 1;
  const int stepping_bits = kRunStateRunning | kRunStateStepping;
  if (playing) {
    menus.SetCommandState(names::kCmdRunMode1, nullptr,
                          s == kRunStateProjectListPlaying   ? State(true, true)
                          : s == kRunStateProjectListStopped ? kGreyedState
                                                             : kEnabledState);
    menus.SetCommandState(names::kCmdStartRun, nullptr,
                          (s & stepping_bits) != 0           ? State(true, true)
                          : s == kRunStateProjectListStopped ? kGreyedState
                                                             : kEnabledState);
    menus.SetCommandState(names::kCmdRunMode3, nullptr,
                          State((s & (stepping_bits | kRunStateModeActive)) != 0 || s == 0));
  } else {
    menus.SetCommandState(names::kCmdRunMode1, nullptr, kGreyedState);
    menus.SetCommandState(names::kCmdStartRun, nullptr, kGreyedState);
    menus.SetCommandState(names::kCmdRunMode3, nullptr, State(s != kRunStateProjectListStopped));
  }
  menus.SetCommandState(names::kCmdResetRun, nullptr,
                        State(f.position_word > 1 || f.list_index > 0));
  // The last entry has nothing after it: with a count of 3, indexes 0 and 1 allow a step and 2
  // does not. An empty list compares 0 < -1 and is greyed too.
  menus.SetCommandState(names::kCmdStepOn, nullptr, State(f.list_index < f.list_count - 1));
  SetStop(menus, out, kStopOtherText, s != 0 && playing);
  menus.SetCommandState(names::kCmdRunMode2, nullptr, kGreyedState);
}

// All four images are sent on each call, so a button whose run has ended gets its idle image back.
// In a circuit, state 0x12 with mode 1 gives image 30 for mode 1 and 31 for Start; adding the
// stepping bit 0x400 puts mode 1 back to 24.
void RunImages(RunTimeMenus& menus, const CommandStateFacts& f) {
  int mode1 = kRunMode1Image, start = kStartImage, mode3 = kRunMode3Image, mode2 = kRunMode2Image;
  const int s = f.run_state;
  if (f.type == kStateCircuit) {
    const bool active = (s & kRunStateModeActive) != 0 && (s & kRunStateStepping) == 0;
    if (f.run_mode == 1 && active) mode1 = kRunMode1Running;
    if ((s & (kRunStateStepping | kRunStateRunning)) != 0) start = kStartRunning;
    if (f.run_mode == 3 && active) mode3 = kRunMode3Running;
    if (f.run_mode == 2 && active) mode2 = kRunMode2Running;
  } else if (f.type == kStateProjectList) {
    const bool playing_state = s == kRunStateProjectListPlaying;
    if (f.run_mode == 1 && playing_state) mode1 = kRunMode1Running;
    if (f.run_mode == 2 && playing_state) mode2 = kRunMode2Running;
    if (f.run_mode == 3 && playing_state) mode3 = kRunMode3Running;
    if (f.play_word == 1 && s == kRunStateStepping) start = kStartRunning;
  }
  menus.SetToolbarButtonImage(mode1, names::kCmdRunMode1);
  menus.SetToolbarButtonImage(start, names::kCmdStartRun);
  menus.SetToolbarButtonImage(mode3, names::kCmdRunMode3);
  menus.SetToolbarButtonImage(mode2, names::kCmdRunMode2);
}

// The run's time; none while its clock has not moved (nothing in this program steps one), rather
// than a time that stays at zero.
std::string RunTimeText(const CommandStateFacts& f, const CommandStateOutputs& out) {
  // Written as a negated comparison so that a NaN time also gives no text.
  if (!(f.simulated_time_ms > 0.0)) return std::string();
  return FormatSimulatedTime(f.simulated_time_ms, f.time_factor, out.precision_format.c_str());
}

// The order of the branches matters: a running circuit must be caught before the plain circuit
// branch, and a sub-window of a running parent before the plain sub-window. During run_busy, or
// when either callback is missing, the panes keep their texts.
void StatusTexts(const CommandStateFacts& f, const CommandStateOutputs& out) {
  if (f.run_busy || !out.set_pane_text || !out.message_text) return;
  const auto text = [&](int n) { return out.message_text(n); };
  if (f.type == kStateCircuit && f.run_state != 0) {
    std::string state = text(kRunningText);
    // State 0x02 alone reads as running. With the stepping bit, or without the mode bit as in
    // 0x10, the step text is joined on.
    if (!((f.run_state & kRunStateModeActive) != 0 && (f.run_state & kRunStateStepping) == 0))
      state = JoinStatusTexts(state, text(kStepText));
    out.set_pane_text(0, state);
    out.set_pane_text(1, RunTimeText(f, out));
  } else if (f.type == kStateSubWindow && f.parent_running) {
    out.set_pane_text(0, text(kSubWindowText));
    out.set_pane_text(1, RunTimeText(f, out));
  } else if (f.type == kStateCircuit) {
    std::string state =
        f.modified ? text(kEditingText) + " (" + text(kModifiedText) + ")" : text(kEditingText);
    if (!f.project_name.empty()) state = f.project_name + " " + text(kProjectText) + " " + state;
    out.set_pane_text(0, state);
    out.set_pane_text(1, std::string());
  } else if (f.type == kStateKnowledgeBase) {
    out.set_pane_text(0, text(kKnowledgeBaseText));
  } else if (f.type == kStateSubWindow) {
    out.set_pane_text(0, text(kSubWindowText));
  } else if (f.type == kStatePicture) {
    // A kind outside 0 to 2 would index past the three texts, so it counts as 0.
    const int kind = f.picture_kind >= 0 && f.picture_kind <= 2 ? f.picture_kind : 0;
    out.set_pane_text(0, text(kPictureTexts[kind]));
    out.set_pane_text(1, std::string());
  }
}

}  // namespace

// Kinds count from 1, so kind 3 reads slot 2 and gives 226. Kinds outside 1 to 18, such as the
// default 0, fall back to the general Undo text.
int UndoTextNumber(int kind) {
  static constexpr int kTexts[] = {221, 222, 226, 223, 220, 177, 378, 379, 430,
                                   225, 224, 435, 437, 488, 519, 554, 556, 564};
  return kind >= 1 && kind <= 18 ? kTexts[kind - 1] : kUndoText;
}

namespace {
// The kind of the edit that redoing an entry of `kind` brings back.
int RedoneEditKind(int kind) {
  // Undoing an insertion leaves a deletion in its slot (and so on for each pair); the other
  // kinds record their own kind again.
  static constexpr int kPairs[][2] = {{2, 3}, {5, 6}, {7, 8}, {12, 13}};
  // Each pair works both ways: 2 gives 3 and 3 gives 2, while 4 is in no pair and stays 4.
  for (const auto& pair : kPairs) {
    if (kind == pair[0]) return pair[1];
    if (kind == pair[1]) return pair[0];
  }
  return kind;
}
}  // namespace

int RedoTextNumber(int kind) {
  // By the kind of the edit, as the Undo texts: the Redo entry names the edit it brings back.
  static constexpr int kTexts[] = {231, 232, 236, 233, 178, 230, 380, 381, 431,
                                   235, 234, 436, 438, 489, 520, 555, 557, 565};
  // The kind is translated before the lookup: an entry of kind 2 becomes 3 and gives text 236, the
  // counterpart of 226 in the Undo table. Kind 0 stays 0 and gives the general Redo text.
  const int redone = RedoneEditKind(kind);
  return redone >= 1 && redone <= 18 ? kTexts[redone - 1] : kRedoText;
}

// Splits the time into whole minutes and remaining seconds: 90500 ms at factor 1 is 90.5 s, which
// with one decimal reads "1 min 30.5 s". precision_format goes to snprintf as it stands, so it
// must hold exactly one conversion, and that for a double.
std::string FormatSimulatedTime(double time_ms, double factor, const char* precision_format) {
  if (!std::isfinite(factor) || !(factor > 0.0)) factor = 1.0;
  double seconds = time_ms * 0.001 / factor;
  // NaN, infinite and negative times all become 0 seconds before the split.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  // Minutes stay within a long's range whatever the clock says.
  const double minutes = std::min(std::floor(seconds / 60.0), 1e15);
  char rest[64];
  std::snprintf(rest, sizeof rest, precision_format, seconds - minutes * 60.0);
  // The parts fit: at most 16 digits of minutes, 63 characters of seconds and 7 of fixed text stay
  // below 96. A longer seconds text has already been cut by the first snprintf.
  char out[96];
  std::snprintf(out, sizeof out, "%.0f min %s s", minutes, rest);
  return out;
}

// Counts in one pass and skips unselected objects. Group members count as components but not in
// selected or ungrouped: a selected group object that is neither line nor connection, with three
// selected member components, gives selected 1, components 4 and ungrouped 1. The selected and
// ungrouped counts stop at 2, since no rule here asks for a higher number.
SelectionCounts CountSelection(std::span<const StateObject> objects, bool library_window) {
  SelectionCounts c;
  bool picture_seen = false;  // a non-line object was looked at
  std::string_view picture;
  bool picture_differs = false;
  int selected_components = 0;
  bool parts_list = false;
  for (const StateObject& o : objects) {
    if (!o.selected) continue;
    if (o.group_unselected) {
      // A member picked out of its group: nothing counts.
      c.selected = c.components = c.connections = c.ungrouped = 0;
      c.one_parts_list = false;
      c.mirrorable = false;
      break;
    }
    if (!o.group_member && c.selected < 2) ++c.selected;
    const bool component = !o.line && !o.connection;
    if (component) {
      ++c.components;
      ++selected_components;
      // Holds the value of the last component seen, and is used only when there was exactly one.
      parts_list = o.parts_list;
      if (!o.group_member && c.ungrouped < 2) ++c.ungrouped;
      if (o.group) c.group_selected = true;
      if (o.mirrorable) c.mirrorable = true;
      if (library_window && !o.library_protected) ++c.library_entries;
    }
    if (o.connection) ++c.connections;
    if (o.openable) c.openable = true;
    if (!o.line) {
      // A separate flag marks the first object because an empty picture is a value too: an object
      // without a picture followed by one with a picture has to count as a difference.
      if (!picture_seen)
        picture = o.picture;
      else if (picture != o.picture)
        picture_differs = true;
      picture_seen = true;
    }
  }
  c.picture = !picture_differs && !picture.empty();
  // After the early stop all three counts are 0, so the false set there stands even if a single
  // parts list had been met before.
  if (c.selected > 0 || c.components > 0 || c.connections > 0)
    c.one_parts_list = selected_components == 1 && parts_list;
  return c;
}

// Returns before touching anything when there is no sheet table. Otherwise the common rows come
// first, then those for the window's type, then the last section; a command named in several
// places gets one call for each, in that order.
int UpdateCommandStates(RunTimeMenus& menus, const CommandStateFacts& f,
                        const CommandStateOutputs& out) {
  if (!f.has_sheet_table) return 0;
  const bool window = f.row >= 1;
  // A running sheet, or no window, gets empty counts, so conditions that need a selection come out
  // false there.
  const SelectionCounts counts = f.run_state == 0 && window
                                     ? CountSelection(f.objects, f.type == kStateLibrary)
                                     : SelectionCounts{};
  // All three counts are asked because selected leaves out group members and can be 0 while
  // components is not.
  if ((counts.selected != 0 || counts.components != 0 || counts.connections != 0) &&
      out.clear_insert_tool)
    out.clear_insert_tool();
  const Evaluator e{f, counts};

  ApplySection(menus, e, StateSection::kAll);
  const int insert = State(e.Holds(StateCondition::kInsertAllowed));
  // Bounded by the id range as well as by the item count, so that a long library menu does not run
  // into the ids after kCmdLibraryItemLast.
  for (int i = 0;
       i < f.library_item_count && i < names::kCmdLibraryItemLast - names::kCmdLibraryItemFirst + 1;
       ++i)
    menus.SetCommandState(names::kCmdLibraryItemFirst + i, nullptr, insert);

  // Undo and Redo texts from the kinds of the entries around the index.
  if (out.message_text) {
    // The texts go by the entries alone; unlike kUndoAllowed and kRedoAllowed, they do not ask
    // whether the sheet is running. Index -1 with top 0 gives the general Undo text and a Redo
    // text chosen by redo_kind.
    const bool at_entry = f.has_undo_array && f.undo_index >= 0;
    const bool before_entry = f.has_undo_array && f.undo_index + 1 <= f.undo_top;
    const std::string undo = out.message_text(at_entry ? UndoTextNumber(f.undo_kind) : kUndoText);
    const std::string redo =
        out.message_text(before_entry ? RedoTextNumber(f.redo_kind) : kRedoText);
    // State 0 holds none of the enabled, greyed or check bits; this call carries just the text.
    menus.SetCommandState(names::kCmdUndo, undo.c_str(), 0);
    menus.SetCommandState(names::kCmdRedo, redo.c_str(), 0);
  }

  if (f.type == kStateCircuit) {
    ApplySection(menus, e, StateSection::kCircuit);
    // A paused run counts as stopped: state 0x802 greys Stop and gives it text 319, while state
    // 0x02 enables it with text 105.
    const bool stopped = f.run_state == 0 || (f.run_state & kRunStatePaused) != 0;
    SetStop(menus, out, stopped ? kStopOtherText : kStopRunningText, !stopped);
    // The run commands are greyed when the word lies a multiple of 3 away from 7: words 4, 7 and
    // 10 give -3, 0 and 3. The default 0 gives -7, whose remainder is -1, and greys nothing.
    const int technology = f.technology_word - 7;
    if (technology % 3 == 0) {
      for (int id : {names::kCmdRunMode1, names::kCmdRunMode2, names::kCmdRunMode3,
                     names::kCmdStartRun, names::kCmdResetRun})
        menus.SetCommandState(id, nullptr, kGreyedState);
    }
  } else {
    for (int id : {names::kCmdOpenSelected, names::kCmdGroup, names::kCmdAlignMenu,
                   names::kCmdAlignLeft, names::kCmdAlignRight, names::kCmdAlignCentre,
                   names::kCmdAlignTop, names::kCmdAlignBottom, names::kCmdAlignMiddle})
      menus.SetCommandState(id, nullptr, kGreyedState);
    if (f.type == kStateSubWindow) {
      SubWindowStates(menus, f, out);
    } else if (f.type == kStateProjectList) {
      ProjectListStates(menus, f, out);
    } else {
      // Knowledge bases, pictures, libraries and the case of no window end up here. No run can be
      // started from them, but an existing step list can still be reset or stepped through.
      for (int id :
           {names::kCmdRunMode1, names::kCmdStartRun, names::kCmdRunMode3, names::kCmdRunMode2})
        menus.SetCommandState(id, nullptr, kGreyedState);
      SetStop(menus, out, kStopOtherText, false);
      menus.SetCommandState(names::kCmdResetRun, nullptr,
                            State(f.has_step_list && f.step_count > 0));
      menus.SetCommandState(names::kCmdStepOn, nullptr,
                            State(e.Holds(StateCondition::kStepAllowed)));
    }
    ApplySection(menus, e, StateSection::kOther);
    // Applied in addition to the kOther rows, not instead of them.
    if (!window) ApplySection(menus, e, StateSection::kNoWindow);
  }
  ApplySection(menus, e, StateSection::kLast);
  StatusTexts(f, out);
  RunImages(menus, f);
  return 1;
}

// The numbered menu is rebuilt whenever there is a main tree, even with no active view. A null
// pointer then greys the four view commands and ends the pass.
void UpdateZoomCommandStates(RunTimeMenus& menus, const ZoomFacts* active) {
  if (menus.MainTree() != nullptr) menus.RebuildNumberedMenu();
  if (active == nullptr) {
    for (int id :
         {names::kCmdResetView, names::kCmdZoomIn, names::kCmdZoomOut, names::kCmdEditMode})
      menus.SetCommandState(id, nullptr, kGreyedState);
    return;
  }
  // A zoom or limit that is not finite or not above 0 counts as 1.0.
  const auto sane = [](double v) { return std::isfinite(v) && v > 0.0 ? v : 1.0; };
  const double zoom = sane(active->zoom);
  // Reset is offered once the view differs from zoom 1.0 at scroll 0, 0. A zoom equal to a limit
  // greys that direction: at 1024 with the default limits only zooming out is left.
  menus.SetCommandState(names::kCmdResetView, nullptr,
                        State(zoom != 1.0 || active->scroll_x != 0 || active->scroll_y != 0));
  menus.SetCommandState(names::kCmdZoomIn, nullptr, State(zoom < sane(active->max_zoom)));
  menus.SetCommandState(names::kCmdZoomOut, nullptr, State(zoom > sane(active->min_zoom)));
  // The check bits are read from the entry and passed on, so enabling the command keeps its mark:
  // flags with bit 8 give 1 | 8 = 9. Without an entry the state is just enabled.
  const CommandEntry* entry = menus.FindCommandEntry(names::kCmdEditMode);
  menus.SetCommandState(names::kCmdEditMode, nullptr,
                        kEnabledState | (entry ? entry->flags & (kUncheckedBit | kCheckedBit) : 0));
}
