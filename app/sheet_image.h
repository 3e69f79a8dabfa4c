#pragma once
// One sheet painted as the screen shows it (paint mode 1) into an image of the window's size,
// at the window's zoom and scroll position: what a sheet window paints, and what tests and the
// start-up benchmark compare it with.
#include <QImage>

struct SheetWindowInfo;

QImage PaintSheetImage(int sheet_row, const SheetWindowInfo& info, int width, int height);
