#include "view/detail_drawing.h"

#include "view/symbol_drawing.h"

namespace view {
namespace {
DetailDrawing g_default_drawing;
DetailDrawing* g_drawing = &g_default_drawing;
}  // namespace

void DetailDrawing::SheetLine(int row, int mark, platform::Point from, platform::Point to,
                              int pen_style, int colour) {
  DrawPatternedLine(row, mark, {from.x, from.y}, {to.x, to.y}, Stroke{colour, 0, pen_style});
}

void DetailDrawing::SheetLabel(int row, platform::Point at, const char* text, int size,
                               int alignment, int colour, int background, int width) {
  DrawSymbolLabel({row, 0, 0, {0, 0}}, {at.x, at.y}, text, TextStyle{size, alignment},
                  LabelStyle{colour, background, 0, false, width});
}

DetailDrawing& GetDetailDrawing() { return *g_drawing; }
void SetDetailDrawing(DetailDrawing* drawing) {
  g_drawing = drawing ? drawing : &g_default_drawing;
}

}  // namespace view
