#pragma once
// The one entry the function-diagram editor plug-in exports. The program finds it by name
// ("openWendrel") in libwendrel.so and calls it through this type, so the two sides agree on
// the arguments without the program linking the plug-in.

extern "C" {

// dir, file: the diagram file to edit (file may be empty for a new diagram).
// texts: the program's texts for the editor, a null-terminated array of "%d\t%s\t" lines.
// section: the ini section the editor keeps its settings in.
// value: bit 0 set for managing mode (file buttons, no Cancel), clear when embedded.
// Answers non-zero only after the user confirmed with OK.
int openWendrel(const char* dir, const char* file, char** texts, const char* section, int value);

}  // extern "C"

namespace wendrel {
using OpenWendrelFunction = int (*)(const char* dir, const char* file, char** texts,
                                    const char* section, int value);
inline constexpr const char* kOpenWendrelExport = "openWendrel";
}  // namespace wendrel
