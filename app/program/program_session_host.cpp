/*
 * Carries the session code's requests into the running windowed program, largely by passing them
 * to free functions of the same name, where the leading :: keeps a method from calling itself.
 * Window placement travels from the frame into the start-up record and from there into the
 * session's record. The recent-file list is handed to the File commands after the settings are
 * read and collected again before they are written. Frame, settings and command path are borrowed
 * pointers that may be null, so each use tests them first. Sheet-opening calls turn their
 * differing results into a positive row or -1.
 */
#include "app/library/library_windows.h"
#include "kb/kb_types.h"
#include "sheets/sheet_row.h"
#include "app/program/program_session_host.h"

#include <QMdiArea>
#include <cstdio>
#include <optional>

#include "app/services/app_settings.h"
#include "app/services/command_path.h"
#include "app/file_commands/file_commands.h"
#include "app/view_events/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/services/settings_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "core/message_texts.h"
#include "dialogs/help_context.h"
#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/component_picture.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "view/clipboard_copy.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/sheet_copy.h"
#include "view/qt/view_windows.h"

void CopyPlacementToSession(const AppSettings& from, ShellSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->show_state = from.normalState;
  to->toolbar_shown = from.toolbarShown;
  to->status_bar_shown = from.statusBarShown;
}

// The show state is not copied in this direction, so normalState in the start-up record keeps its
// value.
void CopyPlacementFromSession(const ShellSettings& from, AppSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->toolbarShown = from.toolbar_shown;
  to->statusBarShown = from.status_bar_shown;
}

// The order matters: the frame first writes its present placement into the start-up record, which
// is then copied out. Without a frame the record's earlier values are copied; without a record the
// caller's settings stay untouched.
void ProgramSessionHost::SaveMainWindowPlacement(ShellSettings* settings) {
  if (frame_ != nullptr && settings_ != nullptr) frame_->SaveMainWindowPlacement(settings_);
  if (settings_ != nullptr) CopyPlacementToSession(*settings_, settings);
}

void ProgramSessionHost::AfterSettingsRead(const ShellSettings& settings) {
  SetRecentFileList(settings.recent_files);
}

// Rebuilds the list from scratch in its existing order, leaving out unset and empty entries: A,
// unset, B is written as A, B.
void ProgramSessionHost::BeforeSettingsWrite(ShellSettings* settings) {
  settings->recent_files.clear();
  for (const std::optional<std::string>& path : GetRecentFileList())
    if (path && !path->empty()) settings->recent_files.push_back(*path);
}

int ProgramSessionHost::CloseSheetWindow(int row) { return ::CloseSheetWindow(row); }

int ProgramSessionHost::OpenAnyFile(const std::string& name, int left, int top, int width,
                                    int height, double scale) {
  int row = -1;
  const int opened = ::OpenAnyFile(&row, name.c_str(), nullptr, left, top, width, height, scale);
  // Both tests must pass: a nonzero result with row still at -1, or at 0, is reported as -1.
  return opened != 0 && row > 0 ? row : -1;
}

int ProgramSessionHost::NewSheet() {
  const int row = ::NewSheet();
  return row > 0 ? row : -1;
}

int ProgramSessionHost::NewSheetForBackup(const std::string& circuit) {
  const int row = ::NewSheetForBackup(circuit);
  return row > 0 ? row : -1;
}

void ProgramSessionHost::AddRecentFile(const std::string& path, bool write_settings) {
  ::AddRecentFile(path.c_str(), write_settings ? 1 : 0);
}

void ProgramSessionHost::ChildFrameExtras(int* width, int* height) {
  *width = GetFrameExtraWidth();
  *height = GetFrameExtraHeight();
}

namespace {

// Whether `object` lies on a sheet that shows in a window of its own.
bool LiesInWindow(const KbObject* object) {
  // Rows count from 1 here, so an object on no sheet is turned away before the row lookup.
  if (object->sheet_row < 1) return false;
  const SheetRow* row = GetSheetRow(object->sheet_row);
  return row != nullptr && row->type != kSheetFree && row->name.has_value();
}

}  // namespace

// Searches the object table for a title that shows as `picture`. An empty result means that
// nothing matched or that no picture was named.
std::string ProgramSessionHost::ComponentPictureObject(const std::string& picture) {
  if (picture.empty()) return std::string();
  CircuitHost& circuit = GetCircuitHost();
  const char* title_slot = circuit_slots::Sym(names::kSymTitle);
  // The picture window is titled as the picture command titles it: the title's text in the
  // current language, or the title itself where it has none.
  auto shows = [&](KbObject* object) {
    const char* title = kb::SlotText(object, title_slot);
    if (title == nullptr) return false;
    const std::string display = circuit.GetSymbolDisplayText(title);
    return (display.empty() ? std::string(title) : display) == picture;
  };
  bool placed = false;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    // The name test also protects the return below, since a std::string cannot be built from a
    // null pointer.
    if (object == nullptr || object->name == nullptr || !shows(object)) continue;
    // An object outside any window wins at once, even after a placed one has matched. With a
    // placed match at entry 5 and a class at entry 9, the class's name is returned; the placed
    // match only counts once the whole table has been searched.
    if (!LiesInWindow(object)) return object->name;
    placed = true;
  }
  // A placed component's own name is made afresh each time its circuit is read: the title
  // names it instead, and the reader looks the title up when no object has that name.
  return placed ? picture : std::string();
}

void ProgramSessionHost::EnsureKbObject(const std::string& old_name, const std::string& new_class) {
  // An old name that already exists is left alone, so repeating the call after the class has been
  // made does nothing.
  if (old_name.empty() || FindObject(old_name.c_str()) != nullptr ||
      FindObject(new_class.c_str()) == nullptr)
    return;
  char command[128];
  const int length =
      std::snprintf(command, sizeof command, names::StringTableText(names::kStrKbCreateClassFormat),
                    old_name.c_str(), new_class.c_str());
  // snprintf returns the length the full text needs, not what fitted. With 128 bytes including the
  // terminator, 127 characters still run, while 128 or more would be a cut-off command and is
  // dropped, as is a formatting error (negative).
  if (length <= 0 || length >= static_cast<int>(sizeof command)) return;
  ExecuteKbCommand(command);
}

// Without a command path from the constructor, the current one is looked up afresh on each call.
void ProgramSessionHost::ExecuteCommand(int command, int row) {
  (commands_ != nullptr ? *commands_ : CurrentCommandPath()).ExecuteCommand(command, row, 0, 0);
}

void ProgramSessionHost::UpdateCommandStates(int row) {
  (commands_ != nullptr ? *commands_ : CurrentCommandPath()).UpdateCommandStates(row);
}

void ProgramSessionHost::RequestApplicationExit() {
  if (frame_ != nullptr) frame_->RequestApplicationExit();
}

void ProgramSessionHost::ShowStatusText(int number) {
  if (frame_ == nullptr) return;
  // Zero, a negative number or a number without a text clears the pane.
  const char* text = number > 0 ? GetMessageText(number) : nullptr;
  frame_->SetPaneText(0, text != nullptr ? text : "");
}

void ProgramSessionHost::ShowStatusMessage(const std::string& text) {
  if (frame_ != nullptr) frame_->SetPaneText(0, text);
}

void ProgramSessionHost::SetHelpContext(int context) { SetCurrentHelpTopic(context); }

void ProgramSessionHost::RedrawSheet(int row) {
  GetSheetTable().windows->RedrawSheetViews(row, false);
}

void ProgramSessionHost::UpdateAllSheetViews() {
  // update() only queues a repaint, so the views are drawn when the event loop next runs and
  // repeated calls before then merge into one.
  for (CKestraneView* view : AllSheetViews()) view->viewport()->update();
}

void ProgramSessionHost::ShowComponentPicture(KbObject* object, int left, int top, int width,
                                              int height, double scale) {
  ::ShowComponentPicture(object, left, top, width, height, scale);
}

// The row's name serves as the folder to open; a missing or unnamed row gives 0.
int ProgramSessionHost::OpenLibraryWindow(int row) {
  const SheetRow* r = GetSheetRow(row);
  if (r == nullptr || !r->name) return 0;
  return ::OpenLibraryWindow(*r->name, false, true, false);
}

bool ProgramSessionHost::DescribeLibraryEntry(KbObject* object, session::LibraryEntry* entry) {
  if (object == nullptr || object->sheet_row <= 0) return false;
  const std::vector<KbObject*> entries = LibraryEntries(object->sheet_row);
  // Being on the sheet is not enough: the object must be among the entries the library lists for
  // that row. On false, `entry` is left unwritten.
  if (std::find(entries.begin(), entries.end(), object) == entries.end()) return false;
  entry->object = object;
  entry->row = object->sheet_row;
  // An empty symbol file marks a folder entry, which callers can use to tell it from a component.
  entry->symbol_file = IsLibraryFolderEntry(object) ? std::string() : LibraryEntryFile(object);
  entry->display_name = LibraryEntryTitle(object);
  entry->x = object->box[0];
  entry->y = object->box[1];
  return true;
}

std::vector<session::LibraryEntry> ProgramSessionHost::SelectedLibraryEntries(int row) {
  std::vector<session::LibraryEntry> selected;
  for (KbObject* object : LibraryEntries(row)) {
    session::LibraryEntry entry;
    // DescribeLibraryEntry lists the row's entries again for each marked object, so the cost grows
    // with entries times selection.
    if (object->mark == 1 && DescribeLibraryEntry(object, &entry)) selected.push_back(entry);
  }
  return selected;
}

// Number 3 gives 0 and number 4 gives 4; a missing row also gives 0, just like a base library.
int ProgramSessionHost::LibraryKind(int row) {
  const SheetRow* r = GetSheetRow(row);
  // Libraries 1 to 3 are the base libraries; numbered folders above them are the user's own.
  return r != nullptr && r->library_number > 3 ? r->library_number : 0;
}

void ProgramSessionHost::RemoveLibraryEntry(KbObject* object) { ::RemoveLibraryEntry(object); }

void ProgramSessionHost::RelistLibraryWindow(int row, const std::vector<std::string>& selected) {
  ::RelistLibraryWindow(row, selected);
}

namespace {
constexpr char kClipboardBorderKey[] = "CLIPBOARD_BORDER";
}  // namespace

void ProgramSessionHost::CopyActiveViewToClipboard() {
  if (frame_ == nullptr) return;
  // qobject_cast yields null both for no active window and for a window of another class, so
  // either case ends quietly without touching the clipboard.
  auto* child = qobject_cast<CChildFrame*>(frame_->MdiArea()->activeSubWindow());
  CKestraneDoc* document = child != nullptr ? child->GetFrameDocument() : nullptr;
  if (document == nullptr) return;
  // The border is read from the settings file on every copy, so an edited value applies to the
  // next copy without a restart.
  const long border =
      platform::GetProfileInt(kProgramSection, kClipboardBorderKey, view::kDefaultClipboardBorder,
                              platform::SettingsFilePath());
  CopyAsMetafile(*document, code_page_, static_cast<int>(border));
}
