// The library handlers' view of the component index: menu item i is index row i, and a file
// is found by the end of its path without regard to case, by whole names only.
#include "app/command_switch/library/program_library_handlers.h"

#include <gtest/gtest.h>

#include "sheets/library_index.h"

namespace {

class ProgramLibraryHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryIndex();
    GetLibraryIndex().rows = {{"Relay", "/sym/el/Relay.ct", "Relay: Electrics"},
                              {"3/2-way valve", "/sym/ba.ct", "3/2-way valve: Valves"},
                              {"A", "/sym/pneu/a.ct", "A: Valves"}};
  }
  void TearDown() override { ResetLibraryIndex(); }
  ProgramLibraryHandlers handlers_{std::string(), "KESTROLM"};
};

TEST_F(ProgramLibraryHandlersTest, MenuItemsAreIndexRows) {
  const auto second = handlers_.GetLibraryEntry(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name, "3/2-way valve");
  EXPECT_EQ(second->file, "/sym/ba.ct");
  EXPECT_FALSE(handlers_.GetLibraryEntry(3));
  EXPECT_FALSE(handlers_.GetLibraryEntry(-1));
}

TEST_F(ProgramLibraryHandlersTest, AFileIsFoundByTheEndOfItsPath) {
  const struct {
    const char* name;
    const char* path;  // null: none
  } cases[] = {{"relay.CT", "/sym/el/Relay.ct"},
               {"a.ct", "/sym/pneu/a.ct"},
               {"pneu/a.ct", "/sym/pneu/a.ct"},
               {"x.ct", nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    const auto found = handlers_.FindLibraryEntryByFile(c.name);
    if (c.path == nullptr) {
      EXPECT_FALSE(found) << c.name;
    } else {
      ASSERT_TRUE(found) << c.name;
      EXPECT_EQ(found->file, c.path) << c.name;
    }
  }
}

// Catalogue rows take the pieces unit of the program's language.
TEST_F(ProgramLibraryHandlersTest, TheQuantityUnitIsTheProgramLanguages) {
  EXPECT_EQ(handlers_.GetQuantityUnitText(), "PCS");
  handlers_.SetQuantityLanguage(49);
  EXPECT_EQ(handlers_.GetQuantityUnitText(), "STK");
  handlers_.SetQuantityLanguage(7);
  EXPECT_EQ(handlers_.GetQuantityUnitText(), "\xD8\xD2");
}

}  // namespace
