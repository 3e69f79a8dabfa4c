// The rows of seeding phase 7: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Lists ten objects that hang from three parents made in phase 6, namely 715, 717 and 721; none of
// them is the parent of another, and kSeedPhase7Rows passes them on. The parent goes with a set of
// values that must change together. Where they are set under 715, e47 and e50 are e523, e44 is
// e192 and e135 repeats e42.e671. Under 717 and 721, e47 and e50 are e192, e44 is e523 and e135
// repeats e42.e278. Rows 1 and 2 are such a mirrored pair: e135 is e741 in the first and e749 in
// the second.
const SeedRow kRows[] = {
    // 1
    {736, 715,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; "
     "e77.e114 = true; e128 += e33; e33 = real 0.0; e44 = e192; e47 = e523; e50 = e523; "
     "e128 += e48; e48 = e523; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e195 = true; e190.e191 = true; e160 += e737; e160 += e738; e160 += e739; e160 += e740; "
     "e42.e671 = e741; e42.e278 = e742; e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; "
     "e151 = true; e128 += e7; e7 = real -1.0; e188 = true; e743 = e192; e135 = e741; "
     "e129 = e744; e461 = e745; e164 = e746; e520 = int 52"},
    // 2
    {747, 717,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; "
     "e77.e114 = true; e128 += e33; e33 = real 0.0; e44 = e523; e47 = e192; e50 = e192; "
     "e128 += e48; e48 = e192; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e195 = true; e190.e191 = true; e160 += e737; e160 += e738; e160 += e739; e160 += e740; "
     "e42.e671 = e748; e42.e278 = e749; e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; "
     "e151 = true; e128 += e7; e7 = real -1.0; e188 = true; e743 = e523; e135 = e749; "
     "e129 = e750; e461 = e745; e164 = e746; e520 = int 53"},
    // 3
    {751, 715,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; "
     "e77.e114 = true; e128 += e33; e33 = real 0.0; e44 = e192; e47 = e523; e50 = e523; "
     "e128 += e48; e48 = e523; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e195 = true; e190.e191 = true; e42.e605 = e540; e114 = true; e42.e671 = e752; "
     "e42.e278 = e753; e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; e151 = true; "
     "e128 += e7; e7 = real -1.0; e188 = true; e128 += e88; e88 = real 0.0; e754 = true; "
     "e128 += e11; e11 = e706; e707 = true; e11.e114 = true; e128 += e29; e29 = e131; "
     "e29.e157 = e131; e755 = true; e128 += e9; e9 = real 0.0; e756 = true; e160 += e757; "
     "e160 += e738; e160 += e758; e160 += e740; e135 = e752; e129 = e759; e461 = e760; "
     "e164 = e761; e520 = int 52"},
    // 4
    {762, 715,
     "e190.e191 = true; e541 = true; e160 += e723; e160 += e724; e160 += e725; "
     "e42.e671 = e763; e42.e278 = e764; e135 = e763; e129 = e765; e461 = e766; e164 = e767"},
    // 5
    {768, 715,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; "
     "e77.e114 = true; e128 += e33; e33 = real 0.0; e44 = e192; e47 = e523; e50 = e523; "
     "e128 += e48; e48 = e523; e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e195 = true; e190.e191 = true; e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; "
     "e151 = true; e128 += e7; e7 = real -1.0; e188 = true; e743 = e192; e160 += e737; "
     "e160 += e738; e160 += e739; e160 += e740; e42.e671 = e769; e42.e278 = e770; e135 = e769; "
     "e129 = e771; e164 = e772; e520 = int 45; e520 += int 47"},
    // 6
    {773, 721,
     "e190.e191 = true; e42.e157 = e192; e541 = true; e160 += e774; e160 += e775; "
     "e160 += e776; e42.e671 = e777; e42.e278 = e778; e135 = e778; e129 = e779; e164 = e780"},
    // 7
    {781, 715,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e17; "
     "e17 = e216; e17.e157 = e216; e128 += e18; e18 = e216; e18.e157 = e216; e711 = true; "
     "e128 += e77; e77 = e666; e713 = true; e77.e114 = true; e44 = e192; e47 = e523; "
     "e50 = e523; e541 = true; e160 += e782; e160 += e783; e160 += e784; e42.e671 = e785; "
     "e42.e278 = e786; e135 = e785; e129 = e787; e461 = e788; e164 = e789; e520 = int 50"},
    // 8
    {790, 717,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e17; "
     "e17 = e216; e17.e157 = e216; e128 += e18; e18 = e216; e18.e157 = e216; e711 = true; "
     "e128 += e77; e77 = e666; e713 = true; e77.e114 = true; e44 = e523; e47 = e192; "
     "e50 = e192; e541 = true; e160 += e782; e160 += e783; e160 += e784; e42.e671 = e791; "
     "e42.e278 = e792; e135 = e792; e129 = e793; e461 = e788; e164 = e789"},
    // 9
    {794, 721,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e17; "
     "e17 = e216; e17.e157 = e216; e128 += e18; e18 = e216; e18.e157 = e216; e711 = true; "
     "e128 += e77; e77 = e666; e713 = true; e44 = e523; e47 = e192; e50 = e192; "
     "e42.e157 = e192; e541 = true; e160 += e795; e160 += e796; e160 += e797; e42.e671 = e798; "
     "e42.e278 = e799; e135 = e799; e129 = e800; e164 = e801"},
    // 10
    {802, 721,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e128 += e44; e709 = true; "
     "e128 += e47; e710 = true; e128 += e17; e17 = e216; e17.e157 = e216; e128 += e18; "
     "e18 = e216; e18.e157 = e216; e711 = true; e44 = e523; e47 = e192; e114 = true; "
     "e541 = true; e160 += e803; e160 += e804; e160 += e805; e42.e278 = e806; e42.e671 = e807; "
     "e42.e224 = e50; e42.e114 = true; e128 += e50; e50 = e192; e50.e114 = true; e708 = true; "
     "e135 = e806; e129 = e808; e164 = e809; e520 = int 59; e520 += int 61"},
};

}  // namespace

// Before moving a row to another parent, check what that parent's row already sets. In phase 6 the
// rows of 715 and 717 set e42.e157 but the row of 721 does not, so rows 6 and 9 set it to e192
// themselves. No row here assigns e42 itself, since the rows of all three parents do, and e128 +=
// e42 stands higher still, in the row of 210. Rows 5 and 10 give e520 two numbers, = for the first
// and += for the second: 45 then 47, and 59 then 61.
const SeedRowTable kSeedPhase7Rows = {kRows, sizeof kRows / sizeof kRows[0]};
