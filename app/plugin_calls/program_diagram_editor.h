#pragma once
// The diagram branch's plug-in over the real editor library, found by the plug-in search.

#include <string>

#include "app/plugin_calls/plugin_library_path.h"
#include "dialogs/diagram_branch.h"

class ProgramDiagramEditorPlugin : public DiagramEditorPlugin {
 public:
  explicit ProgramDiagramEditorPlugin(PluginSearch search) : search_(std::move(search)) {}
  std::string LibraryPath() override;
  int Run(const std::string& library, const std::string& folder, const std::string& file,
          char** texts, int value) override;

 private:
  PluginSearch search_;
};
