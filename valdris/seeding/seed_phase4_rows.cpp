// The rows of seeding phase 4: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Supplies a batch of thirteen rows, seven of which share one parent, and exposes them through
// kSeedPhase4Rows. Row 1 makes 418 and rows 2 to 8 hang from it, so it has to stay ahead of them.
// Row 1 adds e160 to e161 once; rows 2 to 8 then add their own entries to e160 and do not repeat
// that step. Row 13 does carry it, as the row of its parent 202 in phase 2 has no such statement.
// Rows 7 and 8 follow one pattern with the same numbers, such as 50.0 for e10, and differ in names
// such as e465 and e470.
const SeedRow kRows[] = {
    // 1
    {418, 112,
     "e128 += e81; e81 = e170; e81.e157 = e170; e128 += e67; e67 = real 100.0; e419 = true; "
     "e132 += e41; e41 = e174; e41.e157 = e174; e161 += e160"},
    // 2
    {420, 418,
     "e114 = true; e135 = e421; e176 = e422; e174 = e421; e164 = e423; e167 = e424; "
     "e129 = e425; e128 += e426; e427 = true; e426 = int 65535; e426.e114 = true; e184 = true; "
     "e160 += e428; e160 += e429; e160 += e430"},
    // 3
    {431, 418,
     "e176 = e432; e176 += e433; e174 = e432; e135 = e432; e164 = e423; e167 = e434; "
     "e129 = e435; e184 = true; e160 += e428; e160 += e429; e160 += e430"},
    // 4
    {436, 418,
     "e114 = true; e149 = int 1; e150 += int 4; e190 = e87; e187 = e437; e128 += e87; "
     "e87 = e170; e87.e157 = e170; e160 += e438; e160 += e439; e160 += e440; e176 = e441; "
     "e174 = e441; e135 = e441; e167 = e442; e129 = e443"},
    // 5
    {444, 418,
     "e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; e128 += e87; "
     "e87 = e170; e87.e157 = e170; e171 = true; e160 += e445; e160 += e439; e160 += e440; "
     "e176 = e446; e174 = e446; e164 = e447; e129 = e448; e167 = e449; e135 = e446"},
    // 6
    {450, 418,
     "e114 = true; e149 = int 5; e150 += int 6; e190 = e85; e190.e191 = true; e128 += e85; "
     "e85 = e192; e357 = true; e85.e90 = e194; e85.e157 = e192; e195 = true; e185 = e87; "
     "e187 = e437; e128 += e87; e87 = e170; e87.e157 = e170; e171 = true; e128 += e28; "
     "e28 = real 5.0; e451 = true; e28.e224 = e35; e28.e114 = true; e128 += e35; "
     "e35 = real 5.0; e452 = true; e35.e114 = true; e160 += e453; e160 += e454; e160 += e455; "
     "e176 = e456; e174 = e456; e164 = e457; e135 = e456; e167 = e458; e129 = e459; "
     "e461 = e460; e213 = e276"},
    // 7
    {282, 418,
     "e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; e128 += e87; "
     "e87 = e170; e87.e157 = e170; e171 = true; e128 += e10; e10 = real 50.0; e462 = true; "
     "e10.e114 = true; e160 += e463; e160 += e439; e160 += e464; e135 = e465; e176 = e465; "
     "e174 = e465; e164 = e466; e167 = e467; e129 = e468; e213 = e276"},
    // 8
    {285, 418,
     "e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; e128 += e87; "
     "e87 = e170; e87.e157 = e170; e171 = true; e128 += e10; e10 = real 50.0; e462 = true; "
     "e10.e114 = true; e160 += e469; e160 += e439; e160 += e464; e135 = e470; e176 = e470; "
     "e174 = e470; e164 = e466; e167 = e471; e129 = e472; e213 = e276"},
    // 9
    {473, 112,
     "e114 = true; e149 = int 11; e150 += int 12; e128 += e63; e63 = real 100.0; e474 = true; "
     "e128 += e64; e64 = real 10.0; e475 = true; e128 += e85; e85 = e170; e85.e157 = e170; "
     "e85.e90 = e476; e190 = e85; e187 = e437; e128 += e8; e8 = e170; e270 = true; "
     "e161 += e160; e160 += e477; e160 += e478; e160 += e479; e160 += e275; e135 = e480; "
     "e85.e481 = e480; e85.e483 = e482; e129 = e484; e164 = e485"},
    // 10
    {486, 162, "e135 = e487; e164 = e488; e184 = true"},
    // 11
    {489, 155, "e160 += e490; e129 = e491; e128 += e492; e492 = int 2; e492.e114 = true"},
    // 12
    {493, 147,
     "e114 = true; e128 += e494; e494.e114 = true; e128 += e495; e495.e114 = true; "
     "e128 += e19; e19 = real 0.0; e128 += e52; e52 = real 0.0; e52.e90 = e496; e128 += e497; "
     "e497.e114 = true; e129 = e498; e128 += e68; e68.e114 = true; e211 = true; "
     "e68 = real 0.0; e499 = real 0.005; e161 += e160; e160 += e500; e160 += e501; "
     "e128 += e502; e502.e114 = true; e503 = true; e502 = e504; e128 += e505; "
     "e505.e114 = true; e506 = true"},
    // 13
    {507, 202,
     "e52.e90 = e496; e52 = real 0.0; e52.e131 = true; e128 += e52; e161 += e160; "
     "e160 += e508; e160 += e509; e160 += e510; box 0 0 12288 12288; e129 = e511"},
};

}  // namespace

// Rows 10 to 13 reach back to earlier tables: 162, 155 and 147 have their rows in phase 1 and 202
// has its row in phase 2, so those objects must exist before this table is run. Row 11 adds e490
// to e160 with no e161 += e160, because row 14 of phase 1 has that step for 155. The division
// yields 13 at compile time, and the comma after the last row adds no element. As a const at
// namespace scope, the table can be linked from other files only if an earlier declaration makes
// it extern.
const SeedRowTable kSeedPhase4Rows = {kRows, sizeof kRows / sizeof kRows[0]};
