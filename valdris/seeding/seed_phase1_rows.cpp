// The rows of seeding phase 1: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_rows.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Holds the first batch of seeding data as a constant array of rows, which kSeedPhase1Rows hands
// out together with its length. Order matters, because a child row needs its parent to exist: row
// 11 makes 147 before row 12 names it as parent, and row 18 makes 183 before row 19 does. Long
// statement texts are split into adjacent literals that the compiler joins, so every piece but the
// last ends in "; " to keep the statements apart. Row 2 shows the bookkeeping: it sets six
// entries, e116 to e127, marks each with .e114, then adds all six to e128.
const SeedRow kRows[] = {
    // 1
    {1, 0, "e3..e111.e2 = true"},
    // 2
    {113, 112,
     "e114 = true; e116 = e115; e117 = true; e116.e114 = true; e118 = int 16; e119 = true; "
     "e118.e114 = true; e120 = int 0; e121 = true; e120.e114 = true; e123 = e122; "
     "e124 = true; e123.e114 = true; e125 = int 1; e126 = true; e125.e114 = true; "
     "e127 = false; e127.e114 = true; e123.e114 = true; e128 += e116; e128 += e118; "
     "e128 += e120; e128 += e123; e128 += e125; e128 += e127; e129 = e115"},
    // 3
    {130, 112, "e56 = real 0.0; e56.e131 = true; e132 += e56"},
    // 4
    {133, 112, "e135 = e134"},
    // 5
    {136, 112, "e135 = e137"},
    // 6
    {138, 112, ""},
    // 7
    {139, 112, "e135 = e140"},
    // 8
    {141, 112, "e135 = e142"},
    // 9
    {143, 112, "e135 = e144"},
    // 10
    {145, 112, "e135 = e146"},
    // 11
    {147, 112, ""},
    // 12
    {148, 147,
     "e114 = true; e149 = int 9; e150 += int 8; e128 += e71; e71 = real 0.0; e151 = true; "
     "e129 = e152"},
    // 13
    {154, 153, ""},
    // 14
    {155, 153, "e156 = int 1; e156.e157 = int 1; e159 = e158; e159.e157 = e158; e161 += e160"},
    // 15
    {162, 112,
     "e128 += e52; e52 = real 0.0; e161 += e160; e164 = e163; e135 = e165; e167 = e166; "
     "e129 = e168"},
    // 16
    {169, 112,
     "e114 = true; e149 = int 2; e150 += int 6; e128 += e87; e87 = e170; e87.e157 = e170; "
     "e171 = true; e128 += e57; e57 = real 30.0; e172 = true; e57.e114 = true; "
     "e161 += e160; e135 = e173; e174 = e173; e176 = e175; e132 += e41; e41 = e174; "
     "e41.e157 = e174; e164 = e177; e167 = e178; e129 = e169"},
    // 17
    {179, 112,
     "e114 = true; e149 = int 8; e150 += int 3; e150 += int 6; e150 += int 9; e135 = e180; "
     "e167 = e181; e129 = e182"},
    // 18
    {183, 112,
     "e184 = true; e149 = int 3; e150 += int 8; e185 = e85; e187 = e186; e128 += e71; "
     "e71 = real 0.0; e151 = true; e128 += e7; e7 = real -1.0; e188 = true"},
    // 19
    {189, 183,
     "e114 = true; e190 = e81; e190.e191 = true; e128 += e81; e81 = e192; e193 = true; "
     "e81.e90 = e194; e81.e157 = e192; e195 = true; e128 += e85; e85 = e192; "
     "e85.e157 = e192; e128 += e27; e27 = real 0.0; e128 += e83; e83 = e196; "
     "e83.e157 = e196; e197 = true; e161 += e160; e160 += e198; e160 += e199; e160 += e200; "
     "e160 += e201"},
};

}  // namespace

// The element count comes from the array itself, 19 here, so a new row needs no second edit. kRows
// must stay an array, since sizeof on a pointer would give a wrong count. The row numbers in the
// comments start at 1 and the array index at 0, so row 14 is kRows[13].
const SeedRowTable kSeedPhase1Rows = {kRows, sizeof kRows / sizeof kRows[0]};
