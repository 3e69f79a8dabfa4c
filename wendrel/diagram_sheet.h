#pragma once
// The one top object of a function diagram: a stack of row bands (a description area of text
// columns at the left, a diagram row to the right) over a grid of steps, with free texts on
// it. It keeps its geometry consistent when the user changes it and draws the grid and the
// table lines.

#include <cstdint>
#include <vector>

#include "wendrel/geometry.h"
#include "wendrel/graphic_object.h"

namespace wendrel {

class RowBand;
class SignalElement;
class SignalLine;
class TextObject;

inline constexpr uint32_t kDefaultGridColor = 0xC0C0C0;

class DiagramSheet : public GraphicObject {
 public:
  // Either way the new sheet becomes the current one; a normal one gets its heading band and
  // a first signal row.
  explicit DiagramSheet(bool loading = false);

  void destroy() override;
  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  int mouseUp(double x, double y) override;
  int mouseMove(double x, double y) override;
  void cancelInteraction() override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  RowBand* insertRow();
  bool deleteRow();
  RowBand* selectedRowBand();
  RowBand* firstRowBand();
  int rowBandCount();
  std::vector<RowBand*> rowBands();
  int indexOfRowBand(const RowBand* band);
  std::vector<TextObject*> freeTexts();
  std::vector<SignalElement*> signalElements();
  std::vector<SignalLine*> signalLines();

  bool setMaxSteps(int32_t n);
  bool setStepWidth(double w);
  void setDescriptionColumns(int32_t n);
  void setDescriptionWidth(double w);
  bool setRowHeight(double h);
  void relayoutColumns();
  void relayoutFreeObjects();

  PointD stepAndStateOf(double x, double y) const;
  PointD pointOf(double step, double row) const;
  void shiftBelow(double y, double dy);
  void removeBand(double y, double height);

  double descriptionWidth() const { return description_width_; }
  int32_t descriptionColumns() const { return description_columns_; }
  int32_t maxSteps() const { return max_steps_; }
  double stepWidth() const { return step_width_; }
  double rowHeight() const { return row_height_; }
  uint32_t gridColor() const { return grid_color_; }
  void setGridColor(uint32_t color) { grid_color_ = color; }
  // Width of the diagram part: (maxSteps - 1) x stepWidth.
  double diagramWidth() const { return (max_steps_ - 1) * step_width_; }

  // Set while the whole sheet is torn down, so bands do not re-lay out a dying sheet.
  bool tearingDown() const { return tearing_down_; }

 private:
  void setupNewSheet();
  void fillStateLetters(RowBand* band, RowBand* previous, int index);
  void drawGrid(RecordTarget* target);
  // Moves the signal elements and line points below `y` by `dy`.
  void shiftSignalObjects(double y, double dy);
  // Moves every line point lower than `y` by `dy`.
  void shiftLinePoints(double y, double dy);

  double description_width_ = 0;
  int32_t description_columns_ = 0;
  int32_t max_steps_ = 0;
  double step_width_ = 0;
  double row_height_ = 0;
  uint32_t grid_color_ = kDefaultGridColor;
  bool tearing_down_ = false;
};

// The sheet an object belongs to (its nearest sheet ancestor), else the current sheet.
DiagramSheet* sheetOf(GraphicObject* object);

}  // namespace wendrel
