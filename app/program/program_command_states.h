#pragma once
// The command states' facts as the sheet table and the knowledge base hold them: the focused
// row's type, run state, objects and selection, undo history and view.
#include <vector>

#include "app/menus/menus_part.h"

class ProgramCommandStates final : public CommandStateSource {
 public:
  CommandStateFacts Facts(int row) override;
  std::optional<ZoomFacts> ActiveZoom() override;
  ToolbarSources Toolbar() override;
  int ActiveSheet() override;

 private:
  std::vector<StateObject> selected_;  // kept between calls: no allocation once grown
};
