// A configurable valve placed from a library or the recent list is set up in its dialog at
// once: the edit handlers find the placed (selected) valve, know it for a configurable drawing
// and run its configuration; anything else is left alone.
#include <gtest/gtest.h>

#include "app/command_switch/edit/program_edit_handlers.h"
#include "tests/sheets/entry_library/combi_valve_fixture.h"

namespace entry_library_test {
namespace {

using ProgramValveFollowUpTest = CombiValveTest;

int TableIndex(const KbObject* object) {
  for (int i = 0; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i) == object) return i;
  return -1;
}

TEST_F(ProgramValveFollowUpTest, APlacedValveIsConfiguredInItsDialog) {
  ProgramEditHandlers handlers;
  KbObject* box = Make("box", "DXF", 1, 0, 0, 10240, 10240);
  EXPECT_EQ(handlers.FirstSelectedObject(1), -1);
  valve_->mark = 1;  // a pasted component comes selected
  const int valve = handlers.FirstSelectedObject(1);
  ASSERT_EQ(valve, TableIndex(valve_));
  EXPECT_EQ(handlers.FirstSelectedObject(99), -1);

  for (int object : {TableIndex(box), 0, 1, -1, ObjectTableCount()}) {
    SCOPED_TRACE(object);
    EXPECT_FALSE(handlers.IsConfigurableDrawing(object));
    EXPECT_EQ(handlers.ConfigureCombiValve(object), 0);
  }
  EXPECT_TRUE(dialog_.calls.empty());

  ASSERT_TRUE(handlers.IsConfigurableDrawing(valve));
  // Cancel changes nothing.
  const std::string before = Slots(valve_);
  EXPECT_EQ(handlers.ConfigureCombiValve(valve), 0);
  EXPECT_EQ(Slots(valve_), before);
  // OK on two positions writes them.
  Answer({"C3P", "C3B"}, 0);
  EXPECT_EQ(handlers.ConfigureCombiValve(valve), 1);
  EXPECT_EQ(dialog_.calls.size(), 2u);
  EXPECT_EQ(FacetText(valve_, "POS", "VALUECLASS"), "(1\tC3P) (2\tC3B)");
  EXPECT_EQ(Int(valve_, "BODY_COUNT"), 2);
}

}  // namespace
}  // namespace entry_library_test
