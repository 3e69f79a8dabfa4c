#pragma once
// The command path the program installs: the menus part answers the menu and state calls, the
// command switch runs commands and the sheet-window hub takes the views' events, so each part
// reaches the others through the one installed path.
#include "app/command_switch/command_switch.h"
#include "app/menus/menus_part.h"
#include "app/view_events/view_events.h"

class ProgramCommandPath final : public MenusCommandPath {
 public:
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    return GetCommandSwitch().ExecuteCommand(command, sheet, x, y);
  }
  int HandleViewEvent(const ViewEvent& event) override { return ::HandleViewEvent(event); }
  int GetActiveSheet() override { return ::GetActiveSheet(); }
};
