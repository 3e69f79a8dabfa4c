#pragma once
// The filled triangle at an end of a signal line. Its line lays it out; it can be selected and
// deleted (which only hides it).

#include "wendrel/graphic_object.h"

namespace wendrel {

class ArrowHead : public GraphicObject {
 public:
  explicit ArrowHead(bool loading = false);

  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  // Pointer feedback (signal_line_feedback.cpp).
  int mouseMove(double x, double y) override;
  int deleteSelected() override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  // Places the arrow with its tip at `tip` pointing away from `from` (both relative to the
  // line); a zero-length arrow gets an empty box and draws nothing.
  void place(PointD from, PointD tip);
  PointD tip() const { return corners_[0]; }
  const PointD* corners() const { return corners_; }
  double length() const { return h_; }
  double baseWidth() const { return w_; }
  // Every field finite (a read file may hold anything).
  bool finite() const;

 private:
  PointD corners_[3];
  double h_ = 20;
  double w_ = 8;
};

}  // namespace wendrel
