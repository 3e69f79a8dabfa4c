#pragma once
// The drawer's services of a program without windows: no window, no document, no bitmap
// files; texts estimated, in the default language. It stands in before the window layer
// installs its own, and test services derive from it to answer only what they look at.
#include <string>

#include "view/paint_state_services.h"

class InertPaintServices : public PaintServices {
 public:
  bool AcquireViewCanvas(int sheet_row, ViewCanvas* view) override {
    (void)sheet_row;
    (void)view;
    return false;
  }
  void ReleaseViewCanvas(int sheet_row, platform::Canvas* canvas) override {
    (void)sheet_row;
    (void)canvas;
  }
  std::string FontFaceForLanguage() override { return "Arial"; }
  int LanguageNumber() override { return 49; }
  int MeasureTextLength(int sheet_row, const char* text) override {
    (void)sheet_row;
    return EstimatedTextLength(text);
  }
  int MeasureSizedTextLength(int sheet_row, const char* text, int size, int angle,
                             int style) override {
    (void)sheet_row;
    (void)angle;
    (void)style;
    return EstimatedSizedTextLength(text, size);
  }
  bool IsModelRectVisible(int x0, int y0, int x1, int y1) override {
    return IsModelRectInPaint(x0, y0, x1, y1);
  }
  void DrawBitmapFile(const DrawPrimitive& record, platform::Canvas* canvas, int x, int y,
                      double scale, const platform::Rect& clip) override {
    (void)record;
    (void)canvas;
    (void)x;
    (void)y;
    (void)scale;
    (void)clip;
  }
  bool BitmapFileSize(const DrawPrimitive& record, double scale, int* width, int* height) override {
    (void)record;
    (void)scale;
    (void)width;
    (void)height;
    return false;
  }
  bool SetDocumentOverlay(int sheet_row, DrawPrimitive* copy) override {
    (void)sheet_row;
    (void)copy;
    return false;
  }
};
