#pragma once
// The records of one object, collected in the converter's own memory before any of them is
// handed to the caller: a value that does not fit a record's int fails the object before the
// caller has allocated anything, and the connection points of the object are reported just
// before the object itself. Delivery allocates each record with the caller's allocator
// (a null result drops only that record) and links them in order.
#include <vector>

#include "quillon/quillon.h"

namespace quillon {

class DxfRecordList {
 public:
  explicit DxfRecordList(bool has_point_fn) : has_point_fn_(has_point_fn) {}

  void Clear() {
    records_.clear();
    points_.clear();
    overflow_ = false;
  }
  // True once a value did not fit an int; the object must not be delivered.
  bool Overflow() const { return overflow_; }
  void MarkOverflow() { overflow_ = true; }
  size_t Size() const { return records_.size(); }

  void AddStyledLine(double x1, double y1, double x2, double y2, int width, int colour, int style);
  void AddCircle(double cx, double cy, double radius, int colour, int style, const char* layer);
  void AddArc(double cx, double cy, double radius, double start, double end, int width,
              int colour, int style);
  void AddSolid(const double xs[4], const double ys[4], int colour);
  void AddDot(double cx, double cy, double size, int colour, int style, const char* layer);
  void AddText(double x, double y, double height, int justify, int align, int colour,
               double rotation, const char* text);

  // Reports the object's connection points, then builds the caller's list; null when empty.
  DxfPrimitive* Deliver(DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn, DxfPointFn point_fn) const;

 private:
  struct Staged {
    int type;
    int v[9];
    const char* text;
  };
  struct Point {
    int x, y, kind;
  };
  // Converts every value or marks the overflow; false when one does not fit.
  bool Fit(std::initializer_list<double> values, int* out);
  void Push(int type, const int* v, int count, const char* text = nullptr);

  bool has_point_fn_;
  bool overflow_ = false;
  std::vector<Staged> records_;
  std::vector<Point> points_;
};

}  // namespace quillon
