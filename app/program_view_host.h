#pragma once
// The sheet views' hub in the program: their events, the frame's commands, document table,
// status bar and busy count, and the sheet windows' records.
#include "view/view_host.h"

class CMainFrame;
class SheetWindowLayer;

class ProgramViewHost final : public ViewHost {
 public:
  ProgramViewHost(CMainFrame* frame, SheetWindowLayer* windows)
      : frame_(frame), windows_(windows) {}

  int HandleViewEvent(const ViewEvent& event) override;
  void PostMainFrameCommand(int id) override;
  void OnMenuCommand(int id) override;
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override;
  int ApplySheetWindowInfo(SheetWindowInfo* info) override;
  int ActivateSheetWindow(int sheet) override;
  int GetActiveSheet() override;
  void SetPaneText(int pane, const std::string& text) override;
  void RaiseBusy() override;
  void LowerBusy() override;
  int RegisterViewWindow(void* document) override;
  bool ExitRequested() override;
  // The run-time menus' search, toolbar and zoom states.
  bool FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) override;
  bool FindMenuNodeByCommand(int command, MenuShortcut* node) override;
  bool SetToolbarState(int command, int state) override;
  void UpdateZoomCommandStates() override;

 private:
  CMainFrame* frame_;
  SheetWindowLayer* windows_;
};
