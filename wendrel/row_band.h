#pragma once
// One horizontal band of the sheet per diagram row: a description cell of text columns at the
// left and the diagram row beside it.

#include <cstdint>

#include "wendrel/graphic_object.h"

namespace wendrel {

class DiagramRow;
class TextObject;

class DescriptionCell : public GraphicObject {
 public:
  explicit DescriptionCell(bool loading = false) : GraphicObject(kTypeDescriptionCell, loading) {}
  // Makes the cell hold `n` text columns and lays them out (see the source for the rules).
  void setColumnCount(int32_t n);
  int32_t columnCountOfSheet();
  // The text columns, left to right.
  TextObject* column(int32_t index);
  int32_t columnCount();
};

class RowBand : public GraphicObject {
 public:
  explicit RowBand(bool loading = false);
  void destroy() override;
  void setHeight(double h) override;

  double descriptionWidth() { return cell() != nullptr ? cell()->getWidth() : 0; }
  DescriptionCell* cell();
  DiagramRow* row();
};

}  // namespace wendrel
