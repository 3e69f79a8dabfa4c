// Stand-in painter: a white sheet, nothing on it.
#include <QPainter>
#include <QRect>

#include "app/sheet_painter.h"

namespace {
class BlankSheetPainter final : public SheetPainter {
 public:
  void Paint(int, QPainter& painter, const QRect& area) override {
    painter.fillRect(area, Qt::white);
  }
};
}  // namespace

std::unique_ptr<SheetPainter> MakeBlankSheetPainter() {
  return std::make_unique<BlankSheetPainter>();
}
