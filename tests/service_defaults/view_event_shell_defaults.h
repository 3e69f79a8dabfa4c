#pragma once
// The hub's shell for a test that answers only what it looks at: no hints, no opening, no
// panes, no recent components; a library window's mode value from its sheet row.
#include <string>
#include <vector>

#include "app/view_events/view_events.h"

class ViewEventShellDefaults : public ViewEventShell {
 public:
  void ShowCommandStatusText(int sheet, int command) override {
    (void)sheet;
    (void)command;
  }
  void OpenAnyFile(const std::string& path, int left, int top, int width, int height,
                   double zoom) override {
    (void)path, (void)left, (void)top, (void)width, (void)height, (void)zoom;
  }
  void PushStatusPaneText(int pane, const std::string& text) override {
    (void)pane;
    (void)text;
  }
  void PopStatusPaneText(int pane) override { (void)pane; }
  int LibraryModeValue(int sheet) override { return SheetLibraryModeValue(sheet); }
  std::vector<std::string> RecentComponents() override { return {}; }
  void PlacePendingInsertPoint(int sheet) override { (void)sheet; }
  std::string TranslatedSymbolName(const std::string& name) override {
    (void)name;
    return {};
  }
};
