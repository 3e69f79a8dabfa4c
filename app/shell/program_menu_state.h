#pragma once
// The shell's side of the command states: the toolbar layout file in the base folder's misc/,
// the status panes of the main frame, and the facts of the focused window, which the model
// side (the kernel) gives when it is there.
#include <string>

#include "app/menus/menus_part.h"

class CMainFrame;

class ProgramMenuState : public CommandStateSource {
 public:
  void SetFrame(CMainFrame* frame) { frame_ = frame; }
  void SetBaseFolder(std::string folder) { base_folder_ = std::move(folder); }
  // The model's facts; null: no window is known.
  void SetModel(CommandStateSource* model) { model_ = model; }

  CommandStateFacts Facts(int row) override;
  std::optional<ZoomFacts> ActiveZoom() override;
  ToolbarSources Toolbar() override;
  int ActiveSheet() override;
  void ClearInsertTool() override;
  void SetPaneText(int pane, const std::string& text) override;

 private:
  CMainFrame* frame_ = nullptr;
  CommandStateSource* model_ = nullptr;
  std::string base_folder_;
};
