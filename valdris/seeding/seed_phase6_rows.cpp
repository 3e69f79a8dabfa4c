// The rows of seeding phase 6: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

const SeedRow kRows[] = {
    // 1
    {705, 210,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e128 += e76; e76 = e216; e712 = true; "
     "e76.e114 = true; e128 += e77; e77 = e666; e713 = true; e77.e114 = true; e128 += e33; "
     "e33 = real 0.0; e128 += e75; e75 = real 0.0; e128 += e78; e78 = real 0.0"},
    // 2
    {714, 210, "e128 += e65; e522 = true; e65 = real 0.02; e68 = real 0.015"},
    // 3
    {715, 714, "e42 = e523; e42.e90 = e540; e42.e716 = int 24; e42.e157 = e523"},
    // 4
    {717, 714, "e42 = e192; e42.e90 = e554; e42.e718 = int 24; e42.e157 = e192"},
    // 5
    {719, 715, "e128 += e48; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; e195 = true"},
    // 6
    {720, 717, "e128 += e48; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; e195 = true"},
    // 7
    {721, 210,
     "e128 += e65; e522 = true; e65 = real 0.02; e68 = real 0.015; e42 = e192; e42.e90 = e554; "
     "e42.e718 = int 24"},
    // 8
    {722, 715,
     "e190.e191 = true; e195 = true; e541 = true; e160 += e723; e160 += e724; e160 += e725; "
     "e42.e671 = e726; e42.e278 = e727; e135 = e726; e129 = e728; e461 = e729; e164 = e730; "
     "e520 = int 45; e520 += int 47"},
    // 9
    {731, 717,
     "e190.e191 = true; e195 = true; e541 = true; e160 += e723; e160 += e724; e160 += e725; "
     "e42.e278 = e732; e42.e671 = e733; e135 = e732; e129 = e734; e461 = e729; e164 = e735; "
     "e520 = int 49"},
};

}  // namespace

const SeedRowTable kSeedPhase6Rows = {kRows, sizeof kRows / sizeof kRows[0]};
