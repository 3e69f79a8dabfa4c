#pragma once
// The catalogue map: pairs "key=value" from misc/orvikNNN.txt below the base folder (NNN the
// catalogue's language) that rename catalogue attribute names. Read once, kept while the
// program runs; a missing file maps every key to itself.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CatalogueMap {
 public:
  // The most pairs kept and the longest line read; a longer line is skipped whole.
  static constexpr std::size_t kMaxPairs = 202;
  static constexpr std::size_t kMaxLine = 400;

  // Lines split at their first '='; lines without one are skipped; LF or CRLF ends a line.
  static CatalogueMap Parse(std::string_view bytes);
  // An unreadable or missing file (or a folder) gives an empty map.
  static CatalogueMap Read(const std::string& path);

  // The value of the first pair whose key equals `key` exactly; null when none.
  const std::string* Find(std::string_view key) const;
  std::size_t size() const { return pairs_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// The map file for a base folder and a catalogue language, found ignoring case.
std::string CatalogueMapPath(const std::string& base_folder, long language);

// The mapped value, or the key itself when the map has no such key. Reads the map on first use.
std::string LookupCatalogueMap(const std::string& key);
// Forgets the map read (the base folder or the language changed; tests).
void ResetCatalogueMap();
