/*
 * Turns parts list items into tab-separated text rows, a header first, and sorts and numbers them.
 * CollectColumnNames gathers the column names, and the arrangement is built, extended or renamed
 * from them; columns with a place of 1 or more are shown. MakePartsListRows lays out the rows from
 * that arrangement and, for a summary, merges equal items while counting them. Sorting and
 * numbering work on the finished text and leave row 0 alone, so numbering belongs after sorting.
 */
#include "dialogs/parts_list_rows.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "platform/code_page.h"

namespace {

constexpr char kTab = '\t';
// A built row starts with item number and quantity (numbered summary) or with the quantity
// alone; merging compares the text after these leading fields.
constexpr std::size_t kNumberedTail = 12;
// An item number or quantity field is five characters and a tab, so the plain tail begins at 6 and
// the numbered one at 12. The offsets hold while both fields carry the initial 1, that is, before
// the real quantities are written.
constexpr std::size_t kPlainTail = 6;
constexpr char kPartNumberAlias[] = "partnumber";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A row cut after its last field: "…\t " loses its final tab and blank.
void CutTrailingSeparator(std::string& row) {
  if (row.size() > 4 && row[row.size() - 2] == kTab) row.resize(row.size() - 2);
}

// Attributes are stored as name, value, name, value, and the first match wins. Null means no such
// name; a last name without a value gives a static empty string, so the pointer stays valid after
// the return.
const std::string* FindAttribute(const PartsListItem& item, std::string_view name, int code_page) {
  for (std::size_t i = 0; i < item.attributes.size(); i += 2) {
    if (!SameColumnName(item.attributes[i], name, code_page)) continue;
    static const std::string kEmpty;
    return i + 1 < item.attributes.size() ? &item.attributes[i + 1] : &kEmpty;
  }
  return nullptr;
}

bool IsPartNumberColumn(std::string_view name, std::string_view part_number_column, int code_page) {
  return SameColumnName(name, part_number_column, code_page) ||
         SameColumnName(name, kPartNumberAlias, code_page);
}

void AppendColumns(std::string& row, const PartsListLayout& layout, const PartsListItem& item,
                   const std::vector<const ColumnPlace*>& shown) {
  for (const ColumnPlace* column : shown) {
    // An item with a part number shows it here; without one the column falls back to an attribute
    // of that name.
    if (IsPartNumberColumn(column->name, layout.part_number_column, layout.code_page) &&
        item.part_number) {
      row += FieldText(*item.part_number);
      row += "\t ";
      continue;
    }
    if (const std::string* value = FindAttribute(item, column->name, layout.code_page))
      row += FieldText(*value);
    // Added even when the item lacks the attribute, so that later fields stay under their header.
    row += " \t ";
  }
}

// The shown columns in the order of their places, equal places in arrangement order.
std::vector<const ColumnPlace*> ShownColumns(const std::vector<ColumnPlace>& arrangement) {
  std::vector<const ColumnPlace*> shown;
  for (const ColumnPlace& c : arrangement)
    if (c.index >= 1) shown.push_back(&c);
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ColumnPlace* a, const ColumnPlace* b) { return a->index < b->index; });
  return shown;
}

// The remainder of a row after `skip` tab-separated fields; none when it has fewer fields.
std::optional<std::string_view> AfterFields(std::string_view row, int skip) {
  for (int i = 0; i < skip; ++i) {
    const std::size_t tab = row.find(kTab);
    if (tab == std::string_view::npos) return std::nullopt;
    row.remove_prefix(tab + 1);
  }
  return row;
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int Directed(int sign, SortDirection direction) {
  return direction == SortDirection::kAscending ? sign : -sign;
}

// The NUL past the end is no digit, blank or sign, so the scans that use it stop there.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Leading blanks, an optional sign and digits, read as a decimal integer that saturates.
std::int64_t LeadingNumber(std::string_view text, std::size_t at) {
  while (At(text, at) == ' ') ++at;
  bool negative = false;
  if (At(text, at) == '-' || At(text, at) == '+') negative = text[at++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; IsDigit(At(text, at)); ++at) {
    const int digit = At(text, at) - '0';
    // Checked before multiplying, so the sum cannot overflow; once at the maximum the value stays
    // there for further digits, and its negation also fits.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

int CompareNumbers(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int CompareBytes(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

}  // namespace

// Tabs separate fields and line breaks end rows, so one inside a value would shift the columns
// after it.
std::string FieldText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

bool SameColumnName(std::string_view a, std::string_view b, int code_page) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (platform::ToUpperCp(a[i], code_page) != platform::ToUpperCp(b[i], code_page)) return false;
  return true;
}

// Five is a minimum width: 42 is padded with three blanks, while 123456 takes six characters.
std::string PaddedNumber(std::int64_t number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%5lld", static_cast<long long>(number));
  return buffer;
}

std::string ItemNumberField(std::int64_t number) { return PaddedNumber(number) + "\t"; }

std::vector<std::string> CollectColumnNames(const std::string& part_number_column,
                                            const std::vector<PartsListItem>& items,
                                            int code_page) {
  // The part-number column is entry 0 even when no item uses it, which NamePartNumberColumn relies
  // on.
  std::vector<std::string> names{FieldText(part_number_column)};
  for (const PartsListItem& item : items) {
    for (std::size_t i = 0; i < item.attributes.size(); i += 2) {
      if (names.size() >= kMaxPartsListColumns) return names;
      const std::string name = FieldText(item.attributes[i]);
      const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return SameColumnName(n, name, code_page);
      });
      if (!known) names.push_back(name);
    }
  }
  return names;
}

void ExtendArrangement(std::vector<ColumnPlace>& arrangement, const std::vector<std::string>& names,
                       int code_page) {
  for (std::size_t p = 0; p < names.size(); ++p) {
    const bool known = std::any_of(
        arrangement.begin(), arrangement.end(),
        [&](const ColumnPlace& c) { return SameColumnName(c.name, names[p], code_page); });
    // A negative place keeps the new column hidden: an unknown name at p = 2 gets -3.
    if (!known) arrangement.push_back({names[p], -static_cast<int>(p + 1)});
  }
}

// Renames the first column to the part-number name when no column carries that name or its alias
// and the first one is not an attribute of the items. Its place is kept; false means nothing was
// changed.
bool NamePartNumberColumn(std::vector<ColumnPlace>& arrangement,
                          const std::vector<std::string>& names,
                          const std::string& part_number_column, int code_page) {
  if (arrangement.empty() || part_number_column.empty()) return false;
  for (const ColumnPlace& c : arrangement)
    if (IsPartNumberColumn(c.name, part_number_column, code_page)) return false;
  // names[0] is the part-number column itself; the others are the items' attribute names.
  for (std::size_t p = 1; p < names.size(); ++p)
    if (SameColumnName(arrangement.front().name, names[p], code_page)) return false;
  arrangement.front().name = FieldText(part_number_column);
  return true;
}

std::vector<ColumnPlace> DefaultArrangement(const std::vector<std::string>& names) {
  std::vector<ColumnPlace> arrangement;
  for (std::size_t p = 0; p < names.size(); ++p)
    arrangement.push_back({names[p], static_cast<int>(p + 1)});
  return arrangement;
}

std::vector<std::string> MakePartsListRows(const PartsListLayout& layout,
                                           const std::vector<PartsListItem>& items) {
  const std::vector<const ColumnPlace*> shown = ShownColumns(layout.arrangement);
  std::string header;
  if (layout.numbered) header = FieldText(layout.item_number_title) + "\t ";
  header += FieldText(layout.kind_title) + "\t ";
  for (const ColumnPlace* column : shown) header += FieldText(column->name) + "\t ";
  CutTrailingSeparator(header);

  // `quantities` runs parallel to `rows`, with an unused 0 for the header. Both must grow
  // together, as merging counts by row index.
  std::vector<std::string> rows{header};
  std::vector<std::int64_t> quantities{0};
  std::unordered_map<std::string, std::size_t> merged;  // tail text -> its row
  const std::size_t tail_at = layout.numbered ? kNumberedTail : kPlainTail;
  for (const PartsListItem& item : items) {
    std::string row;
    // The 1s fix the width of the leading fields; the quantity is overwritten after merging, and
    // NumberPartsListRows can replace the item number later.
    if (layout.summary) {
      row = layout.numbered ? ItemNumberField(1) + ItemNumberField(1) + " "
                            : ItemNumberField(1) + " ";
    } else {
      const std::string designation = FieldText(item.designation);
      if (layout.numbered) row = ItemNumberField(1) + " ";
      row += (designation.empty() && !layout.numbered ? std::string(" ") : designation) + "\t ";
    }
    AppendColumns(row, layout, item, shown);
    CutTrailingSeparator(row);
    if (layout.summary) {
      // A row too short to compare belongs with row 1, once there is one.
      std::size_t into = 0;
      // With no column shown, an unnumbered row is cut to five characters, below the offset of 6,
      // so items after the first are counted in row 1. Otherwise the tail is the key: two items
      // with equal columns give one row with quantity 2. `into` 0 means a new row, since row 0 is
      // the header.
      if (row.size() < tail_at) {
        if (rows.size() > 1) into = 1;
      } else {
        const auto found = merged.find(row.substr(tail_at));
        if (found != merged.end())
          into = found->second;
        else
          merged.emplace(row.substr(tail_at), rows.size());
      }
      if (into != 0) {
        ++quantities[into];
        continue;
      }
    }
    rows.push_back(std::move(row));
    quantities.push_back(1);
  }
  if (layout.summary) {
    // The quantity field is written anew, as wide as its number needs.
    const std::size_t quantity_at = layout.numbered ? 6 : 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      std::string& row = rows[r];
      // Position 6 skips a numbered row's item number; the five characters there give way to the
      // count, so "    1" becomes "   12" for 12 items. In a row without columns the last substr
      // starts exactly at the end and is empty.
      row = row.substr(0, quantity_at) + PaddedNumber(quantities[r]) + row.substr(quantity_at + 5);
    }
  }
  return rows;
}

int ComparePartsListRowsText(std::string_view a, std::string_view b, int skip,
                             SortDirection direction) {
  // The whole remainder is compared, so later columns decide between rows equal in the sort
  // column. A row with too few fields compares equal to any other.
  const auto ra = AfterFields(a, std::max(skip, 0));
  const auto rb = AfterFields(b, std::max(skip, 0));
  if (!ra || !rb) return 0;
  return Directed(CompareBytes(*ra, *rb), direction);
}

int ComparePartsListRowsNumeric(std::string_view a, std::string_view b, int skip,
                                SortDirection direction) {
  const auto ra = AfterFields(a, std::max(skip, 0));
  const auto rb = AfterFields(b, std::max(skip, 0));
  if (!ra || !rb) return 0;
  const std::string_view x = *ra, y = *rb;
  // For "-1.5" and "-1.7" the 1s match, then 5 and 7 are compared as -5 and -7, which puts -1.7
  // first when ascending.
  const int sign_a = LeadingNumber(x, 0) < 0 ? -1 : 1;
  const int sign_b = LeadingNumber(y, 0) < 0 ? -1 : 1;
  std::size_t i = 0, j = 0;
  // A round compares a number, then the first character after it, then skips to the next digits.
  // "R2" and "R10" both start as 0 and share the R, so 2 against 10 decides; "R02" and "R2" come
  // out equal. `i` advances in every round that does not return, so the loop ends.
  for (;;) {
    const int numbers = CompareNumbers(LeadingNumber(x, i), LeadingNumber(y, j));
    if (numbers != 0) return Directed(numbers, direction);
    while (IsDigit(At(x, i))) ++i;
    while (IsDigit(At(y, j))) ++j;
    if (At(x, i) != At(y, j)) return Directed(CompareBytes(x.substr(i), y.substr(j)), direction);
    if (i >= x.size()) return 0;
    while (i < x.size() && !IsDigit(x[i])) ++i;
    while (j < y.size() && !IsDigit(y[j])) ++j;
    // Past the leading number its sign turns the order of the digits after it.
    const std::int64_t na = LeadingNumber(x, i), nb = LeadingNumber(y, j);
    const int signed_order = CompareNumbers(sign_a < 0 ? -na : na, sign_b < 0 ? -nb : nb);
    if (signed_order != 0) return Directed(signed_order, direction);
    if (i >= x.size()) return 0;
  }
}

void SortPartsListRows(std::vector<std::string>& rows, const PartsListSort& sort) {
  if (rows.size() < 3) return;
  auto compare = [&](const std::string& a, const std::string& b) {
    return sort.numeric ? ComparePartsListRowsNumeric(a, b, sort.skip, sort.direction)
                        : ComparePartsListRowsText(a, b, sort.skip, sort.direction);
  };
  // A bottom-up merge sort that takes from the right only when it compares strictly lower:
  // stable, and it stays within the array whatever the comparator answers.
  std::vector<std::string> body(std::make_move_iterator(rows.begin() + 1),
                                std::make_move_iterator(rows.end()));
  std::vector<std::string> scratch(body.size());
  // Runs of 1, 2, 4 and more rows are merged pairwise; `min` shortens the last run or leaves the
  // right one empty.
  for (std::size_t width = 1; width < body.size(); width *= 2) {
    for (std::size_t lo = 0; lo < body.size(); lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, body.size());
      const std::size_t hi = std::min(lo + 2 * width, body.size());
      std::size_t l = lo, r = mid, out = lo;
      while (l < mid && r < hi)
        scratch[out++] = std::move(compare(body[r], body[l]) < 0 ? body[r++] : body[l++]);
      while (l < mid) scratch[out++] = std::move(body[l++]);
      while (r < hi) scratch[out++] = std::move(body[r++]);
    }
    // The pass moved every row into `scratch`, so after the swap `body` holds the result.
    body.swap(scratch);
  }
  std::move(body.begin(), body.end(), rows.begin() + 1);
}

// Replaces whatever stands before the first tab, so it suits only rows built with an item number;
// otherwise the quantity or designation would be lost. The number is the row's position, so sort
// first.
void NumberPartsListRows(std::vector<std::string>& rows) {
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::string& row = rows[r];
    const std::size_t tab = row.find(kTab);
    row = PaddedNumber(static_cast<std::int64_t>(r)) +
          (tab == std::string::npos ? std::string() : row.substr(tab));
  }
}
