/*
 * Gives the drawer tests a common starting point and helpers for building records and reading
 * results. SetUp and TearDown reset shared state, such as the paint state and the draw target, on
 * both sides of a test, so neither an earlier test nor the canvas of a finished one shows through.
 */
#pragma once
// A recording device installed as the current paint at zoom 1, with empty caches.
#include <cstring>

#include <gtest/gtest.h>

#include "kb/draw_primitive.h"
#include "platform/testing/recording_canvas.h"
#include "view/gdi_cache.h"
#include "view/outline_list.h"
#include "view/paint_state.h"
#include "view/paint_state_services.h"
#include "view/primitive_drawer.h"
#include "view/symbol_paint_options.h"

class DrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    SetDrawTarget(kDrawTargetScreen);
    SetPaintServices(nullptr);
    EndOutlineRecording();
    GetPaintState().drawing = &canvas;
    GetPaintState().units_per_pixel = 1024;
  }
  void TearDown() override {
    ResetPaintState();
    SetDrawTarget(kDrawTargetScreen);
    SetPaintServices(nullptr);
    EndOutlineRecording();
  }
  static DrawPrimitive Record(DrawPrimitiveType type, int x1, int y1, int x2, int y2) {
    DrawPrimitive r;
    // Zeroing the whole record first leaves the pointers a test does not set null, and tests rely
    // on that to tell which ones are in use.
    std::memset(&r, 0, sizeof r);
    r.type = type;
    r.mark = 1;
    r.pen_style = kPenStyleSolid;
    r.pen_width = 1;
    r.fill_kind = kFillNone;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return r;
  }
  // The calls that draw (not the selections and modes).
  std::vector<std::string> Shapes() const {
    std::vector<std::string> out;
    for (const auto& c : canvas.calls) {
      for (const char* p : {"moveto", "lineto", "rectangle", "ellipse", "arc", "pie", "polygon",
                            "textout", "textadv", "pixel", "focusrect"}) {
        // The name must be the whole call or be followed by a blank, so a longer call name with
        // the same beginning is not taken for it.
        if (c.rfind(p, 0) == 0 && (c.size() == std::strlen(p) || c[std::strlen(p)] == ' '))
          out.push_back(c);
      }
    }
    return out;
  }
  platform::testing::RecordingCanvas canvas;
};
