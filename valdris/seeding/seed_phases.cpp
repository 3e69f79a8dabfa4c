// The ten phases in the order DLLInitKB runs them. Phases 3 to 10 have no rows yet: they stay
// in the sequence, so their rows slot in without changing the caller.
#include "valdris/seeding/seed_phases.h"

#include "valdris/seeding/seed_name_table.h"

namespace {

void RunPhase(const SeedRowTable& rows, const KbSeedCallbacks& callbacks) {
  RunSeedRows(rows, callbacks, DecipherNameTable(), SeedNameTableSize());
}

}  // namespace

void SeedPhase1(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase1Rows, callbacks); }
void SeedPhase2(const KbSeedCallbacks& callbacks) { RunPhase(kSeedPhase2Rows, callbacks); }
void SeedPhase3(const KbSeedCallbacks&) {}
void SeedPhase4(const KbSeedCallbacks&) {}
void SeedPhase5(const KbSeedCallbacks&) {}
void SeedPhase6(const KbSeedCallbacks&) {}
void SeedPhase7(const KbSeedCallbacks&) {}
void SeedPhase8(const KbSeedCallbacks&) {}
void SeedPhase9(const KbSeedCallbacks&) {}
void SeedPhase10(const KbSeedCallbacks&) {}
