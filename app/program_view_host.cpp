#include "app/program_view_host.h"

// The model's headers before Qt's: Qt's keyword macros would rename their members.
#include "kb/selection_predicates.h"

#include <QMetaObject>

#include "app/main_frame.h"
#include "app/menus/menus_part.h"
#include "sheets/sheet_window.h"

int ProgramViewHost::HandleViewEvent(const ViewEvent& event) {
  switch (event.kind) {
    case ViewEventKind::kMouse:
      // A press or release may change the selection the cache was computed for.
      SetSelectionCacheActive(false);
      return 0;
    case ViewEventKind::kWindowChange:
      // While a view runs a drag mode, a hover answers nothing.
      if (event.code == kChangeModeEntered) SetViewInteractionMode(true);
      if (event.code == kChangeModeLeft) SetViewInteractionMode(false);
      return 0;
    case ViewEventKind::kCommand:
      frame_->OnMenuCommand(event.code);
      return 1;
    default:
      return 0;
  }
}

void ProgramViewHost::PostMainFrameCommand(int id) {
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

void ProgramViewHost::UpdateZoomCommandStates() { CurrentCommandPath().UpdateZoomCommandStates(); }
