// The generic record of every diagram object, in text form (the circuit file's diagram block)
// and binary form (undo snapshots and the scratch copy of the same run).

#include "wendrel/graphic_object.h"
#include "wendrel/object_registry.h"
#include "wendrel/record_io.h"

namespace wendrel {

namespace {
// A child list never holds more ids than the registry has slots.
constexpr int64_t kMaxChildListBytes = int64_t{ObjectRegistry::kCapacity} * 4;

// An empty list passes whatever its entry size, as no id will be taken from it. A filled one must
// have 4-byte entries, because its contents are used as int32 ids.
bool validChildList(const ByteArray& list) { return list.entrySize() == 4 || list.count() == 0; }
}  // namespace

// Keys go out in the order in which readText asks for them. The type comes first but readText
// starts at "id", so whoever calls readText has already consumed "type" and its number.
void GraphicObject::writeText(LineWriter& out) const {
  out.flushPending();  // every record starts a new line
  out.append(
      "type %d id %ld attributes %ld x %.15g y %.15g width %.15g height %.15g super %ld subs %ld "
      "boundingBoxTolerance %d",
      object_type_, static_cast<long>(object_id_), static_cast<long>(attributes_), x_, y_, width_,
      height_, static_cast<long>(parent_id_), children_ ? 1L : 0L, tolerance_);
  // "subs" tells whether a list exists, not whether it holds anything: an empty list is written
  // too and comes back as an empty list, not as null.
  if (children_) {
    out.append(" subsarray");
    children_->writeText(out);
  }
}

// Everything is parsed into locals first. On failure the object has lost its cache, children and
// id, while its box, attributes, parent and tolerance keep their former values. Success sets the
// id but does not register the object.
bool GraphicObject::readText(TokenReader& in) {
  draw_cache_.reset();
  children_.reset();
  object_id_ = -1;
  std::optional<int64_t> id, attributes, parent, subs, tolerance;
  std::optional<double> x, y, width, height;
  if (!in.expectKey("id") || !(id = in.nextInteger())) return false;
  if (!in.expectKey("attributes") || !(attributes = in.nextInteger())) return false;
  if (!in.expectKey("x") || !(x = in.nextDouble())) return false;
  if (!in.expectKey("y") || !(y = in.nextDouble())) return false;
  if (!in.expectKey("width") || !(width = in.nextDouble())) return false;
  if (!in.expectKey("height") || !(height = in.nextDouble())) return false;
  if (!in.expectKey("super") || !(parent = in.nextInteger())) return false;
  if (!in.expectKey("subs") || !(subs = in.nextInteger())) return false;
  if (!in.expectKey("boundingBoxTolerance") || !(tolerance = in.nextInteger())) return false;
  // The check runs on the 64-bit values, before they are narrowed to int32. With a capacity of
  // 100000, ids from 0 to 99999 pass, and so does -1, which stands for no id or no parent.
  if (*id < -1 || *id >= ObjectRegistry::kCapacity || *parent < -1 ||
      *parent >= ObjectRegistry::kCapacity) {
    return false;
  }
  if (*subs != 0) {
    if (!in.expectKey("subsarray")) return false;
    auto list = std::make_unique<ByteArray>();
    if (!list->readText(in, kMaxChildListBytes) || !validChildList(*list)) return false;
    children_ = std::move(list);
  }
  attributes_ = static_cast<int32_t>(*attributes);
  x_ = *x;
  y_ = *y;
  width_ = *width;
  height_ = *height;
  parent_id_ = static_cast<int32_t>(*parent);
  tolerance_ = static_cast<int32_t>(*tolerance);
  object_id_ = static_cast<int32_t>(*id);
  return true;
}

// The field order differs from the text form: the parent follows the id directly. readBinary must
// mirror it exactly, since no keys mark the fields, and it too begins after the type.
void GraphicObject::writeBinary(BinaryWriter& out) const {
  out.putI32(object_type_);
  out.putI32(object_id_);
  out.putI32(parent_id_);
  out.putI32(attributes_);
  out.putI32(tolerance_);
  out.putF64(x_);
  out.putF64(y_);
  out.putF64(width_);
  out.putF64(height_);
  out.putI32(children_ ? 1 : 0);
  if (children_) children_->writeBinary(out);
}

bool GraphicObject::readBinary(BinaryReader& in) {
  draw_cache_.reset();
  children_.reset();
  object_id_ = -1;
  int32_t id, parent, attributes, tolerance, has_children;
  double x, y, width, height;
  if (!in.getI32(&id) || !in.getI32(&parent) || !in.getI32(&attributes) || !in.getI32(&tolerance))
    return false;
  if (!in.getF64(&x) || !in.getF64(&y) || !in.getF64(&width) || !in.getF64(&height)) return false;
  if (!in.getI32(&has_children)) return false;
  if (has_children != 0) {
    // The list is built apart and moved in only once it has been read and checked, so a failed
    // read leaves children_ null.
    auto list = std::make_unique<ByteArray>();
    if (!list->readBinary(in, kMaxChildListBytes) || !validChildList(*list)) return false;
    children_ = std::move(list);
  }
  attributes_ = attributes;
  tolerance_ = tolerance;
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  parent_id_ = parent;
  object_id_ = id;
  return true;
}

}  // namespace wendrel
