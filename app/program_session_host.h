#pragma once
// The session files' reach into the running program: the main window's placement, the File
// commands (New, Open, Close and the recent-file list), the status bar, views and the exit
// request.
#include <string>

#include "app/session/session_host.h"

class CMainFrame;
struct AppSettings;

class ProgramSessionHost final : public session::SessionHost {
 public:
  ProgramSessionHost(CMainFrame* frame, AppSettings* settings)
      : frame_(frame), settings_(settings) {}

  void SaveMainWindowPlacement(ShellSettings* settings) override;
  void AfterSettingsRead(const ShellSettings& settings) override;
  void BeforeSettingsWrite(ShellSettings* settings) override;
  int CloseSheetWindow(int row) override;
  // The row opened or activated, or -1.
  int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                  double scale) override;
  int NewSheet() override;
  void AddRecentFile(const std::string& path, bool write_settings) override;
  void RequestApplicationExit() override;
  void ShowStatusText(int number) override;
  void RedrawSheet(int row) override;
  void UpdateAllSheetViews() override;

 private:
  CMainFrame* frame_;
  AppSettings* settings_;
};

// Copies the placement and bar switches between the start-up record and the session's.
void CopyPlacementToSession(const AppSettings& from, ShellSettings* to);
void CopyPlacementFromSession(const ShellSettings& from, AppSettings* to);
