#pragma once
// What a user reads beside each picture of the configurable valve's set-up lists (the
// switching positions and the actuations): a German text, the key of the symbol texts, which
// the program shows in the user's language. The parts themselves are named by codes that mean
// nothing to a user ("C4BP", "AL_ME3B").

#include <string>

// The German title of a valve part entry: a switching-position cell ("" is the empty choice)
// or an actuation of either side. Empty for a name that is no valve part.
std::string ValvePartTitle(const std::string& entry);
