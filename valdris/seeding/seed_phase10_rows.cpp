// The rows of seeding phase 10: one object block each, in execution order. A row names its
// object by name-table entry and its parent's entry (kFindObject: the object is looked up, not
// created); its statements are written in the seeding notation of seed_phases.h.
#include "valdris/seeding/seed_phases.h"

namespace {

// Order matters. Rows 1 to 4 create the objects that rows 6 to 9 look up again, and row 11 creates
// 1212, the parent in rows 12 to 17. Objects such as 512 are only looked up here, so they must
// exist beforehand; under DLLInitKB a failed find ends the seeding. Within a row, row 2 sets e520
// to 7 before appending 45 to 54. Adjacent literals join into one text, so a semicolon is needed
// where a statement ends at a line break, but not after the last one: a closing "; " would leave a
// blank statement, which fails to read.
const SeedRow kRows[] = {
    // 1
    {1129, 1073,
     "e206.e205 = int 0; e208.e205 = int 0; e209.e205 = int 0; e1130.e205 = int 0; "
     "e206.e207 = int 0; e208.e207 = int 0; e209.e207 = int 0; e1130.e207 = int 0; e164 = e1131; "
     "e1133 = e1132; e1135 = e1134; e1137 = e1136; e1139 = e1138; e160 += e1140; e160 += e1141; "
     "e160 += e1142; e160 += e1143; e160 += e1144; e160 += e1145; e160 += e1146; e520 = int 7; "
     "e129 = e1147"},
    // 2
    {1148, 1073,
     "e206.e205 = int 0; e208.e205 = int 0; e209.e205 = int 0; e1130.e205 = int 0; "
     "e1149.e205 = int 0; e206.e207 = int 0; e208.e207 = int 0; e209.e207 = int 0; "
     "e1130.e207 = int 0; e1149.e207 = int 0; e164 = e1150; e1133 = e1134; e1135 = e1151; "
     "e1137 = e1138; e1139 = e1152; e160 += e1153; e160 += e1154; e160 += e1155; e160 += e1156; "
     "e160 += e1157; e160 += e1158; e160 += e1159; e520 = int 7; e520 += int 45; e520 += int 46; "
     "e520 += int 47; e520 += int 48; e520 += int 49; e520 += int 50; e520 += int 51; "
     "e520 += int 52; e520 += int 53; e520 += int 54; e129 = e1160"},
    // 3
    {1161, 1073,
     "e206.e205 = int 0; e208.e205 = int 0; e209.e205 = int 0; e1130.e205 = int 0; "
     "e1149.e205 = int 0; e1162.e205 = int 0; e206.e207 = int 0; e208.e207 = int 0; "
     "e209.e207 = int 0; e1130.e207 = int 0; e1149.e207 = int 0; e1162.e207 = int 0; "
     "e164 = e1163; e1133 = e1151; e1135 = e1164; e1137 = e1152; e1139 = e1165; e160 += e1166; "
     "e160 += e1167; e160 += e1168; e160 += e1169; e160 += e1170; e160 += e1171; e160 += e1172; "
     "e520 = int 8; e520 += int 55; e520 += int 56; e520 += int 57; e129 = e1173"},
    // 4
    {1174, 1073,
     "e206.e205 = int 0; e208.e205 = int 0; e209.e205 = int 0; e1130.e205 = int 0; "
     "e1149.e205 = int 0; e1162.e205 = int 0; e1175.e205 = int 0; e206.e207 = int 0; "
     "e208.e207 = int 0; e209.e207 = int 0; e1130.e207 = int 0; e1149.e207 = int 0; "
     "e1162.e207 = int 0; e1175.e207 = int 0; e164 = e1176; e1133 = e1164; e1135 = e1136; "
     "e1137 = e1165; e1139 = e1177; e160 += e1178; e160 += e1179; e160 += e1180; e160 += e1181; "
     "e160 += e1182; e160 += e1183; e160 += e1184; e520 = int 8; e520 += int 58; e520 += int 59; "
     "e520 += int 60; e520 += int 61; e520 += int 62; e129 = e1185; e942 = e957; e943 = e944; "
     "e946 = e958; e949 = e945; e950 = e534"},
    // 5
    {1186, 982,
     "e128 = e971; e971.e114 = true; e128 += e1187; e1187.e114 = true; e1188 = false; "
     "e128 += e1189; e1189.e114 = true; e1190 = true; e128 += e1191; e1191.e114 = true; "
     "e1192 = true; e128 += e1193; e1193.e114 = true; e1194 = true; e128 += e1195; "
     "e1195.e114 = true; e1196 = true; e1195 = real 1000.0; e128 += e963; e963.e114 = true; "
     "e128 += e159; e159.e114 = true; e128 += e492; e492.e114 = true; e128 += e983; "
     "e983.e114 = true; e114 = true"},
    // Rows 6 to 9 and 18 to 23: point layouts.
    // 6
    {1129, kFindObject,
     "e942 = e944; e943 = e945; e942.e536 = int 13; e942.e537 = int -4; e943.e536 = int 12; "
     "e943.e537 = int 4; e946.e536 = int -17; e946.e537 = int -9; e949.e536 = int 19; "
     "e949.e537 = int -9"},
    // 7
    {1148, kFindObject,
     "e942 = e944; e943 = e945; e946 = e534; e942.e536 = int -10; e942.e537 = int -4; "
     "e943.e536 = int -10; e943.e537 = int 4; e946.e536 = int 12; e946.e537 = int 4; "
     "e949.e536 = int -17; e949.e537 = int -9; e950.e536 = int 19; e950.e537 = int -9"},
    // 8
    {1161, kFindObject,
     "e942 = e957; e943 = e944; e946 = e945; e949 = e534; e942.e536 = int -10; "
     "e942.e537 = int -4; e943.e536 = int 12; e943.e537 = int -4; e946.e536 = int -10; "
     "e946.e537 = int 4; e949.e536 = int 12; e949.e537 = int 4; e950.e536 = int -17; "
     "e950.e537 = int -9; e951.e536 = int 19; e951.e537 = int -9"},
    // 9
    {1174, kFindObject,
     "e942 = e957; e943 = e944; e946 = e958; e949 = e945; e950 = e534; e942.e536 = int -10; "
     "e942.e537 = int -4; e943.e536 = int 12; e943.e537 = int -4; e946.e536 = int -10; "
     "e946.e537 = int 4; e949.e536 = int 7; e949.e537 = int 19; e950.e536 = int 12; "
     "e950.e537 = int 4; e951.e536 = int -17; e951.e537 = int -9; e952.e536 = int 19; "
     "e952.e537 = int -9"},
    // 10
    {1197, 978,
     "e184 = true; e128 += e1015; e1015.e114 = true; e114 = true; e128 += e3; e3.e114 = true; "
     "e3 = real 3.14; e220 = true; e128 += e4; e4.e114 = true; e4 = real 2.72; e221 = true; "
     "e128 += e14; e14 = real 16.77; e227 = true; e608 = real 1.0; e609 = real 2000.0; "
     "e610 = real 0.25; e611 = real 810.0; e612 = real 0.1; e613 = real 750.0; e128 += e228; "
     "e229 = true; e228 = e230; e228.e131 = false; e228.e114 = true; e128 += e22; "
     "e22 = real 200.0; e222 = true; e22.e114 = true; e128 += e71; e71 = real 0.0; "
     "e71.e224 = e223; e151 = true; e71.e114 = true; e128 += e223; e223 = real 0.0; e225 = true; "
     "e223.e114 = true; e128 += e15; e15 = real 0.0; e226 = true; e15.e114 = true; e128 += e88; "
     "e88 = real 0.0; e231 = e1198; e231.e232 = int 42; e231.e233 = int 0; e231.e234 = int 60; "
     "e231.e235 = int 113; e231.e1199 = int 21; e128 += e23; e23 = real 100.0; e1200 = true; "
     "e23.e114 = true; e128 += e73; e73 = real 0.0; e73.e224 = e1201; e1202 = true; "
     "e73.e114 = true; e128 += e1201; e1201 = real 0.0; e1203 = true; e1201.e114 = true; "
     "e128 += e89; e89 = real 0.0; e161 += e160; e160 += e1204; e160 += e1205; e160 += e1206; "
     "e1208 = e1207; e1208.e232 = int 0; e1208.e233 = int 0; e1208.e234 = int 30; "
     "e1208.e235 = int 49; e164 = e1209; e167 = e242; e129 = e1210; e461 = e1211; e128 += e244; "
     "e244.e114 = true; e128 += e245; e245.e114 = true"},
    // 11
    {1212, 978,
     "e184 = true; e114 = true; e128 += e1015; e1015.e114 = true; e128 += e3; e220 = true; "
     "e3.e114 = true; e128 += e4; e221 = true; e4.e114 = true; e128 += e14; e227 = true; "
     "e128 += e22; e222 = true; e22.e114 = true; e128 += e71; e71 = real 0.0; e71.e224 = e223; "
     "e151 = true; e71.e114 = true; e128 += e223; e223 = real 0.0; e225 = true; e223.e114 = true; "
     "e128 += e15; e15 = real 0.0; e226 = true; e15.e114 = true; e128 += e88; e88 = real 0.0; "
     "e161 += e160"},
    // 12
    {1213, 1212,
     "e3 = real 2.01; e4 = real 2.01; e14 = real 20.0; e22 = real 200.0; e608 = real 10.0; "
     "e609 = real 5000.0; e610 = real 0.5; e611 = real 80.0; e612 = real 0.5; e613 = real 80.0; "
     "e160 += e629; e160 += e237; e160 += e630; e231 = e1214; e231.e232 = int 0; "
     "e231.e233 = int -4; e231.e234 = int 36; e231.e235 = int 36; e231.e628 = true; e164 = e1215; "
     "e167 = e242; e129 = e1216; e461 = e634; e128 += e244; e244.e114 = true; e128 += e245; "
     "e245.e114 = true"},
    // 13
    {1217, 1212,
     "e3 = real 2.01; e4 = real 2.01; e14 = real 20.0; e22 = real 200.0; e608 = real 10.0; "
     "e609 = real 5000.0; e610 = real 0.5; e611 = real 80.0; e612 = real 0.5; e613 = real 80.0; "
     "e160 += e629; e160 += e237; e160 += e630; e231 = e1218; e231.e232 = int 0; "
     "e231.e233 = int -6; e231.e234 = int 36; e231.e235 = int 36; e231.e628 = true; e164 = e1215; "
     "e167 = e242; e129 = e1219; e461 = e634; e128 += e244; e244.e114 = true; e128 += e245; "
     "e245.e114 = true"},
    // 14
    {1220, 1212,
     "e3 = real 6.28; e4 = real 5.42; e14 = real 20.0; e22 = real 100.0; e608 = real 1.0; "
     "e609 = real 5000.0; e610 = real 0.5; e611 = real 1620.0; e612 = real 0.2; "
     "e613 = real 1500.0; e160 += e622; e160 += e237; e160 += e238; e231 = e1221; "
     "e231.e232 = int 0; e231.e233 = int 0; e231.e234 = int 60; e231.e235 = int 78; e164 = e1222; "
     "e167 = e242; e129 = e1223; e461 = e243; e128 += e244; e244.e114 = true; e128 += e245; "
     "e245.e114 = true"},
    // 15
    {1224, 1212,
     "e3 = real 6.28; e4 = real 5.42; e14 = real 20.0; e22 = real 100.0; e608 = real 1.0; "
     "e609 = real 5000.0; e610 = real 0.5; e611 = real 1620.0; e612 = real 0.2; "
     "e613 = real 1500.0; e160 += e1225; e160 += e237; e160 += e1226; e231 = e1227; "
     "e231.e232 = int -72; e231.e233 = int 0; e231.e234 = int 60; e231.e235 = int 78; "
     "e231.e1228 = true; e164 = e1229; e167 = e242; e129 = e1230; e461 = e243; e128 += e244; "
     "e244.e114 = true"},
    // 16
    {1231, 1212,
     "e3 = real 3.14; e4 = real 2.72; e14 = real 16.76; e22 = real 100.0; e608 = real 10.0; "
     "e609 = real 1000.0; e610 = real 0.25; e611 = real 810.0; e612 = real 0.1; "
     "e613 = real 750.0; e160 += e1225; e160 += e237; e160 += e1226; e231 = e1232; "
     "e231.e232 = int -60; e231.e233 = int -6; e231.e234 = int 54; e231.e235 = int 72; "
     "e231.e1228 = true; e164 = e1233; e167 = e242; e129 = e1234; e461 = e243; e128 += e244; "
     "e244.e114 = true"},
    // 17
    {1235, 1212,
     "e114 = true; e3 = real 3.14; e4 = real 2.72; e22 = real 50.0; e14 = real 16.77; "
     "e128 += e53; e53 = real 0.43; e607 = true; e128 += e13; e13 = real 1.0; e1236 = true; "
     "e608 = real 1.0; e609 = real 100.0; e610 = real 0.07; e611 = real 80.0; e612 = real 0.03; "
     "e613 = real 65.0; e160 += e1237; e160 += e1238; e160 += e1239; e231 = e1198; "
     "e231.e232 = int 0; e231.e233 = int 0; e231.e234 = int 57; e231.e235 = int 71; e129 = e1240; "
     "e461 = e619; e164 = e1241; e520 = int 76; e942.e536 = int 14; e942.e537 = int 6"},
    // 18
    {1197, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6; "
     "e946.e536 = int 14; e946.e537 = int 6"},
    // 19
    {1213, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 20
    {1217, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 21
    {1220, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 22
    {1224, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // 23
    {1231, kFindObject,
     "e942.e536 = int -10; e942.e537 = int 6; e943.e536 = int 14; e943.e537 = int 6"},
    // Rows 24 to 152: the numbering, 145 to 273 in row order.
    {512, kFindObject, "e1242 = int 145"},       // 24
    {636, kFindObject, "e1242 = int 146"},       // 25
    {641, kFindObject, "e1242 = int 147"},       // 26
    {493, kFindObject, "e1242 = int 148"},       // 27
    {489, kFindObject, "e1242 = int 149"},       // 28
    {507, kFindObject, "e1242 = int 150"},       // 29
    {1129, kFindObject, "e1242 = int 151"},      // 30
    {1148, kFindObject, "e1242 = int 152"},      // 31
    {1161, kFindObject, "e1242 = int 153"},      // 32
    {1174, kFindObject, "e1242 = int 154"},      // 33
    {736, kFindObject, "e1242 = int 155"},       // 34
    {747, kFindObject, "e1242 = int 156"},       // 35
    {751, kFindObject, "e1242 = int 157"},       // 36
    {768, kFindObject, "e1242 = int 158"},       // 37
    {842, kFindObject, "e1242 = int 159"},       // 38
    {722, kFindObject, "e1242 = int 160"},       // 39
    {731, kFindObject, "e1242 = int 161"},       // 40
    {762, kFindObject, "e1242 = int 162"},       // 41
    {773, kFindObject, "e1242 = int 163"},       // 42
    {810, kFindObject, "e1242 = int 164"},       // 43
    {820, kFindObject, "e1242 = int 165"},       // 44
    {834, kFindObject, "e1242 = int 166"},       // 45
    {824, kFindObject, "e1242 = int 167"},       // 46
    {858, kFindObject, "e1242 = int 168"},       // 47
    {781, kFindObject, "e1242 = int 169"},       // 48
    {790, kFindObject, "e1242 = int 170"},       // 49
    {794, kFindObject, "e1242 = int 171"},       // 50
    {802, kFindObject, "e1242 = int 172"},       // 51
    {850, kFindObject, "e1242 = int 173"},       // 52
    {914, kFindObject, "e1242 = int 174"},       // 53
    {665, kFindObject, "e1242 = int 175"},       // 54
    {674, kFindObject, "e1242 = int 176"},       // 55
    {681, kFindObject, "e1242 = int 177"},       // 56
    {699, kFindObject, "e1242 = int 178"},       // 57
    {689, kFindObject, "e1242 = int 179"},       // 58
    {659, kFindObject, "e1242 = int 180"},       // 59
    {574, kFindObject, "e1242 = int 181"},       // 60
    {906, kFindObject, "e1242 = int 182"},       // 61
    {649, kFindObject, "e1242 = int 183"},       // 62
    {935, kFindObject, "e1242 = int 184"},       // 63
    {521, kFindObject, "e1242 = int 185"},       // 64
    {929, kFindObject, "e1242 = int 186"},       // 65
    {538, kFindObject, "e1242 = int 187"},       // 66
    {553, kFindObject, "e1242 = int 188"},       // 67
    {866, kFindObject, "e1242 = int 189"},       // 68
    {893, kFindObject, "e1242 = int 190"},       // 69
    {606, kFindObject, "e1242 = int 191"},       // 70
    {1235, kFindObject, "e1242 = int 192"},      // 71
    {621, kFindObject, "e1242 = int 193"},       // 72
    {1231, kFindObject, "e1242 = int 194"},      // 73
    {1220, kFindObject, "e1242 = int 195"},      // 74
    {1224, kFindObject, "e1242 = int 196"},      // 75
    {1197, kFindObject, "e1242 = int 197"},      // 76
    {627, kFindObject, "e1242 = int 198"},       // 77
    {1213, kFindObject, "e1242 = int 199"},      // 78
    {1217, kFindObject, "e1242 = int 200"},      // 79
    {1067, kFindObject, "e1242 = int 201"},      // 80
    {595, kFindObject, "e1242 = int 202"},       // 81
    {923, kFindObject, "e1242 = int 203"},       // 82
    {563, kFindObject, "e1242 = int 204"},       // 83
    {486, kFindObject, "e1242 = int 205"},       // 84
    {266, kFindObject, "e1242 = int 206"},       // 85
    {263, kFindObject, "e1242 = int 207"},       // 86
    {250, kFindObject, "e1242 = int 208"},       // 87
    {254, kFindObject, "e1242 = int 209"},       // 88
    {413, kFindObject, "e1242 = int 210"},       // 89
    {420, kFindObject, "e1242 = int 211"},       // 90
    {431, kFindObject, "e1242 = int 212"},       // 91
    {302, kFindObject, "e1242 = int 213"},       // 92
    {269, kFindObject, "e1242 = int 214"},       // 93
    {320, kFindObject, "e1242 = int 215"},       // 94
    {302, kFindObject, "e1242.e282 = int 216"},  // 95
    {269, kFindObject, "e1242.e282 = int 217"},  // 96
    {320, kFindObject, "e1242.e282 = int 218"},  // 97
    {302, kFindObject, "e1242.e285 = int 219"},  // 98
    {269, kFindObject, "e1242.e285 = int 220"},  // 99
    {320, kFindObject, "e1242.e285 = int 221"},  // 100
    // 101
    {302, kFindObject, "e1242.e179 = int 222; e1242.e1243 = int 771; e1242.e1244 = int 772"},
    // 102
    {269, kFindObject, "e1242.e179 = int 223; e1242.e1243 = int 773; e1242.e1244 = int 774"},
    // 103
    {320, kFindObject, "e1242.e179 = int 224; e1242.e1243 = int 775; e1242.e1244 = int 776"},
    {373, kFindObject, "e1242 = int 225"},        // 104
    {363, kFindObject, "e1242 = int 226"},        // 105
    {385, kFindObject, "e1242 = int 227"},        // 106
    {368, kFindObject, "e1242 = int 228"},        // 107
    {356, kFindObject, "e1242 = int 229"},        // 108
    {378, kFindObject, "e1242 = int 230"},        // 109
    {473, kFindObject, "e1242 = int 231"},        // 110
    {302, kFindObject, "e1242.e649 = int 232"},   // 111
    {269, kFindObject, "e1242.e649 = int 233"},   // 112
    {320, kFindObject, "e1242.e649 = int 234"},   // 113
    {390, kFindObject, "e1242 = int 235"},        // 114
    {401, kFindObject, "e1242 = int 236"},        // 115
    {395, kFindObject, "e1242 = int 237"},        // 116
    {407, kFindObject, "e1242 = int 238"},        // 117
    {444, kFindObject, "e1242 = int 239"},        // 118
    {282, kFindObject, "e1242 = int 240"},        // 119
    {285, kFindObject, "e1242 = int 241"},        // 120
    {450, kFindObject, "e1242 = int 242"},        // 121
    {988, kFindObject, "e1242 = int 243"},        // 122
    {1001, kFindObject, "e1242 = int 244"},       // 123
    {1009, kFindObject, "e1242 = int 245"},       // 124
    {1007, kFindObject, "e1242 = int 246"},       // 125
    {1039, kFindObject, "e1242 = int 247"},       // 126
    {1022, kFindObject, "e1242 = int 248"},       // 127
    {1039, kFindObject, "e1242.e282 = int 249"},  // 128
    {1022, kFindObject, "e1242.e282 = int 250"},  // 129
    {1039, kFindObject, "e1242.e285 = int 251"},  // 130
    {1022, kFindObject, "e1242.e285 = int 252"},  // 131
    {1039, kFindObject, "e1242.e179 = int 253"},  // 132
    {1022, kFindObject, "e1242.e179 = int 254"},  // 133
    {1019, kFindObject, "e1242 = int 255"},       // 134
    {1017, kFindObject, "e1242 = int 256"},       // 135
    {1011, kFindObject, "e1242 = int 257"},       // 136
    {1039, kFindObject, "e1242.e649 = int 258"},  // 137
    {1022, kFindObject, "e1242.e649 = int 259"},  // 138
    {1033, kFindObject, "e1242 = int 260"},       // 139
    {287, kFindObject, "e1242 = int 261"},        // 140
    {288, kFindObject, "e1242 = int 262"},        // 141
    {148, kFindObject, "e1242 = int 263"},        // 142
    {436, kFindObject, "e1242 = int 264"},        // 143
    {1021, kFindObject, "e1242 = int 265"},       // 144
    {179, kFindObject, "e1242 = int 266"},        // 145
    {246, kFindObject, "e1242 = int 267"},        // 146
    {133, kFindObject, "e1242 = int 268"},        // 147
    {113, kFindObject, "e1242 = int 269"},        // 148
    {1186, kFindObject, "e1242 = int 270"},       // 149
    {970, kFindObject, "e1242 = int 271"},        // 150
    {982, kFindObject, "e1242 = int 272"},        // 151
    {984, kFindObject, "e1242 = int 273"},        // 152
};

}  // namespace

// The row count comes from the array itself, 152 here, so adding or removing a row needs no second
// change for RunSeedRows to see it. The numbers inside the rows do not adjust themselves: from row
// 24 on, the first number of a row is its row number plus 121, so row 24 holds 145, row 101 holds
// 222 and row 152 holds 273. A row inserted among them shifts that relation for those that follow.
// Objects that recur there differ by facet: 302 gets 213 on e1242 itself in row 92, then 216 on
// its facet e282 in row 95.
const SeedRowTable kSeedPhase10Rows = {kRows, sizeof kRows / sizeof kRows[0]};
