// The status line's hints of commands: fixed texts, texts that depend on the sheet, the
// numbered ranges and everything else.
#include "app/view_events/view_events_hints.h"

#include <gtest/gtest.h>

namespace {

// Checks the mapping from a command number to its status line hint with a table of cases. Each
// case gives the command, the sheet type and a play word, and expects either a text number or a
// range with an index into it. The last field holds whichever of the two applies, and the range
// decides which one the loop compares. A second test covers which commands hide the preview popup,
// using numbers on both sides of the library item range.
struct HintCase {
  int command, sheet_type, play_word;
  CommandHintRange range;
  int text_or_index;
};

TEST(CommandHints, TextsAndRangesOfCommands) {
  using R = CommandHintRange;
  // Some commands repeat with another sheet type or play word to show what their text depends on:
  // 122 gives 55 on type 3 but 67 on type 1, and 2280 on type 10 gives 340 with play word 0 but
  // 306 with 1. In a range the index is the command minus the first number, so 7999 - 5001 = 2998.
  // The numbers just past a range, such as 8608 and 9008, fall back to text 524.
  const HintCase cases[] = {
      {120, 3, 0, R::kNone, 52},
      {124, 3, 0, R::kNone, 54},
      {122, 3, 0, R::kNone, 55},
      {122, 1, 0, R::kNone, 67},
      {135, 0, 0, R::kNone, 80},
      {135, 1, 0, R::kNone, 81},
      {2168, 3, 0, R::kNone, 468},
      {2189, 3, 0, R::kNone, 478},
      {2804, 9, 0, R::kNone, 66},
      {2806, 9, 0, R::kNone, 570},
      {2280, 3, 0, R::kNone, 306},
      {2280, 10, 0, R::kNone, 340},
      {2280, 10, 1, R::kNone, 306},
      {2284, 10, 2, R::kNone, 339},
      {2284, 10, 1, R::kNone, 309},
      {2458, 10, 1, R::kNone, 338},
      {2458, 3, 0, R::kNone, 69},
      {8700, 3, 0, R::kNone, 524},
      {2494, 3, 0, R::kNone, 83},
      {163, 0, 0, R::kNone, 602},
      // No hint of its own: text 524.
      {132, 3, 0, R::kNone, 524},
      {2129, 3, 0, R::kNone, 524},
      {8000, 3, 0, R::kNone, 524},
      {10101, 3, 0, R::kNone, 524},
      {-1, 0, 0, R::kNone, 524},
      // The numbered ranges, first and last.
      {5001, 9, 0, R::kLibraryItem, 0},
      {7999, 9, 0, R::kLibraryItem, 2998},
      {8600, 3, 0, R::kRecentComponent, 0},
      {8607, 3, 0, R::kRecentComponent, 7},
      {8608, 3, 0, R::kNone, 524},
      {9000, 0, 0, R::kRecentFile, 0},
      {9007, 0, 0, R::kRecentFile, 7},
      {9008, 0, 0, R::kNone, 524},
      {9510, 0, 0, R::kProjectMember, 0},
      {9899, 0, 0, R::kProjectMember, 389},
      {10000, 0, 0, R::kLibraryFolder, 0},
      {10100, 0, 0, R::kLibraryFolder, 100},
  };
  for (const HintCase& c : cases) {
    const CommandHint hint = CommandHintOf(c.command, c.sheet_type, c.play_word);
    EXPECT_EQ(hint.range, c.range) << c.command;
    // Only the member that belongs to the range is compared; the other one is not part of the
    // expectation.
    if (c.range == CommandHintRange::kNone) {
      EXPECT_EQ(hint.text, c.text_or_index) << c.command << " on type " << c.sheet_type;
    } else {
      EXPECT_EQ(hint.index, c.text_or_index) << c.command;
    }
  }
}

TEST(CommandHints, OnlyLibraryItemsKeepThePreviewPopup) {
  EXPECT_TRUE(HintHidesPreviewPopup(124));
  // 5000 and 8000 are the direct neighbours of the range 5001 to 7999, so a bound that is off by
  // one fails here.
  EXPECT_TRUE(HintHidesPreviewPopup(5000));
  EXPECT_FALSE(HintHidesPreviewPopup(5001));
  EXPECT_FALSE(HintHidesPreviewPopup(7999));
  EXPECT_TRUE(HintHidesPreviewPopup(8000));
  EXPECT_TRUE(HintHidesPreviewPopup(9000));
}

}  // namespace
