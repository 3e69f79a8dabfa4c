// Walks every menu tree, toolbar button, key and switch row and asks who serves each command:
// every one is either served (by the main frame, the switch itself or a handler that is built)
// or listed as not built, never both and never neither. The README's "Not there yet" list is
// the not-built list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "app/command_switch/program_command_owners.h"
#include "commands/command_tables.h"
#include "kb/sheet_keys.h"

namespace {

// Where a command was met, for the failure message.
using Places = std::map<int, std::set<std::string>>;

std::optional<commands::HandlerRow> HandlerOf(int command) {
  for (const commands::HandlerRow& row : commands::HandlerRows())
    if (command >= row.first && command <= row.last) return row;
  return std::nullopt;
}

// The commands an area's program handlers declare not built, by area name.
std::set<int> AreaNotBuilt(const std::string& area) {
  std::span<const int> list;
  if (area == "file") list = ProgramFileHandlers::kCommandsNotBuilt;
  if (area == "edit") list = ProgramEditHandlers::kCommandsNotBuilt;
  if (area == "view") list = ProgramViewHandlers::kCommandsNotBuilt;
  if (area == "run") list = ProgramRunHandlers::kCommandsNotBuilt;
  if (area == "project") list = ProgramProjectHandlers::kCommandsNotBuilt;
  if (area == "library") list = ProgramLibraryHandlers::kCommandsNotBuilt;
  if (area == "options") list = ProgramOptionsHandlers::kCommandsNotBuilt;
  if (area == "help") list = ProgramHelpHandlers::kCommandsNotBuilt;
  if (area == "window") list = ProgramWindowHandlers::kCommandsNotBuilt;
  return {list.begin(), list.end()};
}

// Served: a frame or switch row, or an area handler whose area does not declare it not built
// (a range counts by its first command).
bool Served(int command) {
  const std::optional<commands::HandlerRow> row = HandlerOf(command);
  if (!row) return false;
  const std::string handler = row->handler;
  if (handler == "frame" || handler == "switch") return true;
  if (handler == "none") return false;
  const std::string area = handler.substr(0, handler.find('.'));
  return AreaNotBuilt(area).count(row->first) == 0;
}

int InsertFirst(commands::MenuInsert insert) {
  switch (insert) {
    case commands::MenuInsert::kRecentFiles:
      return names::kCmdRecentFileFirst;
    case commands::MenuInsert::kLibraryFolders:
      return names::kCmdLibraryFolderFirst;
    case commands::MenuInsert::kLibraryMenu:
      return names::kCmdLibraryItemFirst;
    case commands::MenuInsert::kProjectMembers:
      return names::kCmdProjectMemberFirst;
    case commands::MenuInsert::kRecentComponents:
      return names::kCmdRecentComponentFirst;
    case commands::MenuInsert::kNone:
      break;
  }
  return 0;
}

Places WalkEverything() {
  std::set<int> headings;
  for (const commands::CommandRow& row : commands::CommandRows())
    if (row.owner == commands::CommandOwner::kHeading ||
        row.owner == commands::CommandOwner::kState)
      headings.insert(row.id);
  Places places;
  for (const commands::MenuRow& row : commands::MenuRows()) {
    const int command =
        row.insert != commands::MenuInsert::kNone ? InsertFirst(row.insert) : row.command;
    if (command == 0 || headings.count(command)) continue;
    places[command].insert(row.tree == commands::MenuTree::kMain ? "main menu" : "context menu");
  }
  for (const commands::ToolbarRow& row : commands::DefaultToolbarRows())
    places[row.command].insert("toolbar button " + std::to_string(row.image));
  for (const SheetKeyRow& row : SheetKeyTable())
    if (row.action == KeyAction::kExecuteCommand || row.action == KeyAction::kPostMenuCommand)
      places[row.argument].insert("key " + std::to_string(row.key));
  for (const commands::CommandRow& row : commands::CommandRows()) {
    const std::string identifier = row.identifier;
    const bool range_first =
        row.owner == commands::CommandOwner::kRange && identifier.ends_with("First");
    if (row.owner == commands::CommandOwner::kSwitch ||
        row.owner == commands::CommandOwner::kKeys || range_first)
      places[row.id].insert("switch row");
  }
  return places;
}

std::string Describe(int command, const std::set<std::string>& where) {
  std::string text = std::to_string(command) + " (";
  for (const std::string& place : where) text += place + (place == *where.rbegin() ? "" : ", ");
  return text + ")";
}

TEST(CommandWalk, EveryCommandIsServedOrListedAsNotBuiltNeverBoth) {
  const Places places = WalkEverything();
  ASSERT_GT(places.size(), 100u);
  for (const auto& [command, where] : places) {
    const bool served = Served(command);
    const bool listed = commands::IsNotBuilt(command);
    EXPECT_FALSE(served && listed) << Describe(command, where) << " is served and listed";
    EXPECT_TRUE(served || listed) << Describe(command, where) << " is neither served nor listed";
  }
}

TEST(CommandWalk, EveryCommandAnAreaDeclaresNotBuiltIsListed) {
  for (const char* area :
       {"file", "edit", "view", "run", "project", "library", "options", "help", "window"})
    for (int command : AreaNotBuilt(area))
      EXPECT_TRUE(commands::IsNotBuilt(command)) << area << " declares " << command;
  // A range counts whole, by its first command: its last is served as its first is.
  for (int last : {names::kCmdProjectMemberLast, names::kCmdRecentFileLast}) {
    EXPECT_FALSE(commands::IsNotBuilt(last)) << last;
    EXPECT_TRUE(Served(last)) << last;
  }
}

TEST(CommandWalk, TheReadmesNotThereYetListIsTheNotBuiltList) {
  std::ifstream readme(KESTRANE_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  const std::regex item(R"(^- (\d+) `(\w+)`: (.+)$)");
  std::map<int, std::string> in_readme;
  std::string line;
  bool in_section = false;
  while (std::getline(readme, line)) {
    if (line.starts_with("Not there yet")) in_section = true;
    if (in_section && line.starts_with("## ")) break;
    std::smatch m;
    if (in_section && std::regex_match(line, m, item)) in_readme[std::stoi(m[1])] = m[2];
  }
  std::map<int, std::string> listed;
  for (const commands::NotBuiltRow& row : commands::NotBuiltRows())
    for (const commands::CommandRow& command : commands::CommandRows())
      if (command.id == row.first) listed[row.first] = command.identifier;
  EXPECT_EQ(in_readme, listed);
}

}  // namespace
