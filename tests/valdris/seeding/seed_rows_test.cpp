// The rows of phases 1 and 2 run through recording callbacks: every statement reads, the calls
// add up to each phase's counts, and a damaged row is skipped without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "names/seed_names.h"
#include "tests/valdris/seeding/recording_callbacks.h"
#include "tests/valdris/seeding/seed_phase_counts.h"
#include "tests/valdris/seeding/seed_row_entries.h"
#include "valdris/seeding/seed_name_table.h"
#include "valdris/seeding/seed_phases.h"

namespace {

// The last number in each row is the box count; the total of calls is left at -1, so only the
// separate kinds are compared.
const PhaseCounts kPhaseCounts[] = {
    {"phase 1", &kSeedPhase1Rows, 19, 0, 60, 32, 127, 7, 0, 0},
    {"phase 2", &kSeedPhase2Rows, 10, 1, 37, 34, 24, 11, 0, 1},
};

TEST(SeedRows, EachPhaseMakesItsCountOfCalls) {
  for (const PhaseCounts& phase : kPhaseCounts) ExpectPhaseCounts(phase);
}

// Finds the create of entry 113 and reads the calls after it by position, which works only because
// a row's statements run in the order they are written.
TEST(SeedRows, StatementsBecomeTypedCallsInOrder) {
  RecordingCallbacks recorder;
  const char* const* names = DecipherNameTable();
  RunRows(kSeedPhase1Rows, recorder.Table());
  // Row 2 of phase 1 opens with: create e113 under e112; e114 = true; e116 = e115; ...
  auto it = std::find_if(recorder.calls.begin(), recorder.calls.end(), [&](const RecordedCall& c) {
    return c.kind == "create" && c.object == names[113];
  });
  ASSERT_NE(it, recorder.calls.end());
  EXPECT_EQ(it->parent, names[names::kSeedRechteck]);
  const RecordedCall& flag = it[1];
  EXPECT_EQ(flag.kind, "set_slot");
  EXPECT_EQ(flag.slot, names[114]);
  // The type goes with the form of the value: 4 for true, 10 for a symbol and 3 for an integer.
  EXPECT_EQ(flag.type, 4);
  EXPECT_EQ(flag.value, 1);
  const RecordedCall& symbol = it[2];
  EXPECT_EQ(symbol.slot, names[116]);
  EXPECT_EQ(symbol.type, 10);
  // Compares addresses, not texts: a symbol value is the pointer held in the deciphered table
  // itself.
  EXPECT_EQ(symbol.value, reinterpret_cast<KbSeedValue>(names[115]));
  const RecordedCall& number = it[5];
  EXPECT_EQ(number.slot, names[118]);
  EXPECT_EQ(number.type, 3);
  EXPECT_EQ(number.value, 16);
}

TEST(SeedRows, RangeStatementRepeatsForEveryEntry) {
  RecordingCallbacks recorder;
  const char* const* names = DecipherNameTable();
  const SeedRow row = {1, 0, "e3..e111.e2 = true"};
  ASSERT_TRUE(RunRows({&row, 1}, recorder.Table()));
  // Both ends of the range count: 111 - 3 + 1 = 109 calls. The row's create comes first, so the
  // range starts at calls[1].
  ASSERT_EQ(recorder.Count("set_facet"), 109);
  EXPECT_EQ(recorder.calls[1].slot, names[3]);
  EXPECT_EQ(recorder.calls.back().slot, names[111]);
  EXPECT_EQ(recorder.calls.back().facet, names[2]);
}

TEST(SeedRows, BoxIsWrittenIntoTheReturnedRecord) {
  RecordingCallbacks recorder;
  const SeedRow row = {202, 112, "box 0 0 12288 12288"};
  ASSERT_TRUE(RunRows({&row, 1}, recorder.Table()));
  // The box goes straight into the record that create handed back, so it is checked there and not
  // among the calls.
  EXPECT_EQ(recorder.objects[0].box[0], 0);
  EXPECT_EQ(recorder.objects[0].box[2], 12288);
  EXPECT_EQ(recorder.objects[0].box[3], 12288);
}

TEST(SeedRows, RealValuesAreReadWithoutTheLocale) {
  RecordingCallbacks recorder;
  const SeedRow row = {219, 112, "e3 = real 2.01; e7 = real -1.0; e71.e224 = real 0.5"};
  ASSERT_TRUE(RunRows({&row, 1}, recorder.Table()));
  // Exact comparison on purpose: the reader must give the same double as the compiler does for the
  // literal.
  EXPECT_EQ(recorder.calls[1].real, 2.01);
  EXPECT_EQ(recorder.calls[2].real, -1.0);
  EXPECT_EQ(recorder.calls[3].kind, "set_facet_real");
  EXPECT_EQ(recorder.calls[3].real, 0.5);
}

TEST(SeedRows, DamagedStatementsAreSkippedAndTheRestRun) {
  // Among these are a wrong operator, a reversed range, a box with three numbers, a real added to
  // a list, an integer too big for 32 bits and a stray word after a complete statement.
  const char* const bad[] = {
      "e114 == true",           "e114 = maybe",      "x114 = true",  "e114 = int", "e99999 = true",
      "e5..e3 = true",          "e114 += real 1.0",  "box 1 2 3",    "e114 = e",   "e114.e = true",
      "e114 = int 99999999999", "e114 = true extra", "e114 = e2000",
  };
  for (const char* statement : bad) {
    RecordingCallbacks recorder;
    // The good statement placed after each bad one shows that reading picks up again at the next
    // semicolon.
    const std::string text = std::string(statement) + "; e117 = true";
    const SeedRow row = {113, 112, text.c_str()};
    EXPECT_FALSE(RunRows({&row, 1}, recorder.Table())) << statement;
    // Just the create and the good statement's call: a bad statement must make no call at all,
    // even when its beginning reads well, as in "e114 = true extra".
    ASSERT_EQ(recorder.calls.size(), 2u) << statement;
    EXPECT_EQ(recorder.calls[1].slot, DecipherNameTable()[117]) << statement;
  }
}

TEST(SeedRows, RowNamingAnUnknownEntryIsSkipped) {
  RecordingCallbacks recorder;
  const SeedRow rows[] = {
      {99999, 112, "e114 = true"}, {113, -7, "e114 = true"}, {113, 112, "e117 = true"}};
  // One bad row makes the result false, yet the rows after it still run. The first two rows lose
  // their create along with their statements, so both recorded calls come from the third.
  EXPECT_FALSE(RunRows({rows, 3}, recorder.Table()));
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].kind, "create");
}

}  // namespace
