/*
 * Ties the one set of run-time menus to the program's sources: a pass reads the facts it needs,
 * calls the free builder or state function and then corrects the result. Greying the commands not
 * built comes after the states, since those may have enabled an entry again, and the bar entries
 * follow. The context tree is greyed before it is shown.
 */
#include "app/menus/menus_part.h"

#include "commands/command_ids.h"
#include "commands/command_tables.h"

MenusPart& GetMenusPart() {
  static MenusPart part;
  return part;
}

void MenusPart::SetSources(MainMenuSources* menu_sources, CommandStateSource* state_source) {
  // The pointers are kept, not owned, so a source must outlive its use here or be replaced with
  // null first.
  menu_sources_ = menu_sources ? menu_sources : &empty_sources_;
  state_source_ = state_source ? state_source : &empty_state_source_;
}

std::string MenusPart::MessageText(int number) const {
  return message_text_ ? message_text_(number) : std::string();
}

// The entries of commands not built yet show greyed whatever their state rule says; every pass
// that sets states ends with this.
void MenusPart::GreyCommandsNotBuilt() { menus_.GreyCommands(commands::IsNotBuilt); }

void MenusPart::ApplyBarStates() {
  if (!bars_) return;
  const BarsShown shown = bars_();
  // 1 enabled plus 8 checked or 4 unchecked; SetCommandState needs one bit of each pair to replace
  // both.
  constexpr int kEnabledChecked = 9, kEnabledUnchecked = 5;
  menus_.SetCommandState(names::kCmdToggleToolbar, nullptr,
                         shown.toolbar ? kEnabledChecked : kEnabledUnchecked);
  menus_.SetCommandState(names::kCmdToggleStatusBar, nullptr,
                         shown.status_bar ? kEnabledChecked : kEnabledUnchecked);
}

int MenusPart::BuildMainMenu() {
  const int built = ::BuildMainMenu(menus_, *menu_sources_);
  GreyCommandsNotBuilt();
  // A rebuilt menu starts from its entries' first states: the bars and the view of the
  // active window are what they were.
  ApplyBarStates();
  UpdateZoomCommandStates();
  return built;
}

int MenusPart::BuildToolbar(int variant_only) {
  ToolbarSources sources = state_source_->Toolbar();
  // Only variant 0 asks the surface for its width; another value keeps what the source gave.
  if (variant_only == 0) sources.screen_width = menus_.Surface().ScreenWidth();
  const int built = ::BuildToolbar(menus_, variant_only, sources);
  GreyCommandsNotBuilt();
  return built;
}

int MenusPart::UpdateCommandStates(int row) {
  const CommandStateFacts facts = state_source_->Facts(row);
  CommandStateOutputs out;
  out.message_text = [this](int number) { return MessageText(number); };
  out.set_pane_text = [this](int pane, const std::string& text) {
    state_source_->SetPaneText(pane, text);
  };
  out.clear_insert_tool = [this] { state_source_->ClearInsertTool(); };
  const int updated = ::UpdateCommandStates(menus_, facts, out);
  GreyCommandsNotBuilt();
  ApplyBarStates();
  return updated;
}

void MenusPart::UpdateZoomCommandStates() {
  // The optional stays in this local because the call takes a pointer into it, null when no view
  // is active.
  const std::optional<ZoomFacts> zoom = state_source_->ActiveZoom();
  ::UpdateZoomCommandStates(menus_, zoom ? &*zoom : nullptr);
}

void MenusPart::BuildContextMenu(const ContextMenuFacts& facts) {
  BuildContextMenuTree(menus_, facts, [this](int number) { return MessageText(number); });
  GreyCommandsNotBuilt();
  menus_.ShowMenuTree(kContextMenuTree);
}
