#pragma once
// What a library window shows of a symbol file (or a folder's dirinfo.ct): the component class
// it names, its title, its stored preview and the lines of its description block.
#include <functional>
#include <string>
#include <vector>

struct KbObject;

inline constexpr long kSymbolFileLineLength = 500;
inline constexpr std::size_t kMaxSymbolClassName = 120;
// A description block without its end keyword stops here.
inline constexpr std::size_t kMaxDescriptionLines = 10000;

struct LibrarySymbolFile {
  std::string class_name;  // the first class line's class; empty when the file names none
  std::string class_text;  // that line's second text, when longer than one character
  int class_count = 0;     // class lines read
  std::string title;       // the title line's text; empty without one
  std::vector<unsigned char> preview;    // empty without a usable preview
  std::vector<std::string> description;  // the description block's lines
};

// False when the file cannot be opened, is no circuit file, or names a class `class_known`
// does not know; a damaged preview or description only goes missing.
bool ReadLibrarySymbolFile(const std::string& path,
                           const std::function<bool(const std::string&)>& class_known,
                           LibrarySymbolFile* file);

// A class a symbol file holds one component of: placed on sheets on its own (a port goes with
// the component it belongs to, which a file keeps it with).
bool IsLibrarySymbolClass(KbObject* c);
