// The rows of seeding phase 4: one object block each, in execution order, in the seeding
// notation of seed_phases.h. Empty until the phase is written.
#include "valdris/seeding/seed_phases.h"

const SeedRowTable kSeedPhase4Rows = {nullptr, 0};
