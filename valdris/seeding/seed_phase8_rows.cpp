// The rows of seeding phase 8: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Combines further rows under the phase 6 parents, a new parent with two children, and three rows
// directly under 112, all reached through kSeedPhase8Rows. Row 6 makes 848 and must precede rows 7
// and 8. Under 848, e50 is e186 and e135 repeats e42.e280, while e47 stays e192 and e44 stays
// e523; a row copied there from 721, where e50 is e192 and e135 repeats e42.e278, needs the first
// two changed. Rows 1 and 2 mirror each other by swapping e192 and e523, yet share e811 to e814,
// e818 and e819.
const SeedRow kRows[] = {
    // 1
    {810, 719,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; e128 += e75; "
     "e75 = real 0.0; e44 = e192; e47 = e523; e50 = e523; e190.e191 = true; e48 = e523; "
     "e160 += e811; e160 += e812; e160 += e813; e160 += e814; e42.e671 = e815; e42.e278 = e816; "
     "e135 = e815; e129 = e817; e461 = e818; e164 = e819"},
    // 2
    {820, 720,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; e128 += e75; "
     "e75 = real 0.0; e44 = e523; e47 = e192; e50 = e192; e190.e191 = true; e48 = e192; "
     "e160 += e811; e160 += e812; e160 += e813; e160 += e814; e42.e671 = e821; e42.e278 = e822; "
     "e135 = e822; e129 = e823; e461 = e818; e164 = e819"},
    // 3
    {824, 721,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e75; e75 = real 0.0; e128 += e78; e78 = real 0.0; "
     "e44 = e523; e47 = e192; e50 = e192; e42.e157 = e192; e128 += e48; e215 = true; e128 += e49; "
     "e217 = true; e49 = e192; e128 += e17; e17 = e216; e17.e157 = e216; e190.e191 = true; "
     "e48 = e192; e160 += e825; e160 += e826; e160 += e827; e160 += e828; e160 += e829; "
     "e42.e671 = e830; e42.e278 = e831; e135 = e831; e129 = e832; e164 = e833"},
    // 4
    {834, 721,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; e128 += e75; "
     "e75 = real 0.0; e44 = e523; e47 = e192; e50 = e192; e42.e157 = e192; e128 += e48; "
     "e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; e195 = true; e190.e191 = true; "
     "e48 = e192; e160 += e835; e160 += e836; e160 += e837; e160 += e828; e42.e671 = e838; "
     "e42.e278 = e839; e135 = e839; e129 = e840; e164 = e841"},
    // 5
    {842, 715,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e77; e77 = e666; e713 = true; e77.e114 = true; "
     "e128 += e33; e33 = real 0.0; e44 = e192; e47 = e523; e50 = e523; e128 += e48; e48 = e523; "
     "e215 = true; e128 += e17; e17 = e216; e17.e157 = e216; e195 = true; e190.e191 = true; "
     "e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; e151 = true; e128 += e7; e7 = real -1.0; "
     "e188 = true; e743 = e192; e160 += e737; e160 += e738; e160 += e739; e160 += e740; "
     "e42.e671 = e843; e42.e278 = e844; e135 = e843; e129 = e845; e461 = e846; e164 = e847"},
    // 6
    {848, 210,
     "e128 += e65; e522 = true; e65 = real 0.02; e68 = real 0.015; e42 = e186; e42.e90 = e849; "
     "e42.e716 = int -24; e42.e718 = int 24; e42.e157 = e186"},
    // 7
    {850, 848,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e128 += e50; e708 = true; e128 += e44; "
     "e709 = true; e128 += e47; e710 = true; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e128 += e18; e18 = e216; e18.e157 = e216; e711 = true; e128 += e76; e76 = e666; "
     "e712 = true; e128 += e77; e77 = e666; e713 = true; e44 = e523; e47 = e192; e50 = e186; "
     "e541 = true; e160 += e851; e160 += e804; e160 += e805; e42.e671 = e852; e42.e280 = e853; "
     "e42.e278 = e854; e135 = e853; e129 = e855; e461 = e856; e164 = e857; e520 = int 58"},
    // 8
    {858, 848,
     "e128 += e11; e11 = e706; e707 = true; e541 = true; e42.e224 = e50; e128 += e50; "
     "e708 = true; e128 += e44; e709 = true; e128 += e47; e710 = true; e128 += e18; e18 = e216; "
     "e18.e157 = e216; e711 = true; e128 += e76; e76 = e666; e712 = true; e128 += e77; "
     "e77 = e666; e713 = true; e128 += e75; e75 = real 0.0; e128 += e78; e78 = real 0.0; "
     "e44 = e523; e47 = e192; e50 = e186; e128 += e48; e215 = true; e48 = e186; e128 += e49; "
     "e217 = true; e49 = e186; e128 += e17; e17 = e216; e17.e157 = e216; e195 = true; "
     "e190.e191 = true; e48 = e186; e42.e671 = e859; e42.e280 = e860; e42.e278 = e861; "
     "e160 += e862; e160 += e826; e160 += e837; e160 += e828; e160 += e829; e135 = e860; "
     "e129 = e863; e461 = e864; e164 = e865"},
    // 9
    {866, 112,
     "e114 = true; e128 += e37; e37 = real 0.0; e37.e157 = real 0.0; e128 += e38; e38 = real 0.0; "
     "e128 += e39; e39 = real 0.0; e128 += e40; e40 = real 0.0; e128 += e68; e211 = true; "
     "e68 = real 0.015; e128 += e65; e522 = true; e65 = real 0.02; e128 += e43; e43 = e523; "
     "e867 = true; e43.e157 = e523; e128 += e42; e42 = e523; e42.e114 = true; e42.e224 = e50; "
     "e541 = true; e42.e90 = e554; e128 += e50; e50 = e523; e50.e114 = true; e708 = true; "
     "e190 = e42; e190.e191 = true; e213 = e212; e128 += e48; e48 = e523; e215 = true; "
     "e48.e114 = true; e128 += e17; e17 = e216; e868 = true; e17.e157 = e216; e128 += e46; "
     "e46 = e192; e46.e157 = e192; e46.e605 = e554; e161 += e160; e160 += e869; e160 += e870; "
     "e160 += e871; e132 += e41; e41 = e872; e41.e157 = e872; e872 = e873; e875 = e874; "
     "e877 = e876; e879 = e878; e881 = e880; e883 = e882; e885 = e884; e887 = e886; e135 = e888; "
     "e204 = e888; e129 = e889; e164 = e890; e891 = e43; e892 = e46; e213 = e212"},
    // 10
    {893, 112,
     "e114 = true; e128 += e37; e37 = real 0.0; e37.e157 = real 0.0; e128 += e38; e38 = real 0.0; "
     "e128 += e39; e39 = real 0.0; e128 += e40; e40 = real 0.0; e128 += e68; e211 = true; "
     "e68 = real 0.015; e128 += e65; e522 = true; e65 = real 0.02; e128 += e43; e43 = e523; "
     "e867 = true; e43.e157 = e523; e128 += e42; e42.e114 = true; e42 = e192; e42.e224 = e50; "
     "e541 = true; e42.e90 = e554; e128 += e50; e50 = e192; e50.e114 = true; e708 = true; "
     "e190 = e42; e190.e191 = true; e213 = e212; e128 += e48; e48 = e192; e215 = true; "
     "e48.e114 = true; e128 += e17; e17 = e216; e868 = true; e17.e157 = e216; e128 += e46; "
     "e46 = e192; e46.e157 = e192; e46.e605 = e554; e161 += e160; e160 += e894; e160 += e870; "
     "e160 += e895; e132 += e41; e41 = e877; e41.e157 = e877; e872 = e896; e875 = e897; "
     "e877 = e898; e879 = e899; e881 = e900; e883 = e901; e885 = e902; e887 = e903; e135 = e904; "
     "e204 = e904; e129 = e905; e164 = e890; e891 = e43; e892 = e46; e213 = e212"},
    // 11
    {906, 112,
     "e184 = true; e190 = e85; e190.e191 = true; e128 += e85; e85 = e192; e357 = true; "
     "e85.e90 = e554; e85.e157 = e192; e195 = true; e128 += e68; e211 = true; e68 = real 0.015; "
     "e128 += e66; e907 = true; e66 = real 0.3; e161 += e160; e160 += e908; e160 += e565; "
     "e160 += e909; e85.e671 = e910; e85.e278 = e911; e135 = e911; e129 = e912; e164 = e913"},
};

}  // namespace

// Whether a row adds an entry to e128 goes with what the rows above it in the tree have done. Row
// 6 just sets e68 to 0.015, since the row of its parent 210 has e128 += e68, while rows 9, 10 and
// 11 under 112 add it themselves. Likewise rows 1 and 2 assign e48 without adding it, as the rows
// of 719 and 720 do that, whereas rows 3, 4, 5 and 8 carry both steps. In rows 9 and 10, e135 and
// e204 take the same value: e888 in the first, e904 in the second.
const SeedRowTable kSeedPhase8Rows = {kRows, sizeof kRows / sizeof kRows[0]};
