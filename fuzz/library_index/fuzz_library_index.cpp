// The two index files over a fixed tree, then a search: whatever they hold, the build either
// reuses rows and nodes a build could have written or rebuilds, and the search ends.
// Input: index file, a NUL byte, menu file, a NUL byte, the query.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sheets/library_index.h"
#include "sheets/library_search.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
  std::string base;
  LibraryIndexSettings settings;
  Tree() {
    base = (fs::temp_directory_path() / ("kestrane_fuzz_library_" + std::to_string(getpid())))
               .string();
    fs::remove_all(base);
    fs::create_directories(base + "/sym/pneu/valves");
    fs::create_directories(base + "/misc");
    // Fixed times and a fixed recorded base, so a stored index can match and be reused.
    for (const char* name : {"/sym/a.ct", "/sym/pneu/b.ct", "/sym/pneu/valves/c.ct"}) {
      std::ofstream(base + name) << "x";
      const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
      utimensat(AT_FDCWD, (base + name).c_str(), times, 0);
    }
    settings.symbol_folder = base + "/sym";
    settings.base_folder = "fuzz";
    settings.misc_folder = base + "/misc";
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
  }
};

std::string Piece(const std::string& bytes, std::size_t* at) {
  const std::size_t end = bytes.find('\0', *at);
  const std::string piece = bytes.substr(*at, end == std::string::npos ? end : end - *at);
  *at = end == std::string::npos ? bytes.size() : end + 1;
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tree tree;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const std::string index = Piece(bytes, &at);
  const std::string menu = Piece(bytes, &at);
  const std::string query = Piece(bytes, &at);
  std::ofstream(LibraryIndexFilePath(tree.settings.misc_folder, 1), std::ios::binary) << index;
  std::ofstream(LibraryMenuFilePath(tree.settings.misc_folder, 1), std::ios::binary) << menu;
  ResetLibraryIndex();
  const LibraryIndexBuild build = BuildLibraryIndex(tree.settings, kLibraryMenuId);
  std::set<int> parents{kLibraryMenuId};
  int rows = 0;
  while (LibraryIndexRow(rows)) ++rows;
  for (const LibraryMenuNode& node : build.nodes) {
    if (!parents.count(node.parent)) std::abort();
    if (node.kind == kMenuNodeFolder) {
      if (node.id < kFirstLibraryFolderMenuId ||
          node.id > kFirstLibraryFolderMenuId + kLastLibraryFolderNumber)
        std::abort();
      parents.insert(node.id);
    } else if (node.id < kFirstLibraryItemId || node.id >= kFirstLibraryItemId + rows) {
      std::abort();
    }
  }
  std::vector<SearchHit> hits;
  for (int threshold : {0, 75, 95, 100}) {
    if (FindComponents(query.c_str(), &hits, threshold) > static_cast<int>(kMaxSearchHits))
      std::abort();
  }
  return 0;
}
