#pragma once
// What one conversion works with: the option tables, the drawing read from the file, the
// caller's callbacks, the records of the object being built and the limits that keep a
// damaged or hostile drawing from running away.
#include "quillon/dxf_geometry.h"
#include "quillon/dxf_options.h"
#include "quillon/dxf_record_list.h"
#include "quillon/dxf_table.h"
#include "quillon/quillon.h"

namespace quillon {

struct DxfLimits {
  // Block insertions nested deeper than this (a block inserting itself, directly or not,
  // included) fail the conversion.
  int max_insert_depth = 32;
  // The records a drawing may expand to, counting every insertion of every block; beyond it
  // the conversion fails instead of exhausting the caller's memory.
  long max_expanded_records = 16000000;
};

struct DxfCallbacks {
  DxfObjectFn object_fn = nullptr;
  DxfAllocFn alloc_fn = nullptr;
  DxfStrdupFn strdup_fn = nullptr;
  DxfPointFn point_fn = nullptr;
};

struct DxfConversion {
  DxfConversion(const DxfOptions& o, const DxfBlockTable& t, const DxfCallbacks& c,
                const DxfLimits& l = {})
      : options(o), table(t), callbacks(c), limits(l), records(c.point_fn != nullptr) {}

  const DxfOptions& options;
  const DxfBlockTable& table;
  DxfCallbacks callbacks;
  DxfLimits limits;
  DxfRecordList records;
};

enum class DxfBuildResult {
  kBuilt,
  kNoEntities,    // no ENTITIES section
  kMissingBlock,  // an object per insertion was asked for an undefined block
  kTooDeep,       // insertions nested past the depth limit, or a cycle
  kTooLarge,      // the drawing expands past the record limit
  kOutOfRange,    // a coordinate or size does not fit the records' ints
};

// Nesting depth, cycles and expanded size of the insertions reachable from `root`.
DxfBuildResult CheckDxfInsertions(const DxfBlockTable& table, const DxfBlockEntry& root,
                                  const DxfLimits& limits);

// Widens `extents` by the drawable entities of `block` as placed, recursively.
void MeasureDxfBlock(const DxfConversion& c, const DxfBlockEntry& block, const Placement& placement,
                     Extents& extents, int depth);

struct EmitFrame {
  Placement placement;  // origin, scale, rotation, mirror
  double left = 0.0;    // minimum x of the object's extents
  double top = 0.0;     // maximum y of the object's extents
};

// Appends the records of the entities of `block` to c.records.
void EmitDxfRecords(DxfConversion& c, const EmitFrame& frame, const DxfBlockEntry& block,
                    bool expand_inserts, bool only_inserts, int depth);

// Measures, builds and delivers the objects of the ENTITIES section by the two flag bits.
DxfBuildResult BuildDxfObjects(DxfConversion& c, int sheet, float scale, unsigned flags);

}  // namespace quillon
