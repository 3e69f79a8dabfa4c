#pragma once
// A polyline from one connection point to another, its points kept in steps and rows of the
// sheet so it follows every change of the grid. Its children: the start arrow, the end arrow,
// the description number (with the description text under it), then the connections that
// other lines branch off from or join it at.

#include <cstdint>
#include <optional>

#include "wendrel/graphic_object.h"

namespace wendrel {

class ArrowHead;
class DiagramSheet;
class SignalConnection;
class TextObject;

inline constexpr int32_t kAttrPointEdit = 0x200;
inline constexpr int32_t kPointSelected = 0x1;

struct LinePoint {
  double step = 0;
  double row = 0;
  int64_t flags = 0;
};

class SignalLine : public GraphicObject {
 public:
  explicit SignalLine(bool loading = false);

  void destroy() override;
  void draw(RecordTarget* target) override;
  void setSelected(bool selected) override;
  int mouseDown(double x, double y) override;
  // A line drawn from a signal element and let go over this line ends here, routed.
  int mouseUp(double x, double y) override;
  int doubleClick(double x, double y) override;
  // Pointer feedback (signal_line_feedback.cpp).
  int mouseMove(double x, double y) override;
  int deleteSelected() override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  // Points, relative to the line.
  int32_t pointCount() const;
  LinePoint pointAt(int32_t index) const;
  PointD pointPosition(int32_t index) const;
  void appendPoint(double x, double y, int64_t flags);
  void removePoint(int32_t index);
  void setPointPosition(int32_t index, PointD at);
  void setPointFlags(int32_t index, int64_t flags);
  // `at` (relative to the line) aligned with the neighbours of point `index` (the point after
  // the last one for `index` == pointCount()): vertical or horizontal when nearly so.
  PointD alignPoint(PointD at, int32_t index) const;
  // Index of the first point within `tolerance` of (x, y) in both x and y, or -1.
  int32_t pointNear(double x, double y, double tolerance) const;
  // True when `at` lies on the line within `tolerance`; `at` is then moved onto it.
  bool hitSegment(PointD* at, double tolerance) const;
  // The nearest point of the polyline and the index of its segment (-1 without points).
  PointD snapToLine(PointD at, int32_t* segment) const;
  // The place weighted `r` on the segment from point a to point b; nothing when either is
  // missing.
  std::optional<PointD> placeOn(int32_t a, int32_t b, double r) const;
  // Re-places the box, arrows, description and connections after points or the grid changed.
  void layout();

  ArrowHead* startArrow() const;
  ArrowHead* endArrow() const;
  TextObject* descriptionNumber() const;

  bool arrowAtStart() const { return arrow_at_start_; }
  bool arrowAtEnd() const { return arrow_at_end_; }
  bool showDescription() const { return show_description_; }
  void setArrowAtStart(bool on);
  void setArrowAtEnd(bool on);
  void setShowDescription(bool on);
  int32_t arrowAtStartPointNo() const { return start_point_no_; }
  double arrowAtStartRelPos() const { return start_rel_pos_; }
  int32_t arrowAtEndPointNo() const { return end_point_no_; }
  double arrowAtEndRelPos() const { return end_rel_pos_; }
  int32_t descriptionPointNo() const { return description_point_no_; }
  double descriptionRelPos() const { return description_rel_pos_; }
  void setArrowAtStartAnchor(int32_t index, double r) {
    start_point_no_ = index, start_rel_pos_ = r;
  }
  void setArrowAtEndAnchor(int32_t index, double r) { end_point_no_ = index, end_rel_pos_ = r; }
  void setDescriptionAnchor(int32_t index, double r) {
    description_point_no_ = index, description_rel_pos_ = r;
  }
  int32_t connection1() const { return connection1_; }
  int32_t connection2() const { return connection2_; }
  void setConnection1(int32_t id) { connection1_ = id; }
  void setConnection2(int32_t id) { connection2_ = id; }
  uint32_t color() const { return color_; }
  void setColor(uint32_t color) { color_ = color; }

  // Reading: whether the fields a file gave are usable (finite, within range, points in
  // threes of 8-byte entries, anchors on existing segments).
  bool fieldsSound() const;

 private:
  DiagramSheet* sheet() const;
  bool isAttachedEnd(int32_t index) const;
  int32_t hitPoint(double x, double y) const;
  // Inserts a point after the first point of the hit segment, keeping every anchor in place.
  void insertPoint(int32_t index, PointD at, int64_t flags);
  void storePoint(int32_t index, PointD at, int64_t flags, bool insert);
  // Ends the line under construction on this line at `at` (relative to this line).
  void endConstructionHere(SignalLine* other, PointD at, double margin);

  bool arrow_at_start_ = false;
  int32_t start_point_no_ = 0;
  double start_rel_pos_ = 1.0;
  bool arrow_at_end_ = false;
  int32_t end_point_no_ = 0;
  double end_rel_pos_ = 0;
  bool show_description_ = false;
  int32_t description_point_no_ = 0;
  double description_rel_pos_ = 0.5;
  int32_t connection1_ = -1;
  int32_t connection2_ = -1;
  uint32_t color_ = 0;
  ByteArray points_;  // three 8-byte entries per point: step, row, flags
};

// The line being drawn with the signal-line tool, or nullptr.
SignalLine* lineUnderConstruction();
void setLineUnderConstruction(SignalLine* line);
// Ends the construction: a line of one point is destroyed; a longer one is deselected and gets
// its end arrow on the last segment and its description on the middle one.
void finishLine(SignalLine* line);
// Destroys a line that never got its second point, with the junction it started from on
// another line.
void destroyUnfinishedLine(SignalLine* line);
// Destroys every line of `sheet` that has a single point: the one being drawn, and any that
// undo or redo brought back from a snapshot taken while it was drawn.
void destroyUnfinishedLines(DiagramSheet* sheet);
// A new line starting at `start` (relative to the sheet), first child of the sheet, selected,
// under construction.
SignalLine* startLine(DiagramSheet* sheet, PointD start, int32_t connection_id);
// The two bends of the route from a signal element's connection point `s` down (or up) to
// `r`, with `m` the height where a route that goes straight down turns.
struct RouteBends {
  PointD first, second;
};
RouteBends routeBends(PointD s, PointD r, double m);

// The relative position of `at` on the segment from `a` to `b`: from x when the x values differ
// by more than `margin`, else from y likewise, else 0.5.
double relativePosition(PointD at, PointD a, PointD b, double margin);

}  // namespace wendrel
