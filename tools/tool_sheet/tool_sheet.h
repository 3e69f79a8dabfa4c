#pragma once
// The sheet a build-time tool writes files from: one window record for its one sheet row, and
// the previews its saved files carry, painted by the program's painter in memory (a tool has no
// window system).
#include "platform/raster_canvas.h"
#include "sheets/circuit_file_services.h"
#include "sheets/sheet_table.h"
#include "view/sheet_preview.h"

namespace tool_sheet {

class OneWindow final : public SheetWindowLayer {
 public:
  explicit OneWindow(int row) : row_(row) {}
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = row_;
    info_ = info;
    return true;
  }
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    return sheet == row_ ? &info_ : nullptr;
  }
  int ApplySheetWindowInfo(SheetWindowInfo*) override { return 1; }

 private:
  int row_;
  SheetWindowInfo info_;
};

class PreviewPainter final : public CircuitFileServices {
 public:
  bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                             SheetPreview* preview) override {
    platform::RasterCanvas reference(1, 1, false);
    return view::RenderSheetPreview(sheet_row, min_x, min_y, cell, reference, preview);
  }
  // The tool writes sheets it made itself: the preview option is on, and there is no
  // connection pass, no designation refresh and no library to tell.
  bool PreviewOption() override { return true; }
  void UpdateConnections(int, bool) override {}
  void ConnectPorts(KbObject*, KbObject*) override {}
  void RefreshSheetDesignations(int) override {}
  void RefreshLibraryEntry(const std::string&, const std::vector<std::uint8_t>&) override {}
  int CountSheetObjects(int sheet_row) override { return ::CountSheetObjects(sheet_row, false); }
  int ShowMessage(int number, int sheet_row) override {
    return ShowSheetMessageBox(number, sheet_row);
  }
  void ReportDamagedFile(const std::string& name) override { ReportUnknownFileFormat(name); }
};

}  // namespace tool_sheet
