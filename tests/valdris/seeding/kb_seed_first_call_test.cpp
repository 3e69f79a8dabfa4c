// The program's seeding entry: its first call seeds the store, a later one reports that it
// did nothing.
#include <gtest/gtest.h>

#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/seed_names.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"

namespace {

TEST(SeedKnowledgeBase, FirstCallSeedsLaterCallsReturnZero) {
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  ASSERT_NE(InitKnowledgeBase(), nullptr);
  EXPECT_EQ(SeedKnowledgeBase(), 1);
  EXPECT_NE(FindObject("DUMMY_OBJ"), nullptr);
  EXPECT_NE(FindObject(names::SeedNameText(names::kSeedTriconnection)), nullptr);
  EXPECT_EQ(SeedKnowledgeBase(), 0);
  ShutdownKnowledgeBase();
  platform::SetMessageBoxService(previous);
}

}  // namespace
