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
