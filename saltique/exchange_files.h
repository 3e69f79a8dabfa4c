#pragma once
// Where the exchange files lie: one folder up from the current one, so the caller's current
// folder sits beside the exchange folder.

namespace saltique {

inline constexpr const char* kMessageFile = "../lisp/bin/cmn.txt";
inline constexpr const char* kDataFile = "../lisp/bin/data.txt";

}  // namespace saltique
