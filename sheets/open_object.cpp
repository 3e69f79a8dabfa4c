/*
 * Carries out the open command on an object, by the kind of sheet it lies on. In a library window
 * the entry leads to a folder, shown in this or another window, or to a file, loaded into a
 * circuit sheet. Elsewhere Ctrl rotates the object on a circuit sheet, and a plain open brings up
 * the property dialog through the ObjectLauncher. The selection is changed before the dialog, the
 * sheet flags only after it was confirmed. OpenObject catches OutOfMemory, so it does not reach
 * the caller.
 */
#include "sheets/open_object.h"

#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/message_boxes.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/pointer_action.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "sheets/library_entry_position.h"
#include "sheets/object_launcher.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

constexpr int kRunBusyBit = 0x08;
constexpr int kFlagUnsavedCheck = 0x40;
constexpr int kFlagRunEdited = 0x10;
constexpr int kCircuitLineStep = 60;

const char* Sym(int index) { return PredefinedSymbol(index); }

// Zero, negative, infinite and NaN scales all become 1.0, so the result can be divided by.
double UsableScale(double scale) { return scale > 0.0 && std::isfinite(scale) ? scale : 1.0; }

// Marks the object selected, with every member when it is a group.
void Select(KbObject* object) {
  object->mark = kMarkSelected;
  if (IsGroupObject(object)) SelectGroupMembers(object);
}

// Repaints a sheet's extents (of everything or of the selection) at once, `margin` wider on
// every side. Nothing to repaint when nothing counted.
struct Area {
  bool any = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Area ExtentsOf(int row, bool selected_only) {
  Area a;
  a.any =
      GetSheetExtents(row, &a.x1, &a.y1, &a.x2, &a.y2, nullptr, selected_only, false, false) != 0;
  return a;
}
int Clamped(long long v) {
  return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}
void RepaintArea(int row, const Area& a, long long margin) {
  if (!a.any) return;
  // The margin is long long, so the sums are made in 64 bits and cut to the int range afterwards;
  // a box at the edge of that range does not wrap round.
  GetCircuitHost().RedrawSheetRect(row, Clamped(a.x1 - margin), Clamped(a.y1 - margin),
                                   Clamped(a.x2 + margin), Clamped(a.y2 + margin), true);
}

// `path` lies strictly below `base`, at a '/' boundary.
bool IsBelow(const std::string& path, const std::string& base) {
  // With base "/lib", "/lib/a" passes, while "/lib/" is too short and "/library" has no '/' after
  // the base. Letter case is ignored.
  if (base.empty() || path.size() <= base.size() + 1) return false;
  if (strncasecmp(path.c_str(), base.c_str(), base.size()) != 0) return false;
  return path[base.size()] == '/' || base.back() == '/';
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The folder the parent-folder entry leads to: one up, or with Ctrl alone the top library
// folder (the first folder below the base folder). Empty when it would leave the base folder
// or stay where it is.
std::string ParentFolder(const std::string& folder, int modifiers) {
  const std::string base = WithoutTrailingSlash(GetCircuitHost().GetBaseFolder());
  if (!IsBelow(folder, base)) return std::string();
  std::string target;
  // From "/lib/a/b/c" with base "/lib" the plain way gives "/lib/a/b" and Ctrl gives "/lib/a".
  // From "/lib/a" the first would give the base itself and the second the same folder, so both end
  // empty. Ctrl with Shift counts as plain.
  if (modifiers == kModifierCtrl) {
    const std::size_t start = base.size() + (base.back() == '/' ? 0 : 1);
    const std::size_t end = folder.find('/', start);
    target = end == std::string::npos ? folder : folder.substr(0, end);
  } else {
    const std::size_t cut = folder.rfind('/');
    if (cut == std::string::npos) return std::string();
    target = folder.substr(0, cut);
  }
  if (target == folder || !IsBelow(target, base)) return std::string();
  return target;
}

// Deletes the entries of a library window (dropping their cached bitmaps), the scan starting
// again after each deletion.
void EmptyLibraryWindow(int row, const std::string& folder) {
  SheetWindowLayer& windows = *GetSheetTable().windows;
  for (int i = 2; i < ObjectTableCount();) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row) {
      if (const char* file = kb::SlotText(o, Sym(names::kSymFileName)))
        windows.RemoveSymbolBitmaps(row, folder + "/" + file);
      DeleteObject(o);
      i = 2;
      continue;
    }
    ++i;
  }
}

void OpenLibraryFolder(int row, KbObject* entry, std::string path, int modifiers) {
  const std::string folder = GetSheetName(row) ? GetSheetName(row) : "";
  // The file name is not null here: OpenLibraryEntry returns before this for an entry without one.
  if (std::strcmp(kb::SlotText(entry, Sym(names::kSymFileName)),
                  names::StringTableText(names::kStrParentFolderName)) == 0) {
    path = ParentFolder(folder, modifiers);
    if (path.empty()) return;
  }
  CircuitHost& host = GetCircuitHost();
  if (FindSheetByName(path.c_str()) < 0) {
    // No window shows the folder yet: this one does from now on.
    EmptyLibraryWindow(row, folder);
    // `folder` still holds the old name, under which the bitmaps were dropped. The new name must
    // be set before OpenLibraryWindow, which reuses a window that shows the folder already.
    RenameSheet(row, path.c_str());
    SetSheetCaption(row, path.c_str());
    ShowLibrarySheetCaption(row);
  }
  try {
    host.ShowStatusText(kStatusListingLibrary);
    GetObjectLauncher().OpenLibraryWindow(path);
    host.ShowStatusText(0);
    GetActionAtPoint(row, row, 0, 0, 0, kModifierNone, 0);
  } catch (const OutOfMemory&) {
  }
}

int AskCreateMissingFile(const std::string& path) {
  GetCircuitHost().SetHelpContext(0);
  const char* text = GetMessageText(kMessageMissingLibraryFile);
  if (!text) return kNoMessageShown;
  return platform::ShowMessageBox(0, FormatChecked(text, {path}), kMessageFlagsYesNo);
}

void OpenLibraryFile(int row, KbObject* entry, const std::string& path) {
  SheetWindowLayer& windows = *GetSheetTable().windows;
  LibraryEntryPosition position;
  // A file that is open already only has its window brought forward. Otherwise its stored position
  // is read first, and a file that ReadLibraryEntryPosition refuses is not opened.
  if (IsFileNonEmpty(path.c_str())) {
    for (int i = 1; i < SheetRowCount(); ++i) {
      const char* title = GetSheetTitle(i);
      if (GetSheetRow(i)->name && title && strcasecmp(title, path.c_str()) == 0) {
        windows.ActivateSheetWindow(i);
        return;
      }
    }
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return;
    const bool accepted = ReadLibraryEntryPosition(stream, &position);
    std::fclose(stream);
    if (!accepted) return;
  } else {
    // The entry is taken out before the question is asked, so it goes whatever the answer is. On
    // any answer but No a sheet is still opened under the path.
    GetObjectLauncher().RemoveLibraryEntry(row, entry);
    if (AskCreateMissingFile(path) == kAnswerNo) return;
  }
  const int opened =
      OpenSheet(path.c_str(), kSheetCircuit, -1, -1, position.has_position ? position.scroll_x : -1,
                position.has_position ? position.scroll_y : -1, kCircuitLineStep, kCircuitLineStep,
                UsableScale(position.scale), 0, 0, 0);
  if (opened < 0) return;
  // Listed before loading, so a file that fails to load is in the recent list as well.
  GetObjectLauncher().AddRecentFile(path);
  if (LoadCircuitFile(opened, path.c_str(), 0, 1, -1)) {
    GetCircuitHost().RedrawSheetViews(opened, true);
    windows.UpdateCommandStates(opened);
  }
}

void OpenLibraryEntry(int row, KbObject* entry, int modifiers) {
  const char* folder = GetSheetName(row);
  const char* file = kb::SlotText(entry, Sym(names::kSymFileName));
  DeselectAll(row, 0);
  entry->mark = kMarkSelected;
  // The margin is divided by the scale: at scale 0.5 it is twice kLibraryRepaintMargin. The
  // extents of everything are repainted, since the entry selected before may lie elsewhere.
  RepaintArea(row, ExtentsOf(row, false),
              static_cast<long long>(kLibraryRepaintMargin / UsableScale(GetSheetScale(row))));
  if (!file || !*file) return;
  const std::string path = std::string(folder ? folder : "") + "/" + file;
  if (IsFolder(path.c_str()))
    OpenLibraryFolder(row, entry, path, modifiers);
  else
    OpenLibraryFile(row, entry, path);
}

// The first member of the group under (px, py) that is no group, lies on an editable layer and
// is not drawn from DXF; null when none.
KbObject* MemberAt(KbObject* group, int row, long long px, long long py) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || IsGroupObject(o) || GetOuterGroup(o) != group) continue;
    if (!IsObjectLayerEditable(o, row) || IsDxfObject(o)) continue;
    if (px >= o->box[0] && px <= o->box[2] && py >= o->box[1] && py <= o->box[3]) return o;
  }
  return nullptr;
}

void OpenOnSheet(int row, KbObject* object, int x, int y, int pick_member) {
  SheetRow* sheet = GetSheetRow(row);
  CircuitHost& host = GetCircuitHost();
  const bool running = sheet && sheet->run_state != kRunEditing;
  if (running && IsConnectionObject(object)) return;
  if (!running) {
    // Taken while the old selection is still marked, so that the repaint below covers the objects
    // that lose their mark.
    const Area before = ExtentsOf(row, true);
    DeselectAll(row, 0);
    object->mark = kMarkSelected;
    if (pick_member == 1 && IsGroupObject(object)) {
      // x and y count from box[0] and box[1] of the group: with box[0] at 100 and x 15 the member
      // is looked for at 115.
      const long long px = static_cast<long long>(object->box[0]) + x;
      const long long py = static_cast<long long>(object->box[1]) + y;
      if (KbObject* member = MemberAt(object, row, px, py)) {
        object->mark = kMarkNone;
        object = member;
        object->mark = kMarkSelected;
      }
    }
    if (IsGroupObject(object)) SelectGroupMembers(object);
    RepaintArea(row, before, 0);
    if (KbFileMode() && sheet && sheet->type == kSheetObjectCommands) return;
  } else {
    if (host.IsSimulationBusy() || (sheet->run_state & kRunBusyBit)) return;
    if (!sheet->run_arrays.empty() && sheet->run_arrays[0][0] != 0) return;
  }
  ObjectLauncher& launcher = GetObjectLauncher();
  const DisplaySettings settings = launcher.GetDisplaySettings();
  if (!launcher.EditObjectProperties(object)) {
    if (!(launcher.GetDisplaySettings() == settings)) host.RedrawSheetViews(row, true);
    return;
  }
  // The row is fetched again because the dialog ran in between, and the sheet may be gone by now.
  sheet = GetSheetRow(row);
  if (!sheet) return;
  // Through the flag setter, so the crash backup learns of the change too.
  SetSheetFlags(row, (sheet->flags & ~kFlagUnsavedCheck) | kSheetModified);
  // The busy bit set here makes the test above refuse further opens in the running sheet for as
  // long as it stays set.
  if (sheet->run_state & kRunRunning) {
    sheet->run_state |= kRunBusyBit;
    sheet->flags |= kFlagRunEdited;
  }
  if (!running && IsValidObject(object)) {
    // UpdateGroupBounds is not told which group to work on, so the object's group is marked first.
    // The dialog may have deleted the object, hence the validity test.
    if (KbObject* group = kb::SlotObject(object, Sym(names::kSymGroup))) {
      group->mark = kMarkSelected;
      UpdateGroupBounds(row, 0);
    }
  }
  GetSheetTable().windows->UpdateCommandStates(row);
}

void Open(int index, int x, int y, int modifiers, int pick_member) {
  if (ToolMode() > 0) return;
  if (index < 2 || index >= ObjectTableCount()) return;  // outside the table: nothing
  KbObject* object = ObjectTableEntry(index);
  if (!object) return;
  CircuitHost& host = GetCircuitHost();
  // With protected texts on, a text opens only when it is selected already.
  if (host.Options().protect_texts && IsTextObject(object) && object->mark != kMarkSelected) return;
  const int row = object->sheet_row;
  if (!IsObjectLayerEditable(object, row)) return;
  SheetRow* sheet = GetSheetRow(row);
  // Row 0 and rows without a sheet count as kSheetFree, so past the circuit test below `sheet` is
  // not null.
  const int type = row > 0 && sheet ? sheet->type : kSheetFree;

  // Library windows are left out because Ctrl has its own meaning there, in ParentFolder.
  if ((modifiers & kModifierCtrl) && type != kSheetLibrary) {
    if (row <= 0 || type != kSheetCircuit) {
      host.StopSound();
      return;
    }
    if (IsConnectionObject(object) || sheet->run_state != kRunEditing) return;
    DeselectAll(row, 0);
    Select(object);
    RotateSelection(row, (modifiers & kModifierShift) ? 270 : 90);
    return;
  }
  if (type == kSheetLibrary) {
    OpenLibraryEntry(row, object, modifiers);
    return;
  }
  OpenOnSheet(row, object, x, y, pick_member);
}

}  // namespace

void OpenObject(int index, int x, int y, int modifiers, int pick_member) {
  try {
    Open(index, x, y, modifiers, pick_member);
  } catch (const OutOfMemory&) {
    // The command ends here; the message was shown.
  }
}
