// The rows of seeding phase 3: one object block each, in execution order, in the seeding
// notation of seed_phases.h. Empty until the phase is written.
#include "valdris/seeding/seed_phases.h"

const SeedRowTable kSeedPhase3Rows = {nullptr, 0};
