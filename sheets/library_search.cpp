/*
 * Finds the rows of the component index that fit a typed query. Find folds and splits the query,
 * then takes the words of a row one by one, first as a plain substring and otherwise through
 * ScoreWordAgainstEntry, which aligns the word with the tails of the row's words in MatchWords.
 * Scores of word pairs sit in a hash-slotted cache that Find clears at its start, so it serves one
 * query. A row's score is the mean of its word scores; the hits are sorted last.
 */
#include "sheets/library_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ascii_case.h"

namespace {

constexpr std::uint32_t kNoiseSeed = 13;
constexpr int kNoiseEntries = 255;

struct MatchWindow {
  int ahead;
  int behind;
};

// `ahead` is an exclusive bound: {4, 2} lets position 5 look at positions 3 to 8, {1, 0} at
// position 5 alone. A stricter threshold leaves less room for shifted letters.
MatchWindow WindowFor(int threshold) {
  if (threshold <= 90) return {4, 2};
  if (threshold <= 95) return {2, 1};
  return {1, 0};
}

// Splits at any of `delimiters`, dropping empty pieces.
std::vector<std::string> SplitWords(const std::string& text, const char* delimiters) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    start = text.find_first_not_of(delimiters, start);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(delimiters, start);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

// An entry's words: the name up to the first ':', then the folder texts split at ','.
std::vector<std::string> EntryWords(const std::string& entry_text) {
  const std::string text = entry_text.substr(0, ComponentSearch::kMaxEntryText);
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(':');
  if (start == std::string::npos) return words;
  std::size_t end = text.find(':', start);
  words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
  if (end == std::string::npos) return words;
  for (std::string& word : SplitWords(text.substr(end + 1), ",")) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::string FoldCase(const std::string& text) {
  std::string folded = text;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return folded;
}

bool CompareHits(const SearchHit& a, const SearchHit& b) {
  if (a.score != b.score) return a.score > b.score;
  return CompareEntryNames(a.menu_text.c_str(), b.menu_text.c_str()) < 0;
}

ComponentSearch::ComponentSearch(int threshold) : threshold_(threshold) {
  std::uint32_t state = kNoiseSeed;
  for (int i = 0; i < kNoiseEntries; ++i) {
    state = state * 214013u + 2531011u;
    noise_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>((state >> 16) & 0x7FFF);
  }
}

// Letters are combined by XOR, and position enters only as the count of following letters divided
// by 16. In words of up to 16 letters the order does not count: "ABC" and "CAB" hash alike, so the
// cache must compare the words themselves. Table values have 15 bits, which keeps the result from
// being negative.
int ComponentSearch::HashWord(const char* text, int length) const {
  if (length < 1) return 0;
  int result = 0;
  for (int p = 0; p < length; ++p) {
    const int follow = length - 1 - p;
    const int c = static_cast<unsigned char>(text[p]);
    result ^= noise_[static_cast<std::size_t>((c + (follow >> 4)) % kNoiseEntries)];
  }
  return result;
}

int ComponentSearch::MatchWords(const char* a, const char* b, int length_a, int length_b) const {
  if (length_a <= 0 || length_b <= 0) return 100;
  const char* shorter = a;
  const char* longer = b;
  int n = length_a, m = length_b;
  if (length_b < length_a) {
    std::swap(shorter, longer);
    std::swap(n, m);
  }
  const MatchWindow window = WindowFor(threshold_);
  long sum = 0, total = 0;
  int carry = 0;
  for (int i = 0; i < n; ++i) {
    int best_weight = -1, best_offset = 0, best_factor = 0;
    const int last = std::min(i + window.ahead + carry, m);
    for (int j = std::max(i - window.behind, 0); j < last; ++j) {
      const int offset = i - j;
      const int factor = shorter[i] == longer[j] ? 100 : 10;
      // A match weighs 100 times 6 less its shift, a mismatch a tenth of that. A mismatch thus
      // weighs at most 60, which the division by 100 below turns into 0, while a match two places
      // off still brings 4.
      const int weight = (6 - std::abs(offset)) * factor;
      if (weight > best_weight) {
        best_weight = weight;
        best_offset = offset;
        best_factor = factor;
      }
      if (weight == 600) break;
    }
    if (best_weight < 0) continue;
    const int g = best_offset * best_factor / 100;
    // Shifts to the same side add up, opposite ones cancel. "AB" against "XAB" finds both letters
    // one place on: sum is -12, total 10, and 22 * 100 / 6 / 2 gives 183. Two equal words have sum
    // 0 and reach 100.
    if (g != 0) sum += 6 / g;
    total += best_weight / 100;
    carry = best_offset < 0 ? 1 : 0;
  }
  // A single letter against a longer word is divided by 2, so "A" against "ABC" scores 50, not
  // 100.
  const int divisor = std::max(n, std::min(m, 2));
  return static_cast<int>(((std::labs(sum) + total) * 100 / 6) / divisor);
}

int ComponentSearch::LookupScoreCache(const std::string& word, const std::string& entry_word,
                                      int slot) const {
  for (int k = slot; k < slot + 4; ++k) {
    const CacheEntry& entry = cache_[static_cast<std::size_t>(k)];
    // A pair goes to the first free place from its slot on, so a free place ends the search.
    if (!entry.used) return -1;
    if (platform::EqualsIgnoringAsciiCase(entry.word, word) &&
        platform::EqualsIgnoringAsciiCase(entry.entry_word, entry_word))
      return entry.score;
  }
  return -1;
}

void ComponentSearch::StoreScoreCache(const std::string& word, const std::string& entry_word,
                                      int score, int slot) {
  int chosen = slot + 4;
  for (int k = slot; k < slot + 4; ++k) {
    if (!cache_[static_cast<std::size_t>(k)].used) {
      chosen = k;
      break;
    }
  }
  CacheEntry& entry = cache_[static_cast<std::size_t>(chosen)];
  if (entry.used && platform::EqualsIgnoringAsciiCase(entry.word, word) &&
      platform::EqualsIgnoringAsciiCase(entry.entry_word, entry_word))
    return;
  entry = CacheEntry{true, word, entry_word, score};
}

int ComponentSearch::ScoreWordAgainstEntry(const std::string& word, const std::string& entry_text) {
  if (cache_.empty()) cache_.resize(kCacheEntries);
  const std::vector<std::string> words = EntryWords(entry_text);
  if (words.empty()) return 0;
  const int word_length = static_cast<int>(word.size());
  const int word_hash = HashWord(word.c_str(), word_length);
  int best = 0;
  for (const std::string& entry_word : words) {
    const int length = static_cast<int>(entry_word.size());
    // The highest slot is 8322, and going four places on reaches 8326, still inside the 8333
    // entries.
    const int slot = std::abs(HashWord(entry_word.c_str(), length) ^ word_hash) % kCacheSlots;
    int score = LookupScoreCache(word, entry_word, slot);
    if (score == -1) {
      score = 0;
      int current = length;
      for (int j = 0; j < length; ++j, --current) {
        // The word is aligned with one tail of the entry word after another, up to the first tail
        // shorter than itself: 3 letters against 5 try tails of 5, 4, 3 and 2.
        score =
            std::max(score, MatchWords(word.c_str(), entry_word.c_str() + j, word_length, current));
        if (current < word_length) break;
      }
      if (!word.empty() && !entry_word.empty()) StoreScoreCache(word, entry_word, score, slot);
    }
    best = std::max(best, score);
  }
  return best;
}

std::vector<SearchHit> ComponentSearch::Find(const std::string& query,
                                             const std::vector<LibraryIndexEntry>& rows) {
  cache_.assign(kCacheEntries, CacheEntry{});
  const std::vector<std::string> words = SplitWords(FoldCase(query), kSearchDelimiters);
  std::vector<SearchHit> hits;
  for (const LibraryIndexEntry& row : rows) {
    if (row.path.empty()) break;
    const std::string text = FoldCase(row.menu_text);
    int score = kNoWordScore;
    if (!words.empty()) {
      long sum = 0;
      bool rejected = false;
      for (const std::string& word : words) {
        int word_score = 0;
        // The substring's 200 beats the 183 an alignment can reach. From threshold 100 up only
        // substrings count; at 0 or below no alignment is made and no word rejects the row.
        if (text.find(word) != std::string::npos)
          word_score = kSubstringScore;
        else if (threshold_ >= 100)
          word_score = 0;
        else if (threshold_ > 0)
          word_score = ScoreWordAgainstEntry(word, text);
        if (threshold_ > 0 && word_score < threshold_) {
          rejected = true;
          break;
        }
        sum += word_score;
      }
      if (rejected) continue;
      score = static_cast<int>(sum / static_cast<long>(words.size()));
    }
    // Word scores that passed the test above average to the threshold or more, so this turns away
    // only queries without words, whose 100 fails a threshold of, say, 120.
    if (score < threshold_) continue;
    hits.push_back({row.menu_text, row.path, score});
    // The limit counts in index order, before the sort: later rows are not looked at, however well
    // they would fit.
    if (hits.size() >= kMaxSearchHits) break;
  }
  std::stable_sort(hits.begin(), hits.end(), CompareHits);
  return hits;
}

int FindComponents(const char* query, std::vector<SearchHit>* hits, int threshold) {
  hits->clear();
  if (!query) return 0;
  ComponentSearch search(threshold);
  *hits = search.Find(query, GetLibraryIndex().rows);
  return static_cast<int>(hits->size());
}
