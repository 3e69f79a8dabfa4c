#pragma once
// Scopes a command keeps open while it runs. Each one closes itself on every way out of the
// command, also when running out of memory unwinds it to the switch's recovery point, so that
// no status text stays up, the view does not stay frozen and no undo entry stays open.
#include "app/command_switch/edit/edit_handlers.h"
#include "app/command_switch/sheet_services/sheet_services.h"

// The view's painting-suppressed switch, on while a command runs.
class CommandInProgress {
 public:
  explicit CommandInProgress(SheetServices& owners) : owners_(&owners) {
    owners_->SetCommandInProgress(true);
  }
  ~CommandInProgress() { End(); }
  // Ends the scope early (a dialog that follows must paint).
  void End() {
    if (owners_ == nullptr) return;
    owners_->SetCommandInProgress(false);
    owners_ = nullptr;
  }
  CommandInProgress(const CommandInProgress&) = delete;
  CommandInProgress& operator=(const CommandInProgress&) = delete;

 private:
  SheetServices* owners_;
};

// A numbered status-line text, cleared again at the end.
class CommandStatusText {
 public:
  CommandStatusText(SheetServices& owners, int number) : owners_(owners) {
    owners_.ShowStatusText(number);
  }
  ~CommandStatusText() { owners_.ShowStatusText(0); }
  CommandStatusText(const CommandStatusText&) = delete;
  CommandStatusText& operator=(const CommandStatusText&) = delete;

 private:
  SheetServices& owners_;
};

// Undo recording off for the scope (nested suspensions count).
class UndoSuspension {
 public:
  explicit UndoSuspension(EditHandlers& owners) : owners_(owners) {
    owners_.SuspendUndoRecording(true);
  }
  ~UndoSuspension() { owners_.SuspendUndoRecording(false); }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;

 private:
  EditHandlers& owners_;
};

// The before-and-after geometry entry of a sheet's undo history: begun here, ended on leaving.
class UndoGeometryScope {
 public:
  UndoGeometryScope(EditHandlers& owners, int sheet) : owners_(owners), sheet_(sheet) {
    owners_.BeginUndoGeometry(sheet_);
  }
  ~UndoGeometryScope() { owners_.EndUndoGeometry(sheet_); }
  UndoGeometryScope(const UndoGeometryScope&) = delete;
  UndoGeometryScope& operator=(const UndoGeometryScope&) = delete;

 private:
  EditHandlers& owners_;
  int sheet_;
};
