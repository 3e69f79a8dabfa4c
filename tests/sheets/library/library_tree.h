#pragma once
// A scratch library tree for one test: folders, symbol files with a name line, times.
#include <ctime>
#include <string>

#include "sheets/library_index.h"

class LibraryTree {
 public:
  explicit LibraryTree(const std::string& tag);
  ~LibraryTree();
  LibraryTree(const LibraryTree&) = delete;
  LibraryTree& operator=(const LibraryTree&) = delete;

  const std::string& base() const { return base_; }
  std::string sym() const { return base_ + "/sym"; }
  std::string misc() const { return base_ + "/misc"; }
  std::string bin() const { return base_ + "/bin"; }
  // Settings over this base: sym, misc, the bin folder as the stamp seed.
  LibraryIndexSettings Settings(long language = 1) const;

  // A plain file of `size` bytes (below sym), its time set.
  void PlainFile(const std::string& relative, std::size_t size, std::time_t when = 1000000000);
  // A circuit file whose first description is `name` (empty: none).
  void SymbolFile(const std::string& relative, const std::string& name,
                  std::time_t when = 1000000000);
  void Folder(const std::string& relative);
  void Text(const std::string& relative, const std::string& text);
  static void SetTime(const std::string& path, std::time_t when);
  std::string Read(const std::string& path) const;

 private:
  std::string base_;
};
