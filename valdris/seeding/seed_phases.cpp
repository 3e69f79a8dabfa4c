// The ten phases in the order DLLInitKB runs them, each a table of rows in a file of its own.
#include "valdris/seeding/seed_phases.h"

#include "valdris/seeding/seed_name_table.h"

namespace {

// Gives the ten phases one shared path: each public function only picks its row table, and
// RunPhase hands it with the caller's callbacks and the name table to RunSeedRows. The phases
// differ in data alone, so a change here affects them all.
void RunPhase(const SeedRowTable& rows, const KbSeedCallbacks& callbacks) {
  // C++ leaves the evaluation order of arguments open, so SeedNameTableSize must not rely on
  // DecipherNameTable having run first. Both are called again for every phase.
  RunSeedRows(rows, callbacks, DecipherNameTable(), SeedNameTableSize());
}

}  // namespace

void SeedPhase1(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase1Rows, callbacks); }
void SeedPhase2(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase2Rows, callbacks); }
void SeedPhase3(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase3Rows, callbacks); }
void SeedPhase4(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase4Rows, callbacks); }
void SeedPhase5(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase5Rows, callbacks); }
void SeedPhase6(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase6Rows, callbacks); }
void SeedPhase7(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase7Rows, callbacks); }
void SeedPhase8(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase8Rows, callbacks); }
// Needs the earlier phases: row 5, for example, looks up object 512, which no phase 9 row creates.
void SeedPhase9(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase9Rows, callbacks); }
void SeedPhase10(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase10Rows, callbacks); }
