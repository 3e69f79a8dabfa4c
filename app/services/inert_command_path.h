#pragma once
// The command path of a program with no parts installed: no menus, no states, no switch, no
// hub. It stands in before the program or a test installs a path, and test paths derive from
// it to answer only what they look at.
#include <string>

#include "app/services/command_path.h"

class InertCommandPath : public CommandPath {
 public:
  int BuildMainMenu() override { return 1; }
  int BuildToolbar(int variant_only) override {
    (void)variant_only;
    return 1;
  }
  bool CreateMenuTree(int type) override {
    (void)type;
    return true;
  }
  int AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                     int modifiers, int key, int ignored, const std::string& status_text) override {
    (void)parent_id, (void)text, (void)command_id, (void)flags, (void)modifiers, (void)key;
    (void)ignored, (void)status_text;
    return 1;
  }
  int SetCommandState(int command_id, const char* new_text, int flags) override {
    (void)command_id, (void)new_text, (void)flags;
    return 1;
  }
  int ShowMenuTree(int type) override {
    (void)type;
    return 1;
  }
  void UpdateCommandStates(int sheet) override { (void)sheet; }
  void UpdateZoomCommandStates() override {}
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    (void)command, (void)sheet, (void)x, (void)y;
    return 0;
  }
  int HandleViewEvent(const ViewEvent& event) override {
    (void)event;
    return 1;
  }
  int GetActiveSheet() override { return 0; }
};
