#pragma once
#include <string>

// Impossible states are shown to the user with a code and the reporting module, and the
// caller goes on. The knowledge base reports as modules 97 and 98.

inline constexpr int kKbModuleA = 97;
inline constexpr int kKbModuleB = 98;

// Shows "Error Code <code> in Module <a><b as three digits>|<run-time text 51>" and returns
// the button pressed.
int ReportErrorCode(long code, int module_a, int module_b);

// The text ReportErrorCode shows, for tests and logs.
std::string FormatErrorCode(long code, int module_a, int module_b);
