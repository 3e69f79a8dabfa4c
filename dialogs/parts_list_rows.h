#pragma once
// The rows of a parts list, made from the collected components: the header, one row per
// component (merged by equal columns in a summary list), sorting and numbering. Plain texts,
// tab-separated columns, as the painter draws them and the export writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One collected component: its designation, part number and attribute pairs (name and value
// alternating; an odd count ends in a name whose value is empty).
struct PartsListItem {
  std::string designation;
  std::optional<std::string> part_number;
  std::vector<std::string> attributes;
};

// One entry of the list's column arrangement: a column name and its place (1..n shown at
// that place, below 1 hidden).
struct ColumnPlace {
  std::string name;
  int index = 0;
};

// What shapes the rows besides the components.
struct PartsListLayout {
  bool summary = false;            // equal components merge into one row with a quantity
  bool numbered = true;            // an item-number column leads each row
  int code_page = 1252;            // column names compare ignoring case in this code page
  std::string item_number_title;   // heading of the item-number column
  std::string kind_title;          // heading of the quantity or designation column
  std::string part_number_column;  // the column that shows the part number
  std::vector<ColumnPlace> arrangement;
};

// Row 0 is the header; the rest one per component, or per group of equal ones in a summary.
std::vector<std::string> MakePartsListRows(const PartsListLayout& layout,
                                           const std::vector<PartsListItem>& items);

// The most distinct column names a list collects.
inline constexpr std::size_t kMaxPartsListColumns = 64;

// The part-number column first, then the attribute names of the items in item order, each
// once (compared ignoring case), at most kMaxPartsListColumns in all.
std::vector<std::string> CollectColumnNames(const std::string& part_number_column,
                                            const std::vector<PartsListItem>& items, int code_page);

// Appends each collected name the arrangement lacks (ignoring case) hidden, with index -p, p
// being its place in `names` counted from 1: a column that turns up later stays out of sight.
void ExtendArrangement(std::vector<ColumnPlace>& arrangement, const std::vector<std::string>& names,
                       int code_page);
// The arrangement is made with the part-number column as its first pair, named by the
// program's language. Saved and read back under another language, that pair names the column
// in the language it was saved in, which neither the header nor the rows would take for the
// part-number column: when no pair bears `part_number_column` or the language-free name and the
// first pair names no collected attribute, the first pair takes `part_number_column` as its
// name and keeps its place. True when it was renamed.
bool NamePartNumberColumn(std::vector<ColumnPlace>& arrangement,
                          const std::vector<std::string>& names,
                          const std::string& part_number_column, int code_page);
// Every collected name shown, at places 1, 2, 3, ...
std::vector<ColumnPlace> DefaultArrangement(const std::vector<std::string>& names);

// Names compare ignoring case in the code page of the program's texts.
bool SameColumnName(std::string_view a, std::string_view b, int code_page);

// Tab, CR and LF would split a row or a file line: they become blanks.
std::string FieldText(std::string_view text);

enum class SortDirection { kAscending, kDescending };

// Compares two rows after skipping `skip` tab-separated fields in both; a row that runs out
// of fields compares equal. Only the sign of the result counts.
int ComparePartsListRowsText(std::string_view a, std::string_view b, int skip,
                             SortDirection direction);
int ComparePartsListRowsNumeric(std::string_view a, std::string_view b, int skip,
                                SortDirection direction);

struct PartsListSort {
  bool numeric = false;
  SortDirection direction = SortDirection::kAscending;
  int skip = 0;  // fields to skip before comparing
};
// Sorts rows 1.. stably (the header stays first; equal rows keep their order).
void SortPartsListRows(std::vector<std::string>& rows, const PartsListSort& sort);

// Rewrites the item number of rows 1.. with their position.
void NumberPartsListRows(std::vector<std::string>& rows);

// "%5ld": five characters right-aligned, wider for larger numbers.
std::string PaddedNumber(std::int64_t number);
// "%5ld" followed by a tab: five characters right-aligned, wider for larger numbers.
std::string ItemNumberField(std::int64_t number);
