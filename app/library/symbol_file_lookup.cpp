#include "app/library/symbol_file_lookup.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One folder's entries in name order, so the same tree always answers the same file.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

std::string FindIn(const fs::path& folder, const std::string& wanted, int depth) {
  // A link cycle or a very deep tree ends the search rather than the program.
  constexpr int kDeepest = 32;
  if (depth > kDeepest) return {};
  const std::vector<fs::directory_entry> entries = SortedEntries(folder);
  std::error_code error;
  for (const fs::directory_entry& entry : entries)
    if (entry.is_regular_file(error) &&
        strcasecmp(entry.path().filename().c_str(), wanted.c_str()) == 0)
      return entry.path().string();
  for (const fs::directory_entry& entry : entries)
    if (entry.is_directory(error))
      if (std::string found = FindIn(entry.path(), wanted, depth + 1); !found.empty()) return found;
  return {};
}

}  // namespace

std::string FindSymbolFileBelow(const std::string& symbol_folder, const std::string& symbol_name) {
  if (symbol_name.empty() || symbol_folder.empty()) return {};
  return FindIn(symbol_folder, symbol_name + ".ct", 0);
}
