#pragma once
#include <string>

// Reports to the user, each in a stop box with one OK button (flags 129). Impossible states are
// shown with a code and the reporting module, and the caller goes on; every caller reports as
// modules 97 and 98.

inline constexpr int kKbModuleA = 97;
inline constexpr int kKbModuleB = 98;

// Shows "Error Code <code> in Module <a><b as three digits>|<run-time text 51>" and returns
// the button pressed.
int ReportErrorCode(long code, int module_a, int module_b);

// The text ReportErrorCode shows, for tests and logs.
std::string FormatErrorCode(long code, int module_a, int module_b);

// "<text 264>:|<text>".
int ReportFailure(const std::string& text);

// Text 18 used as format with the file name; a text 18 whose conversions do not fit one name
// is shown as it is, followed by the name.
int ReportFileError(const std::string& file_name);

// Text 645 used as format with the page (a help page's path or a link's address): the page
// may well be there, but no program of the desktop could be started to show it.
int ReportPageNotShown(const std::string& page);
