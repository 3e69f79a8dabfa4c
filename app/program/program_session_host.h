#pragma once
// The session files' reach into the running program: the main window's placement, the File
// commands (New, Open, Close and the recent-file list), the status bar, views and the exit
// request.
#include <ctime>
#include <string>
#include <vector>

#include "app/session/session_host.h"

class CMainFrame;
class CommandPath;
struct AppSettings;

class ProgramSessionHost final : public session::SessionHost {
 public:
  // `commands`: the program's command path, there already while start-up opens the files
  // (the frame installs it as current only once the menus are built).
  ProgramSessionHost(CMainFrame* frame, AppSettings* settings, CommandPath* commands)
      : frame_(frame), settings_(settings), commands_(commands) {}

  // Messages, file errors, units, the settings' project, the knowledge base row and file
  // dates are the session module's own, as they are without windows.
  int ShowMessage(int number, const std::string& argument, int flags) override {
    return session::ShowNumberedMessage(number, argument, flags);
  }
  void ReportFileError(const std::string& path) override { session::ReportSessionFileError(path); }
  void ReadUnitSettings() override { session::ReadProgramUnitSettings(); }
  void OpenProject(const std::string& base_name) override {
    session::OpenSettingsProject(base_name);
  }
  void ReadProjectFile(const std::string& base_name) override {
    session::ReadSettingsProjectFile(base_name);
  }
  void SetKbLoadingPhase(bool on) override { session::SetKbLoadingMode(on); }
  bool KnowledgeBaseLoaded() override { return session::KnowledgeBaseRowLoaded(); }
  bool LoadKnowledgeBase(const std::string& path) override {
    return session::LoadKnowledgeBaseRow(path);
  }
  std::string FormatLocalDate(std::time_t when) override { return session::FormatFileDate(when); }
  // The next message box's help topic, as the circuit model sets it.
  void SetHelpContext(int context) override;
  // A text of its own (the library's copy and move progress) in the status bar's first pane.
  void ShowStatusMessage(const std::string& text) override;
  void SaveMainWindowPlacement(ShellSettings* settings) override;
  void AfterSettingsRead(const ShellSettings& settings) override;
  void BeforeSettingsWrite(ShellSettings* settings) override;
  int CloseSheetWindow(int row) override;
  // The row opened or activated, or -1.
  int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                  double scale) override;
  int NewSheet() override;
  int NewSheetForBackup(const std::string& circuit) override;
  void ShowComponentPicture(KbObject* object, int left, int top, int width, int height,
                            double scale) override;
  void AddRecentFile(const std::string& path, bool write_settings) override;
  // What a picture window's child frame adds around its view, so a picture file reopens at the
  // size it was written with.
  void ChildFrameExtras(int* width, int* height) override;
  // The object whose title, in the current language, names a component-picture window: a
  // class or other object of no window; where only placed components carry it, the title.
  std::string ComponentPictureObject(const std::string& picture) override;
  // Older circuits name classes that were renamed: the old name becomes a class under the new
  // one when the new one exists and the old one does not.
  void EnsureKbObject(const std::string& old_name, const std::string& new_class) override;
  // Commands (run mode 1 for a started file) and command states through the command path.
  void ExecuteCommand(int command, int row) override;
  void UpdateCommandStates(int row) override;
  void RequestApplicationExit() override;
  void ShowStatusText(int number) override;
  void RedrawSheet(int row) override;
  void UpdateAllSheetViews() override;
  // Library windows are the library module's.
  int OpenLibraryWindow(int row) override;
  std::vector<session::LibraryEntry> SelectedLibraryEntries(int row) override;
  bool DescribeLibraryEntry(KbObject* object, session::LibraryEntry* entry) override;
  int LibraryKind(int row) override;
  void RemoveLibraryEntry(KbObject* object) override;
  void RelistLibraryWindow(int row, const std::vector<std::string>& selected_files) override;
  // Copy for other programs: the active sheet window's document onto the system clipboard.
  void CopyActiveViewToClipboard() override;
  void SetCodePage(int code_page) { code_page_ = code_page; }

 private:
  CMainFrame* frame_;
  AppSettings* settings_;
  CommandPath* commands_;
  int code_page_ = 1252;
};

// Copies the placement and bar switches between the start-up record and the session's.
void CopyPlacementToSession(const AppSettings& from, ShellSettings* to);
void CopyPlacementFromSession(const ShellSettings& from, AppSettings* to);
