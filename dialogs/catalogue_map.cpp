/*
 * Translates catalogue names through a text file of key=value lines. The first lookup works out
 * the path from the base folder and the language, parses the file and keeps the map in a
 * function-local static. Later lookups use that map until it is reset.
 */
#include "dialogs/catalogue_map.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "dialogs/catalogue_request.h"
#include "dialogs/parts_list_build.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

std::unique_ptr<CatalogueMap>& LoadedMap() {
  static std::unique_ptr<CatalogueMap> map;
  return map;
}

}  // namespace

CatalogueMap CatalogueMap::Parse(std::string_view bytes) {
  CatalogueMap map;
  while (!bytes.empty() && map.pairs_.size() < kMaxPairs) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // The line is taken off before the tests below, so each `continue` still moves on.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // Removed before the length test, so the line ending does not count towards the limit.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLine) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    map.pairs_.emplace_back(std::string(line.substr(0, equals)),
                            std::string(line.substr(equals + 1)));
  }
  return map;
}

CatalogueMap CatalogueMap::Read(const std::string& path) {
  struct stat status {};
  // Opening a folder as a stream can succeed on some systems, so the file type is checked first.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream bytes;
  bytes << in.rdbuf();
  return Parse(bytes.str());
}

const std::string* CatalogueMap::Find(std::string_view key) const {
  for (const auto& [k, v] : pairs_)
    if (k == key) return &v;
  return nullptr;
}

std::string CatalogueMapPath(const std::string& base_folder, long language) {
  char name[48];
  // Language 1 gives misc/orvik001.txt.
  std::snprintf(name, sizeof name, "misc/orvik%03ld.txt", language);
  const std::string path = platform::JoinPath(base_folder, name);
  return platform::ResolveCaseInsensitive(path).value_or(path);
}

std::string LookupCatalogueMap(const std::string& key) {
  std::unique_ptr<CatalogueMap>& map = LoadedMap();
  // A missing file leaves an empty map, not a null pointer, so it is not looked for again on each
  // lookup.
  if (!map) {
    PartsListServices& services = GetPartsListServices();
    const long number = CatalogueLanguage(services.IniPath());
    map = std::make_unique<CatalogueMap>(
        CatalogueMap::Read(CatalogueMapPath(services.BaseFolder(), number)));
  }
  const std::string* value = map->Find(key);
  return value ? *value : key;
}

void ResetCatalogueMap() { LoadedMap().reset(); }
