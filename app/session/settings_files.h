#pragma once
// The settings file (main window, bar and workspace switches, project, recent files, last
// inserted library entries; every line it does not know kept in order), the options file
// (through the file-service library's option lines) and the misc folder's view file. Every
// write replaces its file whole or not at all.
#include <string>
#include <string_view>
#include <vector>

#include "app/session/shell_settings.h"

// Names of the session files from a session base name.
std::string SettingsFileName(const std::string& base_name);
std::string OptionsFileName(const std::string& base_name);
std::string WorkspaceFileName(const std::string& base_name);

// Non-zero first toggles the workspace switch. Writes the session's settings file; 1 when
// written, 0 when it could not be (reported once by name; the old file stays).
int WriteSettingsFile(int toggleWorkspace);
// Reads the unit digits, the settings file of `baseName` (only with readSettings) and its
// options file, then forces the limits and reads the project and the view file.
void ReadSettingsFile(const char* baseName, int readSettings);
// Writes the options file of `baseName`, then the settings file. 1 when both were written.
int WriteOptionsFile(const char* baseName);
// The misc folder's view file: "1 n" sets the view switch to !n; the first "3 word" the text.
void ReadViewFile();
// The sheet table's default display and grid words, changed from a window that edits them,
// become the options file's values.
void KeepDefaultViewOptions();

namespace session {

// The settings file's lines, without the file: what the reader takes from them (the project
// it names comes back in `project`), and whether a line is one of the known kinds that the
// writer writes anew (every other line is kept).
void ApplySettingsLines(const std::vector<std::string>& lines, ShellSettings* settings,
                        std::string* project);
bool IsKnownSettingsLine(std::string_view line);
// The lines after the header as the writer writes them (each with its line feed, not yet
// enciphered): the kept lines, then the known ones.
std::vector<std::string> SettingsLines(const ShellSettings& settings,
                                       const std::vector<std::string>& kept,
                                       const std::string& project);
// The options the reader forces whatever the file held.
void ForceOptionLimits(ShellSettings* settings);
// The view file's lines into `settings`.
void ApplyViewLines(const std::vector<std::string>& lines, ShellSettings* settings);

}  // namespace session
