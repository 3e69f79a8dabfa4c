#pragma once
// The sheet a build-time tool writes files from: one window record for its one sheet row, and
// the previews its saved files carry, painted by the program's painter in memory (a tool has no
// window system).
#include "platform/raster_canvas.h"
#include "sheets/inert_circuit_file_services.h"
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

// Only the preview is painted: the tool writes sheets it made itself, with the preview option on
// and no connection pass, designation refresh or library to tell.
class PreviewPainter final : public InertCircuitFileServices {
 public:
  bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                             SheetPreview* preview) override {
    platform::RasterCanvas reference(1, 1, false);
    return view::RenderSheetPreview(sheet_row, min_x, min_y, cell, reference, preview);
  }
};

}  // namespace tool_sheet
