// The rows of seeding phase 7: one object block each, in execution order, in the seeding
// notation of seed_phases.h. Empty until the phase is written.
#include "valdris/seeding/seed_phases.h"

const SeedRowTable kSeedPhase7Rows = {nullptr, 0};
