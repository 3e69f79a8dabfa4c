#pragma once
// Approximate search of the component index: every query word is compared with the words of
// every row's menu text, exact substrings first, misspellings by a short alignment; rows that
// reach the threshold come back best first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sheets/library_index.h"

struct SearchHit {
  std::string menu_text;
  std::string path;
  int score = 0;
  bool operator==(const SearchHit&) const = default;
};

inline constexpr std::size_t kMaxSearchHits = 1990;
inline constexpr int kSubstringScore = 200;
inline constexpr int kNoWordScore = 100;
// Query words are split at these.
inline constexpr const char* kSearchDelimiters = " ,";

// One search's state: the noise table of the word hash, the word-pair score cache and the
// threshold that also sets the alignment window.
class ComponentSearch {
 public:
  static constexpr int kCacheSlots = 8323;
  static constexpr int kCacheEntries = 8333;
  static constexpr int kMaxEntryText = 999;

  explicit ComponentSearch(int threshold);

  // Scores every row up to the first without path; at most kMaxSearchHits, sorted.
  std::vector<SearchHit> Find(const std::string& query, const std::vector<LibraryIndexEntry>& rows);

  int HashWord(const char* text, int length) const;
  // Alignment of the shorter word against the longer; 100 for two equal words, up to 183.
  int MatchWords(const char* a, const char* b, int length_a, int length_b) const;
  // The best score of `word` against the words of a folded menu text ("name: folder, folder").
  int ScoreWordAgainstEntry(const std::string& word, const std::string& entry_text);
  int LookupScoreCache(const std::string& word, const std::string& entry_word, int slot) const;
  void StoreScoreCache(const std::string& word, const std::string& entry_word, int score, int slot);

 private:
  struct CacheEntry {
    bool used = false;
    std::string word, entry_word;
    int score = 0;
  };
  int threshold_;
  std::array<std::uint16_t, 256> noise_{};
  std::vector<CacheEntry> cache_;
};

// a-z to upper case; every other byte as it is.
std::string FoldCase(const std::string& text);
// Higher score first, then menu text without ASCII case.
bool CompareHits(const SearchHit& a, const SearchHit& b);

// Searches the process-wide index; replaces *hits. 0 and no hits for a null query or without
// an index.
int FindComponents(const char* query, std::vector<SearchHit>* hits, int threshold);
