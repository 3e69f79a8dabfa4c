/*
 * Keeps an index of the symbol files below a library folder, together with the menu nodes that
 * show them. A build first walks the tree cheaply, counting entries and folding names, times and
 * sizes into a stamp. If these agree with the stored index for the same language and base folder,
 * the rows and nodes are read back from two text files; otherwise a second walk reads the titles,
 * fills the rows and writes both files again. The result lives in one shared state, which the
 * lookups at the end search, so they find nothing until a build has filled it.
 */
#include "sheets/library_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sheets/file_header_readers.h"
#include "sheets/library_positions.h"

namespace {

constexpr char kSymbolExtension[] = ".ct";
constexpr char kFolderInfoName[] = "dirinfo.ct";
// Name hashes are therefore 0 to 63999.
constexpr std::uint32_t kHashModulus = 64000;

// Built on first use and shared by the build and the lookups. Row pointers handed out point into
// it, so they last only until the next build or reset.
LibraryIndexState& State() {
  static LibraryIndexState state;
  return state;
}

// The defaults also serve for an entry whose stat fails: it then counts as a plain file with time
// 0 and size 0.
struct FolderEntry {
  std::string name;
  bool folder = false;
  long long time = 0;
  long long size = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

bool IsSelfOrParent(const std::string& name) { return name == "." || name == ".."; }

// The index and menu files hold one text per line, so a name with a line break would shift every
// later line. Such names are skipped.
bool HasLineEnd(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

// The name must be longer than the extension: "A.CT" passes, ".ct" alone does not. The folder info
// file has the same extension but titles its folder, so it is no symbol.
bool IsSymbolFileName(const std::string& name) {
  const std::size_t n = std::strlen(kSymbolExtension);
  return name.size() > n &&
         platform::EqualsIgnoringAsciiCase(name.substr(name.size() - n), kSymbolExtension) &&
         !platform::EqualsIgnoringAsciiCase(name, kFolderInfoName);
}

// Every entry of the folder with "." and "..", in byte order of the names; empty when the
// folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return entries;
  while (dirent* item = readdir(dir)) {
    FolderEntry entry;
    entry.name = item->d_name;
    struct stat info {};
    // stat follows links, so a link to a folder is walked like a folder. That is why the walks
    // need VisitedFolders.
    if (stat(platform::JoinPath(folder, entry.name).c_str(), &info) == 0) {
      entry.folder = S_ISDIR(info.st_mode);
      entry.time = static_cast<long long>(info.st_mtime);
      entry.size = static_cast<long long>(info.st_size);
      entry.device = info.st_dev;
      entry.inode = info.st_ino;
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  // readdir promises no order, yet the stamp depends on each file's position and the folder menu
  // ids on the order of the folders. Sorting makes both repeatable.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// Folders already walked, so a link back up the tree is walked once.
class VisitedFolders {
 public:
  // True only on the first visit. Device and inode identify the folder, so a second path to it is
  // recognised; a folder that cannot be examined is refused.
  bool Enter(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return false;
    return seen_.insert({info.st_dev, info.st_ino}).second;
  }

 private:
  std::set<std::pair<dev_t, ino_t>> seen_;
};

// The cheap first pass, which opens no symbol file. `file_count` covers files of any kind, so it
// is an upper bound for the rows that FillWalk fills.
struct CountWalk {
  long file_count = 0;
  long walk_count = 0;
  std::uint32_t stamp = 0;
  long long newest_time = 0;
  bool newer = false;
  bool ended = false;
  VisitedFolders visited;

  void Walk(const std::string& folder, int depth) {
    for (const FolderEntry& entry : ListFolder(folder)) {
      // Tested at every level, so that reaching the limit deep in the tree also stops the
      // enclosing folders.
      if (ended) return;
      if (entry.folder && !IsSelfOrParent(entry.name)) {
        const std::string sub = platform::JoinPath(folder, entry.name);
        // The depth is tested first, so a folder that lies too deep is not marked as visited and
        // can still be entered by a shorter path.
        if (depth + 1 < kMaxLibraryFolderDepth && visited.Enter(sub)) Walk(sub, depth + 1);
        continue;
      }
      // The entries "." and ".." and the positions file count towards this limit, while real
      // subfolders do not. Tested before the increment, it lets one entry more than the constant
      // through.
      if (walk_count > kMaxLibraryWalkEntries) {
        ended = true;
        return;
      }
      ++walk_count;
      // Left out of the stamp and file count, so a change to the contents of the positions file
      // does not force a rebuild.
      if (IsSelfOrParent(entry.name) ||
          platform::EqualsIgnoringAsciiCase(entry.name, kLibraryPositionsName))
        continue;
      ++file_count;
      if (entry.time > newest_time) {
        newest_time = entry.time;
        newer = true;
      }
      const auto time32 = static_cast<std::uint32_t>(entry.time);
      const auto size32 = static_cast<std::uint32_t>(entry.size);
      // Wraps modulo 2^32. Multiplying the size by the running number ties the stamp to the order.
      // For a first file with hash 25185, time 1000, size 10 and seed 0: 1000 ^ 10 is 994, so the
      // stamp is 25185 + 0 + 994 + 2 = 26181.
      stamp = HashLibraryFileName(entry.name) + stamp +
              (time32 ^ (static_cast<std::uint32_t>(file_count) * size32)) + 2u;
    }
  }
};

// Cuts at either kind of slash: "a/b.ct" gives "b.ct", and a path without one comes back whole.
std::string TextAfterLastSeparator(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FindFolderInfo(const std::string& folder, const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries) {
    if (!entry.folder && platform::EqualsIgnoringAsciiCase(entry.name, kFolderInfoName))
      return platform::JoinPath(folder, entry.name);
  }
  return {};
}

// The second pass. It handles subfolders before the folder's own files, so each folder's own rows
// form one unbroken run that can be sorted alone. `cursor` is the next free row across the whole
// recursion.
struct FillWalk {
  std::vector<LibraryIndexEntry>* rows = nullptr;
  std::vector<LibraryMenuNode>* nodes = nullptr;
  long file_count = 0;
  long cursor = 0;
  int folder_number = 0;
  int language = 1;
  VisitedFolders visited;

  // `parent_id` below 0: the enclosing folder has no submenu, so this one gets none either.
  void Walk(const std::string& folder, bool top, int parent_id, const std::string& folder_text,
            int depth) {
    const std::vector<FolderEntry> entries = ListFolder(folder);
    std::string text = folder_text;
    int own_id = parent_id;
    // The top folder gets no submenu of its own; its symbols hang directly under `parent_id`. An
    // unreadable folder gives an empty list and uses up no number.
    if (!top && !entries.empty()) {
      std::string line;
      // The submenu title comes from the library title, else the folder info file, else the
      // folder's own name. Only the second also extends the text passed down to the rows: "A"
      // above and "B" here give "A, B".
      if (auto title = ReadLibraryTitle(folder, language)) {
        line = *title;
      } else {
        const std::string info = FindFolderInfo(folder, entries);
        const char* value = info.empty() ? nullptr : ReadFileHeaderValue(info.c_str());
        if (value) {
          const std::string raw = value;
          line = GetSymTextOrName(raw.c_str(), info.c_str(), language);
          text = text.empty() ? line : text + ", " + line;
        } else {
          line = TextAfterLastSeparator(folder);
        }
      }
      // The number is used up even if no submenu follows. Past the last number `own_id` becomes
      // -1, which also denies submenus to the folders below; their symbols still get rows.
      const int number = folder_number++;
      if (parent_id >= 0 && number <= kLastLibraryFolderNumber) {
        own_id = kFirstLibraryFolderMenuId + number;
        nodes->push_back({parent_id, own_id, kMenuNodeFolder, line});
      } else {
        own_id = -1;
      }
    }
    for (const FolderEntry& entry : entries) {
      // The rows were sized by the first walk. If files have been added since, or that walk
      // stopped early, this keeps `cursor` inside them.
      if (cursor >= file_count) break;
      if (!entry.folder || IsSelfOrParent(entry.name) || HasLineEnd(entry.name)) continue;
      const std::string sub = platform::JoinPath(folder, entry.name);
      if (depth + 1 < kMaxLibraryFolderDepth && visited.Enter(sub))
        Walk(sub, false, own_id, text, depth + 1);
    }
    const long first = cursor;
    for (const FolderEntry& entry : entries) {
      if (cursor >= file_count) break;
      if (entry.folder || !IsSymbolFileName(entry.name) || HasLineEnd(entry.name)) continue;
      LibraryIndexEntry& row = (*rows)[static_cast<std::size_t>(cursor++)];
      row.path = platform::JoinPath(folder, entry.name);
      const char* value = ReadFileHeaderValue(row.path.c_str());
      if (value) {
        const std::string raw = value;
        row.display_name = GetSymTextOrName(raw.c_str(), row.path.c_str(), language);
      } else {
        row.display_name = entry.name;
      }
      // With display name "Gate" and folder text "A, B" the menu text is "Gate: A, B"; a folder
      // text that is too long is dropped whole.
      row.menu_text = !text.empty() && text.size() < kMaxFolderTextForMenu
                          ? row.display_name + ": " + text
                          : row.display_name;
    }
    auto begin = rows->begin() + first;
    auto end = rows->begin() + cursor;
    // Must come before the nodes are made, because an item id is the row number plus
    // kFirstLibraryItemId. Being stable, it keeps names that differ only in case in file name
    // order.
    std::stable_sort(begin, end, [](const LibraryIndexEntry& a, const LibraryIndexEntry& b) {
      return CompareEntryNames(a.display_name.c_str(), b.display_name.c_str()) < 0;
    });
    if (own_id < 0) return;
    for (long i = first; i < cursor; ++i) {
      nodes->push_back({own_id, kFirstLibraryItemId + static_cast<int>(i), kMenuNodeSymbol,
                        (*rows)[static_cast<std::size_t>(i)].display_name});
    }
  }
};

// The first stamp folder that can be examined supplies the start value, so a change of its
// modification time alone makes the stored stamp differ.
std::uint32_t SeedStamp(const LibraryIndexSettings& settings) {
  for (const std::string& folder : settings.stamp_folders) {
    struct stat info {};
    if (!folder.empty() && stat(folder.c_str(), &info) == 0)
      return static_cast<std::uint32_t>(info.st_mtime);
  }
  return 0;
}

// A `file_count` of -1 marks a header that must not be reused.
struct StoredHeader {
  bool valid = false;
  long language = 0, file_count = -1, walk_count = 0;
  long long stamp = 0, newest_time = 0;
  std::string base_folder;
};

// Expects five numbers and a quoted folder, such as 1 12 16 26181 1000 "base". `%n` is not counted
// in sscanf's result, hence the comparison with 5; it tells where to look for the quote.
StoredHeader ParseHeader(const std::string& line) {
  StoredHeader header;
  int used = 0;
  if (std::sscanf(line.c_str(), "%ld %ld %ld %lld %lld %n", &header.language, &header.file_count,
                  &header.walk_count, &header.stamp, &header.newest_time, &used) != 5) {
    header.file_count = -1;
    return header;
  }
  const auto open = line.find('"', static_cast<std::size_t>(used));
  const auto close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) {
    header.file_count = -1;
    return header;
  }
  header.base_folder = line.substr(open + 1, close - open - 1);
  header.valid = true;
  return header;
}

// Appends to `lines`. Reaching the end of the file is success; only a failed open or a read error
// gives false.
bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines->push_back(WithoutLineEnd(line));
  return !in.bad();
}

bool ParseMenuLine(const std::string& line, LibraryMenuNode* node) {
  std::istringstream in(line);
  long parent = 0, id = 0, kind = 0;
  if (!(in >> parent >> id >> kind)) return false;
  std::string extra;
  if (in >> extra) return false;
  node->parent = static_cast<int>(parent);
  node->id = static_cast<int>(id);
  node->kind = static_cast<int>(kind);
  // Numbers that do not fit an int change in the conversion and are refused here.
  return parent == node->parent && id == node->id && kind == node->kind;
}

// The stored rows and nodes, or false when anything in them is not what a build writes.
bool ReadStoredIndex(const std::vector<std::string>& index_lines, long file_count,
                     const std::string& menu_path, int parent_id,
                     std::vector<LibraryIndexEntry>* rows, std::vector<LibraryMenuNode>* nodes) {
  // Needs at least the header line, or the subtraction would wrap. The caller ensures this by
  // coming here only after a parsed header.
  const std::size_t body = index_lines.size() - 1;
  if (body % 3 != 0 || body / 3 > static_cast<std::size_t>(file_count)) return false;
  // Three lines make a row: 7 lines with a file count of 5 give 2 filled rows and 3 empty ones. An
  // empty path marks the end of the filled part, as after a fresh build.
  rows->assign(static_cast<std::size_t>(file_count), {});
  for (std::size_t i = 0; i < body / 3; ++i) {
    LibraryIndexEntry& row = (*rows)[i];
    row.path = index_lines[1 + 3 * i];
    row.menu_text = index_lines[2 + 3 * i];
    row.display_name = index_lines[3 + 3 * i];
    if (row.path.empty()) return false;
  }
  const int filled = static_cast<int>(body / 3);
  std::vector<std::string> menu_lines;
  if (!ReadLines(menu_path, &menu_lines) || menu_lines.size() % 2 != 0) return false;
  std::set<int> parents{parent_id};
  std::set<int> ids;
  for (std::size_t i = 0; i < menu_lines.size(); i += 2) {
    LibraryMenuNode node;
    if (!ParseMenuLine(menu_lines[i], &node)) return false;
    node.text = menu_lines[i + 1];
    // A parent must be the caller's menu or a folder listed earlier, which rules out loops. An
    // index stored under another `parent_id` fails here too and is rebuilt.
    if (!parents.count(node.parent) || !ids.insert(node.id).second) return false;
    if (node.kind == kMenuNodeFolder) {
      if (node.id < kFirstLibraryFolderMenuId ||
          node.id > kFirstLibraryFolderMenuId + kLastLibraryFolderNumber)
        return false;
      parents.insert(node.id);
    } else if (node.kind == kMenuNodeSymbol) {
      // Keeps every symbol item pointing at a filled row.
      if (node.id < kFirstLibraryItemId || node.id >= kFirstLibraryItemId + filled) return false;
    } else {
      return false;
    }
    nodes->push_back(std::move(node));
  }
  return true;
}

// Both files through temporaries, the index last: a failure leaves the old pair or a menu
// file whose index no longer matches, which the next build rebuilds.
bool WriteIndexFiles(const LibraryIndexSettings& settings, const LibraryIndexState& state,
                     const std::vector<LibraryMenuNode>& nodes) {
  std::string menu;
  for (const LibraryMenuNode& node : nodes) {
    menu += std::to_string(node.parent) + " " + std::to_string(node.id) + " " +
            std::to_string(node.kind) + "\n" + node.text + "\n";
  }
  char header[64];
  std::snprintf(header, sizeof header, "%ld %ld %ld %" PRIu32 " %lld ", state.language,
                state.file_count, state.walk_count, state.stamp, state.newest_time);
  std::string index = std::string(header) + "\"" + state.base_folder + "\"\n";
  for (const LibraryIndexEntry& row : state.rows) {
    // The unused rows at the end are not stored; reading restores them from the file count.
    if (row.path.empty()) break;
    index += row.path + "\n" + row.menu_text + "\n" + row.display_name + "\n";
  }
  platform::AtomicFileWriter menu_file(
      LibraryMenuFilePath(settings.misc_folder, settings.language));
  menu_file.Write(menu);
  if (!menu_file.Commit()) return false;
  platform::AtomicFileWriter index_file(
      LibraryIndexFilePath(settings.misc_folder, settings.language));
  index_file.Write(index);
  return index_file.Commit();
}

// What the index was last built or read for.
void RecordWalk(const CountWalk& count, const LibraryIndexSettings& settings,
                LibraryIndexState* state) {
  state->file_count = count.file_count;
  state->walk_count = count.walk_count;
  state->stamp = count.stamp;
  state->newest_time = count.newest_time;
  state->language = settings.language;
  state->base_folder = settings.base_folder;
}

}  // namespace

LibraryIndexState& GetLibraryIndex() { return State(); }

void ResetLibraryIndex() { State() = LibraryIndexState{}; }

// XORs the name in groups of four bytes, low byte first, then reduces the result. "abc" gives
// 0x636261 = 6513249, and modulo 64000 that is 49249. Where char is signed, a first or third byte
// of 0x80 or more sets the upper half of its 16 bits, hiding the byte after it. Changing this
// invalidates stored stamps.
std::uint32_t HashLibraryFileName(const std::string& name) {
  auto signed16 = [](char c) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(c)));
  };
  auto byte = [](char c) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c)); };
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < name.size(); i += 4) {
    const char c0 = name[i];
    const char c1 = i + 1 < name.size() ? name[i + 1] : 0;
    hash ^= (signed16(c0) | byte(c1) << 8) & 0xFFFFu;
    if (i + 2 < name.size()) {
      const char c2 = name[i + 2];
      const char c3 = i + 3 < name.size() ? name[i + 3] : 0;
      hash ^= ((signed16(c2) | byte(c3) << 8) & 0xFFFFu) << 16;
    }
  }
  return hash % kHashModulus;
}

// Language 1 gives "file001.ind". Each language has its own pair of files, so building one leaves
// the others in place.
std::string LibraryIndexFilePath(const std::string& misc_folder, long language) {
  char name[32];
  std::snprintf(name, sizeof name, "file%03ld.ind", language);
  return platform::JoinPath(misc_folder, name);
}

std::string LibraryMenuFilePath(const std::string& misc_folder, long language) {
  char name[32];
  std::snprintf(name, sizeof name, "menu%03ld.ind", language);
  return platform::JoinPath(misc_folder, name);
}

// Ignores case for ASCII letters only and compares bytes as unsigned, so bytes from 0x80 sort
// after ASCII. A null name sorts last, and a name sorts before its own extension: "Gate" before
// "gate2".
int CompareEntryNames(const char* a, const char* b) {
  if (a == b) return 0;
  if (!a) return 1;
  if (!b) return -1;
  for (;; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(platform::AsciiLower(*a));
    const auto cb = static_cast<unsigned char>(platform::AsciiLower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

// Returns the menu nodes and whether the index was reused or written. Both flags stay unset by
// this function when no files are counted or writing fails; after a failed write the rows and
// nodes are still usable.
LibraryIndexBuild BuildLibraryIndex(const LibraryIndexSettings& settings, int parent_id) {
  LibraryIndexState& state = State();
  LibraryIndexBuild build;
  const std::string index_path = LibraryIndexFilePath(settings.misc_folder, settings.language);
  std::vector<std::string> index_lines;
  StoredHeader stored;
  if (ReadLines(index_path, &index_lines) && !index_lines.empty())
    stored = ParseHeader(index_lines[0]);
  if (!stored.valid || stored.language != settings.language ||
      stored.base_folder != settings.base_folder)
    stored.file_count = -1;

  CountWalk count;
  count.stamp = SeedStamp(settings);
  // Starting from the stored time makes `newer` mean a file later than any the stored index
  // recorded.
  count.newest_time = stored.valid ? stored.newest_time : 0;
  // Entering the top folder first keeps a link below from walking it again.
  count.visited.Enter(settings.symbol_folder);
  count.Walk(settings.symbol_folder, 0);

  // The file count read from disk must equal the one just counted, so a damaged header cannot
  // dictate how many rows are allocated.
  if (!count.newer && stored.file_count >= 0 && count.file_count == stored.file_count &&
      count.walk_count == stored.walk_count &&
      static_cast<long long>(count.stamp) == stored.stamp) {
    std::vector<LibraryIndexEntry> rows;
    if (ReadStoredIndex(index_lines, stored.file_count,
                        LibraryMenuFilePath(settings.misc_folder, settings.language), parent_id,
                        &rows, &build.nodes)) {
      RecordWalk(count, settings, &state);
      state.rows = std::move(rows);
      build.reused = true;
      return build;
    }
    // The reader adds nodes while it checks them, so a late failure leaves some behind. The rows
    // went into a local vector, and the state is still untouched.
    build.nodes.clear();
  }

  // Must precede the writing, which takes the header's numbers from the state.
  RecordWalk(count, settings, &state);
  state.rows.assign(static_cast<std::size_t>(std::max(0L, count.file_count)), {});
  if (count.file_count <= 0) return build;
  FillWalk fill;
  fill.rows = &state.rows;
  fill.nodes = &build.nodes;
  fill.file_count = count.file_count;
  fill.language = static_cast<int>(settings.language);
  fill.visited.Enter(settings.symbol_folder);
  fill.Walk(settings.symbol_folder, true, parent_id, std::string(), 0);
  build.written = WriteIndexFiles(settings, state, build.nodes);
  return build;
}

// Null for a number out of range and for the empty rows at the end.
const LibraryIndexEntry* LibraryIndexRow(int row) {
  const auto& rows = State().rows;
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || rows[row].path.empty())
    return nullptr;
  return &rows[static_cast<std::size_t>(row)];
}

// Compares only the file name part, ignoring ASCII case. The first match wins, and since
// subfolders fill their rows first, a symbol in a subfolder hides one of the same name in the
// folder above.
const char* FindLibraryMenuEntry(const char* file_name) {
  if (!file_name) return nullptr;
  for (const LibraryIndexEntry& row : State().rows) {
    if (row.path.empty()) break;
    if (platform::EqualsIgnoringAsciiCase(TextAfterLastSeparator(row.path), file_name))
      return row.path.c_str();
  }
  return nullptr;
}
