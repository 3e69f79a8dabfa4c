#pragma once
// The component library's manifest (data/symlib/manifest.tsv): the folders below sym/ with
// their titles, and the symbol file each component class gets. Lines, one tab apart:
//
//   FOLDER  <folder>  <title>
//   SYMBOL  <class>   <folder>  <file>  <title>
//   VALVE   <class>   <folder>  <file>  <title>  <cells>
//   DIAGRAM <class>   <folder>  <file>  <title>  <source>
//   EXCLUDE <class>   <why>
//
// A folder is a path below sym/ ('/' between its parts); a title is the German text of a group
// of the symbol texts; a valve's class is one of the configurable valve's bodies placed as a
// drawing, its cells the positions (blank-separated cell names) its configuration picks. A
// diagram row's source is a file the function-diagram editor wrote (relative to the start
// folder, where the build writes it), whose drawing of that class the entry carries.
#include <string>
#include <utility>
#include <vector>

namespace symlib {

struct FolderRow {
  std::string folder;
  std::string title;
  std::string where;  // file:line, for messages
};

struct SymbolRow {
  std::string class_name;
  std::string folder;
  std::string file;
  std::string title;
  std::vector<std::string> valve_cells;  // empty for a plain symbol
  std::string diagram_source;            // empty but for a diagram row
  std::string where;
  // For a symbol row, slots its placed component gets beyond its class's: "slot=VALUE" words,
  // each value a name.
  std::vector<std::pair<std::string, std::string>> slots;
};

// A class of the store that is no component a user places (a base class, a list, settings),
// with the reason the library leaves it out.
struct ExcludedRow {
  std::string class_name;
  std::string reason;
  std::string where;
};

struct Manifest {
  std::vector<FolderRow> folders;
  std::vector<SymbolRow> symbols;
  std::vector<ExcludedRow> excluded;
};

// False with *error naming the line for a line of no known form, a symbol in a folder without
// a FOLDER line, a folder or file named twice, or a file name that is no symbol file's.
bool ParseManifest(const std::string& text, const std::string& name, Manifest* manifest,
                   std::string* error);

}  // namespace symlib
