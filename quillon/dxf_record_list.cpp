/*
 * Stages the records of one object as packed ints, then rebuilds them as a linked list in the
 * caller's memory. The Add methods convert their coordinates through Fit and stage the result with
 * Push, except that circles and dots on the two connection layers can become points instead.
 * Deliver reports those points, walks the blocks in the layout Push wrote and empties the list. It
 * does not look at the overflow flag, so callers test Overflow() first.
 */
#include "quillon/dxf_record_list.h"

#include <cmath>
#include <cstring>

#include "quillon/dxf_numbers.h"

namespace quillon {

namespace {
constexpr char kConnectionLayer[] = "CONNECTIONS";
constexpr char kTJunctionLayer[] = "TCONNECTIONS";
// The kind passed as the third argument of the point callback.
constexpr int kPointFromCircle = 0;
constexpr int kPointFromDot = 1;
// 64 KiB per block of staged records: small enough that delivery hands memory back in
// steps, large enough that staging rarely allocates.
constexpr size_t kBlockInts = 16384;
// A text record keeps its text's address after its values.
constexpr size_t kPointerInts = sizeof(const char*) / sizeof(int);

// How many values follow the type in the staged stream.
int StagedValueCount(int type) {
  // Push writes and Deliver skips by these counts, so each must match the values its Add method
  // fills in and NewRecord reads. A wrong count would make Deliver take a value for the next
  // record's type.
  switch (type) {
    case kDxfPrimitiveLine:
      return 4;
    case kDxfPrimitiveStyledLine:
      return 7;
    case kDxfPrimitiveCircle:
      return 5;
    case kDxfPrimitiveArc:
      return 8;
    case kDxfPrimitiveSolid:
      return 9;
    case kDxfPrimitiveDot:
      return 5;
    case kDxfPrimitiveText:
      return 7;
    default:
      return 0;
  }
}

// One record in memory from the caller's allocator, or null when it gave none.
DxfPrimitive* NewRecord(DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn, int type, const int* v,
                        const char* text) {
  const size_t size = DxfPrimitiveSize(type);
  void* memory = alloc_fn(static_cast<int>(size));
  if (!memory) return nullptr;
  // Fields the switch does not set, such as next, start as zero.
  std::memset(memory, 0, size);
  DxfPrimitive* record = static_cast<DxfPrimitive*>(memory);
  record->type = type;
  switch (type) {
    case kDxfPrimitiveLine: {
      auto* p = static_cast<DxfLinePrimitive*>(record);
      p->x1 = v[0], p->y1 = v[1], p->x2 = v[2], p->y2 = v[3];
      break;
    }
    case kDxfPrimitiveStyledLine: {
      auto* p = static_cast<DxfStyledLinePrimitive*>(record);
      p->x1 = v[0], p->y1 = v[1], p->x2 = v[2], p->y2 = v[3];
      p->width = v[4], p->colour = v[5], p->style = v[6];
      break;
    }
    case kDxfPrimitiveCircle: {
      auto* p = static_cast<DxfCirclePrimitive*>(record);
      p->cx = v[0], p->cy = v[1], p->radius = v[2], p->colour = v[3], p->style = v[4];
      break;
    }
    case kDxfPrimitiveArc: {
      auto* p = static_cast<DxfArcPrimitive*>(record);
      p->cx = v[0], p->cy = v[1], p->radius = v[2], p->start = v[3], p->end = v[4];
      p->width = v[5], p->colour = v[6], p->style = v[7];
      break;
    }
    case kDxfPrimitiveSolid: {
      auto* p = static_cast<DxfSolidPrimitive*>(record);
      p->x1 = v[0], p->y1 = v[1], p->x2 = v[2], p->y2 = v[3];
      p->x3 = v[4], p->y3 = v[5], p->x4 = v[6], p->y4 = v[7];
      p->colour = v[8];
      break;
    }
    case kDxfPrimitiveDot: {
      auto* p = static_cast<DxfDotPrimitive*>(record);
      p->cx = v[0], p->cy = v[1], p->size = v[2], p->colour = v[3], p->style = v[4];
      break;
    }
    case kDxfPrimitiveText: {
      auto* p = static_cast<DxfTextPrimitive*>(record);
      p->x = v[0], p->y = v[1], p->height = v[2], p->h_justify = v[3], p->v_align = v[4];
      p->colour = v[5], p->rotation = v[6];
      // The record gets its own copy of the text through the caller's function, or a null text
      // when no such function was given.
      p->text = strdup_fn ? strdup_fn(text) : nullptr;
      break;
    }
    default:
      break;
  }
  return record;
}

}  // namespace

bool DxfRecordList::Fit(std::initializer_list<double> values, int* out) {
  for (double value : values) {
    // Stops at the first value that does not fit; those before it are already in out, so callers
    // must return without using the array. The flag stays set until Clear, however many later
    // values fit.
    if (!FitsInt(value)) {
      overflow_ = true;
      return false;
    }
    *out++ = TruncateToInt(value);
  }
  return true;
}

void DxfRecordList::Clear() {
  blocks_.clear();
  points_.clear();
  count_ = 0;
  overflow_ = false;
}

void DxfRecordList::Push(int type, const int* v, const char* text) {
  const int count = StagedValueCount(type);
  // A record never straddles two blocks, which lets Deliver read it through one pointer. A plain
  // line needs 1 + 4 = 5 ints, so with 16380 of 16384 used the 4 left stay unused and a new block
  // is opened.
  const size_t need =
      1 + static_cast<size_t>(count) + (type == kDxfPrimitiveText ? kPointerInts : 0);
  if (blocks_.empty() || kBlockInts - blocks_.back().used < need) {
    // The ints start uninitialised; only the first `used` of them are ever read.
    blocks_.push_back({std::make_unique_for_overwrite<int[]>(kBlockInts), 0});
  }
  Block& block = blocks_.back();
  int* out = block.ints.get() + block.used;
  *out++ = type;
  std::memcpy(out, v, sizeof(int) * count);
  // Only the address is staged, so the text must stay alive and in place until Deliver. It is
  // copied as bytes because an int position need not be aligned for a pointer.
  if (type == kDxfPrimitiveText) std::memcpy(out + count, &text, sizeof(text));
  block.used += need;
  ++count_;
}

void DxfRecordList::AddStyledLine(double x1, double y1, double x2, double y2, int width, int colour,
                                  int style) {
  int v[7];
  if (!Fit({x1, y1, x2, y2}, v)) return;
  // Black, solid hairlines are plain lines: readers take type 1 as exactly that.
  if (width == 0 && colour == 0 && style == kDxfStyleSolid) {
    Push(kDxfPrimitiveLine, v);
    return;
  }
  v[4] = width, v[5] = colour, v[6] = style;
  Push(kDxfPrimitiveStyledLine, v);
}

void DxfRecordList::AddCircle(double cx, double cy, double radius, int colour, int style,
                              const char* layer) {
  int v[5];
  if (!Fit({cx, cy, radius}, v)) return;
  // With a point callback, a circle on this layer is reported as a connection point and not drawn;
  // without one it is an ordinary circle. The match is case-sensitive, and the radius must fit an
  // int even though the point drops it.
  if (has_point_fn_ && std::strcmp(layer, kConnectionLayer) == 0) {
    points_.push_back({v[0], v[1], kPointFromCircle});
    return;
  }
  v[3] = colour, v[4] = style;
  Push(kDxfPrimitiveCircle, v);
}

void DxfRecordList::AddArc(double cx, double cy, double radius, double start, double end, int width,
                           int colour, int style) {
  int v[8];
  // The angles go through the same test as the coordinates and are not folded as a text's rotation
  // is, so one that does not fit fails the whole object.
  if (!Fit({cx, cy, radius, start, end}, v)) return;
  v[5] = width, v[6] = colour, v[7] = style;
  Push(kDxfPrimitiveArc, v);
}

void DxfRecordList::AddSolid(const double xs[4], const double ys[4], int colour) {
  int v[9];
  // Corners are staged as x, y pairs, the order in which NewRecord reads them back.
  if (!Fit({xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]}, v)) return;
  v[8] = colour;
  Push(kDxfPrimitiveSolid, v);
}

void DxfRecordList::AddDot(double cx, double cy, double size, int colour, int style,
                           const char* layer) {
  int v[5];
  if (!Fit({cx, cy, size}, v)) return;
  // The same replacement as for circles, but with its own layer and kind.
  if (has_point_fn_ && std::strcmp(layer, kTJunctionLayer) == 0) {
    points_.push_back({v[0], v[1], kPointFromDot});
    return;
  }
  v[3] = colour, v[4] = style;
  Push(kDxfPrimitiveDot, v);
}

void DxfRecordList::AddText(double x, double y, double height, int justify, int align, int colour,
                            double rotation, const char* text) {
  int v[7];
  if (!Fit({x, y, height}, v)) return;
  // The rotation is a direction: whole turns beyond the int range are folded, not refused.
  v[3] = justify, v[4] = align, v[5] = colour;
  // A rotation of 3600000090 is beyond a 32-bit int and folds to 90, while 450 fits and is kept as
  // it is.
  const double folded = FitsInt(rotation) ? rotation : std::fmod(rotation, 360.0);
  // The fmod of an infinite rotation is NaN, not an angle, so the result is tested again before
  // conversion.
  if (!FitsInt(folded)) {
    overflow_ = true;
    return;
  }
  v[6] = TruncateToInt(folded);
  Push(kDxfPrimitiveText, v, text);
}

DxfPrimitive* DxfRecordList::Deliver(DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn,
                                     DxfPointFn point_fn) {
  if (point_fn) {
    for (const Point& p : points_) point_fn(p.x, p.y, p.kind);
  }
  DxfPrimitive* head = nullptr;
  // Points at the link to fill next: head at first, then the next field of the last record kept.
  // An empty list or a dropped record therefore needs no special case.
  DxfPrimitive** tail = &head;
  for (Block& block : blocks_) {
    const int* at = block.ints.get();
    const int* const end = at + block.used;
    while (at < end) {
      const int type = *at++;
      const int* v = at;
      // Moves past the values before allocating, so that a record the allocator refuses does not
      // upset the reading of those after it.
      at += StagedValueCount(type);
      const char* text = nullptr;
      if (type == kDxfPrimitiveText) {
        std::memcpy(&text, at, sizeof(text));
        at += kPointerInts;
      }
      DxfPrimitive* record = NewRecord(alloc_fn, strdup_fn, type, v, text);
      if (!record) continue;
      *tail = record;
      tail = &record->next;
    }
    // Handed over: the caller's records may take this memory from here on.
    block.ints.reset();
  }
  *tail = nullptr;
  // Also removes the Block entries whose memory was just released; otherwise the next Push could
  // write through a null pointer.
  Clear();
  return head;
}

}  // namespace quillon
