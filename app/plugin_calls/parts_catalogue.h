#pragma once
// The outside parts catalogue, loaded for one query and freed again. The catalogue commands
// place what it answers; the attribute dialog takes a part number and its attributes from it.

#include <cstddef>
#include <optional>
#include <string>

#include "app/plugin_calls/plugin_library_path.h"
#include "dialogs/catalogue_request.h"

class SheetServices;

// The longest answer taken from the library; the rest is cut off.
inline constexpr std::size_t kCatalogueAnswerLimit = 30000;
inline constexpr int kCatalogueStatusText = 455;
inline constexpr int kCatalogueNothingFoundMessage = 463;
inline constexpr int kCatalogueErrorMessage = 454;

// Asks the library: init, the part query by type (none when an info number is given), for
// type 0 the info query, release. The answer token, none when the catalogue gave none; a status
// above 1 is shown to the user first. While it runs the status line shows text 455, the frame's
// timer is held and the library's folder is current; all of it, the library's release and
// the library itself come back on every way out. A library that does not load is reported with
// its path.
std::optional<std::string> QueryPartsCatalogue(SheetServices& sheets,
                                               const PartsCatalogueQuery& query);

// The name of a catalogue status code; "OrvikErrorUnknown" for a code not in the table.
const char* GetCatalogueErrorName(int code);

// The library's file: the "b" library when "ProgVersion" of section "ORVIK" in `ini_path`
// holds a number above 20,344.
std::string GetCatalogueLibraryName(const std::string& ini_path);

// The library the program asks: found by the plug-in search, else its path below "EXEDIR".
std::string FindCatalogueLibrary(const std::string& ini_path, const PluginSearch& search);
