// The rows of seeding phase 9: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Holds phase 9 as constant data that RunSeedRows applies from top to bottom, with entry numbers
// resolved through the name table passed alongside. Row order matters: row 55 creates 978, the
// parent of rows 60 to 72 and 80, and the lookups in rows 17, 23, 29, 41, 59 and 79 find objects
// created by rows 3, 2, 4, 1, 54 and 77. Statement order matters too: where a list is both set and
// appended to, as e128 in row 54, the plain assignment comes first, and an attribute gets its
// value before its sub-attributes such as e535.e536.
const SeedRow kRows[] = {
    // 1
    {914, 715,
     "e541 = true; e160 += e915; e160 += e916; e160 += e917; e42.e671 = e918; e42.e278 = e919; "
     "e135 = e918; e129 = e920; e461 = e921; e164 = e922"},
    // 2
    {923, 112,
     "e184 = true; e190 = e85; e190.e191 = true; e128 += e85; e85 = e192; e357 = true; "
     "e85.e90 = e554; e85.e157 = e192; e195 = true; e161 += e160; e160 += e924; e160 += e925; "
     "e160 += e926; e85.e671 = e927; e85.e278 = e928; e135 = e928; e129 = e923; e164 = e601"},
    // 3
    {929, 112,
     "e184 = true; e114 = true; e128 += e68; e211 = true; e68 = real 0.015; e128 += e65; "
     "e522 = true; e65 = real 0.02; e128 += e57; e57 = real -0.25; e172 = true; e57.e114 = true; "
     "e128 += e81; e81 = e523; e193 = true; e81.e157 = e523; e161 += e160; e160 += e930; "
     "e160 += e525; e160 += e526; e132 += e41; e41 = e527; e41.e157 = e527; e527 = e931; "
     "e530 = e932; e532 = e933; e135 = e931; e129 = e929; e164 = e934; e520 = int 72; e190 = e42; "
     "e213 = e212; e535 = e534; e535.e536 = int 55; e535.e537 = int 30"},
    // 4
    {935, 112,
     "e184 = true; e149 = int 12; e150 += int 11; e114 = true; e128 += e57; e57 = real 1.0; "
     "e172 = true; e57.e114 = true; e128 += e87; e87 = e170; e87.e157 = e170; e171 = true; "
     "e161 += e160; e160 += e936; e160 += e937; e160 += e938; e135 = e939; e174 = e939; "
     "e176 = e940; e132 += e41; e41 = e174; e41.e157 = e174; e129 = e941; e164 = e485"},
    // Rows 5 to 50: point layouts of classes made earlier.
    {512, kFindObject, "e942.e536 = int -10"},  // 5
    // 6
    {636, kFindObject,
     "e942.e536 = int -2; e942.e537 = int -11; e943.e536 = int 2; e943.e537 = int -11"},
    // 7
    {641, kFindObject,
     "e942.e536 = int -6; e942.e537 = int -11; e943.e536 = int 7; e943.e537 = int -11"},
    {659, kFindObject, "e942 = e944; e943 = e945; e942.e536 = int -10; e943.e536 = int -10"},  // 8
    {606, kFindObject, "e942.e536 = int -10; e942.e537 = int 6"},                              // 9
    // 10
    {621, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 11
    {627, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 12
    {665, kFindObject,
     "e942 = e945; e943 = e945; e946 = e944; e942.e536 = int 1; e942.e537 = int -10; "
     "e943.e536 = int 2; e943.e537 = int -10; e946.e536 = int 12"},
    // 13
    {674, kFindObject,
     "e942 = e945; e943 = e944; e942.e536 = int 1; e942.e537 = int -10; e943.e536 = int 11; "
     "e943.e537 = int -4"},
    // 14
    {681, kFindObject,
     "e942 = e945; e943 = e945; e946 = e944; e942.e536 = int 6; e942.e537 = int -10; "
     "e943.e536 = int -4; e943.e537 = int -10; e946.e536 = int 12"},
    {689, kFindObject, "e942.e537 = int 12; e943.e537 = int 12"},  // 15
    // 16
    {521, kFindObject,
     "e942 = e944; e943 = e947; e946 = e945; e942.e536 = int 13; e942.e537 = int -4; "
     "e943.e536 = int -12; e943.e537 = int 4; e946.e536 = int 13; e946.e537 = int 4"},
    // 17
    {929, kFindObject,
     "e942 = e944; e943 = e947; e946 = e945; e942.e536 = int 13; e942.e537 = int -4; "
     "e943.e536 = int -12; e943.e537 = int 4; e946.e536 = int 13; e946.e537 = int 4"},
    // 18
    {538, kFindObject,
     "e942 = e944; e943 = e945; e946 = e947; e942.e536 = int 13; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int 4; e946.e536 = int -5; e946.e537 = int -10"},
    // 19
    {553, kFindObject,
     "e942 = e944; e943 = e945; e946 = e948; e942.e536 = int 13; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int 4; e946.e536 = int -5; e946.e537 = int -10"},
    // 20
    {699, kFindObject,
     "e942 = e945; e943 = e944; e946 = e947; e942.e536 = int -5; e942.e537 = int 11; "
     "e943.e536 = int 7; e943.e537 = int 11; e946.e536 = int 12; e946.e537 = int -3"},
    {906, kFindObject, "e942.e536 = int -9; e942.e537 = int -4; e943.e537 = int 12"},  // 21
    {486, kFindObject, "e942.e536 = int -10; e942.e537 = int 4"},                      // 22
    {923, kFindObject, "e942.e536 = int -10; e942.e537 = int 4"},                      // 23
    // 24
    {866, kFindObject,
     "e942.e536 = int 14; e943.e536 = int -12; e943.e537 = int -7; e946.e536 = int 18; "
     "e946.e537 = int -7; e949.e536 = int -12; e949.e537 = int -7; e950.e536 = int 10; "
     "e950.e537 = int -9; e951.e536 = int -12; e951.e537 = int -7; e952.e536 = int 17; "
     "e952.e537 = int -7; e953.e536 = int -12; e953.e537 = int -7; e954.e536 = int 10; "
     "e954.e537 = int -7; e955.e536 = int 13"},
    // 25
    {893, kFindObject,
     "e942.e536 = int 14; e943.e536 = int -12; e943.e537 = int -7; e946.e536 = int 18; "
     "e946.e537 = int -7; e949.e536 = int -12; e949.e537 = int -7; e950.e536 = int 10; "
     "e950.e537 = int -9; e951.e536 = int -12; e951.e537 = int -7; e952.e536 = int 17; "
     "e952.e537 = int -7; e953.e536 = int -12; e953.e537 = int -7; e954.e536 = int 10; "
     "e954.e537 = int -7; e955.e536 = int 13"},
    // 26
    {574, kFindObject,
     "e942 = e947; e943 = e948; e946 = e944; e949 = e945; e942.e536 = int 2; e942.e537 = int 12; "
     "e943.e536 = int -2; e943.e537 = int 12; e946.e536 = int -10; e946.e537 = int -4; "
     "e949.e536 = int -10; e949.e537 = int 4"},
    // 27
    {595, kFindObject,
     "e942.e536 = int -4; e942.e537 = int -9; e943.e536 = int 11; e943.e537 = int 4"},
    {649, kFindObject, "e942.e536 = int -4; e942.e537 = int -10"},  // 28
    // 29
    {935, kFindObject,
     "e942.e536 = int -2; e942.e537 = int 12; e943.e536 = int -3; e943.e537 = int 12"},
    // 30
    {563, kFindObject,
     "e942.e536 = int 12; e942.e537 = int -4; e943.e536 = int 12; e943.e537 = int 4"},
    // 31
    {762, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 32; e535.e537 = int 22"},
    // 32
    {722, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 27; e535.e537 = int 19"},
    // 33
    {731, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 27; e535.e537 = int 19"},
    // 34
    {736, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 29; e535.e537 = int 22"},
    // 35
    {747, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 29; e535.e537 = int 22"},
    // 36
    {751, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 31; e535.e537 = int 22"},
    // 37
    {842, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 28; e535.e537 = int 20"},
    // 38
    {768, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 28; e535.e537 = int 22"},
    // 39
    {781, kFindObject,
     "e942 = e944; e943 = e945; e946 = e947; e942.e536 = int -10; e942.e537 = int -4; "
     "e943.e536 = int -10; e943.e537 = int 4; e946.e536 = int -9; e946.e537 = int -9; "
     "e535 = e534; e535.e536 = int 29; e535.e537 = int 22"},
    // 40
    {790, kFindObject,
     "e942 = e944; e943 = e945; e946 = e948; e942.e536 = int -10; e942.e537 = int -4; "
     "e943.e536 = int -10; e943.e537 = int 4; e946.e536 = int -9; e946.e537 = int -9; "
     "e535 = e534; e535.e536 = int 29; e535.e537 = int 22"},
    // 41
    {914, kFindObject,
     "e942 = e944; e943 = e945; e946 = e947; e949 = e956; e942.e536 = int -10; "
     "e942.e537 = int -4; e943.e536 = int -10; e943.e537 = int 4; e946.e536 = int -9; "
     "e946.e537 = int -9; e949.e536 = int -13; e949.e537 = int 4; e535 = e534; "
     "e535.e536 = int 41; e535.e537 = int 22"},
    // 42
    {820, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 36; e535.e537 = int 22"},
    // 43
    {810, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int -10; e942.e537 = int -4; e943.e536 = int -10; "
     "e943.e537 = int 4; e535 = e534; e535.e536 = int 36; e535.e537 = int 22"},
    // 44
    {773, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e942.e536 = int -11; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; e946.e537 = int 11; e535 = e958; "
     "e535.e536 = int -1; e535.e537 = int 22; e959 = e534; e959.e536 = int 33; e959.e537 = int 22"},
    // 45
    {794, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e949 = e960; e942.e536 = int -11; "
     "e942.e537 = int -4; e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; "
     "e946.e537 = int 11; e949.e536 = int -9; e949.e537 = int -9; e535 = e958; "
     "e535.e536 = int -3; e535.e537 = int 22; e959 = e534; e959.e536 = int 31; e959.e537 = int 22"},
    // 46
    {802, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e949 = e960; e950 = e947; e942.e536 = int -11; "
     "e942.e537 = int -4; e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; "
     "e946.e537 = int 11; e949.e536 = int -9; e949.e537 = int -9; e950.e536 = int 10; "
     "e950.e537 = int -9; e535 = e958; e535.e536 = int -3; e535.e537 = int 22; e959 = e534; "
     "e959.e536 = int 31; e959.e537 = int 22"},
    // 47
    {850, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e949 = e960; e950 = e947; e942.e536 = int -11; "
     "e942.e537 = int -4; e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; "
     "e946.e537 = int 11; e949.e536 = int -9; e949.e537 = int -9; e950.e536 = int 10; "
     "e950.e537 = int -9; e535 = e958; e535.e536 = int -15; e535.e537 = int 20; e959 = e534; "
     "e959.e536 = int 19; e959.e537 = int 20"},
    // 48
    {834, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e942.e536 = int -11; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; e946.e537 = int 11; e535 = e958; "
     "e535.e536 = int 2; e535.e537 = int 22; e959 = e534; e959.e536 = int 36; e959.e537 = int 22"},
    // 49
    {824, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e942.e536 = int -11; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; e946.e537 = int 11; e535 = e958; "
     "e535.e536 = int -3; e535.e537 = int 22; e959 = e534; e959.e536 = int 31; e959.e537 = int 22"},
    // 50
    {858, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e942.e536 = int -11; e942.e537 = int -4; "
     "e943.e536 = int 13; e943.e537 = int -4; e946.e536 = int 7; e946.e537 = int 11; e535 = e958; "
     "e535.e536 = int -15; e535.e537 = int 20; e959 = e534; e959.e536 = int 19; "
     "e959.e537 = int 20"},
    {254, kFindObject, "e128 += e159; e159 = int 0; e159.e114 = true"},  // 51
    // 52
    {113, kFindObject,
     "e961 = int 0; e961.e114 = true; e128 += e961; e128 += e962; e962.e114 = true; e128 += e963; "
     "e963.e114 = true; e128 += e964; e964.e114 = true; e128 += e965; e965.e114 = true"},
    // Rows 53 to 57: list classes; the first entry of each list is set, the rest appended.
    // 53
    {966, 112,
     "e128 = e505; e505.e114 = true; e128 += e964; e964.e114 = true; e128 += e967; "
     "e967.e114 = true; e128 += e963; e963.e114 = true; e114 = true; e128 += e968; "
     "e968.e114 = true; e128 += e969; e969.e114 = true; e128 += e962; e962.e114 = true"},
    // 54
    {970, 112,
     "e128 = e118; e118 = int 12; e119 = true; e118.e114 = true; e971.e114 = true; e128 += e972; "
     "e972.e114 = true; e128 += e963; e963.e114 = true; e128 += e962; e962.e114 = true; "
     "e128 += e973; e973.e114 = true; e128 += e974; e974.e114 = true; e128 += e975; "
     "e975.e114 = true; e128 += e976; e976.e114 = true; e128 += e977; e977.e114 = true; "
     "e114 = true"},
    // 55
    {978, 112,
     "e128 = e979; e979.e114 = true; e128 += e980; e980.e114 = true; e128 += e505; "
     "e505.e114 = true; e128 += e964; e964.e114 = true; e128 += e967; e967.e114 = true; "
     "e128 += e963; e963.e114 = true; e128 += e981; e981.e114 = true; e128 += e962; "
     "e962.e114 = true; e128 += e968; e968.e114 = true; e128 += e969; e969.e114 = true; "
     "e114 = true; e128 += e965; e965.e114 = true"},
    // 56
    {982, 112,
     "e128 = e971; e971.e114 = true; e128 += e963; e963.e114 = true; e128 += e159; "
     "e159.e114 = true; e128 += e492; e492.e114 = true; e128 += e983; e983.e114 = true; "
     "e114 = true"},
    // 57
    {984, 112,
     "e128 = e971; e971.e114 = true; e128 += e985; e985.e114 = true; e128 += e986; "
     "e986.e114 = true; e128 += e963; e963.e114 = true; e128 += e159; e159.e114 = true; "
     "e128 += e492; e492.e114 = true; e128 += e983; e983.e114 = true; e114 = true"},
    // 58
    {489, kFindObject,
     "e128 += e159; e159 = int 0; e159.e114 = true; e128 += e963; e963.e114 = true"},
    {970, kFindObject, "e128 += e987; e987.e114 = true"},  // 59
    // Rows 60 to 72 extend the list that their parent's row 55 made.
    // 60
    {988, 978,
     "e114 = true; e128 += e6; e6 = real 0.0; e6.e157 = real 0.0; e128 += e228; e228 = e230; "
     "e229 = true; e228.e114 = true; e128 += e989; e989 = e990; e991 = true; e989.e114 = true; "
     "e128 += e5; e992 = true; e5 = e993; e5.e90 = e994; e128 += e68; e211 = true; "
     "e68 = real 1000.0; e128 += e25; e995 = true; e25 = real 0.01; e161 += e160; e160 += e996; "
     "e160 += e997; e160 += e998; e167 = e999; e129 = e1000"},
    // 61
    {1001, 978,
     "e114 = true; e128 += e6; e6 = real 0.0; e1002 = true; e6.e157 = real 0.0; e190 = e6; "
     "e190.e191 = true; e128 += e228; e228 = e230; e229 = true; e228.e114 = true; e128 += e989; "
     "e989 = e990; e991 = true; e989.e114 = true; e128 += e5; e992 = true; e5 = e993; "
     "e5.e90 = e1003; e5.e114 = true; e161 += e160; e160 += e1004; e160 += e997; e160 += e998; "
     "e167 = e1005; e129 = e1006"},
    // 62
    {1007, 978,
     "e114 = false; e128 += e51; e51 = real 0.0; e259 = true; e161 += e160; e160 += e260; "
     "e160 += e261; e160 += e262; e51 = real 24.0; e167 = e264; e129 = e1008"},
    // 63
    {1009, 978,
     "e114 = false; e128 += e51; e51 = real 0.0; e259 = true; e161 += e160; e160 += e260; "
     "e160 += e261; e160 += e262; e167 = e267; e129 = e1010"},
    // 64
    {1011, 978,
     "e184 = true; e114 = true; e149 = int 7; e150 += int 7; e190 = e85; e187 = e186; "
     "e128 += e85; e85 = e192; e85.e90 = e194; e85.e157 = e192; e161 += e160; e160 += e1012; "
     "e160 += e1013; e160 += e1014; e213 = e276; e357 = true; e190.e191 = true; e195 = true; "
     "e85.e157 = e192; e135 = e364; e85.e278 = e979; e85.e280 = e1015; e164 = e360; e167 = e366; "
     "e129 = e1016; e128 += e1015; e1015.e114 = true"},
    // 65
    {1017, 978,
     "e184 = true; e114 = true; e149 = int 7; e150 += int 7; e190 = e85; e187 = e186; "
     "e128 += e85; e85 = e192; e85.e90 = e194; e85.e157 = e192; e161 += e160; e160 += e346; "
     "e160 += e347; e160 += e348; e213 = e276; e357 = true; e190.e191 = true; e195 = true; "
     "e85.e157 = e192; e135 = e364; e85.e278 = e979; e85.e280 = e1015; e164 = e360; e167 = e366; "
     "e129 = e1018; e128 += e1015; e1015.e114 = true"},
    // 66
    {1019, 978,
     "e184 = true; e114 = true; e149 = int 7; e150 += int 7; e190 = e85; e187 = e192; "
     "e128 += e85; e85 = e186; e85.e90 = e271; e85.e157 = e186; e161 += e160; e160 += e346; "
     "e160 += e347; e160 += e348; e213 = e276; e357 = true; e190.e191 = true; e195 = true; "
     "e85.e157 = e186; e135 = e374; e85.e278 = e1015; e85.e280 = e979; e164 = e360; e167 = e376; "
     "e129 = e1020; e128 += e1015; e1015.e114 = true"},
    // 67
    {1021, 978,
     "e128 += e81; e81 = e170; e81.e157 = e170; e128 += e67; e67 = real 100.0; e419 = true; "
     "e132 += e41; e41 = e174; e41.e157 = e174; e161 += e160; e160 += e438; e160 += e439; "
     "e160 += e440; e114 = true; e149 = int 1; e150 += int 4; e190 = e87; e187 = e437; "
     "e128 += e87; e87 = e170; e87.e157 = e170; e167 = e442; e129 = e443"},
    // 68
    {1022, 978,
     "e184 = true; e114 = true; e149 = int 6; e150 += int 2; e150 += int 5; e150 += int 6; "
     "e150 += int 8; e8 = e170; e270 = true; e128 += e8; e128 += e7; e7 = real -1.0; e188 = true; "
     "e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; e151 = true; e190 = e85; e187 = e186; "
     "e128 += e85; e85 = e192; e85.e157 = e192; e85.e90 = e271; e161 += e160; e160 += e272; "
     "e160 += e273; e160 += e274; e160 += e201; e160 += e275; e213 = e276; e135 = e277; "
     "e85.e278 = e979; e85.e280 = e1015; e85.e157 = e192; e282.e278 = e1023; e282.e280 = e1024; "
     "e285.e278 = e1025; e285.e280 = e1026; e287.e278 = e1023; e287.e280 = e1024; "
     "e288.e278 = e1025; e288.e280 = e1026; e169.e278 = e1027; e169.e280 = e1028; "
     "e179.e278 = e1029; e179.e280 = e1030; e444.e278 = e1031; e444.e280 = e1032; "
     "e1033.e278 = e1031; e1033.e280 = e1032; e167 = e293; e129 = e1034; e128 += e1015; "
     "e1015.e114 = true; e128 += e1027; e1027.e114 = true; e128 += e1028; e1028.e114 = true; "
     "e128 += e1025; e1025.e114 = true; e128 += e1026; e1026.e114 = true; e128 += e1023; "
     "e1023.e114 = true; e128 += e1024; e1024.e114 = true; e128 += e1029; e1029.e114 = true; "
     "e128 += e1030; e1030.e114 = true; e128 += e1031; e1031.e114 = true; e128 += e1032; "
     "e1032.e114 = true; e296.e278 = e1035; e296.e280 = e1036; e299.e278 = e1037; "
     "e299.e280 = e1038; e128 += e1035; e1035.e114 = true; e128 += e1036; e1036.e114 = true; "
     "e128 += e1037; e1037.e114 = true; e128 += e1038; e1038.e114 = true; e301 = int 0; "
     "e128 += e301; e301.e114 = true"},
    // 69
    {1039, 978,
     "e184 = true; e114 = true; e149 = int 6; e150 += int 2; e150 += int 5; e150 += int 6; "
     "e150 += int 8; e8 = e170; e270 = true; e128 += e8; e128 += e7; e7 = real -1.0; e188 = true; "
     "e128 += e71; e71 = real 0.0; e71.e157 = real 0.0; e151 = true; e190 = e85; e187 = e192; "
     "e128 += e85; e85 = e186; e85.e157 = e186; e85.e90 = e271; e161 += e160; e160 += e303; "
     "e160 += e273; e160 += e274; e160 += e201; e160 += e275; e213 = e276; e135 = e277; "
     "e85.e280 = e979; e85.e278 = e1015; e85.e157 = e186; e282.e280 = e1023; e282.e278 = e1024; "
     "e285.e280 = e1025; e285.e278 = e1026; e287.e280 = e1023; e287.e278 = e1024; "
     "e288.e280 = e1025; e288.e278 = e1026; e169.e280 = e1027; e169.e278 = e1028; "
     "e179.e280 = e1029; e179.e278 = e1030; e444.e280 = e1031; e444.e278 = e1032; "
     "e1033.e280 = e1031; e1033.e278 = e1032; e167 = e293; e129 = e1040; e128 += e1015; "
     "e1015.e114 = true; e128 += e1027; e1027.e114 = true; e128 += e1028; e1028.e114 = true; "
     "e128 += e1025; e1025.e114 = true; e128 += e1026; e1026.e114 = true; e128 += e1023; "
     "e1023.e114 = true; e128 += e1024; e1024.e114 = true; e128 += e1029; e1029.e114 = true; "
     "e128 += e1030; e1030.e114 = true; e128 += e1031; e1031.e114 = true; e128 += e1032; "
     "e1032.e114 = true; e296.e278 = e1035; e296.e280 = e1036; e299.e278 = e1037; "
     "e299.e280 = e1038; e128 += e1035; e1035.e114 = true; e128 += e1036; e1036.e114 = true; "
     "e128 += e1037; e1037.e114 = true; e128 += e1038; e1038.e114 = true; e301 = int 0; "
     "e128 += e301; e301.e114 = true"},
    // 70
    {1033, 978,
     "e128 += e81; e81 = e170; e81.e157 = e170; e128 += e67; e67 = real 100.0; e419 = true; "
     "e132 += e41; e41 = e174; e41.e157 = e174; e161 += e160; e160 += e445; e160 += e439; "
     "e160 += e440; e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; "
     "e128 += e87; e87 = e170; e87.e157 = e170; e171 = true; e164 = e447; e129 = e1041; "
     "e167 = e449"},
    // 71
    {287, 978,
     "e128 += e81; e81 = e170; e81.e157 = e170; e128 += e67; e67 = real 100.0; e419 = true; "
     "e132 += e41; e41 = e174; e41.e157 = e174; e161 += e160; e160 += e463; e160 += e439; "
     "e160 += e464; e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; "
     "e128 += e87; e87 = e170; e87.e157 = e170; e171 = true; e128 += e10; e10 = real 50.0; "
     "e462 = true; e10.e114 = true; e164 = e466; e167 = e467; e129 = e1042; e213 = e276"},
    // 72
    {288, 978,
     "e128 += e81; e81 = e170; e81.e157 = e170; e128 += e67; e67 = real 100.0; e419 = true; "
     "e132 += e41; e41 = e174; e41.e157 = e174; e161 += e160; e160 += e469; e160 += e439; "
     "e160 += e464; e114 = true; e149 = int 5; e150 += int 6; e190 = e87; e187 = e437; "
     "e128 += e87; e87 = e170; e87.e157 = e170; e171 = true; e128 += e10; e10 = real 50.0; "
     "e462 = true; e10.e114 = true; e164 = e466; e167 = e471; e129 = e1043; e213 = e276"},
    // 73
    {1044, 112,
     "e128 += e68; e68 = real 0.066; e211 = true; e128 += e1045; e1045 = real 0.0; e1046 = true; "
     "e128 += e1047; e1047 = real 1.0; e1048 = true; e128 += e1049; e1049 = real 1.0; "
     "e1050 = true; e128 += e81; e81 = e186; e128 += e84; e84 = e186; e1051 = true; "
     "e84.e157 = e186; e128 += e82; e82 = e186; e82.e605 = e1052; e132 += e41; e41 = e694; "
     "e41.e157 = e694; e548 = e702; e694 = e703; e135 = e703; e129 = e1053"},
    // 74
    {1054, 112,
     "e114 = true; e128 += e93; e93 = real 1.0; e1055 = true; e93.e114 = true; e128 += e105; "
     "e105 = real 0.19; e1056 = true; e128 += e107; e107 = e1057; e107.e605 = e1058; "
     "e135 = e1059; e129 = e1060"},
    // 75
    {1061, 112,
     "e128 += e68; e68 = real 0.066; e211 = true; e128 += e1045; e1045 = real 10.0; e1046 = true; "
     "e128 += e1047; e1047 = real 1.0; e1048 = true; e128 += e1049; e1049 = real 1.0; "
     "e1050 = true; e128 += e81; e81 = e186; e128 += e84; e84 = e186; e1051 = true; "
     "e84.e157 = e186; e128 += e82; e82 = e186; e82.e605 = e1052; e132 += e41; e41 = e694; "
     "e41.e157 = e694; e548 = e702; e694 = e703; e135 = e703; e129 = e1062"},
    // 76
    {1063, 112,
     "e114 = true; e128 += e68; e211 = true; e68 = real 0.066; e128 += e57; e57 = real 1.0; "
     "e172 = true; e57.e114 = true; e128 += e81; e81 = e186; e81.e157 = e186; e128 += e82; "
     "e82 = e186; e82.e605 = e1064; e128 += e1065; e1065 = e186; e1066 = true; e1065.e157 = e186; "
     "e132 += e41; e41 = e694; e41.e157 = e694; e129 = e521"},
    // 77
    {1067, 112,
     "e114 = true; e184 = true; e161 += e160; e160 += e1068; e160 += e1069; e160 += e1070; "
     "e128 += e71; e71 = real 0.0; e151 = true; e71.e114 = true; e71.e224 = e223; e128 += e223; "
     "e223 = real 0.0; e225 = true; e223.e114 = true; e128 += e88; e88 = real 0.0; "
     "e88.e157 = real 0.0; e754 = true; e128 += e22; e22 = real 1.0; e222 = true; "
     "e22.e114 = true; e135 = e590; e129 = e593; e164 = e594; e520 = int 85"},
    // 78
    {1071, 112,
     "e114 = true; e128 += e68; e68 = real 0.1; e128 += e31; e31 = real 100.0; e539 = true; "
     "e31.e114 = true; e129 = e1072; e135 = e696; e128 += e552; e552.e114 = true"},
    // 79
    {1067, kFindObject,
     "e942.e536 = int 2; e942.e537 = int -10; e943.e536 = int 2; e943.e537 = int 12"},
    // The class of the configurable valve and its slots.
    // 80
    {1073, 978,
     "e1074 = e722; e1075 = e731; e1076 = e736; e1077 = e747; e1078 = e751; e1079 = e751; "
     "e1080 = e768; e1081 = e781; e1082 = e802; e1083 = e802; e1084 = e850; e1085 = e762; "
     "e1074 = e722; e1075 = e731; e1086 = e773; e1076 = e736; e1077 = e747; e1078 = e751; "
     "e1079 = e751; e1087 = e842; e1080 = e768; e1081 = e781; e1088 = e790; e1089 = e794; "
     "e1082 = e802; e1083 = e802; e1084 = e850; e1090 = e820; e1091 = e810; e1092 = e834; "
     "e1093 = e824; e1094 = e824; e1095 = e858; e1097 = e1096; e128 += e1097; e1097.e114 = true; "
     "e1098 = true; e184 = true; e114 = true; e128 += e68; e211 = true; e68 = real 0.015; "
     "e128 += e52; e52 = real 0.0; e42 = e1099; e128 += e42; e42.e114 = true; e541 = true; "
     "e42.e224 = e50; e50 = e1099; e128 += e50; e50.e114 = true; e708 = true; e743 = e1099; "
     "e128 += e743; e743.e114 = true; e1100 = true; e1101 = e1099; e128 += e1101; "
     "e1101.e114 = true; e1102 = true; e42.e90 = e1099; e42.e1103 = int 24; e90 = e1099; "
     "e128 += e90; e90.e114 = true; e1104 = true; e1106 = e1105; e128 += e1106; "
     "e1106.e114 = true; e1107 = true; e1108 = e1105; e128 += e1108; e1108.e114 = true; "
     "e1109 = true; e1110 = e1105; e128 += e1110; e1110.e114 = true; e1111 = true; e1113 = e1112; "
     "e128 += e1113; e1113.e114 = true; e1114 = true; e1115 = e1112; e128 += e1115; "
     "e1115.e114 = true; e1116 = true; e1117 = e1112; e128 += e1117; e1117.e114 = true; "
     "e1118 = true; e128 += e1119; e1119 = false; e1120 = true; e1119.e114 = true; e195 = true; "
     "e190 = e42; e190.e191 = true; e213 = e212; e506 = true; e128 += e1121; e1121 = false; "
     "e1122 = true; e1121.e114 = true; e128 += e1123; e1123 = false; e1124 = true; "
     "e1123.e114 = true; e71 = real 0.0; e71.e157 = real 0.0; e151 = true; e128 += e71; "
     "e128 += e7; e7 = real -1.0; e188 = true; e129 = e1125; e128 += e9; e9 = real 0.0; "
     "e756 = true; e128 += e29; e29 = e131; e29.e157 = e131; e755 = true; e128 += e11; "
     "e11 = e706; e707 = true; e11.e114 = true; e128 += e30; e30 = e131; e30.e157 = e131; "
     "e1126 = true; e128 += e12; e12 = e706; e1127 = true; e12.e114 = true; e74 = real 0.0; "
     "e74.e157 = real 0.0; e1128 = true; e128 += e74; e128 += e17; e17 = e216; e17.e157 = e216; "
     "e128 += e18; e18 = e216; e18.e157 = e216; e711 = true; e128 += e76; e76 = e216; "
     "e712 = true; e76.e114 = true; e128 += e77; e77 = e216; e713 = true; e77.e114 = true; "
     "e161 += e160; e128 += e33; e33 = real 0.0; e128 += e34; e34 = real 0.0; e128 += e75; "
     "e75 = real 0.0; e128 += e78; e78 = real 0.0"},
};

}  // namespace

// The count comes from the array itself, 80 for rows 1 to 80, so adding or removing a row needs no
// change here. This works only while kRows is a true array: through a pointer, sizeof would
// measure the pointer. The table points at kRows without copying it, which is sound because kRows
// has static storage duration. A namespace-scope const has internal linkage by default, so an
// extern declaration must be visible before this definition for seed_phases.cpp to link to it. Row
// numbers in the comments are kept by hand, and remarks such as "row 55" must follow any
// insertion.
const SeedRowTable kSeedPhase9Rows = {kRows, sizeof kRows / sizeof kRows[0]};
