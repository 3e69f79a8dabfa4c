#pragma once
// The command switch: every menu, toolbar, context-menu and key command ends here once the main
// frame and the sheet-window events have turned it into a command id. Small commands run
// inline; the others go to the handler set of their area (command_handlers.h); the numbered
// ranges are decoded.
// After every command the command states and the pointer action of the active sheet are
// refreshed.
#include "app/services/command_path.h"
#include "app/command_switch/catalogue_reply.h"
#include "app/command_switch/command_handlers.h"
#include "app/command_switch/recent_components.h"

// Sheet numbers index the main frame's document table: 1..511.
inline constexpr int kLastSheetNumber = 511;

class CommandSwitch {
 public:
  explicit CommandSwitch(CommandHandlers handlers) : handlers_(handlers) {}
  // The handlers the following commands go to (the program's, once they exist).
  void SetHandlers(CommandHandlers handlers) { handlers_ = handlers; }
  const CommandHandlers& Handlers() const { return handlers_; }

  // Runs `command` for `sheet` (< 1: none) with the last click point (x, y) in model units.
  // The result is the pointer-action refresh's; a failed new circuit in a library folder
  // returns its negative result and a catalogue without reply 0, both without the refresh.
  // Running out of memory ends the command here, answering 0.
  int ExecuteCommand(int command, int sheet, int x, int y);

  RecentComponents& Recent() { return recent_; }
  const RecentComponents& Recent() const { return recent_; }
  CatalogueReplyWords& CatalogueWords() { return catalogue_words_; }
  // Where the last library or catalogue insertion put its objects; the paste of a file sets it
  // too, and the main frame takes it (and clears it) after such a command.
  InsertPoint& PendingInsertPoint() { return pending_insert_; }

 private:
  // An early return skips the tail.
  enum class Tail { kRun, kSkip };
  Tail Run(int command, int sheet, int x, int y, int* early_result);
  bool RunNumbered(int command, int sheet, int x, int y);
  void PlaceLibraryItem(int index, int sheet);
  void PlaceRecentComponent(int index, int sheet, int x, int y);
  void FollowUpNewObject(int sheet, int object, class CommandInProgress& in_progress);
  void SetRunMode(int sheet, int mode);
  bool IsCircuit(int sheet);
  bool IsRunSheet(int sheet);

  CommandHandlers handlers_;
  RecentComponents recent_;
  CatalogueReplyWords catalogue_words_;
  InsertPoint pending_insert_;
};

// The program's one command switch; it runs with do-nothing handlers until the program gives
// it its own.
CommandSwitch& GetCommandSwitch();

// The command path's switch call, answered by the program's command switch. The program
// installs a path derived from it (or from another part's path) that adds the other parts.
class CommandSwitchPath : public CommandPath {
 public:
  int ExecuteCommand(int command, int sheet, int x, int y) override {
    return GetCommandSwitch().ExecuteCommand(command, sheet, x, y);
  }
};
