/*
 * Takes the events of sheet views and windows in HandleViewEvent, settles which sheet each
 * concerns and passes it to a handler by kind. The handlers work through shared services fetched
 * when needed: the command path, the circuit host, the sheet table and the installed shell. A
 * small hub state links events that arrive apart: a context click stores its point, and later
 * commands are run with it; entering a mode notes the status text that leaving it must take back.
 * In a context click the selection is settled before the menu is built, because the entries depend
 * on it.
 */
#include "app/view_events/view_events.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/view_events/child_frame_math.h"
#include "app/view_events/inert_view_event_shell.h"
#include "app/services/command_path.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "kb/help_topics.h"
#include "kb/message_boxes.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/run_mode_operate.h"
#include "kb/selection.h"
#include "kb/selection_predicates.h"
#include "kb/sheet_keys.h"
#include "kb/slots.h"
#include "platform/code_page.h"
#include "sheets/project_files.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "view/view_pointer_actions.h"
#include "commands/command_ids.h"

namespace {

using circuit_slots::Sym;

// Run-state bits: a hand action queues while the run replays (0x10) or plays alone (0x400);
// the properties entry is greyed under any of 0x412.
constexpr int kRunQueuesHandActions = 0x10 | 0x400;
constexpr int kRunBlocksProperties = 0x412;
constexpr int kCodePage = 1252;

// What the hub carries from one event to the next. The installed shell is kept outside it, so
// ResetViewEventHub leaves the shell in place.
struct HubState {
  ContextClickPoint last_click;
  bool mode_switch = false;
  bool pane_pushed = false;  // pane 0 holds the hub's own mode text
};
HubState& State() {
  static HubState state;
  return state;
}

// Not owned: whoever installs a shell must keep it alive until another one, or null, replaces it.
ViewEventShell* installed_shell = nullptr;

SheetWindowLayer* Windows() { return GetSheetTable().windows; }

// A sheet number from an event or a record: a row of the table, never row 0.
SheetRow* SheetRowOf(int sheet) { return sheet > 0 ? GetSheetRow(sheet) : nullptr; }

// Like the other walks over the object table here, it starts at entry 2 and allows for null
// entries.
bool HasObjects(int sheet) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet) return true;
  }
  return false;
}

// Objects are counted by their mark. `single` receives the first one found and stays untouched
// when there is none, so it identifies the selection only when the count is 1.
int CountSelectedOn(int sheet, KbObject** single) {
  int count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet || o->mark != kMarkSelected) continue;
    if (++count == 1 && single) *single = o;
  }
  return count;
}

// Both names are compared in upper case under code page 1252, so case does not tell them apart.
bool SameName(const std::string& a, const std::string& b) {
  return platform::ToUpperCp(a, kCodePage) == platform::ToUpperCp(b, kCodePage);
}

// Picks the project's current member from the sheet once per highlighting period. While
// highlighting is off, reset_word is held at -1; the first command on a positive sheet number
// after it goes on sets it to 0 and does the lookup, and later commands return early. A command
// without a sheet leaves -1 in place, so the next one tries again.
void AfterCommand(int sheet) {
  ProjectRecord* project = GetProjectRecord();
  if (project == nullptr) return;
  if (!project->member_highlight) {
    project->reset_word = -1;
    return;
  }
  if (project->reset_word >= 0 || sheet <= 0) return;
  // Set before the search, so a sheet that matches no member uses up the lookup too and
  // current_member stays as it was.
  project->reset_word = 0;
  const SheetRow* row = SheetRowOf(sheet);
  const std::string name = row && row->name ? *row->name : std::string();
  for (size_t i = 0; i < project->members.size(); ++i) {
    if (SameName(project->members[i], name)) {
      project->current_member = static_cast<int>(i);
      return;
    }
  }
}

}  // namespace

bool IsInsertingCommand(int command) {
  if (command >= names::kCmdLibraryItemFirst && command <= names::kCmdLibraryItemLast) return true;
  return std::find(std::begin(kInsertingCommands), std::end(kInsertingCommands), command) !=
         std::end(kInsertingCommands);
}

namespace {

// Returns 0 only when printing an empty circuit is refused with a message; otherwise the command
// is handed on and the answer is 1.
int OnCommand(int command, int sheet) {
  CircuitHost& host = GetCircuitHost();
  if (command == names::kCmdPrint) {
    host.SetHelpContext(kHelpContextPrint);
    const SheetRow* row = SheetRowOf(sheet);
    if (row && row->type == kSheetCircuit && !HasObjects(sheet)) {
      ShowMessageById(kMessageEmptyCircuitPrint, sheet, kEmptyPrintMessageFlags);
      return 0;
    }
    // Only a sheet of the table is backed up; the switch answers for the others.
    if (row) host.AutosaveSheet(sheet, true);
  }
  // A copy, so a context click handled while the command runs cannot change the point it was
  // started with. The point is that of the last context click, also for commands that did not come
  // from the menu.
  const ContextClickPoint click = State().last_click;
  CurrentCommandPath().ExecuteCommand(command, sheet, click.x, click.y);
  AfterCommand(sheet);
  if (IsInsertingCommand(command)) {
    // Asked again after the command, which may have made another sheet active; the insert point
    // belongs to the one active now.
    const int active = GetActiveSheet();
    if (active > 0) GetViewEventShell().PlacePendingInsertPoint(active);
  }
  return 1;
}

// The push-button and the hand-operated switching slot: an object a release lets go of.
bool HasHandOperationSlots(KbObject* object) {
  return HasSlot(object, Sym(names::kSymPushButton), nullptr) != 0 &&
         FindFacetRecord(object, Sym(names::kSymSwitchSlot), Sym(names::kSymUserSwitch)) != nullptr;
}

// Ends a hand operation when the mouse button is let go. The held object is cleared first, so
// every early return leaves nothing held, and the object is checked before its slots are read.
// While the run takes hand actions through its queue, the release is queued and nothing is
// operated or redrawn here.
void ReleaseHeldObject(int sheet) {
  KbObject* object = HeldObject();
  SetHeldObject(nullptr);
  if (!IsValidObject(object) || !HasHandOperationSlots(object)) return;
  CircuitHost& host = GetCircuitHost();
  if (host.GetSheetRunState(sheet) & kRunQueuesHandActions) {
    // The run takes the release later, through the operating queue and its bound.
    if (host.GetActionQueueCount(sheet) < kMaxQueuedActions) {
      host.QueueAction(sheet, object, -1, -1);
    }
    return;
  }
  if (!OperateComponent(object, -1, -1, 1)) return;
  const int old_mark = object->mark;
  // The object is marked selected just for the extents call and gets its old mark back before the
  // result is tested, so a release never alters the user's selection, even when no extents are
  // found.
  object->mark = kMarkSelected;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int found = GetSheetExtents(sheet, &x0, &y0, &x1, &y1,
                                    GetSheetExtentsServices().label_width, true, false, false);
  object->mark = old_mark;
  if (!found) return;
  // Adds in 64 bits and clamps: an edge at INT32_MAX widened outwards stays there instead of
  // overflowing.
  auto widen = [](int v, int by) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + by, INT32_MIN, INT32_MAX));
  };
  host.RedrawSheetRect(sheet, widen(x0, -kContextHitMargin), widen(y0, -kContextHitMargin),
                       widen(x1, kContextHitMargin), widen(y1, kContextHitMargin), true);
}

// The box corners may be stored in either order, so each side takes the smaller or larger value: x
// from 300 to 100 is tested as 100 less the margin to 300 plus the margin, both ends included. The
// sums are in 64 bits because a box near the int limits would overflow.
bool ContainsWidened(const KbObject* o, int x, int y) {
  const std::int64_t left = std::min(o->box[0], o->box[2]) - std::int64_t{kContextHitMargin};
  const std::int64_t right = std::max(o->box[0], o->box[2]) + std::int64_t{kContextHitMargin};
  const std::int64_t top = std::min(o->box[1], o->box[3]) - std::int64_t{kContextHitMargin};
  const std::int64_t bottom = std::max(o->box[1], o->box[3]) + std::int64_t{kContextHitMargin};
  return x >= left && x <= right && y >= top && y <= bottom;
}

// The last object of the sheet whose widened box holds the point and that a click may select.
KbObject* ContextObjectAt(int sheet, const SheetRow& row, int x, int y) {
  const bool protect_texts = GetCircuitHost().Options().protect_texts;
  KbObject* found = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet || o->mark == kMarkInternal) continue;
    // Protected texts cannot be picked by a context click, except on knowledge base sheets.
    if (protect_texts && row.type != kSheetKnowledgeBase && IsTextObject(o)) continue;
    if (!ContainsWidened(o, x, y)) continue;
    if (!IsObjectLayerEditable(o, sheet)) continue;
    found = o;
  }
  return found;
}

// Makes the object under the click the only selection, with its members if it is a group. Nothing
// changes over an empty spot, on a sheet that is not being edited, or on an object already
// selected; in that last case a multiple selection survives and the menu applies to all of it.
void SelectContextObject(int sheet, const SheetRow& row, int x, int y) {
  KbObject* o = ContextObjectAt(sheet, row, x, y);
  if (!o || row.run_state != kRunEditing || o->mark == kMarkSelected) return;
  // Counted before DeselectAll clears the marks; it decides between redrawing all views and
  // redrawing one box.
  const bool others = CountSelectedOn(sheet, nullptr) > 0;
  DeselectAll(sheet, 0);
  o->mark = kMarkSelected;
  if (IsGroupObject(o)) SelectGroupMembers(o);
  // Must come before the menu is built: entries added with kMenuKeepState show the states set
  // here.
  CurrentCommandPath().UpdateCommandStates(sheet);
  CircuitHost& host = GetCircuitHost();
  if (others) {
    // Those no longer selected show it too.
    host.RedrawSheetViews(sheet, true);
  } else {
    host.RedrawSheetRect(sheet, o->box[0], o->box[1], o->box[2], o->box[3], true);
  }
}

// The context menu's entries: command, message text and, inside a submenu, its parent.
struct ContextEntry {
  int command;
  int text;
  int parent = kMenuParentMainState;
};

// Library windows.
constexpr int kTextNewCircuit = 567;
constexpr int kTextNewCircuitInFolder = 566;
constexpr int kTextOpenLibraryEntry = 568;
constexpr int kFirstDirectLibraryMode = 1, kLastDirectLibraryMode = 3;
// Cut, copy, paste and delete keep their main-menu states.
constexpr ContextEntry kEditEntries[] = {{126, 173}, {127, 174}, {128, 175}, {129, 176}};
// Grouping and the alignment submenu (a separator between its two halves).
constexpr ContextEntry kGroupEntries[] = {{2156, 376}, {2158, 377}, {names::kCmdAlignMenu, 441}};
constexpr ContextEntry kAlignFirstHalf[] = {{2168, 442, names::kCmdAlignMenu},
                                            {2172, 443, names::kCmdAlignMenu},
                                            {2170, 444, names::kCmdAlignMenu}};
constexpr ContextEntry kAlignSecondHalf[] = {{2162, 445, names::kCmdAlignMenu},
                                             {2166, 446, names::kCmdAlignMenu},
                                             {2164, 447, names::kCmdAlignMenu}};
// A parts list selected alone offers its export; anything else mirroring and rotating.
constexpr ContextEntry kPartsListEntry = {2245, 481};
constexpr ContextEntry kComponentEntries[] = {
    {names::kCmdRotateMenu, 102},       {2800, 558, names::kCmdRotateMenu},
    {2802, 559, names::kCmdRotateMenu}, {2804, 560, names::kCmdRotateMenu},
    {names::kCmdMirrorMenu, 485},       {2253, 486, names::kCmdMirrorMenu},
    {2255, 487, names::kCmdMirrorMenu}};
constexpr ContextEntry kPropertiesEntry = {2456, 313};

// Appends entries to the context tree in call order. It holds only a reference to the command
// path, so it must not outlive it. The tables list a submenu's own entry ahead of its children,
// which name that entry's command as parent.
class ContextMenuBuilder {
 public:
  explicit ContextMenuBuilder(CommandPath& path) : path_(path) {}
  void Entry(const ContextEntry& entry, int flags = kMenuKeepState) {
    // A message number without text gives an empty label rather than a null pointer.
    const char* message = GetMessageText(entry.text);
    path_.AddMenuCommand(entry.parent, StripMenuText(message ? message : ""), entry.command, flags,
                         0, 0, 0, "");
  }
  template <size_t N>
  void Entries(const ContextEntry (&entries)[N]) {
    for (const ContextEntry& e : entries) Entry(e);
  }
  void Named(int command, const std::string& text) {
    path_.AddMenuCommand(kMenuParentMainState, text, command, kMenuEnabled, 0, 0, 0, "");
  }
  void Separator(int parent = kMenuParentMainState) {
    path_.AddMenuCommand(parent, "", kMenuSeparator, kMenuKeepState, 0, 0, 0, "");
  }

 private:
  CommandPath& path_;
};

// Starts the context tree afresh and fills it from top to bottom, so the order of the calls is the
// order on screen. Library sheets get their own entries first and leave out grouping, alignment,
// mirroring and rotating.
void BuildContextMenu(int sheet, const SheetRow& row) {
  CommandPath& path = CurrentCommandPath();
  path.CreateMenuTree(kMenuTreeContext);
  ContextMenuBuilder menu(path);
  KbObject* single = nullptr;
  const int selected = CountSelectedOn(sheet, &single);
  if (row.type == kSheetLibrary) {
    const int mode = GetViewEventShell().LibraryModeValue(sheet);
    // Modes 1 to 3 get no new-circuit entry. Mode 0 or below gets it with text 567, mode 4 or
    // above with text 566.
    if (mode < kFirstDirectLibraryMode || mode > kLastDirectLibraryMode) {
      menu.Entry(
          {names::kCmdNewCircuitInFolder, mode <= 0 ? kTextNewCircuit : kTextNewCircuitInFolder},
          kMenuEnabled);
    }
    menu.Entry({names::kCmdOpenLibraryEntry, kTextOpenLibraryEntry},
               selected > 0 ? kMenuEnabled : kMenuGreyed);
    menu.Separator();
  }
  menu.Entries(kEditEntries);
  if (row.type != kSheetLibrary) {
    menu.Separator();
    menu.Entries(kGroupEntries);
    menu.Entries(kAlignFirstHalf);
    menu.Separator(names::kCmdAlignMenu);
    menu.Entries(kAlignSecondHalf);
    // The count is tested first: `single` is null with nothing selected and merely the first
    // object when there are several.
    if (selected == 1 && IsObjectOfKind(single, kKindPartList)) {
      menu.Entry(kPartsListEntry);
    } else {
      menu.Entries(kComponentEntries);
    }
  }
  menu.Separator();
  // The run bits grey this entry whatever its main-menu state; without them it keeps that state.
  menu.Entry(kPropertiesEntry,
             (row.run_state & kRunBlocksProperties) ? kMenuGreyed : kMenuKeepState);
  ViewEventShell& shell = GetViewEventShell();
  const std::vector<std::string> recent = shell.RecentComponents();
  if (!recent.empty()) {
    menu.Separator();
    // The command number carries only the position in the list: the third component becomes
    // kCmdRecentComponentFirst + 2. The cap bounds how far the numbers run.
    const int count = std::min<int>(static_cast<int>(recent.size()), kMaxRecentComponentEntries);
    for (int i = 0; i < count; ++i) {
      // An empty translation, which is what the inert shell answers, falls back to the component's
      // own name.
      const std::string shown = shell.TranslatedSymbolName(recent[i]);
      menu.Named(names::kCmdRecentComponentFirst + i, shown.empty() ? recent[i] : shown);
    }
  }
}

// The steps depend on their order. The point is stored first, since a command picked from the menu
// reads it; the row is looked up after the pointer action, so its effects on the table are seen;
// selection, menu and help topic follow, and the menu is shown last. Without a table row the click
// ends after the pointer action.
void OnContextClick(int sheet, int x, int y) {
  State().last_click = {x, y};
  GetPointerActions().ActOnObjectAt(sheet, sheet, 0, 0, 0, 0, 1, 0);
  SheetRow* row = SheetRowOf(sheet);
  if (row == nullptr) return;
  SelectContextObject(sheet, *row, x, y);
  BuildContextMenu(sheet, *row);
  if (row->type == kSheetCircuit || row->type == kSheetPicture ||
      row->type == kSheetKnowledgeBase || row->type == kSheetLibrary) {
    GetCircuitHost().SetHelpContext(GetSelectionHelpTopic(sheet));
  }
  CurrentCommandPath().ShowMenuTree(kMenuTreeContext);
}

void OnMouse(const ViewEvent& e, int sheet) {
  // The counts of selected objects are taken afresh on their next use.
  SetSelectionCacheActive(false);
  if (e.button == kMouseButtonLeft && e.press == 0 && HeldObject() != nullptr) {
    // Without a table row there is no sheet to operate on, so the object is just forgotten.
    if (SheetRowOf(sheet) != nullptr) {
      ReleaseHeldObject(sheet);
    } else {
      SetHeldObject(nullptr);
    }
  }
  if (e.button == kMouseButtonContext && e.press == 1) OnContextClick(sheet, e.x, e.y);
}

// Truncated after bounding the zoom: 15 per unit at zoom 0.5 gives 7, and an unusable zoom counts
// as 1.0.
int Scaled(double zoom, int per_unit) { return static_cast<int>(BoundedZoom(zoom) * per_unit); }

// Mode changes are handled first and return, because they need no sheet. The remaining codes need
// a table row, a window layer and a window record.
void OnWindowChange(const ViewEvent& e, int sheet) {
  HubState& state = State();
  switch (e.code) {
    case kChangeModeEntered: {
      state.mode_switch = true;
      SetViewInteractionMode(true);
      // A mode value other than these two has no text and pushes an empty string, so leaving the
      // mode has something to take back in either case.
      const int text = e.value == kModeRubberBandText ? kStatusTextRubberBand
                       : e.value == kModeZoomRectText ? kStatusTextZoomRect
                                                      : 0;
      const char* message = text ? GetMessageText(text) : nullptr;
      GetViewEventShell().PushStatusPaneText(0, message ? message : "");
      state.pane_pushed = true;
      return;
    }
    case kChangeModeLeft:
      state.mode_switch = false;
      SetViewInteractionMode(false);
      // Modes entered silently pushed nothing: only the hub's own text is taken back.
      if (state.pane_pushed) {
        GetViewEventShell().PopStatusPaneText(0);
        state.pane_pushed = false;
      }
      return;
    default:
      break;
  }
  SheetRow* row = SheetRowOf(sheet);
  SheetWindowLayer* windows = Windows();
  if (row == nullptr || windows == nullptr) return;
  SheetWindowInfo* info = windows->GetSheetWindowInfo(sheet);
  // The event's own record wins when it is for this sheet, as it holds the values of the change;
  // otherwise the window layer's record serves. `info` can still be null when `given` is not.
  const SheetWindowInfo* given = e.info && e.info->sheet == sheet ? e.info : info;
  if (given == nullptr) return;
  if (e.code == kChangeBeforeScroll) {
    // Bounded on storing, so a record with zoom 0 is remembered as 1.0.
    row->previous_scale = BoundedZoom(given->zoom);
    row->previous_scroll_x = given->scroll_x;
    row->previous_scroll_y = given->scroll_y;
    return;
  }
  if (e.code == kChangeMoved || e.code == kChangeMovedToo || e.code == kChangeResized ||
      e.code == kChangeZoomed) {
    // From drawing units to whole grid units, truncated towards zero: 1,536 becomes 1.
    SetSheetWindowRect(sheet, given->x / kFrameUnit, given->y / kFrameUnit,
                       given->width / kFrameUnit, given->height / kFrameUnit);
  }
  if (e.code == kChangeZoomed && row->type == kSheetKnowledgeBase && info != nullptr) {
    // Line steps follow the zoom. They are written to the window layer's record even when the zoom
    // came from the event's, and then applied from there.
    info->line_step_x = Scaled(given->zoom, kKbSheetWordX);
    info->line_step_y = Scaled(given->zoom, kKbSheetWordY);
    windows->ApplySheetWindowInfo(info);
  }
}

// Marks are read as the walk goes, so a group that gets selected on the way is expanded as well if
// it lies further on in the table.
void SelectGroupMembersOfSelection(int sheet) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet && o->mark == kMarkSelected && IsGroupObject(o)) {
      SelectGroupMembers(o);
    }
  }
}

}  // namespace

// A missing row answers 0, which the context menu treats like mode 0.
int SheetLibraryModeValue(int sheet) {
  const SheetRow* row = SheetRowOf(sheet);
  return row ? row->word_d : 0;
}

// Returns the shell it replaces, so a caller can put it back afterwards; null brings back the
// inert one.
ViewEventShell* SetViewEventShell(ViewEventShell* shell) {
  ViewEventShell* previous = installed_shell;
  installed_shell = shell;
  return previous;
}

ViewEventShell& GetViewEventShell() {
  // Before the shell installs itself.
  static InertViewEventShell none;
  return installed_shell ? *installed_shell : none;
}

// 0 when there is no window layer; SheetRowOf rejects that number, so callers need no separate
// test.
int GetActiveSheet() {
  SheetWindowLayer* windows = Windows();
  return windows ? windows->GetActiveSheet() : 0;
}

ContextClickPoint GetLastContextClick() { return State().last_click; }
bool ViewModeSwitch() { return State().mode_switch; }
void ResetViewEventHub() { State() = HubState{}; }

// Returns 1 for every kind except a command, whose own answer is passed on.
int HandleViewEvent(const ViewEvent& e) {
  const int active = GetActiveSheet();
  // The event's sheet counts if its number is positive; otherwise the active sheet stands in.
  const int sheet = e.info && e.info->sheet > 0 ? e.info->sheet : active;
  // Command states are refreshed before the handler runs, and only when the event concerns the
  // active sheet.
  if ((e.kind == ViewEventKind::kMouse || e.kind == ViewEventKind::kWindowChange) &&
      sheet == active && SheetRowOf(active) != nullptr) {
    CurrentCommandPath().UpdateCommandStates(active);
  }
  switch (e.kind) {
    case ViewEventKind::kKey:
      HandleSheetKey(e.code, e.value);
      break;
    case ViewEventKind::kCommand:
      return OnCommand(e.code, sheet);
    case ViewEventKind::kCommandHint:
      GetViewEventShell().ShowCommandStatusText(sheet, e.code);
      break;
    case ViewEventKind::kDroppedFiles:
      for (const std::string& file : e.files) {
        // A dropped item that fails the check is passed over and the rest are still opened.
        if (IsReadableRegularFile(file)) GetViewEventShell().OpenAnyFile(file, -1, -1, -1, -1, 1.0);
      }
      break;
    case ViewEventKind::kHover:
      if (e.press == -1 || e.press == 0) {
        // The sheet under the pointer need not be the active one, so both are passed; a context
        // click passes its own sheet twice.
        GetPointerActions().ActOnObjectAt(active, sheet, -1, -1, -1, 0, 1, 0);
      }
      break;
    case ViewEventKind::kMouse:
      OnMouse(e, sheet);
      break;
    case ViewEventKind::kWindowChange:
      OnWindowChange(e, sheet);
      break;
    case ViewEventKind::kSelectGroupMembers:
      if (SheetRowOf(sheet) != nullptr) SelectGroupMembersOfSelection(sheet);
      break;
  }
  return 1;
}
