#include "app/command_switch/recent_components.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/command_switch/command_switch.h"
#include "recording_owners.h"

namespace {

std::vector<std::string> Files(const RecentComponents& recent) {
  std::vector<std::string> files;
  for (const RecentComponent& e : recent.Entries()) files.push_back(e.file);
  return files;
}

TEST(RecentComponentsTest, KeepsEightMostRecentFirstWithoutDuplicates) {
  RecentComponents recent;
  for (int i = 0; i < 10; ++i) recent.MoveToFront({"sym/p" + std::to_string(i) + ".ct", "P"});
  EXPECT_EQ(Files(recent),
            (std::vector<std::string>{"sym/p9.ct", "sym/p8.ct", "sym/p7.ct", "sym/p6.ct",
                                      "sym/p5.ct", "sym/p4.ct", "sym/p3.ct", "sym/p2.ct"}));
  // The same path in other case moves to the front, with the new name; nothing is dropped.
  recent.MoveToFront({"SYM/P4.CT", "Valve"});
  ASSERT_EQ(recent.Entries().size(), 8u);
  EXPECT_EQ(recent.Entries()[0], (RecentComponent{"SYM/P4.CT", "Valve"}));
  EXPECT_EQ(Files(recent)[5], "sym/p5.ct");
  EXPECT_EQ(Files(recent)[7], "sym/p2.ct");
  recent.MoveToFront(7);
  EXPECT_EQ(Files(recent)[0], "sym/p2.ct");
  recent.MoveToFront(8);  // out of range: nothing
  recent.MoveToFront(-1);
  EXPECT_EQ(Files(recent)[0], "sym/p2.ct");
  recent.Assign(std::vector<RecentComponent>(12, RecentComponent{"a", "b"}));
  EXPECT_EQ(recent.Entries().size(), 8u);
}

struct LibraryOwners : RecordingOwners {
  std::vector<LibraryEntry> index;
  int selected = 7;
  bool text_object = false;
  std::optional<LibraryEntry> GetLibraryEntry(int i) override {
    Note("GetLibraryEntry", i);
    if (i < 0 || i >= static_cast<int>(index.size())) return std::nullopt;
    return index[i];
  }
  int FirstSelectedObject(int) override { return selected; }
  bool IsTextObject(int) override { return text_object; }
  int EditObjectProperties(int sheet, int object) override {
    // The dialog paints: the command-in-progress switch must be off by now.
    Note("EditObjectProperties", sheet, command_in_progress);
    (void)object;
    return 1;
  }
};

TEST(RecentComponentsTest, LibraryItemsAndRecentEntriesPasteAndMoveFirst) {
  LibraryOwners owners;
  owners.sheets[2] = FakeSheet{};
  for (int i = 0; i < 10; ++i)
    owners.index.push_back({"Part " + std::to_string(i), "/sym/part" + std::to_string(i) + ".ct"});
  CommandSwitch commands(owners);
  for (int i = 0; i < 10; ++i) commands.ExecuteCommand(5001 + i, 2, 0, 0);
  ASSERT_EQ(commands.Recent().Entries().size(), 8u);
  EXPECT_EQ(commands.Recent().Entries()[0].file, "/sym/part9.ct");
  EXPECT_EQ(owners.Count("WriteSettingsFile"), 10);
  EXPECT_EQ(owners.command_in_progress, 0);

  // Recent entry 3 (part 6) is pasted centred on the click point, undo suspended, then first.
  owners.calls.clear();
  commands.ExecuteCommand(8603, 2, 1000, 2000);
  EXPECT_EQ(commands.Recent().Entries()[0].file, "/sym/part6.ct");
  EXPECT_TRUE(owners.Called("PasteFromFile"));
  EXPECT_EQ(owners.calls[1].rfind("PasteFromFile 2 0 /sym/part6.ct", 0), 0u) << owners.calls[1];
  EXPECT_TRUE(owners.Called("CentreSelectionOn"));
  EXPECT_EQ(owners.suspended, 0);
  // An entry that is not there changes nothing.
  commands.Recent().Assign({{"/sym/a.ct", "A"}, {"/sym/b.ct", "B"}});
  owners.calls.clear();
  commands.ExecuteCommand(8607, 2, 0, 0);
  commands.ExecuteCommand(8602, 2, 0, 0);
  EXPECT_FALSE(owners.Called("PasteFromFile"));

  // A TEXT object opens its dialog with the switch off.
  owners.text_object = true;
  owners.calls.clear();
  commands.ExecuteCommand(5001, 2, 0, 0);
  EXPECT_TRUE(owners.Called("EditObjectProperties"));
  for (const std::string& c : owners.calls) {
    if (c.rfind("EditObjectProperties", 0) == 0) {
      EXPECT_EQ(c, "EditObjectProperties 2 0");
    }
  }
  EXPECT_EQ(owners.command_in_progress, 0);

  // In a library window the item is added to the library, not pasted.
  owners.sheets[2].type = 9;
  owners.calls.clear();
  commands.ExecuteCommand(5002, 2, 0, 0);
  EXPECT_TRUE(owners.Called("AddFileToLibrary"));
  EXPECT_FALSE(owners.Called("PasteFromFile"));

  // The shipped symbols and the first libraries (kinds 1 to 3) take nothing; a later one does.
  for (const auto& [kind, added] : {std::pair{1, false}, std::pair{3, false}, std::pair{4, true}}) {
    SCOPED_TRACE(kind);
    owners.sheets[2].library_kind = kind;
    owners.calls.clear();
    commands.ExecuteCommand(5002, 2, 0, 0);
    EXPECT_EQ(owners.Called("AddFileToLibrary"), added);
    EXPECT_FALSE(owners.Called("PasteFromFile"));
  }
}

}  // namespace
