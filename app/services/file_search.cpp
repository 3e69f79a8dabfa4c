/*
 * Keeps a stack of open directory streams, so one search may start inside another. BeginFileSearch
 * pushes a level and NextFileSearch reads on from the top one, both through NextMatch. The stack
 * is one static vector shared by all callers, so every level pushed needs its own EndFileSearch
 * before the outer search can go on.
 */
#include "app/services/file_search.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <vector>

#include "platform/paths.h"

namespace {

struct SearchLevel {
  DIR* dir;
  std::string folder;
  std::string mask;
  int kind;
};

std::vector<SearchLevel>& Levels() {
  static std::vector<SearchLevel> levels;
  return levels;
}

int NextMatch(SearchLevel& level, FileSearchEntry& entry, int number) {
  // A folder that could not be opened still holds a level, with a null stream, so Begin and End
  // stay paired.
  if (!level.dir) return -1;
  while (const dirent* e = ::readdir(level.dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (::fnmatch(level.mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat st;
    // stat follows links: a link to a folder counts as a folder, while a dangling link fails here
    // and is reported as a file.
    const bool folder =
        ::stat(platform::JoinPath(level.folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (folder && level.kind != kSearchFilesAndFolders) continue;
    entry.name = name;
    entry.kind = folder ? 2 : 1;
    entry.level = number;
    return 0;
  }
  return -1;
}

}  // namespace

int BeginFileSearch(const std::string& pattern, FileSearchEntry& entry, int kind) {
  std::vector<SearchLevel>& levels = Levels();
  if (static_cast<int>(levels.size()) >= kMaxFileSearchLevels) return -1;
  const std::string normal = platform::NormalizeSeparators(pattern);
  std::string folder = platform::DirectoryName(normal);
  // A bare pattern such as "*.txt" has no folder part and searches the current folder.
  if (folder.empty()) folder = ".";
  levels.push_back({::opendir(folder.c_str()), folder, platform::FileName(normal), kind});
  entry.level = static_cast<int>(levels.size()) - 1;
  return NextMatch(levels.back(), entry, entry.level);
}

int NextFileSearch(FileSearchEntry& entry) {
  std::vector<SearchLevel>& levels = Levels();
  if (levels.empty()) return -1;
  return NextMatch(levels.back(), entry, static_cast<int>(levels.size()) - 1);
}

void EndFileSearch() {
  std::vector<SearchLevel>& levels = Levels();
  if (levels.empty()) return;
  if (levels.back().dir) ::closedir(levels.back().dir);
  levels.pop_back();
}

int OpenFileSearchLevels() { return static_cast<int>(Levels().size()); }
