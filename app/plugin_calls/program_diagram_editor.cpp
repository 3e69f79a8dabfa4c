/*
 * Hands the diagram branch's requests on to the editor library: the stored search finds it, and
 * the run's result goes back to the caller unchanged.
 */
#include "app/plugin_calls/program_diagram_editor.h"

#include "app/plugin_calls/diagram_editor.h"

std::string ProgramDiagramEditorPlugin::LibraryPath() { return FindDiagramEditorLibrary(search_); }

int ProgramDiagramEditorPlugin::Run(const std::string& library, const std::string& folder,
                                    const std::string& file, char** texts, int value) {
  return RunDiagramEditor(0, library.c_str(), folder.c_str(), file.c_str(), texts, value);
}
