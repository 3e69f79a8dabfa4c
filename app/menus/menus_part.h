#pragma once
// The program's one set of run-time menus, with what it needs to fill them: the main menu's
// sources and the facts of the focused window for the command states. The program installs
// its own sources; without them the menus are built with empty lists and no window.
#include <functional>
#include <optional>

#include "app/services/command_path.h"
#include "app/menus/command_states.h"
#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "app/menus/toolbar_builder.h"

// Whether the main window's toolbar and status bar show.
struct BarsShown {
  bool toolbar = false;
  bool status_bar = false;
};

// What the command states and the toolbar read of the program.
class CommandStateSource {
 public:
  virtual ~CommandStateSource() = default;
  // The facts of window row `row` (< 1: none); the spans stay valid until the next call.
  virtual CommandStateFacts Facts(int row) {
    (void)row;
    return {};
  }
  // The active sheet's view, none without one.
  virtual std::optional<ZoomFacts> ActiveZoom() { return std::nullopt; }
  virtual ToolbarSources Toolbar() { return {}; }
  // The sheet of the active window, 0 without one.
  virtual int ActiveSheet() { return 0; }
  virtual void ClearInsertTool() {}
  virtual void SetPaneText(int pane, const std::string& text) { (void)pane, (void)text; }
};

class MenusPart {
 public:
  RunTimeMenus& Menus() { return menus_; }
  // Null restores the empty ones.
  void SetSources(MainMenuSources* menu_sources, CommandStateSource* state_source);
  void SetMessageText(std::function<std::string(int)> text) { message_text_ = std::move(text); }
  std::string MessageText(int number) const;

  int BuildMainMenu();
  int BuildToolbar(int variant_only);
  int UpdateCommandStates(int row);
  void UpdateZoomCommandStates();
  void BuildContextMenu(const ContextMenuFacts& facts);
  void GreyCommandsNotBuilt();
  // The View menu's toolbar and status-bar entries checked while their bar shows: every pass
  // that sets states or builds the menu ends with this, so no pass leaves them out of step.
  void ApplyBarStates();
  // The main window that shows the bars answers whether they show; empty: no bars.
  void SetBars(std::function<BarsShown()> bars) { bars_ = std::move(bars); }
  int ActiveSheet() { return state_source_->ActiveSheet(); }

 private:
  class EmptyMenuSources : public MainMenuSources {
   public:
    explicit EmptyMenuSources(MenusPart& part) : part_(part) {}
    std::string MessageText(int number) override { return part_.MessageText(number); }

   private:
    MenusPart& part_;
  };

  RunTimeMenus menus_;
  EmptyMenuSources empty_sources_{*this};
  CommandStateSource empty_state_source_;
  MainMenuSources* menu_sources_ = &empty_sources_;
  CommandStateSource* state_source_ = &empty_state_source_;
  std::function<std::string(int)> message_text_;
  std::function<BarsShown()> bars_;
};

MenusPart& GetMenusPart();

// The command path's menu calls, answered by the program's menus part. The program installs it
// (or a path derived from it that adds the other parts).
class MenusCommandPath : public CommandPath {
 public:
  int BuildMainMenu() override { return GetMenusPart().BuildMainMenu(); }
  int BuildToolbar(int variant_only) override { return GetMenusPart().BuildToolbar(variant_only); }
  bool CreateMenuTree(int type) override { return GetMenusPart().Menus().CreateMenuTree(type); }
  int AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                     int modifiers, int key, int ignored, const std::string& status_text) override {
    return GetMenusPart().Menus().AddMenuCommand(parent_id, text, command_id, flags, modifiers, key,
                                                 ignored, status_text);
  }
  int SetCommandState(int command_id, const char* new_text, int flags) override {
    return GetMenusPart().Menus().SetCommandState(command_id, new_text, flags);
  }
  int ShowMenuTree(int type) override { return GetMenusPart().Menus().ShowMenuTree(type); }
  void UpdateCommandStates(int sheet) override { GetMenusPart().UpdateCommandStates(sheet); }
  void UpdateZoomCommandStates() override { GetMenusPart().UpdateZoomCommandStates(); }
  int GetActiveSheet() override { return GetMenusPart().ActiveSheet(); }
  // The menus alone run no command and take no view event; the program's path adds the
  // command switch and the hub.
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    (void)command, (void)sheet, (void)x, (void)y;
    return 0;
  }
  int HandleViewEvent(const ViewEvent& event) override {
    (void)event;
    return 1;
  }
};
