/*
 * Runs one phase's rows through recording callbacks and compares the number of calls of each kind
 * with a row of expected counts. Boxes are counted in the statement text instead, since writing
 * one makes no callback call.
 */
#pragma once
// How many calls of each kind a phase's rows make, checked through recording callbacks.
#include <gtest/gtest.h>

#include "tests/valdris/seeding/recording_callbacks.h"
#include "tests/valdris/seeding/seed_row_entries.h"

struct PhaseCounts {
  const char* name;
  const SeedRowTable* rows;
  int created, found, slot_values, added_values, facet_values, real_slots, real_facets, boxes;
  // When given, it is the sum of the seven call kinds: phase 3 has 19 + 0 + 119 + 68 + 101 + 8 + 3
  // = 318, and its one box stays out.
  int calls = -1;  // every callback call, box writes not counted; -1: not given
};

inline void ExpectPhaseCounts(const PhaseCounts& phase) {
  RecordingCallbacks recorder;
  EXPECT_TRUE(RunRows(*phase.rows, recorder.Table())) << phase.name;
  EXPECT_EQ(recorder.Count("create"), phase.created) << phase.name;
  EXPECT_EQ(recorder.Count("find"), phase.found) << phase.name;
  EXPECT_EQ(recorder.Count("set_slot"), phase.slot_values) << phase.name;
  EXPECT_EQ(recorder.Count("add_value"), phase.added_values) << phase.name;
  EXPECT_EQ(recorder.Count("set_facet"), phase.facet_values) << phase.name;
  EXPECT_EQ(recorder.Count("set_slot_real"), phase.real_slots) << phase.name;
  EXPECT_EQ(recorder.Count("set_facet_real"), phase.real_facets) << phase.name;
  if (phase.calls >= 0) {
    EXPECT_EQ(static_cast<int>(recorder.calls.size()), phase.calls) << phase.name;
  }
  EXPECT_EQ(CountWord(*phase.rows, "box "), phase.boxes) << phase.name;
}
