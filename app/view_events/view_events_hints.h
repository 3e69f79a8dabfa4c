#pragma once
// The status line's hint of a highlighted menu or toolbar command: a message text for the
// fixed commands, a path or name for the numbered ranges, text 524 for everything else.

inline constexpr int kHintOtherText = 524;
inline constexpr int kHintSheetKnowledgeBase = 1;
inline constexpr int kHintSheetProjectList = 10;

// What a hint shows besides a message text.
enum class CommandHintRange {
  kNone,             // a message text
  kLibraryItem,      // 5001..7999: the library row's symbol-file path
  kRecentComponent,  // 8600..8607: the recent component's name
  kRecentFile,       // 9000..9007: the recent file's path
  kProjectMember,    // 9510..9899: the project member's path
  kLibraryFolder,    // 10000..10100: the numbered library folder
};

struct CommandHint {
  CommandHintRange range = CommandHintRange::kNone;
  int text = kHintOtherText;  // the message text (range kNone)
  int index = 0;              // the entry of the range
};

// The hint of `command` on a sheet of type `sheet_type` (0 without sheet); `play_word` is a
// project-list window's play word (type 10), which chooses the hints of 2280 and 2284.
CommandHint CommandHintOf(int command, int sheet_type, int play_word);

// Ids outside the library items hide the menu's preview popup before their hint shows.
inline bool HintHidesPreviewPopup(int command) { return command < 5001 || command >= 8000; }
