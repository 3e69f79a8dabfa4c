/*
 * Answers a text query from the result cache or, on a miss, by scanning the loaded groups, first
 * in the language asked for and then in language 1. Cache and store are shared by the whole
 * process, and the cache holds only pointers into the store's texts. Exceptions stop at the two C
 * entry points, which return 0 or null instead.
 */
#include "pilgrew/symbol_text_lookup.h"

#include <cstring>

#include "pilgrew/pilgrew.h"
#include "pilgrew/symbol_text_cache.h"
#include "platform/code_page.h"

namespace pilgrew {
namespace {

SymbolTextCache& TheCache() {
  static SymbolTextCache cache;
  return cache;
}

}  // namespace

std::string SymbolFileBaseName(const char* path) {
  const char* start = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') start = p + 1;
  std::string base = start;
  // Searched after the folder is cut off, so a dot in a folder name does not count:
  // "lib.v2/r.k.sym" gives "R.K".
  const auto dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  return platform::ToUpperCp(base, platform::kCodePageWestern);
}

const char* FindSymbolText(const std::vector<SymbolTextGroup>& groups, const char* name,
                           bool has_path, const std::string& base, int lang) {
  const char* last_name_match = nullptr;
  for (const SymbolTextGroup& group : groups) {
    // An unusable language in the first entry rules out the whole group; in a later entry it only
    // skips that entry.
    if (group.count == 0 || group.entries[0].language < 1) continue;
    const char* lang_text = nullptr;
    bool name_match = false, path_match = false;
    for (int i = 0; i < group.count; ++i) {
      const SymbolTextEntry& entry = group.entries[i];
      // An entry without a usable language number neither ends the group nor matches.
      if (entry.language < 1) continue;
      // The name may match an entry of any language, and the last entry in LANG supplies the text.
      if (entry.language == lang) lang_text = entry.text;
      if (std::strcmp(entry.text, name) == 0) {
        name_match = true;
        // An empty base name would occur in any list; it names no file.
        if (!has_path || (!base.empty() && std::strstr(entry.extra, base.c_str())))
          path_match = true;
      }
    }
    if (!lang_text) continue;
    if (path_match) return lang_text;
    // A later group replaces an earlier one here, while a match on the file as well returns at
    // once.
    if (name_match) last_name_match = lang_text;
  }
  return last_name_match;
}

const char* CachedSymbolText(const char* name, const char* path, int lang) {
  return TheCache().Find(name, path, lang);
}

void ClearSymbolTextCache() { TheCache().Clear(); }

// Texts handed out earlier become invalid here, so the cache pointing to them must go too.
void ResetSymbolTexts() {
  TheCache().Clear();
  TheSymbolTextStore().Clear();
}

}  // namespace pilgrew

extern "C" int DLLInitSym(const char* path) {
  try {
    // Results cached from texts read before may no longer be right.
    pilgrew::TheCache().Clear();
    return pilgrew::TheSymbolTextStore().Load(path);
  } catch (...) {
    return 0;
  }
}

extern "C" const char* DLLGetSymText(const char* name, const char* path, int lang) {
  if (!name) return nullptr;
  try {
    pilgrew::SymbolTextCache& cache = pilgrew::TheCache();
    const auto& groups = pilgrew::TheSymbolTextStore().groups();
    std::string base;
    bool have_base = false;
    for (;;) {
      if (const char* hit = cache.Find(name, path, lang)) return hit;
      // Worked out only after a miss, and kept for the second round.
      if (path && !have_base) {
        base = pilgrew::SymbolFileBaseName(path);
        have_base = true;
      }
      if (const char* found = pilgrew::FindSymbolText(groups, name, path != nullptr, base, lang)) {
        // In the second round this files the text under language 1, so a repeated query in the
        // missing language scans the groups again before it hits.
        cache.Store(name, path, lang, found);
        return found;
      }
      if (lang == 1) return nullptr;
      lang = 1;
    }
  } catch (...) {
    return nullptr;
  }
}
