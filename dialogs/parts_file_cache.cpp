/*
 * Holds the parts read from closed files in one process-wide list, each entry stamped with the
 * modification time its file had when it was added. A caller looks a path up first; on a miss it
 * loads the file and adds either its parts or a mark that it could not be read, and later lookups
 * find that entry while the time stays the same. A lookup returns a pointer into the list, so it
 * must be used before the next add, clear or evicting miss.
 */
#include "dialogs/parts_file_cache.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_designation.h"
#include "kb/objects.h"
#include "platform/ascii_case.h"
#include "sheets/project_files.h"

namespace {

constexpr int kFirstObject = 2;
constexpr int kSelected = 1;

std::vector<PartsFileCacheEntry>& Cache() {
  static std::vector<PartsFileCacheEntry> cache;
  return cache;
}

std::optional<timespec> ModificationTime(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_mtim;
}

bool Same(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// With no project open nothing counts as a member, so a miss past the limit then empties the whole
// cache.
bool InProject(const std::string& path) {
  const ProjectRecord* project = GetProjectRecord();
  if (project == nullptr) return false;
  return std::any_of(project->members.begin(), project->members.end(), [&](const std::string& m) {
    return platform::EqualsIgnoringAsciiCase(m, path);
  });
}

// Paths are compared byte for byte here. Appending can move the vector, so the reference must be
// used before another entry is added.
PartsFileCacheEntry& EntryFor(const std::string& path) {
  std::vector<PartsFileCacheEntry>& cache = Cache();
  for (PartsFileCacheEntry& e : cache)
    if (e.path == path) return e;
  cache.push_back({path});
  return cache.back();
}

}  // namespace

void AllocPartsFileCache() { Cache().reserve(kPartsFileCacheSoftLimit); }

// An entry with an outdated time is a miss, but it stays until an add replaces it or room is made.
const PartsFileCacheEntry* FindPartsFileInCache(const std::string& path) {
  const std::optional<timespec> modified = ModificationTime(path);
  if (!modified) return nullptr;
  std::vector<PartsFileCacheEntry>& cache = Cache();
  for (const PartsFileCacheEntry& e : cache)
    if (e.path == path && Same(e.modified, *modified)) return &e;
  // Past the limit a miss makes room, keeping the project's own files.
  if (cache.size() > kPartsFileCacheSoftLimit)
    cache.erase(std::remove_if(cache.begin(), cache.end(),
                               [](const PartsFileCacheEntry& e) { return !InProject(e.path); }),
                cache.end());
  return nullptr;
}

int AddPartsFileToCache(int sheet_row, const std::string& path) {
  const std::optional<timespec> modified = ModificationTime(path);
  if (!modified) return 0;
  std::vector<PartsListItem> items;
  // A read part's label is one read with it.
  const DesignationLabels labels(sheet_row, [](const KbObject* o) { return o->mark == kSelected; });
  // Mark 1 is all that tells the file's objects from the sheet's own, so the caller must deselect
  // the latter first.
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != sheet_row || o->mark != kSelected) continue;
    if (std::optional<PartsListItem> item = CollectReadPart(o, labels))
      items.push_back(std::move(*item));
  }
  PartsFileCacheEntry& entry = EntryFor(path);
  entry.modified = *modified;
  entry.unreadable = false;
  entry.items = std::move(items);
  return 1;
}

int AddUnreadablePartsFile(const std::string& path) {
  const std::optional<timespec> modified = ModificationTime(path);
  if (!modified) return 0;
  PartsFileCacheEntry& entry = EntryFor(path);
  entry.modified = *modified;
  entry.unreadable = true;
  entry.items.clear();
  return 1;
}

void ClearPartsFileCache() { Cache().clear(); }

std::size_t PartsFileCacheSize() { return Cache().size(); }
