#pragma once
// The session host of a program without windows or a loaded knowledge base: no window opens,
// frames add nothing, no picture names an object and no class is made; messages go to the
// program's message box and files, projects and the knowledge base are read as the session
// module reads them. It stands in before the program installs its host, and test doubles
// derive from it to answer only what they look at.
#include <ctime>
#include <string>
#include <vector>

#include "app/session/session_host.h"

namespace session {

class InertSessionHost : public SessionHost {
 public:
  int ShowMessage(int number, const std::string& argument, int flags) override {
    return ShowNumberedMessage(number, argument, flags);
  }
  void ReportFileError(const std::string& path) override { ReportSessionFileError(path); }
  void SetHelpContext(int context) override { (void)context; }
  void SaveMainWindowPlacement(ShellSettings* settings) override { (void)settings; }
  void AfterSettingsRead(const ShellSettings& settings) override { (void)settings; }
  void BeforeSettingsWrite(ShellSettings* settings) override { (void)settings; }
  void ReadUnitSettings() override { ReadProgramUnitSettings(); }
  void OpenProject(const std::string& base_name) override { OpenSettingsProject(base_name); }
  void ReadProjectFile(const std::string& base_name) override {
    ReadSettingsProjectFile(base_name);
  }
  int CloseSheetWindow(int row) override { return CloseAfterSaveQuestion(row); }
  int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                  double scale) override {
    (void)name, (void)left, (void)top, (void)width, (void)height, (void)scale;
    return -1;
  }
  int NewSheet() override { return -1; }
  int NewSheetForBackup(const std::string& circuit) override {
    (void)circuit;
    return NewSheet();
  }
  void AddRecentFile(const std::string& path, bool write_settings) override {
    (void)path, (void)write_settings;
  }
  int OpenLibraryWindow(int row) override {
    (void)row;
    return 0;
  }
  void ShowComponentPicture(KbObject* object, int left, int top, int width, int height,
                            double scale) override {
    (void)object, (void)left, (void)top, (void)width, (void)height, (void)scale;
  }
  void ChildFrameExtras(int* width, int* height) override {
    *width = 0;
    *height = 0;
  }
  std::string ComponentPictureObject(const std::string& picture) override {
    (void)picture;
    return std::string();
  }
  void EnsureKbObject(const std::string& old_name, const std::string& new_class) override {
    (void)old_name, (void)new_class;
  }
  void SetKbLoadingPhase(bool on) override { SetKbLoadingMode(on); }
  bool KnowledgeBaseLoaded() override { return KnowledgeBaseRowLoaded(); }
  bool LoadKnowledgeBase(const std::string& path) override { return LoadKnowledgeBaseRow(path); }
  void ExecuteCommand(int command, int row) override { (void)command, (void)row; }
  void UpdateCommandStates(int row) override { (void)row; }
  void UpdateAllSheetViews() override {}
  void RedrawSheet(int row) override { (void)row; }
  void RequestApplicationExit() override {}
  void ShowStatusText(int number) override { (void)number; }
  void ShowStatusMessage(const std::string& text) override { (void)text; }
  std::vector<LibraryEntry> SelectedLibraryEntries(int row) override {
    (void)row;
    return {};
  }
  bool DescribeLibraryEntry(KbObject* object, LibraryEntry* entry) override {
    (void)object, (void)entry;
    return false;
  }
  int LibraryKind(int row) override {
    (void)row;
    return 0;
  }
  void RemoveLibraryEntry(KbObject* object) override { (void)object; }
  void RelistLibraryWindow(int row, const std::vector<std::string>& selected_files) override {
    (void)row, (void)selected_files;
  }
  std::string FormatLocalDate(std::time_t when) override { return FormatFileDate(when); }
  void CopyActiveViewToClipboard() override {}
};

}  // namespace session
