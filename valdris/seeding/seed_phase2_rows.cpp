// The rows of seeding phase 2: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_rows.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Gives the second batch of seeding rows, which extends the object tree begun in phase 1, and
// publishes it through kSeedPhase2Rows. Objects 147 and 155, the parents in rows 8 and 10, have
// their own rows in phase 1. Object 214 is handled twice: row 3 creates it under 210 and row 5
// looks it up to set e190.e191, so row 5 has to come after row 3. Row 10 adds to e160 without e161
// += e160, a step the row of its parent 155 already has.
const SeedRow kRows[] = {
    // 1
    {202, 112,
     "e204 = e203; e206.e205 = int 0; e206.e207 = int 0; e208.e205 = int 0; "
     "e208.e207 = int 0; e209.e205 = int 0; e209.e207 = int 0; box 0 0 12288 12288"},
    // 2
    {210, 112,
     "e184 = true; e128 += e68; e211 = true; e128 += e42; e190 = e42; e161 += e160; "
     "e213 = e212"},
    // 3
    {214, 210,
     "e128 += e48; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; e128 += e49; "
     "e217 = true; e195 = true"},
    // 4
    {218, 210, "e190.e191 = true"},
    // 5
    {214, kFindObject, "e190.e191 = true"},
    // 6
    {219, 112,
     "e184 = true; e114 = true; e128 += e3; e3 = real 2.01; e220 = true; e128 += e4; "
     "e4 = real 1.23; e221 = true; e128 += e22; e22 = real 200.0; e222 = true; "
     "e22.e114 = true; e128 += e71; e71 = real 0.0; e71.e224 = e223; e151 = true; "
     "e71.e114 = true; e128 += e223; e223 = real 0.0; e225 = true; e223.e114 = true; "
     "e128 += e15; e15 = real 0.0; e226 = true; e15.e114 = true; e128 += e88; "
     "e88 = real 0.0; e128 += e14; e14 = real 500.0; e227 = true; e128 += e228; "
     "e229 = true; e228 = e230; e228.e131 = false; e228.e114 = true; e231 = e139; "
     "e231.e232 = int 0; e231.e233 = int 0; e231.e234 = int 60; e231.e235 = int 69; "
     "e161 += e160; e160 += e236; e160 += e237; e160 += e238; e135 = e239; e204 = e240; "
     "e164 = e241; e167 = e242; e129 = e243; e128 += e244; e244.e114 = true; e128 += e245; "
     "e245.e114 = true"},
    // 7
    {246, 112, "e135 = e247"},
    // 8
    {248, 147,
     "e114 = true; e149 = int 4; e150 += int 1; e150 += int 4; e128 += e87; e87 = e170; "
     "e171 = true; e129 = e249"},
    // 9
    {250, 147,
     "e114 = true; e128 += e51; e51 = real 0.0; e128 += e24; e24 = real 0.0; e129 = e251; "
     "e128 += e252; e252.e114 = true; e128 += e253; e253.e114 = true"},
    // 10
    {254, 155, "e160 += e255; e129 = e256"},
    // 11
    {257, 112,
     "e128 += e51; e51 = real 0.0; e135 = e258; e259 = true; e161 += e160; e160 += e260; "
     "e160 += e261; e160 += e262"},
};

}  // namespace

// Entry 210, made in row 2, is the parent in rows 3 and 4 and again in rows of phases 6 and 8, so
// its number cannot be changed here alone. The pointer stays valid for the whole run because kRows
// has static storage.
const SeedRowTable kSeedPhase2Rows = {kRows, sizeof kRows / sizeof kRows[0]};
