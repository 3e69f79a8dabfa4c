#pragma once
// A library folder's pos.txt: its title line, its window line and one cell per entry. Lines are
// known by their own form, so their order is free; a line of no known form is skipped.
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kLibraryPositionsName = "pos.txt";
// The title keyword with its separator fills the first six characters of the title line.
inline constexpr const char* kLibraryTitleKeywordText = "TITLE=";
inline constexpr std::size_t kLibraryTitleKeywordLength = 6;
// The reset keyword: the title keyword less its separator.
inline constexpr const char* kLibraryResetKeyword = "TITLE";
inline constexpr std::size_t kLibraryResetKeywordLength = 5;
// Cells past this column or row would put an entry's far edge outside int.
inline constexpr long kMaxLibraryCell = 15420;
inline constexpr std::size_t kMaxLibraryPositionRows = 9999;
inline constexpr long kLibraryCellModelUnits = 0x22000;
// ResetLibraryLayout keeps at most this much of each of the first two lines.
inline constexpr std::size_t kMaxResetLine = 250;

struct LibraryWindowLine {
  int x = -1, y = -1, width = 0, height = 0;
  double zoom = 0.5;
};

struct LibraryCellLine {
  long column = 0, row = 0;  // 1-based
  std::string file_name;
};

struct LibraryPositions {
  std::optional<std::string> title;  // the first title line's text, as stored
  std::optional<LibraryWindowLine> window;
  std::vector<LibraryCellLine> cells;  // at most kMaxLibraryPositionRows
};

// The line without its trailing CR and LF.
std::string WithoutLineEnd(std::string line);

// Parses the text of a pos.txt. Cells of column or row below 1 or above kMaxLibraryCell, a
// window line with a zoom not finite or not above 0, or a size past int once scaled, are
// skipped.
LibraryPositions ParseLibraryPositions(const std::string& text);

// The folder's pos.txt, found without regard to case; none when the folder has none.
std::optional<std::string> FindLibraryPositionsFile(const std::string& folder);

// The folder's title from its pos.txt, through the symbol texts of `language`; none without
// pos.txt or title line.
std::optional<std::string> ReadLibraryTitle(const std::string& folder, int language);

// The text WriteLibraryPositions stores: the title line, the window line, one line per entry
// (cells from the entries' left and top edges in model units).
struct LibraryEntryCell {
  std::string file_name;
  int left = 0, top = 0;  // model units
};
std::string FormatLibraryPositions(const std::string& title, const LibraryWindowLine& window,
                                   const std::vector<LibraryEntryCell>& entries);

// The title a window's positions keep: the fixed text for a caption that is a path; the stored
// title line as read while the caption is the title shown from it (so a translated caption
// is not stored for every language); else the caption.
std::string LibraryTitleToWrite(const std::string& caption,
                                const std::optional<std::string>& shown_title,
                                const std::optional<std::string>& stored_title,
                                const std::string& fixed_text);

// The text ResetLibraryLayout leaves: the first two lines when the first begins with the
// reset keyword, else nothing.
std::string ResetLibraryPositionsText(const std::string& old_text);

// Replaces the folder's pos.txt (the spelling found, else "pos.txt") through a temporary file:
// a failure leaves the old file as it was. 1 when written, 0 else.
int WriteLibraryPositionsFile(const std::string& folder, const std::string& text);
