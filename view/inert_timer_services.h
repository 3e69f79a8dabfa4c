#pragma once
// The heartbeat's services of a program without windows: nothing opened or posted, the tip and
// the tables as the model alone draws and finds them. It stands in before the shell installs
// its own, and test services derive from it to answer only what they look at.
#include <string>

#include "view/periodic_timer.h"

class InertTimerServices : public TimerServices {
 public:
  int GetActiveSheet() override { return 0; }
  void RecoverAutosavedSheets() override {}
  void DrawTipBox(int sheet, const platform::Rect& box) override { DrawTipBoxOnSheet(sheet, box); }
  void DrawTipLine(int sheet, int x, int y, const std::string& text) override {
    DrawTipLineOnSheet(sheet, x, y, text);
  }
  void RedrawHoverState(int sheet) override { (void)sheet; }
  bool RecoveringFromOutOfMemory() override { return false; }
  void ReloadLibraryWindows() override {}
  int ActivateSheetWindow(int sheet) override {
    (void)sheet;
    return 0;
  }
  void UpdateCommandStates(int sheet) override { (void)sheet; }
  bool IsFolder(const std::string& path) override { return PathIsFolder(path); }
  int OpenAnyFile(const std::string& path) override {
    (void)path;
    return -1;
  }
  int CloseSheetWindow(int sheet) override {
    (void)sheet;
    return 1;
  }
  bool PostEnabledMenuCommand(int command) override {
    (void)command;
    return false;
  }
  std::string StoredDesignation(KbObject* object) override {
    (void)object;
    return std::string();
  }
  // Nothing renames a component here, so it is as stored.
  std::string GetComponentDesignation(KbObject* object) override {
    return StoredDesignation(object);
  }
  bool SheetHasLiveTables(int sheet) override { return SheetHoldsLiveTables(sheet); }
  void ArrangeLibraryWindow(int sheet) override { (void)sheet; }
  void UpdateSheetViewsNow(int sheet) override { (void)sheet; }
  void ReportErrorCode(int code) override { (void)code; }
};
