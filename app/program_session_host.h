#pragma once
// The session files' reach into the running program: the main window's placement, circuits
// opened in sheet windows, the recent-file list and the exit request. What the file commands
// and the library windows will do once they exist is done here in its plainest form.
#include <string>

#include "app/session/session_host.h"

class CMainFrame;
struct AppSettings;

class ProgramSessionHost final : public session::SessionHost {
 public:
  ProgramSessionHost(CMainFrame* frame, AppSettings* settings)
      : frame_(frame), settings_(settings) {}

  void SaveMainWindowPlacement(ShellSettings* settings) override;
  // A circuit in a window of its own, zoomed to show it whole; the row, or -1.
  int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                  double scale) override;
  // An empty circuit in a window of its own, named ct/circuit<N>.ct below the base folder
  // after the first N that neither an open sheet nor a file holds; the row, or -1.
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
