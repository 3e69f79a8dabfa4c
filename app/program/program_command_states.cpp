#include "app/program/program_command_states.h"

#include "app/session/shell_settings.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/mirror_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "platform/ascii_case.h"
#include "platform/paths.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "app/program/program_object_launcher.h"

namespace {

constexpr int kFirstSheetObject = 2;  // the object table's first entries are no sheet's
constexpr int kSubWindowType = 7;
constexpr std::size_t kMaxProjectMembersToAdd = 1000;  // the member list's slot 1,001 stays empty

// The open project's facts for the window's file.
void ProjectFacts(const SheetRow* r, CommandStateFacts& f) {
  const ProjectRecord* project = GetProjectRecord();
  if (project == nullptr) return;
  f.project_open = true;
  f.project_name = platform::FileName(project->base_name);
  f.project_has_room = project->members.size() < kMaxProjectMembersToAdd;
  if (r == nullptr || !r->name) return;
  for (const std::string& member : project->members)
    if (platform::EqualsIgnoringAsciiCase(member, *r->name)) f.project_member = true;
}

const SheetRow* UsedRow(int row) {
  const SheetRow* r = row >= 1 ? GetSheetRow(row) : nullptr;
  return r != nullptr && r->type != kSheetFree ? r : nullptr;
}

}  // namespace

CommandStateFacts ProgramCommandStates::Facts(int row) {
  CommandStateFacts f;
  f.has_sheet_table = !GetSheetTable().rows.empty();
  // Options are the program's, not the window's: their check marks show without a window too.
  f.backup_copies_option = GetShellSettings().options.backup_copies != 0;
  f.protect_texts_option = GetShellSettings().options.protect_text != 0;
  f.parts_list_update_option = GetShellSettings().options.part_list_update != 0;
  f.large_cursor_option = GetShellSettings().options.large_cursor != 0;
  f.alternative_data_folder = !AlternativeDataFolder().empty();
  f.data_folder_option = GetShellSettings().options.file_server_dir != 0;
  const SheetRow* r = UsedRow(row);
  ProjectFacts(r, f);
  if (r == nullptr) return f;
  // The display words the View entries switch show as their check marks.
  f.grid_visible = r->view_options[kGridVisible] != 0;
  f.port_labels = r->view_options[kViewPortLabels] != 0;
  f.flow_direction = r->view_options[kViewFlowDirection] != 0;
  f.fourth_display_word = r->screen_line_widths != 0;
  f.row = row;
  f.type = r->type;
  f.run_state = r->run_state;
  if (r->type == kSubWindowType) {
    // A sub-window runs under its parent row.
    if (const SheetRow* parent = UsedRow(r->parent)) {
      f.run_state = parent->run_state;
      f.parent_running = parent->run_state != 0;
    }
  }
  f.row_flags = r->flags;
  f.modified = (r->flags & kSheetModified) != 0;  // what the save question asks about
  f.has_document = r->name.has_value();
  f.previous_view = r->previous_scale >= 0.0;
  f.has_undo_array = !r->undo.empty();
  f.undo_index = r->undo_current;
  f.undo_top = r->undo_top;
  const auto kind_at = [r](int index) {
    return index >= 0 && index < static_cast<int>(r->undo.size()) ? r->undo[index].kind : 0;
  };
  f.undo_kind = kind_at(r->undo_current);
  f.redo_kind = kind_at(r->undo_current + 1);

  selected_.clear();
  // The picture slot's name, looked up once: no object holds it when it was never made.
  const KbSymbol picture_slot = MakeSymbol(circuit_slots::Sym(names::kSymPictureFile), 0);
  bool openable_found = false;
  int plain_selected = 0;  // selected objects outside groups
  const int count = ObjectTableCount();
  for (int i = kFirstSheetObject; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row) continue;
    f.has_objects = true;
    if (o->mark != 1) continue;
    StateObject s;
    s.selected = true;
    // The cached kinds: a class walk per object would not keep up with every click.
    s.line = IsLineSegmentObject(o);
    s.connection = IsConnectionObject(o);
    s.group = IsGroupObject(o);
    s.parts_list = IsInstanceOf(o, kb_class::kPartList) != 0;
    s.mirrorable = ChangesWhenMirrored(o);
    // The component picture command needs the one picture file all selected non-lines name.
    if (!s.line && picture_slot != nullptr)
      if (const char* picture = kb::SymbolSlotText(o, picture_slot)) s.picture = picture;
    // The open command shows the property dialog; an object without one has nothing to open.
    // Its rule needs fewer than two selected objects outside groups, so once two are selected
    // (or one with a dialog is found) the class tests are spared.
    s.openable = !openable_found && plain_selected < 2 && HasPropertyDialog(o);
    openable_found = openable_found || s.openable;
    KbObject* outer = OuterGroupOrSelf(o);
    s.group_member = outer != nullptr && outer != o;
    s.group_unselected = s.group_member && outer->mark != 1;
    if (!s.group_member) ++plain_selected;
    selected_.push_back(s);
  }
  f.objects = selected_;
  return f;
}

std::optional<ZoomFacts> ProgramCommandStates::ActiveZoom() {
  SheetWindowLayer* windows = GetSheetTable().windows;
  if (windows == nullptr) return std::nullopt;
  const int sheet = windows->GetActiveSheet();
  const SheetWindowInfo* info = sheet > 0 ? windows->GetSheetWindowInfo(sheet) : nullptr;
  if (info == nullptr) return std::nullopt;
  ZoomFacts zoom;
  zoom.zoom = info->zoom;
  zoom.min_zoom = info->min_zoom;
  zoom.max_zoom = info->max_zoom;
  zoom.scroll_x = info->scroll_x;
  zoom.scroll_y = info->scroll_y;
  return zoom;
}

ToolbarSources ProgramCommandStates::Toolbar() {
  ToolbarSources sources;
  const int sheet = ActiveSheet();
  if (const SheetRow* r = UsedRow(sheet)) {
    const SheetRow* parent = r->type == kSubWindowType ? UsedRow(r->parent) : nullptr;
    sources.active_run_state = parent != nullptr ? parent->run_state : r->run_state;
  }
  return sources;
}

int ProgramCommandStates::ActiveSheet() {
  SheetWindowLayer* windows = GetSheetTable().windows;
  return windows != nullptr ? windows->GetActiveSheet() : 0;
}
