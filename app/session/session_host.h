#pragma once
// What the settings, workspace, backup and clipboard files need of the rest of the shell: the
// file commands, library and picture windows, the command switch, the main window and the
// knowledge base's picture names. The program installs its own; until it does, InertSessionHost
// answers: it opens no windows and shows messages in the program's message box. Tests install
// a double that records the calls.
#include <ctime>
#include <string>
#include <vector>

#include "sheets/sheet_table.h"

struct KbObject;
struct ShellSettings;

namespace session {

// One entry of a library window: its object, its symbol file (a name in the row's folder;
// empty when it has none), the text it shows, and its box corner in 1/1024 units.
struct LibraryEntry {
  KbObject* object = nullptr;
  int row = 0;
  std::string symbol_file;
  std::string display_name;
  int x = 0, y = 0;
};

// The message box's answers, as the session files' code names them.
using ::kAnswerCancel;
using ::kAnswerNo;
using ::kAnswerOk;
using ::kAnswerYes;

// Every call is the program's to answer: none falls back on an answer that does nothing in the
// running program. The stand-in before the program installs its own is InertSessionHost.
class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // Messages: text `number` formatted with one text argument (empty: none), with the message
  // box's flag word; the answer.
  virtual int ShowMessage(int number, const std::string& argument, int flags) = 0;
  // Run-time text 18 with the file's name.
  virtual void ReportFileError(const std::string& path) = 0;
  // The help context of the next message box.
  virtual void SetHelpContext(int context) = 0;

  // The main window's placement and bar switches into `settings`.
  virtual void SaveMainWindowPlacement(ShellSettings* settings) = 0;
  // What other modules keep of the settings (the file commands' recent-file list): handed
  // over after the settings file was read, and taken back before it is written.
  virtual void AfterSettingsRead(const ShellSettings& settings) = 0;
  virtual void BeforeSettingsWrite(ShellSettings* settings) = 0;
  // The unit digits of the program's ini file.
  virtual void ReadUnitSettings() = 0;
  // The project named in the settings file: record made (or emptied) and its archive unpacked.
  virtual void OpenProject(const std::string& base_name) = 0;
  virtual void ReadProjectFile(const std::string& base_name) = 0;

  // The file commands (their own module): closing a sheet window with its question (0 when the
  // user kept it), opening any kind of file in a window (the row, or -1), a new circuit sheet
  // (the row, or -1), the recent-file list.
  virtual int CloseSheetWindow(int row) = 0;
  virtual int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                          double scale) = 0;
  virtual int NewSheet() = 0;
  // An empty circuit sheet for the backup of `circuit` (empty when not known), named after the
  // circuit where the host knows how.
  virtual int NewSheetForBackup(const std::string& circuit) = 0;
  virtual void AddRecentFile(const std::string& path, bool write_settings) = 0;

  // Library and picture windows (their own modules): fills library row `row` from its folder (0
  // when that failed); shows a component's picture window.
  virtual int OpenLibraryWindow(int row) = 0;
  virtual void ShowComponentPicture(KbObject* object, int left, int top, int width, int height,
                                    double scale) = 0;
  // The extra width and height a child frame adds around its view.
  virtual void ChildFrameExtras(int* width, int* height) = 0;
  // The knowledge-base object (a class or library object, of no window) whose picture slot,
  // in the current language, names `picture`; empty when none does.
  virtual std::string ComponentPictureObject(const std::string& picture) = 0;
  // Creates an object of `old_name` under `new_class` when none exists (older class names).
  virtual void EnsureKbObject(const std::string& old_name, const std::string& new_class) = 0;
  // Knowledge-base loading phase: on while the base file is read.
  virtual void SetKbLoadingPhase(bool on) = 0;
  // Whether the knowledge base (row 0) holds a loaded file, and loading one into row 0 (false
  // when it could not be read; the caller reports).
  virtual bool KnowledgeBaseLoaded() = 0;
  virtual bool LoadKnowledgeBase(const std::string& path) = 0;

  // The command switch for a window; command states and every view refreshed.
  virtual void ExecuteCommand(int command, int row) = 0;
  virtual void UpdateCommandStates(int row) = 0;
  virtual void UpdateAllSheetViews() = 0;
  virtual void RedrawSheet(int row) = 0;
  // The program ends at the next tick.
  virtual void RequestApplicationExit() = 0;
  // Status-bar text `number` (0 clears), or a text of its own.
  virtual void ShowStatusText(int number) = 0;
  virtual void ShowStatusMessage(const std::string& text) = 0;

  // Library windows (their own module): the entries selected in library row `row`, an entry
  // object described, the kind of the row's library (above 0: the user's own), its entry
  // removed, and the row listed anew with the entries of the named files selected.
  virtual std::vector<LibraryEntry> SelectedLibraryEntries(int row) = 0;
  virtual bool DescribeLibraryEntry(KbObject* object, LibraryEntry* entry) = 0;
  virtual int LibraryKind(int row) = 0;
  virtual void RemoveLibraryEntry(KbObject* object) = 0;
  virtual void RelistLibraryWindow(int row, const std::vector<std::string>& selected_files) = 0;
  // The date text of a file time in the user's language.
  virtual std::string FormatLocalDate(std::time_t when) = 0;
  // The active view on the system clipboard as a picture.
  virtual void CopyActiveViewToClipboard() = 0;
};

// What a host without windows does, and what the program's host does alike: message text
// `number` formatted with `argument` in the program's message box; the sheet's own save
// question before closing; the project record made and its archive unpacked; the knowledge
// base row's state and loading; a file time in the user's language.
int ShowNumberedMessage(int number, const std::string& argument, int flags);
int CloseAfterSaveQuestion(int row);
void OpenSettingsProject(const std::string& base_name);
void ReadSettingsProjectFile(const std::string& base_name);
void SetKbLoadingMode(bool on);
bool KnowledgeBaseRowLoaded();
bool LoadKnowledgeBaseRow(const std::string& path);
std::string FormatFileDate(std::time_t when);
void ReportSessionFileError(const std::string& path);
void ReadProgramUnitSettings();

SessionHost& GetSessionHost();
// Installs `host` (null: the inert stand-in); returns the previous one (null for the default).
SessionHost* SetSessionHost(SessionHost* host);

}  // namespace session
