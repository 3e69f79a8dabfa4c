/*
 * Joins the sheet views to the main frame, the sheet windows and the run-time menus, passing each
 * request to the one that can answer it. While a host exists, its own shell_ is the installed view
 * event shell, through which view events open files and stack status texts. The destructor puts
 * back the shell found at construction, so hosts that overlap must be destroyed in the reverse
 * order of their creation.
 */
#include "app/program_view_host.h"

// The model's headers before Qt's: Qt's keyword macros would rename their members.
#include "kb/selection_predicates.h"

#include <QMetaObject>

#include "app/child_frame.h"
#include "app/command_path.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "app/sheet_windows.h"
#include "app/menus/menus_part.h"
#include "sheets/sheet_window.h"

// The first argument would receive the opened row; null, because the row is not used here.
void ProgramViewEventShell::OpenAnyFile(const std::string& path, int left, int top, int width,
                                        int height, double zoom) {
  // Every file kind the Open command knows: circuits, projects, libraries, pictures.
  ::OpenAnyFile(nullptr, path.c_str(), nullptr, left, top, width, height, zoom);
}

void ProgramViewEventShell::PushStatusPaneText(int pane, const std::string& text) {
  frame_->PushPaneText(pane, text);
}

void ProgramViewEventShell::PopStatusPaneText(int pane) { frame_->PopPaneText(pane); }

ProgramViewHost::ProgramViewHost(CMainFrame* frame, ProgramSheetWindows* windows)
    : frame_(frame), windows_(windows), shell_(frame) {
  // The address of a member is registered, so the host must stay in one place while its shell is
  // installed.
  previous_shell_ = SetViewEventShell(&shell_);
}

ProgramViewHost::~ProgramViewHost() { SetViewEventShell(previous_shell_); }

int ProgramViewHost::HandleViewEvent(const ViewEvent& event) { return ::HandleViewEvent(event); }

void ProgramViewHost::RememberView(int sheet) {
  // A sheet without a child frame has nothing to remember and is passed over.
  if (CChildFrame* child = windows_->Frame(sheet)) child->RememberView();
}

void ProgramViewHost::UpdateZoomCommandStates() { CurrentCommandPath().UpdateZoomCommandStates(); }

void ProgramViewHost::PostMainFrameCommand(int id) {
  // The queued call runs from the event loop, after the caller's own event is finished;
  // OnMenuCommand below runs the command at once. The lambda holds copies because it outlives this
  // call, and with frame_ as its context it is dropped if the frame is destroyed first.
  QMetaObject::invokeMethod(
      frame_, [frame = frame_, id] { frame->OnMenuCommand(id); }, Qt::QueuedConnection);
}

void ProgramViewHost::OnMenuCommand(int id) { frame_->OnMenuCommand(id); }

SheetWindowInfo* ProgramViewHost::GetSheetWindowInfo(int sheet) {
  return windows_->GetSheetWindowInfo(sheet);
}

int ProgramViewHost::ApplySheetWindowInfo(SheetWindowInfo* info) {
  return windows_->ApplySheetWindowInfo(info);
}

int ProgramViewHost::ActivateSheetWindow(int sheet) { return windows_->ActivateSheetWindow(sheet); }

int ProgramViewHost::GetActiveSheet() { return windows_->GetActiveSheet(); }

void ProgramViewHost::SetPaneText(int pane, const std::string& text) {
  frame_->SetPaneText(pane, text);
}

void ProgramViewHost::RaiseBusy() { frame_->RaiseBusy(); }

void ProgramViewHost::LowerBusy() { frame_->LowerBusy(); }

int ProgramViewHost::RegisterViewWindow(void* document) {
  return frame_->RegisterViewWindow(document);
}

bool ProgramViewHost::ExitRequested() { return frame_->ExitRequested(); }

// Copies the command and flags out, so the caller holds no pointer into the menu tree. When
// nothing matches, the caller's record is left unchanged; FindMenuNodeByCommand keeps the same
// rule.
bool ProgramViewHost::FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) {
  const MenuNode* found = GetMenusPart().Menus().FindMenuNodeByShortcut(modifiers, key);
  if (found == nullptr) return false;
  node->command = found->commandId;
  node->flags = found->flags;
  return true;
}

bool ProgramViewHost::FindMenuNodeByCommand(int command, MenuShortcut* node) {
  const MenuNode* found = GetMenusPart().Menus().FindMainNode(command);
  if (found == nullptr) return false;
  node->command = found->commandId;
  node->flags = found->flags;
  return true;
}

bool ProgramViewHost::SetToolbarState(int command, int state) {
  return GetMenusPart().Menus().SetToolbarEntryState(command, state);
}

