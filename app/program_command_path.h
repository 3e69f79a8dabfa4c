#pragma once
// The program's one command path: the run-time menus and command states, the command switch
// and the sheet-window event hub, each answered by its own part.
#include "app/command_switch/command_switch.h"
#include "app/menus/menus_part.h"
#include "app/view_events.h"

class ProgramCommandPath final : public MenusCommandPath {
 public:
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    return GetCommandSwitch().ExecuteCommand(command, sheet, x, y);
  }
  int HandleViewEvent(const ViewEvent& event) override { return ::HandleViewEvent(event); }
  int GetActiveSheet() override { return ::GetActiveSheet(); }
};
