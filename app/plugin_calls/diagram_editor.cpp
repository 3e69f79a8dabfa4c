/*
 * Loads the editor plug-in for a single call and turns its outcome into 1 or 0, so a failed load
 * looks to the caller like an editor that answered zero.
 */
#include "app/plugin_calls/diagram_editor.h"

#include "app/services/settings_file.h"
#include "platform/dynamic_library.h"
#include "wendrel/wendrel_entry.h"

int RunDiagramEditor(int, const char* libraryPath, const char* folder, const char* file,
                     char** texts, int value) {
  if (libraryPath == nullptr || *libraryPath == '\0') return 0;
  platform::DynamicLibrary library = platform::DynamicLibrary::Open(libraryPath);
  if (!library.is_open()) return 0;
  const auto open_editor =
      library.Symbol<wendrel::OpenWendrelFunction>(wendrel::kOpenWendrelExport);
  if (open_editor == nullptr) return 0;
  // Null folder and file become empty strings, but texts goes through as given. The library object
  // lives until the return, which keeps the called code loaded.
  return open_editor(folder ? folder : "", file ? file : "", texts, kProgramSection, value) != 0
             ? 1
             : 0;
}

std::string FindDiagramEditorLibrary(const PluginSearch& search) {
  return FindPluginLibrary("libwendrel.so", search);
}
