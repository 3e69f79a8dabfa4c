#pragma once
// The program's MDI main window: status bar, (hidden) toolbar, the 250 ms heartbeat, the table
// of sheet windows, and the two-step shut-down (the first close asks every window through
// command 145; the next tick after the exit was requested closes for good).
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "app/services/app_settings.h"
#include "app/services/status_texts.h"
#include "commands/command_ids.h"

class QMdiArea;
class QMdiSubWindow;
class QLabel;
class QtMenuSurface;
class QToolBar;
class QTimer;

inline constexpr int kDocumentTableSize = 512;  // entry 0 unused: at most 511 sheet windows
inline constexpr int kStatusBarId = 0xE801;
inline constexpr int kToolBarId = 0xE800;
inline constexpr int kStatusPaneId = 50101;
inline constexpr int kAppExitCommand = 57665;  // ID_APP_EXIT
inline constexpr double kZoomInFactor = 1.4142135623730951;
inline constexpr double kZoomOutFactor = 0.7071067811865476;
inline constexpr int kHeartbeatMs = 250;
// A shut-down wait on the busy flag gives up after this many 100 ms steps.
inline constexpr int kShutDownWaitSteps = 20;

// What the frame calls outside itself; each hook may be left empty.
struct MainFrameHooks {
  std::function<void(int command)> handle_command;  // kind-1 view event; 145 asks for exit
  std::function<void()> periodic_work;              // the timer's work when not busy
  std::function<int(int save_flag)> write_settings;
  std::function<bool()> busy;  // the program's busy flag
  std::function<void()> out_of_memory_cleanup;
  std::function<void()> delete_temp_files;
  std::function<void(double factor)> zoom_active_sheet;
  // The active sheet window returns to the view it showed before its last zoom.
  std::function<void()> restore_previous_view;
  // The active sheet window's reset-view (135), view-mode (149) and new-window (162) rows.
  std::function<void(int command)> active_view_command;
  // Around the fit view switch (2494): the active window's view is remembered before the hub
  // switches it, and its new size announced after.
  std::function<void()> remember_active_view;
  std::function<void(int change_code)> announce_active_window_change;
  // A key pressed while no sheet window is open (Qt's key and modifiers): the menus' shortcuts
  // answer it.
  std::function<void(int qt_key, int qt_modifiers)> key_without_window;
  // The commands the frame runs itself without the hub (the window list, about box, info
  // note): 1 when run.
  std::function<int(int command)> frame_command;
};

class CMainFrame : public QMainWindow, public StatusBarSink {
 public:
  explicit CMainFrame(MainFrameHooks hooks = {}, QWidget* parent = nullptr);
  ~CMainFrame() override;

  QMdiArea* MdiArea() const { return mdi_area_; }

  // Called by whatever decides that the program ends (command 145 when every window agrees).
  void RequestApplicationExit() { exit_requested_ = true; }
  bool ExitRequested() const { return exit_requested_; }
  bool ExitPosted() const { return exit_posted_; }
  int ExitPostCount() const { return exit_post_count_; }

  void OnTimer();
  // Runs menu command `id`: the frame's own rows here, every other command through the
  // sheet-window event hub to the command switch. A window's message id (command id + 0x8000,
  // as the view posts it) is taken too: no command id reaches 0x8000.
  void OnMenuCommand(int id);
  // A menu item's or button's window id: the numbered windows are activated here, the
  // window list and every command (id - 0x8000) go to OnMenuCommand.
  void OnMenuMessage(int message_id);
  QToolBar* ToolBar() const { return tool_bar_; }
  QtMenuSurface* MenuSurface() const { return menu_surface_; }

  // The first free index 1..511 for `document`, or -1 when all are taken.
  int RegisterViewWindow(void* document);
  void* RegisteredDocument(int index) const;
  int CloseSheetWindows(int index);

  // Files dropped on the frame (or handed to it by a print start): one kind-3 event to the
  // sheet-window hub, which opens each readable file as the Open command would.
  void OnDropFiles(const std::vector<std::string>& names);

  // The panes' text stacks are the program's one StatusPaneTexts; the frame shows their tops.
  // Pane texts are the language's texts in its code page (a path shown there is converted to
  // it first); the frame shows them decoded from that code page.
  void ShowPaneText(int pane, const std::string& text) override;
  void SetTextCodePage(int code_page) { text_code_page_ = code_page; }
  int TextCodePage() const { return text_code_page_; }
  void SetPaneText(int pane, const std::string& text);
  void PushPaneText(int pane, const std::string& text);
  void PopPaneText(int pane);
  std::string PaneText(int pane) const;

  void RaiseBusy() { ++busy_count_; }
  void LowerBusy() { --busy_count_; }
  int BusyCount() const { return busy_count_; }

  // Saves what must be kept and waits (bounded) for running work; 1.
  int ShutDownProgram(AppSettings* placement, int save_flag);
  // Shows or hides the toolbar and the status bar as the settings say.
  void ShowBars(bool toolbar, bool status_bar);
  // Checks the View menu's toolbar and status-bar entries as the bars show.
  void UpdateBarCommandStates();
  // Refreshes the placement fields of `settings` from the window.
  AppSettings* SaveMainWindowPlacement(AppSettings* settings);

  void SetSettings(AppSettings* settings, int interactive_start) {
    settings_ = settings;
    interactive_start_ = interactive_start;
  }
  void SetHooks(MainFrameHooks hooks) { hooks_ = std::move(hooks); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Keys that no window inside took: those the menu bar lets through after Escape closed one of
  // its menus, and every key while no sheet window is open.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PostAppExit();
  // The shown, enabled sheet windows, not minimised, the bottom one first.
  std::vector<QMdiSubWindow*> ArrangedWindows() const;
  // Those windows one behind the other, each title in sight, filling the area.
  void CascadeSheetWindows();
  // Those windows side by side or one above the other, filling the area.
  void TileSheetWindows(bool side_by_side);
  // Lines the minimised windows up along the bottom of the work area, left to right in the
  // order they were opened, a new row above when one is full.
  void ArrangeMinimisedWindows();
  void RunFrameCommand(int command);

  MainFrameHooks hooks_;
  QMdiArea* mdi_area_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  QtMenuSurface* menu_surface_ = nullptr;  // shows the program's run-time menus
  QLabel* status_label_ = nullptr;
  int text_code_page_ = platform::kCodePageWestern;
  QLabel* status_pane_ = nullptr;
  QTimer* timer_ = nullptr;
  std::vector<void*> document_table_;
  AppSettings* settings_ = nullptr;
  int interactive_start_ = 1;
  bool exit_requested_ = false;
  bool forwarding_key_ = false;  // a key handed to the active sheet window came back up
  bool exit_posted_ = false;
  int exit_post_count_ = 0;
  int busy_count_ = 0;
};
