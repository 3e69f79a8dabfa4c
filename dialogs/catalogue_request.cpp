/*
 * Builds the request text and reads the language number that goes into it; language 1 with an
 * empty kind gives "001;0;0;1;1;0;0;F;;".
 */
#include "dialogs/catalogue_request.h"

#include <cstdio>

#include "platform/ini_file.h"

std::string CatalogueRequestText(long language, const std::string& kind) {
  char number[24];
  std::snprintf(number, sizeof number, "%03ld", language);
  return std::string(number) + ";0;0;1;1;0;0;F;" + kind + ";";
}

long CatalogueLanguage(const std::string& ini_path) {
  const std::string text = platform::GetProfileString("ORVIK", "Language", "001", ini_path);
  return platform::ParseLeadingInt(text).value_or(1);
}
