/*
 * Answers the menus' state questions by asking the model first and then adding what lies on disk
 * in the base folder's misc directory. Without a model the answers start from empty defaults.
 */
#include "app/shell/program_menu_state.h"

#include <filesystem>

#include "app/shell/main_frame.h"
#include "platform/paths.h"

namespace {

// The clipboard of circuit parts: a circuit file in misc/ (the file commands write it).
constexpr char kClipboardFile[] = "clipbrd.ct";

}  // namespace

CommandStateFacts ProgramMenuState::Facts(int row) {
  CommandStateFacts facts = model_ != nullptr ? model_->Facts(row) : CommandStateFacts{};
  if (!base_folder_.empty()) {
    std::error_code error;
    // Replaces the model's clipboard value. The error_code overload keeps a failed lookup from
    // throwing; a missing file or a directory of that name counts as false.
    facts.clipboard = std::filesystem::is_regular_file(
        platform::JoinPath(platform::JoinPath(base_folder_, "misc"), kClipboardFile), error);
  }
  return facts;
}

std::optional<ZoomFacts> ProgramMenuState::ActiveZoom() {
  return model_ != nullptr ? model_->ActiveZoom() : std::nullopt;
}

ToolbarSources ProgramMenuState::Toolbar() {
  ToolbarSources sources = model_ != nullptr ? model_->Toolbar() : ToolbarSources{};
  // Without a base folder the model's layout text stays; otherwise the file's result replaces it.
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
