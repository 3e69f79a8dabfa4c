#pragma once
// Starting an outside program: the argument list goes to the program as it is, no shell reads
// it, so blanks, quotes and '$' in names are harmless.

#include <string>
#include <vector>

// Answers as the callers expect of a program start: 32 or more when it started.
inline constexpr int kProgramStarted = 33;
inline constexpr int kProgramNotStarted = 2;

// Starts `arguments[0]` (searched on PATH when it has no '/') with the whole list as its
// arguments and does not wait for it. 0 for an empty list, kProgramNotStarted when it could
// not be started, else kProgramStarted. The finished program is reaped in the background.
int RunProgram(const std::vector<std::string>& arguments);
