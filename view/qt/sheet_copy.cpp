#include "view/qt/sheet_copy.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cstdint>

#include "sheets/sheet_extents.h"
#include "view/clipboard_copy.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/sheet_clipboard.h"
#include "view/sheet_text_object.h"

int CopyAsMetafile(CKestraneDoc& document, int code_page, int border) {
  const int sheet = document.SheetNumber();
  view::SheetClipboardRequest request;
  request.sheet_row = sheet;
  request.code_page = code_page;
  request.border = border;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  // The selection's extent, layers aside; nothing selected: what the shown layers hold.
  const bool selected =
      GetSheetExtents(sheet, &x1, &y1, &x2, &y2, nullptr, true, false, false) == 1;
  if (!selected && GetSheetExtents(sheet, &x1, &y1, &x2, &y2, nullptr, false, false, true) != 1) {
    x1 = y1 = 0;
    x2 = y2 = -1;
  } else {
    // A symbol writes its designation beside its box, left of it or right: the copy keeps room
    // for the widest one on both sides (not past the origin, where nothing is drawn).
    const std::int64_t room = view::WidestDesignationLabel(sheet, selected);
    x1 = static_cast<int>(std::max<std::int64_t>(std::int64_t{x1} - room, std::min(x1, 0)));
    x2 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x2} + room, INT_MAX));
  }
  request.extent = {x1, y1, x2, y2};
  request.overlay = document.GetViewOverlayPrimitive();
  request.picture = document.BackBuffer();
  if (const std::optional<std::string> text = FindSheetTextObject(sheet)) {
    request.has_text = true;
    request.text = *text;
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    request.screen.width_mm = static_cast<int>(screen->physicalSize().width());
    request.screen.height_mm = static_cast<int>(screen->physicalSize().height());
    request.screen.width_pixels = screen->geometry().width();
    request.screen.height_pixels = screen->geometry().height();
  }
  document.EnableViews(false);
  const int result = view::CopySheetToClipboard(request);
  document.EnableViews(true);
  return result;
}
