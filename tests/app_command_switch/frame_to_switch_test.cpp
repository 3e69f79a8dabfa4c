// The main frame's menu messages reach the command switch through the installed command path.
#include <gtest/gtest.h>

#include "app/services/command_path.h"
#include "tests/service_defaults/command_path_defaults.h"
#include "app/command_switch/command_switch.h"
#include "app/shell/main_frame.h"
#include "recording_owners.h"
#include "switch_routes.h"
#include "view/view_event.h"

namespace {

constexpr int kSheet = 5;

// The hub's part for commands: a command event runs the switch on the active sheet.
class HubToSwitch : public CommandPathDefaults {
 public:
  explicit HubToSwitch(CommandSwitch& commands, RecordingOwners& owners)
      : commands_(commands), owners_(owners) {}
  int HandleViewEvent(const ViewEvent& event) override {
    if (event.kind != ViewEventKind::kCommand) return 1;
    commands_.ExecuteCommand(event.code, owners_.active_sheet, 0, 0);
    return 1;
  }
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    return commands_.ExecuteCommand(command, sheet, x, y);
  }

 private:
  CommandSwitch& commands_;
  RecordingOwners& owners_;
};

TEST(FrameToSwitchTest, EveryMenuMessageOfASwitchRowReachesItsOwner) {
  InstallTestMessageTexts();
  RecordingOwners owners;
  owners.sheets[kSheet] = FakeSheet{};
  owners.active_sheet = kSheet;
  CommandSwitch commands(owners);
  HubToSwitch path(commands, owners);
  CommandPath* previous = SetCommandPath(&path);
  std::vector<int> printed;
  MainFrameHooks hooks;
  hooks.handle_command = [&](int command) { printed.push_back(command); };
  CMainFrame frame(hooks);
  for (const SwitchRoute& route : kSwitchRoutes) {
    // Until the exit preparation is there, the frame asks the program for exit itself.
    if (route.command == names::kCmdExit) continue;
    owners.sheets[kSheet].type = route.sheet_type;
    owners.calls.clear();
    frame.OnMenuCommand(0x8000 + route.command);
    // The frame takes 2226 as the previous-view command: its switch row stays unreached.
    if (route.command == names::kCmdSwapView) {
      EXPECT_TRUE(owners.calls.empty()) << "2226 stays in the frame";
      continue;
    }
    EXPECT_TRUE(owners.Called(route.owner)) << route.command << " should reach " << route.owner;
    EXPECT_FALSE(owners.Called("StopSound")) << route.command;
  }
  // The print row: the switch sets the help context and the frame prints.
  EXPECT_EQ(printed, std::vector<int>{names::kCmdPrint});
  // The numbered ranges too, at both ends.
  for (int command : {5001, 7999, 8600, 8607, 9000, 9007, 9510, 9899, 10000, 10099}) {
    owners.calls.clear();
    frame.OnMenuCommand(0x8000 + command);
    EXPECT_FALSE(owners.Called("StopSound")) << command;
    EXPECT_TRUE(owners.Called("UpdateCommandStates")) << command;
  }
  SetCommandPath(previous);
}

}  // namespace
