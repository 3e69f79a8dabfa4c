/*
 * Reads the manifest in one pass and sorts its lines into the three lists of a Manifest.
 * ParseManifest cuts each line into columns and checks them against the sets of folders and files
 * seen so far, so a FOLDER line must stand above its subfolders and above the rows placed in it.
 * The first bad line ends the run, and rows appended before it stay in the manifest.
 */
#include "tools/symlib/symlib_manifest.h"

#include <set>
#include <sstream>

namespace symlib {
namespace {

// Keeps empty columns, so "a", tab, tab, "b" gives three and a trailing tab adds an empty last
// one. ParseManifest relies on this to notice a doubled tab.
std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return columns;
    start = tab + 1;
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsSymbolFileName(const std::string& file) {
  // A bare ".ct" is too short, and the comparison is case-sensitive, so "X.CT" is refused.
  return file.size() > 3 && file.compare(file.size() - 3, 3, ".ct") == 0 &&
         file.find('/') == std::string::npos && file != "dirinfo.ct";
}

bool IsFolderPath(const std::string& folder) {
  if (folder.empty() || folder.front() == '/' || folder.back() == '/') return false;
  for (const std::string& part : Words(folder))
    if (part != folder) return false;  // no blanks
  // Two dots are refused anywhere, not just as a whole part, so "a..b" fails too.
  return folder.find("..") == std::string::npos && folder.find("//") == std::string::npos;
}

}  // namespace

bool ParseManifest(const std::string& text, const std::string& name, Manifest* manifest,
                   std::string* error) {
  std::istringstream in(text);
  std::set<std::string> folders, files;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = name + ":" + std::to_string(number);
    const std::vector<std::string> c = Columns(line);
    const auto fail = [&](const std::string& what) {
      *error = where + ": " + what;
      return false;
    };
    // Runs before the forms are told apart, so the code below can count on text in each column.
    for (const std::string& column : c)
      if (column.empty()) return fail("an empty column");
    if (c[0] == "FOLDER" && c.size() == 3) {
      if (!IsFolderPath(c[1])) return fail("not a folder below sym: " + c[1]);
      if (!folders.insert(c[1]).second) return fail("the folder " + c[1] + " was named before");
      // Only the direct parent is looked up: "a/b/c" needs "a/b", which in turn needed "a" when it
      // was read. A folder without a slash needs none.
      const auto cut = c[1].rfind('/');
      if (cut != std::string::npos && !folders.count(c[1].substr(0, cut)))
        return fail("the folder " + c[1] + " comes before its parent");
      manifest->folders.push_back({c[1], c[2], where});
      continue;
    }
    if (c[0] == "EXCLUDE" && c.size() == 3) {
      manifest->excluded.push_back({c[1], c[2], where});
      continue;
    }
    const bool valve = c[0] == "VALVE" && c.size() == 6;
    const bool diagram = c[0] == "DIAGRAM" && c.size() == 6;
    const bool symbol = c[0] == "SYMBOL" && (c.size() == 5 || c.size() == 6);
    if (!valve && !diagram && !symbol) return fail("not a manifest line");
    if (!folders.count(c[2])) return fail("no FOLDER line for " + c[2]);
    if (!IsSymbolFileName(c[3])) return fail("not a symbol file name: " + c[3]);
    // The key includes the folder, so two folders may each hold a file of the same name.
    if (!files.insert(c[2] + "/" + c[3]).second)
      return fail("the file " + c[3] + " was named before");
    SymbolRow row{c[1], c[2], c[3], c[4], {}, {}, where};
    if (valve) row.valve_cells = Words(c[5]);
    if (diagram) row.diagram_source = c[5];
    if (symbol && c.size() == 6) {
      for (const std::string& word : Words(c[5])) {
        // The first equals sign splits the word: "a=b=c" gives slot "a" and value "b=c".
        const auto equals = word.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == word.size())
          return fail("not a slot=VALUE word: " + word);
        row.slots.emplace_back(word.substr(0, equals), word.substr(equals + 1));
      }
    }
    manifest->symbols.push_back(std::move(row));
  }
  return true;
}

}  // namespace symlib
