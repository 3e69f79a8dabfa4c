#pragma once
// The main frame's 250 ms heartbeat: the delayed tip of library windows, the reload of
// library windows, the presentation of a project's members, the sliced refresh of component
// designations, the re-arrangement of library windows and the half-second repaint of animated
// objects on running sheets. Each tick does a short, bounded piece of each; nothing here runs
// a sheet or plays a sound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct KbObject;

// What the tick asks of the shell and its neighbours. Every call is the shell's to answer:
// nothing the tick needs may fall back on a default that does nothing in the program.
class TimerServices {
 public:
  virtual ~TimerServices() = default;
  virtual int GetActiveSheet() = 0;
  virtual void RecoverAutosavedSheets() = 0;
  // The tip's box (drawing units) in the tip colours, and one line of its text.
  virtual void DrawTipBox(int sheet, const platform::Rect& box) = 0;
  virtual void DrawTipLine(int sheet, int x, int y, const std::string& text) = 0;
  // The hover state of the sheet drawn again, as for no object under the pointer.
  virtual void RedrawHoverState(int sheet) = 0;
  virtual bool RecoveringFromOutOfMemory() = 0;
  virtual void ReloadLibraryWindows() = 0;
  virtual int ActivateSheetWindow(int sheet) = 0;
  virtual void UpdateCommandStates(int sheet) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  // Opens a circuit file in a window; its row, or -1.
  virtual int OpenAnyFile(const std::string& path) = 0;
  virtual int CloseSheetWindow(int sheet) = 0;
  // Runs the menu command later, when the active window's menu has it enabled; whether it
  // was posted.
  virtual bool PostEnabledMenuCommand(int command) = 0;
  // A component's designation as stored on it, and as it is now.
  virtual std::string StoredDesignation(KbObject* object) = 0;
  virtual std::string GetComponentDesignation(KbObject* object) = 0;
  virtual bool SheetHasLiveTables(int sheet) = 0;
  virtual void ArrangeLibraryWindow(int sheet) = 0;
  // Paints what was asked to be repainted, now.
  virtual void UpdateSheetViewsNow(int sheet) = 0;
  virtual void ReportErrorCode(int code) = 0;
};

// What a shell answers for the tip and the tables with the model alone: the tip drawn with the
// symbol routines in the system tip colours, a folder as the file system has it, and whether
// the sheet holds a table that keeps changing (a parts list kept up to date, a state diagram).
void DrawTipBoxOnSheet(int sheet, const platform::Rect& box);
void DrawTipLineOnSheet(int sheet, int x, int y, const std::string& text);
bool PathIsFolder(const std::string& path);
bool SheetHoldsLiveTables(int sheet);

TimerServices& GetTimerServices();
// Installs the shell's services (null: the default) and returns the previous ones.
TimerServices* SetTimerServices(TimerServices* services);

// The tip a library window's hover asks for.
struct TipRequest {
  std::int64_t due = 0;
  int sheet = -1;
  int width = 0;
  int x = 0, y = 0;  // drawing units
  int lines = 0;
  double zoom = 1.0;
  std::optional<std::string> text;  // lines separated by '|'
};

struct Presentation {
  bool on = false;
  std::vector<std::string> members;
  int next = 0;
  int skip = -1;
  int opened_row = -1;
  std::string opened_name;  // the file the presentation opened in that row
};

struct PeriodicTimerState {
  bool first_tick_done = false;
  TipRequest tip;
  std::int64_t tip_clear_time = 0;
  int tip_sheet = -1;
  bool reload_libraries = false;
  Presentation presentation;
  int designation_cursor = 2;
  std::int64_t last_half_second = -1;
};

PeriodicTimerState& GetPeriodicTimerState();
void ResetPeriodicTimerState();

// One tick of the heartbeat.
void OnMainFrameTimer();
// Compares stored and present designations of the sheet's components: one-shot from the start
// of the table, else a slice from where the last one stopped.
void RefreshSheetDesignations(int sheet, bool one_shot);
// The half-second step of the last tick (the animation step the component painter reads).
std::int64_t LastHalfSecondTick();
