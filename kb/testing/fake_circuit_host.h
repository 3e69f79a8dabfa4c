#pragma once
// A circuit host for tests: sheets are set up by hand and every call to the view and the
// shell is recorded for the test to read.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kb/circuit_host.h"

namespace kb::testing {

class FakeCircuitHost : public CircuitHost {
 public:
  struct Sheet {
    int type = kHostSheetCircuit;
    int run_state = 0;
    int flags = 0;
    double reference_value = 0.0;
    std::set<int> locked_layers;  // layers shown but not editable
    bool has_window = false;
    SheetVisibleArea area;
  };
  struct RectRedraw {
    int sheet, x0, y0, x1, y1;
    bool update_now;
  };

  // Sheets not set up answer as a circuit sheet in edit mode.
  Sheet& sheet(int row) { return sheets_[row]; }

  int GetSheetType(int row) override { return Find(row).type; }
  int GetSheetRunState(int row) override { return Find(row).run_state; }
  int GetSheetFlags(int row) override { return Find(row).flags; }
  void SetSheetFlags(int row, int flags) override { sheets_[row].flags = flags; }
  bool IsLayerEditable(int row, int layer) override {
    if (layer <= 0) layer = 1;
    if (layer > 8) return true;
    return Find(row).locked_layers.count(layer) == 0;
  }
  double GetSheetReferenceValue(int row) override { return Find(row).reference_value; }
  bool GetSheetVisibleArea(int row, SheetVisibleArea* area) override {
    const Sheet& s = Find(row);
    if (!s.has_window) return false;
    *area = s.area;
    return true;
  }
  int GetActiveSheet() override { return active_sheet; }

  const CircuitOptions& Options() override { return options; }

  int RedrawSheetViews(int row, bool update_now) override {
    sheet_redraws.emplace_back(row, update_now);
    return 1;
  }
  void RedrawSheetRect(int row, int x0, int y0, int x1, int y1, bool update_now) override {
    rect_redraws.push_back({row, x0, y0, x1, y1, update_now});
  }
  void ShowStatusText(int number) override { status_texts.push_back(number); }
  void SetStatusPaneText(const std::string& text, int pane) override {
    pane_texts.emplace_back(pane, text);
  }
  void SetCursor(CircuitCursor cursor) override { cursors.push_back(cursor); }
  int PlaySoundFile(const std::string& path) override {
    sounds.push_back(path);
    return 1;
  }
  void StopSound() override { ++stop_sound_calls; }
  std::string GetBaseFolder() override { return base_folder; }
  bool LocateDataFile(const std::string& relative, std::string* path) override {
    auto it = data_files.find(relative);
    if (it == data_files.end()) return false;
    *path = it->second;
    return true;
  }
  void ReportFileError(const std::string& file_name) override { file_errors.push_back(file_name); }
  void SetHelpContext(int context) override { help_contexts.push_back(context); }
  void TouchSheet(int row) override { touched_sheets.push_back(row); }
  int CloseSheet(int row) override {
    closed_sheets.push_back(row);
    return 1;
  }
  void RemoveFromDiagrams(int row, KbObject* object) override {
    diagram_removals.emplace_back(row, object);
  }
  void FreeDrawingList(void* list) override { freed_drawing_lists.push_back(list); }

  // Geometry and the connection pass.
  bool IsViewDragging() override { return view_dragging; }
  bool NoAlignFlag() override { return no_align; }
  bool view_dragging = false;
  bool no_align = false;

  CircuitOptions options;
  std::string base_folder;
  std::map<std::string, std::string> data_files;  // relative name -> full path
  int active_sheet = 0;
  std::vector<std::pair<int, bool>> sheet_redraws;
  std::vector<RectRedraw> rect_redraws;
  std::vector<int> status_texts;
  std::vector<std::pair<int, std::string>> pane_texts;
  std::vector<CircuitCursor> cursors;
  std::vector<std::string> sounds;
  int stop_sound_calls = 0;
  std::vector<std::string> file_errors;
  std::vector<int> help_contexts;
  std::vector<int> touched_sheets;
  std::vector<int> closed_sheets;
  std::vector<std::pair<int, KbObject*>> diagram_removals;
  std::vector<void*> freed_drawing_lists;

 private:
  const Sheet& Find(int row) {
    static const Sheet kDefault;
    auto it = sheets_.find(row);
    return it == sheets_.end() ? kDefault : it->second;
  }
  std::map<int, Sheet> sheets_;
};

}  // namespace kb::testing
