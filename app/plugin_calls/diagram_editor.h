#pragma once
// The function-diagram editor plug-in, loaded for one edit and freed again.

#include <string>

#include "app/plugin_calls/plugin_library_path.h"

// Loads the editor library at `libraryPath`, calls its "openWendrel" with (folder, file,
// texts, the program's ini section, value) and frees it again. 1 when the editor answered
// non-zero (the user saved), 0 otherwise; a library that does not load or has no such export
// gives 0 without a message. The first argument is not used.
int RunDiagramEditor(int ignored, const char* libraryPath, const char* folder, const char* file,
                     char** texts, int value);

// The editor library the program loads: libwendrel.so by the plug-in search.
std::string FindDiagramEditorLibrary(const PluginSearch& search);
