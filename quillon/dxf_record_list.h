#pragma once
// The records of one object, collected in the converter's own memory before any of them is
// handed to the caller: a value that does not fit a record's int fails the object before the
// caller has allocated anything, and the connection points of the object are reported just
// before the object itself. Delivery allocates each record with the caller's allocator
// (a null result drops only that record) and links them in order.
//
// The staged records are a packed stream of ints (the type, then only the values that type
// has) in blocks that delivery releases as it goes: a whole drawing delivered as one object
// never holds its staged copy and the caller's records in full at the same time.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "quillon/quillon.h"

namespace quillon {

class DxfRecordList {
 public:
  explicit DxfRecordList(bool has_point_fn) : has_point_fn_(has_point_fn) {}

  void Clear();
  // True once a value did not fit an int; the object must not be delivered.
  bool Overflow() const { return overflow_; }
  void MarkOverflow() { overflow_ = true; }
  size_t Size() const { return count_; }

  void AddStyledLine(double x1, double y1, double x2, double y2, int width, int colour, int style);
  void AddCircle(double cx, double cy, double radius, int colour, int style, const char* layer);
  void AddArc(double cx, double cy, double radius, double start, double end, int width, int colour,
              int style);
  void AddSolid(const double xs[4], const double ys[4], int colour);
  void AddDot(double cx, double cy, double size, int colour, int style, const char* layer);
  void AddText(double x, double y, double height, int justify, int align, int colour,
               double rotation, const char* text);

  // Reports the object's connection points, then builds the caller's list (null when empty)
  // and leaves this list empty.
  DxfPrimitive* Deliver(DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn, DxfPointFn point_fn);

 private:
  struct Block {
    std::unique_ptr<int[]> ints;
    size_t used = 0;
  };
  struct Point {
    int x, y, kind;
  };
  // Converts every value or marks the overflow; false when one does not fit.
  bool Fit(std::initializer_list<double> values, int* out);
  // Stages a record of `type` with its values from `v`.
  void Push(int type, const int* v, const char* text = nullptr);

  bool has_point_fn_;
  bool overflow_ = false;
  size_t count_ = 0;
  std::vector<Block> blocks_;
  std::vector<Point> points_;
};

}  // namespace quillon
