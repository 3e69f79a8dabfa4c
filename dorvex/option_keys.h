#pragma once
// The keys of the options file and where their values live. The texts are Windows code page
// 1252: "Text_sch\xFCtzen" and "Flu\xDFrichtung".
#include "dorvex/dorvex.h"

namespace dorvex {

inline constexpr char kKeyRaster[] = "Optionen/Raster";
inline constexpr char kKeyFileServerDir[] = "Optionen/FileserverDir";
inline constexpr char kKeyTimeFactor[] = "ZEITFAKTOR";
inline constexpr char kKeyInterval[] = "INTERVALL";
inline constexpr char kKeyDdeService[] = "DDE_SERVICE";
inline constexpr char kKeyDdeTopic[] = "DDE_TOPIC";
// The DDE mode under the other spelling that options files carry; read beside the written one.
inline constexpr char kKeyDdeModeOtherSpelling[] = "DDE_DUV_MODE";
inline constexpr char kKeyLispCommand[] = "LISP_Command";
inline constexpr char kKeyStartLisp[] = "Start_LISP";
inline constexpr char kKeyAccuracyAbsolute[] = "GENAUIGKEIT/Absolut";
inline constexpr char kKeyAccuracyRelative[] = "GENAUIGKEIT/Relativ";
inline constexpr char kKeyAccuracy[] = "GENAUIGKEIT";

// One line of the options file: its kind, key and, for integer lines, its places in both
// argument records.
struct OptionLine {
  enum Kind { kInt, kRaster, kTimeFactor, kInterval, kText } kind;
  const char* key;
  int OptionValues::*value;  // kInt, kInterval
  int* OptionPointers::*pointer;
};

// Every written line in file order (49 lines; the two text lines only when set).
const OptionLine* WrittenOptionLines(int* count);

}  // namespace dorvex
