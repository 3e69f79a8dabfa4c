#pragma once
// What the drawer needs of the view, the document and the shell: a device for a sheet's window
// when no paint is running, the language's font face, text lengths for label frames, bitmap
// files and the document's overlay primitive. The window layer installs its own; the default
// has no windows, so drawing outside a paint does nothing.
#include <string>

#include "platform/canvas.h"

struct DrawPrimitive;

struct ViewCanvas {
  platform::Canvas* canvas = nullptr;
  int units_per_pixel = 1024;
  int scroll_x = 0, scroll_y = 0;  // device scroll position
  double zoom = 1.0;
};

// Every call is the window layer's to answer: nothing the drawer needs may fall back on a
// default that does nothing in the program.
class PaintServices {
 public:
  virtual ~PaintServices() = default;
  // A device of the first view of the sheet's document (row below 1: the main window); false
  // when there is none. Every successful call is paired with ReleaseViewCanvas.
  virtual bool AcquireViewCanvas(int sheet_row, ViewCanvas* view) = 0;
  virtual void ReleaseViewCanvas(int sheet_row, platform::Canvas* canvas) = 0;
  // The face of the configured language ("Arial", "Arial Cyr", "Arial Ce").
  virtual std::string FontFaceForLanguage() = 0;
  // The configured language's number (1 English, 49 German, ...).
  virtual int LanguageNumber() = 0;
  // Length of a label text in drawing units at the sheet's zoom.
  virtual int MeasureTextLength(int sheet_row, const char* text) = 0;
  // Length of a text of the given size (and angle in degrees, style value) along its direction,
  // in drawing units.
  virtual int MeasureSizedTextLength(int sheet_row, const char* text, int size, int angle,
                                     int style) = 0;
  // Whether a box in drawing units shows in the current paint's device.
  virtual bool IsModelRectVisible(int x0, int y0, int x1, int y1) = 0;
  // Draws a type-11 bitmap-file record; the bitmap layer plugs in here.
  virtual void DrawBitmapFile(const DrawPrimitive& record, platform::Canvas* canvas, int x, int y,
                              double scale, const platform::Rect& clip) = 0;
  // Natural size in pixels of a bitmap file's image; false when it cannot be read.
  virtual bool BitmapFileSize(const DrawPrimitive& record, double scale, int* width,
                              int* height) = 0;
  // Hands a record copy to the sheet's document as its overlay primitive; the document owns it
  // (and frees the one it held). Returns false when there is no document: the caller frees it.
  virtual bool SetDocumentOverlay(int sheet_row, DrawPrimitive* copy) = 0;
};

// Text lengths without a window to measure in (drawing units): a label at 11 units a
// character; a text of a given size at six tenths of the size a character.
int EstimatedTextLength(const char* text);
int EstimatedSizedTextLength(const char* text, int size);
// Whether a box (drawing units) reaches the part of the device the current paint draws,
// widened by what labels and values stand beside it; true outside a paint.
bool IsModelRectInPaint(int x0, int y0, int x1, int y1);

PaintServices& GetPaintServices();
// Installs the window layer's services; null puts the default back.
void SetPaintServices(PaintServices* services);
