#pragma once
// How a sheet window paints its sheet row. The stand-in fills the sheet white; the sheet
// painter replaces it once it is built.
#include <memory>

class QPainter;
class QRect;

class SheetPainter {
 public:
  virtual ~SheetPainter() = default;
  virtual void Paint(int sheet_row, QPainter& painter, const QRect& area) = 0;
};

std::unique_ptr<SheetPainter> MakeBlankSheetPainter();
