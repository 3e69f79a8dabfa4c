#pragma once
// What a read diagram's signal objects must satisfy before the sheet goes live: each object
// in its place in the tree, sound numbers, and references that name an object of the right
// type (others read as none).

#include "wendrel/object_registry.h"

namespace wendrel {

// Checks every signal object of `registry` (the active one); false refuses the read.
bool checkSignalObjects(const ObjectRegistry& registry);

}  // namespace wendrel
