#pragma once
// Takes over the drawing state for one output job (preview, print, export) and puts it back,
// with the draw target and the print line widths, however the job ends.

#include "view/paint_state.h"
#include "view/symbol_paint_options.h"

namespace view {

class PaintStateHold {
 public:
  PaintStateHold()
      : saved_(GetPaintState()),
        saved_target_(GetDrawTarget()),
        saved_min_width_(GetSymbolPaintOptions().print_min_width),
        saved_width_factor_(GetSymbolPaintOptions().print_width_factor) {}
  ~PaintStateHold() {
    RestoreSavedObjects();
    GetPaintState() = saved_;
    SetDrawTarget(saved_target_);
    GetSymbolPaintOptions().print_min_width = saved_min_width_;
    GetSymbolPaintOptions().print_width_factor = saved_width_factor_;
  }
  PaintStateHold(const PaintStateHold&) = delete;
  PaintStateHold& operator=(const PaintStateHold&) = delete;

 private:
  PaintState saved_;
  int saved_target_;
  int saved_min_width_;
  int saved_width_factor_;
};

}  // namespace view
