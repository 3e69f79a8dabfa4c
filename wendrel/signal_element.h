#pragma once
// A signal source or sink on the sheet: a circle with a figure of its kind, one connection
// point that a signal line starts or ends at, and a label above it. Its centre is kept in steps
// and rows, so it follows changes of the grid.

#include <cstdint>

#include "wendrel/graphic_object.h"

namespace wendrel {

class SignalConnection;
class TextObject;

inline constexpr int32_t kSignalTypeDouble = 18;  // the one wide kind: 60 x 24

class SignalElement : public GraphicObject {
 public:
  explicit SignalElement(bool loading = false);

  void destroy() override;
  void setX(double x) override;
  void setY(double y) override;
  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  int doubleClick(double x, double y) override;
  int deleteSelected() override;
  int mouseMove(double x, double y) override;
  // Moves the element through setX and setY, so its place in steps and rows follows.
  int dragTo(double press_x, double press_y, double x, double y) override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  void setSignalType(int32_t kind);
  int32_t signalType() const { return signal_type_; }
  uint32_t color() const { return color_; }
  void setColor(uint32_t color) { color_ = color; }
  double xCenterRel() const { return x_center_rel_; }
  double yCenterRel() const { return y_center_rel_; }
  PointD connectionOffset() const { return {x_conn_, y_conn_}; }
  // Re-places the element from its centre in steps and rows.
  void relayout();

  SignalConnection* connectionPoint() const;
  TextObject* label() const;
  bool fieldsSound() const;

 private:
  void drawFigure(RecordTarget* target);

  int32_t signal_type_ = -1;
  double x_center_rel_ = 0;
  double y_center_rel_ = 0;
  double x_conn_ = 10;
  double y_conn_ = 20;
  uint32_t color_ = 0;
};

// The figure of element kind `kind` in `color`, drawn for `object` as an element draws itself
// (its box at the object's origin): the element, and the element dialog's pictures of the kinds.
void drawSignalFigure(GraphicObject& object, int32_t kind, uint32_t color, bool selected,
                      RecordTarget* target);

}  // namespace wendrel
