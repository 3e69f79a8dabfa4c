#pragma once
// The views' hub of a program without windows, menus or toolbar. It stands in before the shell
// installs its own hub, and test hubs derive from it to answer only what they look at.
#include <string>

#include "view/view_host.h"

class InertViewHost : public ViewHost {
 public:
  int HandleViewEvent(const ViewEvent& event) override {
    (void)event;
    return 0;
  }
  void PostMainFrameCommand(int id) override { (void)id; }
  void OnMenuCommand(int id) override { (void)id; }
  bool FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) override {
    (void)modifiers;
    (void)key;
    (void)node;
    return false;
  }
  bool FindMenuNodeByCommand(int command, MenuShortcut* node) override {
    (void)command;
    (void)node;
    return false;
  }
  bool SetToolbarState(int command, int state) override {
    (void)command;
    (void)state;
    return false;
  }
  void UpdateZoomCommandStates() override {}
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    (void)sheet;
    return nullptr;
  }
  int ApplySheetWindowInfo(SheetWindowInfo* info) override {
    (void)info;
    return 0;
  }
  int ActivateSheetWindow(int sheet) override {
    (void)sheet;
    return 0;
  }
  int GetActiveSheet() override { return 0; }
  void SetPaneText(int pane, const std::string& text) override {
    (void)pane;
    (void)text;
  }
  void RaiseBusy() override {}
  void LowerBusy() override {}
  int RegisterViewWindow(void* document) override {
    (void)document;
    return -1;
  }
  void RememberView(int sheet) override { (void)sheet; }
  bool ExitRequested() override { return false; }
};
