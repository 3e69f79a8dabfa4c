// A signal line's record: its fields, then its point list.

#include <cmath>

#include "wendrel/object_registry.h"
#include "wendrel/record_io.h"
#include "wendrel/signal_line.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
// Three 8-byte entries per point, and no more points than a sheet could hold.
constexpr int64_t kMaxPointListBytes = int64_t{24} * 100000;

// The range is tested on the 64-bit value before narrowing: 4294967297 would otherwise turn into
// the valid-looking id 1. Anything out of range becomes -1, no connection.
int32_t idOrNone(int64_t value) {
  return value >= 0 && value < ObjectRegistry::kCapacity ? static_cast<int32_t>(value) : -1;
}
}  // namespace

// readText() expects these keys in exactly this order, so a field added or moved here must change
// there too.
void SignalLine::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  // The entry size decides, not the count, and the same flag is written as pointList, which tells
  // the reader whether a pointListArray follows.
  const bool has_points = points_.entrySize() != 0;
  out.append(
      " arrowAtStartP %d arrowAtStartPointNo %d arrowAtStartRelPos %.15g arrowAtEndP %d "
      "arrowAtEndPointNo %d arrowAtEndRelPos %.15g showDescriptionP %d descriptionPointNo %d "
      "descriptionRelPos %.15g connection1 %ld connection2 %ld pointList %ld color %ld",
      arrow_at_start_ ? 1 : 0, start_point_no_, start_rel_pos_, arrow_at_end_ ? 1 : 0,
      end_point_no_, end_rel_pos_, show_description_ ? 1 : 0, description_point_no_,
      description_rel_pos_, static_cast<long>(connection1_), static_cast<long>(connection2_),
      has_points ? 1L : 0L, static_cast<long>(color_));
  if (has_points) {
    out.append(" pointListArray");
    points_.writeText(out);
  }
}

// Numbers are parsed into locals first and copied to the members only once the whole record has
// been accepted. The point list is the exception: it is replaced during the read, and a failure
// after the base part leaves it empty.
bool SignalLine::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<int64_t> start_on, start_no, end_on, end_no, shown, description_no, c1, c2, list,
      color;
  std::optional<double> start_r, end_r, description_r;
  // Each assignment tests whether a number was read, not its value, so a 0 passes. The chain stops
  // at the first wrong key or number, leaving the later optionals empty.
  bool keys = in.expectKey("arrowAtStartP") && (start_on = in.nextInteger()) &&
              in.expectKey("arrowAtStartPointNo") && (start_no = in.nextInteger()) &&
              in.expectKey("arrowAtStartRelPos") && (start_r = in.nextDouble()) &&
              in.expectKey("arrowAtEndP") && (end_on = in.nextInteger()) &&
              in.expectKey("arrowAtEndPointNo") && (end_no = in.nextInteger()) &&
              in.expectKey("arrowAtEndRelPos") && (end_r = in.nextDouble()) &&
              in.expectKey("showDescriptionP") && (shown = in.nextInteger()) &&
              in.expectKey("descriptionPointNo") && (description_no = in.nextInteger()) &&
              in.expectKey("descriptionRelPos") && (description_r = in.nextDouble()) &&
              in.expectKey("connection1") && (c1 = in.nextInteger()) &&
              in.expectKey("connection2") && (c2 = in.nextInteger()) && in.expectKey("pointList") &&
              (list = in.nextInteger()) && in.expectKey("color") && (color = in.nextInteger());
  // Testing `keys` first keeps empty optionals from being dereferenced. The point numbers must fit
  // 32 bits before the casts below; a value outside refuses the record, whereas a bad connection
  // id merely reads as none.
  keys = keys && *start_no >= INT32_MIN && *start_no <= INT32_MAX && *end_no >= INT32_MIN &&
         *end_no <= INT32_MAX && *description_no >= INT32_MIN && *description_no <= INT32_MAX;
  // Old points must go even when the record has pointList 0, or they would survive into the newly
  // read line.
  points_.release();
  if (keys && *list != 0) {
    keys = in.expectKey("pointListArray") && points_.readText(in, kMaxPointListBytes);
    if (!keys) points_.release();
  }
  if (!keys) {
    markUnregistered();
    return false;
  }
  arrow_at_start_ = *start_on != 0;
  start_point_no_ = static_cast<int32_t>(*start_no);
  start_rel_pos_ = *start_r;
  arrow_at_end_ = *end_on != 0;
  end_point_no_ = static_cast<int32_t>(*end_no);
  end_rel_pos_ = *end_r;
  show_description_ = *shown != 0;
  description_point_no_ = static_cast<int32_t>(*description_no);
  description_rel_pos_ = *description_r;
  connection1_ = idOrNone(*c1);
  connection2_ = idOrNone(*c2);
  // Narrowing to 32 bits also restores a colour that was printed as a negative number where long
  // has 32 bits.
  color_ = static_cast<uint32_t>(*color);
  return true;
}

// The binary record has no keys and no list flag: the order and width of the fields are the
// format, and the point list is written even when empty. readBinary() must mirror it.
void SignalLine::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putI32(arrow_at_start_ ? 1 : 0);
  out.putI32(start_point_no_);
  out.putF64(start_rel_pos_);
  out.putI32(arrow_at_end_ ? 1 : 0);
  out.putI32(end_point_no_);
  out.putF64(end_rel_pos_);
  out.putI32(show_description_ ? 1 : 0);
  out.putI32(description_point_no_);
  out.putF64(description_rel_pos_);
  out.putI32(connection1_);
  out.putI32(connection2_);
  out.putI32(static_cast<int32_t>(color_));
  points_.writeBinary(out);
}

// Unlike readText(), this reads numbers straight into the members, so a failure part way leaves
// the earlier ones overwritten. The flags and the colour go through locals, because they are
// stored in other types, and change only on success.
bool SignalLine::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  int32_t start_on, end_on, shown, color;
  const bool ok = in.getI32(&start_on) && in.getI32(&start_point_no_) &&
                  in.getF64(&start_rel_pos_) && in.getI32(&end_on) && in.getI32(&end_point_no_) &&
                  in.getF64(&end_rel_pos_) && in.getI32(&shown) &&
                  in.getI32(&description_point_no_) && in.getF64(&description_rel_pos_) &&
                  in.getI32(&connection1_) && in.getI32(&connection2_) && in.getI32(&color) &&
                  points_.readBinary(in, kMaxPointListBytes);
  if (!ok) {
    points_.release();
    markUnregistered();
    return false;
  }
  arrow_at_start_ = start_on != 0;
  arrow_at_end_ = end_on != 0;
  show_description_ = shown != 0;
  color_ = static_cast<uint32_t>(color);
  return true;
}

// The caller must refuse the line when this is false.
bool SignalLine::fieldsSound() const {
  // A point takes three 8-byte entries, so the count must divide by three: 12 entries are four
  // points, 13 are refused. This comes before the loop below, which reads whole points. An empty
  // list passes whatever its entry size.
  if (points_.count() != 0 && (points_.entrySize() != 8 || points_.count() % 3 != 0)) return false;
  if (!soundValue(getX()) || !soundValue(getY()) || !soundValue(getWidth()) ||
      !soundValue(getHeight()))
    return false;
  if (!soundValue(start_rel_pos_) || !soundValue(end_rel_pos_) || !soundValue(description_rel_pos_))
    return false;
  const int32_t n = pointCount();
  for (int32_t i = 0; i < n; ++i) {
    const LinePoint point = pointAt(i);
    if (!soundValue(point.step) || !soundValue(point.row)) return false;
  }
  // n points make n - 1 segments, numbered 0 to n - 2. With four points the start arrow and the
  // description may name 0 to 2, while the end arrow may go up to 3. With no point or one, all
  // three must be 0.
  const int32_t last_segment = std::max(0, n - 2);
  return start_point_no_ >= 0 && start_point_no_ <= last_segment && description_point_no_ >= 0 &&
         description_point_no_ <= last_segment && end_point_no_ >= 0 &&
         end_point_no_ <= std::max(0, n - 1);
}

}  // namespace wendrel
