#pragma once
// Copying a sheet, its selection or a picture window to the clipboard for other programs: an
// enhanced metafile ("image/x-emf") of the sheet, a PNG of it, and a selected text object's
// text ("text/plain").

#include <string>

#include "view/clipboard_copy.h"

struct DrawPrimitive;

namespace platform::qt {
class QImageCanvas;
}

namespace view {

struct SheetClipboardRequest {
  int sheet_row = 0;
  DrawingExtent extent;                           // the selection's, else the shown layers'
  DrawPrimitive* overlay = nullptr;               // grows the extent, drawn first
  platform::qt::QImageCanvas* picture = nullptr;  // a picture window's bitmap: a PNG only
  bool has_text = false;                          // exactly one text object is selected
  std::string text;                               // its text, code-page bytes
  int code_page = 1252;
  int border = kDefaultClipboardBorder;  // "CLIPBOARD_BORDER"
  ScreenMeasures screen;
};

// Always 1. Nothing is put when the extent is empty (everything hidden); a bitmap too large
// for the clipboard is left out. The drawing state and draw target are as before afterwards.
int CopySheetToClipboard(const SheetClipboardRequest& request);

}  // namespace view
