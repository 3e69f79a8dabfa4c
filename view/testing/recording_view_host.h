/*
 * Stands in for the view host in a test, which reads the public vectors and counters after running
 * the code under test. Queries are answered from fields and maps the test fills beforehand. No
 * override clears what was recorded, so entries keep call order over the life of the object.
 */
#pragma once
// A view host for tests: records the hub's events, posted and run commands, toolbar states,
// pane texts and the busy count; menu shortcuts and window records are set up by hand.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sheets/sheet_window.h"
#include "tests/service_defaults/view_host_defaults.h"
#include "view/view_host.h"

namespace view::testing {

// The overrides replace the inherited defaults outright; none of them calls its ViewHostDefaults
// version.
class RecordingViewHost : public ViewHostDefaults {
 public:
  std::vector<ViewEvent> events;
  std::vector<int> posted_commands;
  std::vector<int> menu_commands;
  std::vector<std::pair<int, int>> toolbar_states;
  std::vector<std::pair<int, std::string>> pane_texts;
  std::vector<int> activated_sheets;
  int applied_windows = 0;
  int zoom_state_updates = 0;
  int busy = 0;
  // Keeps the peak, so a busy phase still shows after it ended: raise, raise, lower, lower leaves
  // busy at 0 and max_busy at 2.
  int max_busy = 0;
  int active_sheet = 0;
  bool has_toolbar_entry = true;
  int event_result = 0;
  // Shortcuts by (modifier flags, key code); commands' nodes by command id.
  std::map<std::pair<int, int>, MenuShortcut> shortcuts;
  std::map<int, MenuShortcut> menu_nodes;
  std::map<int, SheetWindowInfo> windows;

  int HandleViewEvent(const ViewEvent& event) override {
    events.push_back(event);
    return event_result;
  }
  void PostMainFrameCommand(int id) override { posted_commands.push_back(id); }
  void OnMenuCommand(int id) override { menu_commands.push_back(id); }
  // Modifiers and key must both match exactly, and node is written only on a hit.
  bool FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) override {
    auto it = shortcuts.find({modifiers, key});
    if (it == shortcuts.end()) return false;
    *node = it->second;
    return true;
  }
  bool FindMenuNodeByCommand(int command, MenuShortcut* node) override {
    auto it = menu_nodes.find(command);
    if (it == menu_nodes.end()) return false;
    *node = it->second;
    return true;
  }
  // With has_toolbar_entry off, the call fails and records nothing.
  bool SetToolbarState(int command, int state) override {
    if (!has_toolbar_entry) return false;
    toolbar_states.emplace_back(command, state);
    return true;
  }
  void UpdateZoomCommandStates() override { ++zoom_state_updates; }
  // The pointer leads into the map itself, so a caller's edits change the test's record; it stays
  // valid until that entry is erased.
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    auto it = windows.find(sheet);
    return it == windows.end() ? nullptr : &it->second;
  }
  int ApplySheetWindowInfo(SheetWindowInfo* info) override {
    (void)info;
    ++applied_windows;
    return 1;
  }
  // Moves active_sheet too, so GetActiveSheet answers with the new sheet, even one that has no
  // entry in windows.
  int ActivateSheetWindow(int sheet) override {
    activated_sheets.push_back(sheet);
    active_sheet = sheet;
    return 1;
  }
  int GetActiveSheet() override { return active_sheet; }
  void SetPaneText(int pane, const std::string& text) override {
    pane_texts.emplace_back(pane, text);
  }
  void RaiseBusy() override {
    ++busy;
    if (busy > max_busy) max_busy = busy;
  }
  void LowerBusy() override { --busy; }
  int next_document_index = 1;
  std::vector<void*> registered_documents;
  std::vector<int> remembered_views;
  // Indexes count up from next_document_index, and registering the same document twice gives two.
  int RegisterViewWindow(void* document) override {
    registered_documents.push_back(document);
    return next_document_index++;
  }
  void RememberView(int sheet) override { remembered_views.push_back(sheet); }

  // The events of one kind, in order.
  std::vector<ViewEvent> EventsOf(ViewEventKind kind) const {
    std::vector<ViewEvent> out;
    for (const ViewEvent& e : events) {
      if (e.kind == kind) out.push_back(e);
    }
    return out;
  }
};

}  // namespace view::testing
