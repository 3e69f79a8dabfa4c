#pragma once
// Context help of a sheet: the topic number shared by the selected components (or of the
// component a picture window shows), an entry of their "topic" lists, and the help file.
// The help viewer (the shell) opens what these give.

// The shared topic number, or -1 when there is none or the objects' topics differ.
int GetSelectionHelpTopic(int sheet_row);
// Element `index` of the shared "topic" list; -1 when none or they differ.
int GetSelectionTopic(int sheet_row, int index);
// The help file to open (one static buffer), or null when it cannot be found.
const char* FindHelpFile();

// The slot that names a component's property-dialog help topic (INT).
inline constexpr const char* kHelpIndexSlot = "help_index";

// The help file's name in the folder "bin" under the base folder.
inline constexpr const char* kHelpFolder = "bin";
inline constexpr const char* kHelpFileName = "Pelvane.hlp";
