/*
 * Carries the session files' requests to the main window, the file commands and the sheet views,
 * and turns their results into the session's conventions. The placement passes through two
 * records: the frame writes it into the start-up record, from which it is copied to the session's.
 * The recent files are handed to the program after a read and collected again before a write.
 */
#include "app/program_session_host.h"

#include <optional>

#include "app/app_settings.h"
#include "app/command_path.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "core/message_texts.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/component_picture.h"
#include "view/qt/kestrane_view.h"

void CopyPlacementToSession(const AppSettings& from, ShellSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->show_state = from.normalState;
  to->toolbar_shown = from.toolbarShown;
  to->status_bar_shown = from.statusBarShown;
}

// The show state is not copied in this direction, so normalState keeps the value it had.
void CopyPlacementFromSession(const ShellSettings& from, AppSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->toolbarShown = from.toolbar_shown;
  to->statusBarShown = from.status_bar_shown;
}

// The frame refreshes the start-up record first, so the copy holds the current placement. Without
// a frame the record is copied as it stands; without a record the caller's settings stay
// untouched.
void ProgramSessionHost::SaveMainWindowPlacement(ShellSettings* settings) {
  if (frame_ != nullptr && settings_ != nullptr) frame_->SaveMainWindowPlacement(settings_);
  if (settings_ != nullptr) CopyPlacementToSession(*settings_, settings);
}

void ProgramSessionHost::AfterSettingsRead(const ShellSettings& settings) {
  SetRecentFileList(settings.recent_files);
}

void ProgramSessionHost::BeforeSettingsWrite(ShellSettings* settings) {
  // Cleared first, so a repeated write does not double the entries. Empty slots are dropped: A,
  // empty, C is stored as A, C.
  settings->recent_files.clear();
  for (const std::optional<std::string>& path : GetRecentFileList())
    if (path && !path->empty()) settings->recent_files.push_back(*path);
}

int ProgramSessionHost::CloseSheetWindow(int row) { return ::CloseSheetWindow(row); }

int ProgramSessionHost::OpenAnyFile(const std::string& name, int left, int top, int width,
                                    int height, double scale) {
  // Success needs both a nonzero result and a row above 0, so a row left at -1 or set to 0 is
  // reported as -1.
  int row = -1;
  const int opened = ::OpenAnyFile(&row, name.c_str(), nullptr, left, top, width, height, scale);
  return opened != 0 && row > 0 ? row : -1;
}

int ProgramSessionHost::NewSheet() {
  const int row = ::NewSheet();
  return row > 0 ? row : -1;
}

void ProgramSessionHost::AddRecentFile(const std::string& path, bool write_settings) {
  ::AddRecentFile(path.c_str(), write_settings ? 1 : 0);
}

// A command path given to this host goes before the program's current one; UpdateCommandStates
// chooses in the same way.
void ProgramSessionHost::ExecuteCommand(int command, int row) {
  (commands_ != nullptr ? *commands_ : CurrentCommandPath()).ExecuteCommand(command, row, 0, 0);
}

void ProgramSessionHost::UpdateCommandStates(int row) {
  (commands_ != nullptr ? *commands_ : CurrentCommandPath()).UpdateCommandStates(row);
}

void ProgramSessionHost::RequestApplicationExit() {
  if (frame_ != nullptr) frame_->RequestApplicationExit();
}

// A number of 0 or less clears pane 0, and so does a number that has no text.
void ProgramSessionHost::ShowStatusText(int number) {
  if (frame_ == nullptr) return;
  const char* text = number > 0 ? GetMessageText(number) : nullptr;
  frame_->SetPaneText(0, text != nullptr ? text : "");
}

void ProgramSessionHost::RedrawSheet(int row) {
  GetSheetTable().windows->RedrawSheetViews(row, false);
}

void ProgramSessionHost::UpdateAllSheetViews() {
  // update() schedules a repaint through the event loop, so repeated calls before it runs are
  // merged into one.
  for (CKestraneView* view : AllSheetViews()) view->viewport()->update();
}

void ProgramSessionHost::ShowComponentPicture(KbObject* object, int left, int top, int width,
                                              int height, double scale) {
  ::ShowComponentPicture(object, left, top, width, height, scale);
}
