/*
 * Passes the menus' questions to the model and pane texts to the frame, either of which may be
 * null. Without a model the answers are defaults: empty facts, no zoom and sheet 0.
 */
#include "app/program_menu_state.h"

#include "app/main_frame.h"
#include "platform/paths.h"

CommandStateFacts ProgramMenuState::Facts(int row) {
  return model_ != nullptr ? model_->Facts(row) : CommandStateFacts{};
}

std::optional<ZoomFacts> ProgramMenuState::ActiveZoom() {
  return model_ != nullptr ? model_->ActiveZoom() : std::nullopt;
}

// The layout file under the base folder replaces the layout text that came from the model; with an
// empty base folder the model's text stays.
ToolbarSources ProgramMenuState::Toolbar() {
  ToolbarSources sources = model_ != nullptr ? model_->Toolbar() : ToolbarSources{};
  if (!base_folder_.empty())
    sources.layout_text = ReadToolbarLayoutFile(
        platform::JoinPath(platform::JoinPath(base_folder_, "misc"), kToolbarLayoutFile));
  return sources;
}

int ProgramMenuState::ActiveSheet() { return model_ != nullptr ? model_->ActiveSheet() : 0; }

void ProgramMenuState::ClearInsertTool() {
  if (model_ != nullptr) model_->ClearInsertTool();
}

void ProgramMenuState::SetPaneText(int pane, const std::string& text) {
  if (frame_ != nullptr) frame_->SetPaneText(pane, text);
}
