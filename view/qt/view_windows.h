#pragma once
// What the rest of the program asks of the sheet views as a whole: repaints of a sheet,
// its visible area, a device to draw on outside a paint, the overlay picture, the frame's
// extra size and the idle hover.
#include <string>
#include <utility>

#include "view/paint_state_services.h"

struct SheetVisibleArea;

// Repaints every view of the sheet; a rectangle of them (drawing units; x0 or y0 below 0: all).
int RedrawSheetViews(int sheet, bool update_now);
void RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1, bool update_now);
class CKestraneView;

// The view a user works in on the sheet: the active window's when it shows the sheet, else the
// sheet's first; null without one.
CKestraneView* SheetWorkingView(int sheet);
// That view's scroll position and client size in drawing units; false without a view.
bool GetSheetVisibleArea(int sheet, SheetVisibleArea* area);
// Pixels a child frame adds around its client area.
int GetFrameExtraWidth();
int GetFrameExtraHeight();
// Idle: the view under the pointer shows the cursor of what a click would do.
void UpdateHoveredViewCursor();

// The drawer's device outside a paint: what the sheet's first view shows (a view-less sheet
// measures on a device of its own); the overlay picture goes to the sheet's document; bitmap
// files come from the program's cache of loaded bitmaps.
class SheetViewPaintServices : public PaintServices {
 public:
  bool AcquireViewCanvas(int sheet_row, ViewCanvas* view) override;
  void ReleaseViewCanvas(int sheet_row, platform::Canvas* canvas) override;
  bool SetDocumentOverlay(int sheet_row, DrawPrimitive* copy) override;
  void DrawBitmapFile(const DrawPrimitive& record, platform::Canvas* canvas, int x, int y,
                      double scale, const platform::Rect& clip) override;
  bool BitmapFileSize(const DrawPrimitive& record, double scale, int* width, int* height) override;
  // Texts measured in the font that draws them; the estimate only without a device.
  int MeasureSizedTextLength(int sheet_row, const char* text, int size, int angle,
                             int style) override;
  // Label frames are sized by the estimate of 11 units a character, window or not; the fonts
  // measure the sized texts.
  int MeasureTextLength(int sheet_row, const char* text) override {
    (void)sheet_row;
    return EstimatedTextLength(text);
  }
  bool IsModelRectVisible(int x0, int y0, int x1, int y1) override {
    return IsModelRectInPaint(x0, y0, x1, y1);
  }
  // The language the shell read from the settings, with its font face: labels, library cards
  // and the progress window's texts follow it.
  std::string FontFaceForLanguage() override { return font_face_; }
  int LanguageNumber() override { return language_; }
  void SetLanguage(int language, std::string font_face) {
    language_ = language;
    font_face_ = std::move(font_face);
  }

 private:
  int language_ = 1;
  std::string font_face_ = "Arial";
};
