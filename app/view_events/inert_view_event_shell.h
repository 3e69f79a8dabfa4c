#pragma once
// The hub's shell of a program without one: no hints, no opening, no panes, no recent
// components; a library window's mode value from its sheet row. It stands in before the shell
// installs itself, and test shells derive from it to answer only what they look at.
#include <string>
#include <vector>

#include "app/view_events/view_events.h"

class InertViewEventShell : public ViewEventShell {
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
