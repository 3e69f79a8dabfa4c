/*
 * Keeps the one paint state and, apart from it, the draw target, which ResetPaintState leaves as
 * it is.
 */
#include "view/paint_state.h"

namespace {
PaintState g_paint_state;
int g_draw_target = kDrawTargetScreen;
}  // namespace

PaintState& GetPaintState() { return g_paint_state; }

void ResetPaintState() { g_paint_state = PaintState{}; }

void RestoreSavedObjects() {
  PaintState& state = g_paint_state;
  if (state.drawing != nullptr) {
    if (state.has_saved_pen) state.drawing->SelectPen(state.saved_pen);
    if (state.has_saved_brush) state.drawing->SelectBrush(state.saved_brush);
    if (state.has_saved_font) state.drawing->SelectFont(state.saved_font);
  }
  // Cleared even when no device is current, so a second call selects nothing.
  state.has_saved_pen = state.has_saved_brush = state.has_saved_font = false;
}

int GetDrawTarget() { return g_draw_target; }
void SetDrawTarget(int kind) { g_draw_target = kind; }
