#pragma once
// The sheet views' hub in the program: their events go to the sheet-window event hub, with the
// frame's commands, document table, status bar and busy count, the child frames' remembered
// views and the sheet windows' records. It installs the hub's shell for as long as it lives.
#include <memory>

#include "app/view_events/view_events.h"
#include "view/view_host.h"

class CMainFrame;
class ProgramSheetWindows;
class QObject;

// What the hub asks of the shell in the program: the status panes, command hints, file
// opening and the recent components by their names in the language.
class ProgramViewEventShell final : public ViewEventShell {
 public:
  explicit ProgramViewEventShell(CMainFrame* frame, ProgramSheetWindows* windows = nullptr)
      : frame_(frame), windows_(windows) {}
  void ShowCommandStatusText(int sheet, int command) override;
  void PlacePendingInsertPoint(int sheet) override;
  void OpenAnyFile(const std::string& path, int left, int top, int width, int height,
                   double zoom) override;
  void PushStatusPaneText(int pane, const std::string& text) override;
  void PopStatusPaneText(int pane) override;
  std::vector<std::string> RecentComponents() override;
  std::string TranslatedSymbolName(const std::string& name) override;
  // The mode value is the library window's sheet row's own word.
  int LibraryModeValue(int sheet) override { return SheetLibraryModeValue(sheet); }
  void SetLanguage(int language) { language_ = language; }

 private:
  CMainFrame* frame_;
  ProgramSheetWindows* windows_;
  int language_ = 1;
};

class ProgramViewHost final : public ViewHost {
 public:
  ProgramViewHost(CMainFrame* frame, ProgramSheetWindows* windows);
  ~ProgramViewHost() override;
  // The language of the symbol texts the hub's menus show.
  void SetLanguage(int language) { shell_.SetLanguage(language); }
  ProgramViewHost(const ProgramViewHost&) = delete;
  ProgramViewHost& operator=(const ProgramViewHost&) = delete;

  int HandleViewEvent(const ViewEvent& event) override;
  void PostMainFrameCommand(int id) override;
  void OnMenuCommand(int id) override;
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override;
  int ApplySheetWindowInfo(SheetWindowInfo* info) override;
  int ActivateSheetWindow(int sheet) override;
  int GetActiveSheet() override;
  void SetPaneText(int pane, const std::string& text) override;
  void RaiseBusy() override;
  void LowerBusy() override;
  int RegisterViewWindow(void* document) override;
  bool ExitRequested() override;
  void RememberView(int sheet) override;
  // The run-time menus' search, toolbar and zoom states.
  bool FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) override;
  bool FindMenuNodeByCommand(int command, MenuShortcut* node) override;
  bool SetToolbarState(int command, int state) override;
  void UpdateZoomCommandStates() override;

 private:
  CMainFrame* frame_;
  ProgramSheetWindows* windows_;
  ProgramViewEventShell shell_;
  ViewEventShell* previous_shell_ = nullptr;
  // Turns a highlighted menu entry into the hub's command hint.
  std::unique_ptr<QObject> menu_hints_;
};
