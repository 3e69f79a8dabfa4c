#pragma once
// The text the parts catalogue is opened with: the catalogue's language and what is asked for.

#include <string>

// "%03ld;0;0;1;1;0;0;F;%s;" with the language and the kind ("SYMBOLE", or empty for a text).
std::string CatalogueRequestText(long language, const std::string& kind);

// The catalogue's language: the leading number of "Language" in section "ORVIK" of `ini_path`
// ("001" when missing, 1 when it starts with no number).
long CatalogueLanguage(const std::string& ini_path);

inline constexpr const char* kCatalogueSymbolKind = "SYMBOLE";

// One question to the parts catalogue (its answer: QueryPartsCatalogue in the shell).
struct PartsCatalogueQuery {
  int owner_row = 0;  // the sheet a message box belongs to
  std::string library_path;
  std::string init_text;
  std::string part_number;  // under 2 characters counts as none
  std::string info_number;  // under 2 characters counts as none
  int type = 0;             // 0 part and info, 1 the extended part query, 2 the order list
};
