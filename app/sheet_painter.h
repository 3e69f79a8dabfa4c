#pragma once
// How a sheet window paints its sheet row.
class QPainter;
class QRect;

class SheetPainter {
 public:
  virtual ~SheetPainter() = default;
  virtual void Paint(int sheet_row, QPainter& painter, const QRect& area) = 0;
};
