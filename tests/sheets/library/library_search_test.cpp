// The approximate search: the word hash, the alignment window by threshold, row scores and
// order, the thresholds' edges and the cap on hits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sheets/library_index.h"
#include "sheets/library_search.h"

namespace {

// The third text is the one searched and shown. It carries group names such as Pneumatics, which
// the first text lacks.
std::vector<LibraryIndexEntry> ValveRows() {
  return {
      {"3/2-way valve", "/lib/v32.ct", "3/2-way valve: Valves, Pneumatics"},
      {"5/2-way valve", "/lib/v52.ct", "5/2-way valve: Valves, Pneumatics"},
      {"Relay", "/lib/relay.ct", "Relay"},
  };
}

// A run of 16 equal letters hashes to 0, and one letter more gives 21374. The length argument
// decides how much is read, so length 0 gives 0 whatever the text holds. The cache slot is
// computed from these values.
TEST(LibrarySearch, HashWordDependsOnWhatFollowsEachCharacter) {
  const ComponentSearch search(95);
  EXPECT_EQ(search.HashWord(std::string(16, 'X').c_str(), 16), 0);
  EXPECT_EQ(search.HashWord(std::string(17, 'X').c_str(), 17), 21374);
  EXPECT_EQ(search.HashWord("X", 0), 0);
}

// Above 95 the words are compared letter by letter at the same place: VLAVE and VALVE agree in
// three of five, which is 60, and AB against XAB in none. At 95 and below shifted letters count
// too, giving 93 and 183, so a score can exceed 100. VALCE has one wrong letter and no shift, so
// it stays at four of five, 80. An empty word scores 100.
TEST(LibrarySearch, MatchWordsByThreshold) {
  struct Case {
    const char* a;
    const char* b;
    int threshold;
    int score;
  };
  const Case cases[] = {
      {"VLAVE", "VALVE", 75, 93}, {"VLAVE", "VALVE", 90, 93}, {"VLAVE", "VALVE", 95, 93},
      {"VALCE", "VALVE", 75, 80}, {"VALCE", "VALVE", 95, 80}, {"AB", "BA", 75, 83},
      {"AB", "BA", 95, 83},       {"AB", "XAB", 75, 183},     {"AB", "XAB", 95, 183},
      {"VLAVE", "VALVE", 96, 60}, {"AB", "XAB", 96, 0},       {"VALVE", "VALVE", 96, 100},
      {"", "VALVE", 95, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b + " at " + std::to_string(c.threshold));
    const ComponentSearch search(c.threshold);
    EXPECT_EQ(search.MatchWords(c.a, c.b, static_cast<int>(std::strlen(c.a)),
                                static_cast<int>(std::strlen(c.b))),
              c.score);
  }
}

// The letter after the escaped byte must not be a hex digit, or it would become part of the
// escape; Z ends it.
TEST(LibrarySearch, FoldCaseLeavesBytesAbove127) { EXPECT_EQ(FoldCase("abz\xE4Z1"), "ABZ\xE4Z1"); }

// Hits come by falling score, then by text, so 3/2 stands before 5/2 and Relay. The threshold is
// inclusive: a score of 200 passes at 200 but not at 201. Blanks and commas separate words, and a
// query of separators alone scores 100 on each row. "relay xyz" gives 100, halfway between 200 for
// the word found and 0 for the other. A negative threshold acts like 0 and also lists rows that
// score 0.
TEST(LibrarySearch, RowScoresAndOrder) {
  struct Case {
    const char* query;
    int threshold;
    std::vector<SearchHit> hits;
  };
  const auto v32 = [](int score) {
    return SearchHit{"3/2-way valve: Valves, Pneumatics", "/lib/v32.ct", score};
  };
  const auto v52 = [](int score) {
    return SearchHit{"5/2-way valve: Valves, Pneumatics", "/lib/v52.ct", score};
  };
  const auto relay = [](int score) { return SearchHit{"Relay", "/lib/relay.ct", score}; };
  const Case cases[] = {
      {"vlave", 95, {v32(153), v52(153)}},
      {"reley", 75, {relay(137)}},
      {"reley", 95, {relay(137)}},
      {"valve 3/2", 100, {v32(200)}},
      {"VALVE,3/2", 200, {v32(200)}},
      {"valve", 201, {}},
      {" ,, ", 100, {v32(100), v52(100), relay(100)}},
      {" ,", 101, {}},
      {"xyz", 0, {v32(0), v52(0), relay(0)}},
      {"relay xyz", 0, {relay(100), v32(0), v52(0)}},
      {"valve", -5, {v32(200), v52(200), relay(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.query) + " at " + std::to_string(c.threshold));
    ComponentSearch search(c.threshold);
    EXPECT_EQ(search.Find(c.query, ValveRows()), c.hits);
  }
}

TEST(LibrarySearch, AccentedLettersMatchOnlyExactly) {
  // The literals are split because a following F or f would be read as another hex digit of the
  // escape.
  const std::vector<LibraryIndexEntry> rows = {{"x", "/x.ct",
                                                "Pr\xFC"
                                                "fger\xE4t"}};
  ComponentSearch exact(100);
  EXPECT_EQ(exact
                .Find("PR\xFC"
                      "F",
                      rows)
                .size(),
            1u);
  // Case folding leaves 0xDC and 0xFC as two different bytes, so the capital form finds nothing,
  // while plain letters match in either case.
  EXPECT_TRUE(exact
                  .Find("PR\xDC"
                        "F",
                        rows)
                  .empty());
}

// The names run backwards to tell the two orders apart: sorting before the cut would keep 0000 to
// 1989.
TEST(LibrarySearch, At2500MatchesTheFirst1990AreKept) {
  std::vector<LibraryIndexEntry> rows;
  for (int i = 0; i < 2500; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "valve %04d", 2499 - i);
    rows.push_back({name, "/lib/" + std::string(name) + ".ct", name});
  }
  ComponentSearch search(95);
  const std::vector<SearchHit> hits = search.Find("valve", rows);
  ASSERT_EQ(hits.size(), kMaxSearchHits);
  // The first 1,990 rows in index order (names 2499 down to 510), then sorted by text.
  EXPECT_EQ(hits.front().menu_text, "valve 0510");
  EXPECT_EQ(hits.back().menu_text, "valve 2499");
}

// The empty entry in second place ends the scan, so the two rows behind it are not reached
// although an empty query at threshold 0 would list them.
TEST(LibrarySearch, RowsEndAtTheFirstWithoutPath) {
  std::vector<LibraryIndexEntry> rows = ValveRows();
  rows.insert(rows.begin() + 1, LibraryIndexEntry{});
  ComponentSearch search(0);
  EXPECT_EQ(search.Find("", rows).size(), 1u);
}

// The index is shared by the whole process, so it is reset before and after; rows left behind
// would leak into other tests.
TEST(LibrarySearch, FindComponentsOverTheIndex) {
  ResetLibraryIndex();
  // The list starts filled to show that a search clears it even when it finds nothing.
  std::vector<SearchHit> hits = {{"old", "old", 1}};
  EXPECT_EQ(FindComponents("valve", &hits, 95), 0);
  EXPECT_TRUE(hits.empty());
  GetLibraryIndex().rows = ValveRows();
  EXPECT_EQ(FindComponents("relay", &hits, 95), 1);
  EXPECT_EQ(hits[0].path, "/lib/relay.ct");
  EXPECT_EQ(FindComponents(nullptr, &hits, 95), 0);
  EXPECT_TRUE(hits.empty());
  ResetLibraryIndex();
}

TEST(LibrarySearch, ScoreCacheKeepsFourPerSlotAndAnOverflow) {
  ComponentSearch search(90);
  // Filling the cache happens inside a search; a lone lookup on a fresh search finds nothing.
  EXPECT_EQ(search.ScoreWordAgainstEntry("VLAVE", "VALVE"), 145);
  // This must match the slot the search itself computes. The exclusive or gives the same slot
  // whichever word comes first.
  const int slot = std::abs(search.HashWord("VALVE", 5) ^ search.HashWord("VLAVE", 5)) %
                   ComponentSearch::kCacheSlots;
  // The lookup ignores case, since the pair was stored in capitals.
  EXPECT_EQ(search.LookupScoreCache("vlave", "valve", slot), 145);
  // The slot already holds VLAVE, so W0, W1 and W2 fill its four entries and W3 to W5 go to the
  // overflow. A lookup that finds nothing returns -1, which no score can be.
  for (int i = 0; i < 6; ++i) search.StoreScoreCache("W" + std::to_string(i), "E", i, slot);
  EXPECT_EQ(search.LookupScoreCache("VLAVE", "VALVE", slot), 145);
  EXPECT_EQ(search.LookupScoreCache("W2", "E", slot), 2);
  // The fifth and later land beyond the four probed entries.
  EXPECT_EQ(search.LookupScoreCache("W5", "E", slot), -1);
}

}  // namespace
