// Builds parts-list rows from arbitrary attributes, designations, list settings and stored
// export options, sorts, numbers and exports them to memory, and checks the promises: the
// header stays first, sorting permutes, every row is one line of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/parts_list_export_options.h"
#include "dialogs/parts_list_file.h"
#include "dialogs/parts_list_rows.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_parts_list: %s\n", what);
    std::abort();
  }
}

// Splits the input at NUL bytes into texts.
std::vector<std::string> Texts(const uint8_t* data, size_t size) {
  std::vector<std::string> texts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      texts.emplace_back();
    else
      texts.back() += static_cast<char>(data[i]);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t flags = data[0];
  const int skip = data[1] % 8;
  const std::vector<std::string> texts = Texts(data + 2, size - 2);
  // First text: the stored export options; the rest: items of designation, part number and
  // attribute texts, an empty text ending each item.
  PartsListExportOptions options = ParsePartsListOptions(texts[0]);
  Check(FormatPartsListOptions(options).find('\0') == std::string::npos, "NUL in the options");
  std::vector<PartsListItem> items;
  PartsListItem item;
  int field = 0;
  for (size_t t = 1; t < texts.size(); ++t) {
    if (texts[t].empty() && field > 1) {
      items.push_back(item);
      item = {};
      field = 0;
      continue;
    }
    if (field == 0)
      item.designation = texts[t];
    else if (field == 1 && (flags & 64))
      item.part_number = texts[t];
    else
      item.attributes.push_back(texts[t]);
    ++field;
  }
  items.push_back(item);
  PartsListLayout layout;
  layout.summary = flags & 1;
  layout.numbered = flags & 2;
  layout.code_page = flags & 4 ? 1251 : 1252;
  layout.item_number_title = "Pos.";
  layout.kind_title = "Menge";
  layout.part_number_column = "Bestellnummer";
  const std::vector<std::string> names =
      CollectColumnNames(layout.part_number_column, items, layout.code_page);
  Check(names.size() <= kMaxPartsListColumns, "too many columns");
  layout.arrangement = DefaultArrangement(names);
  if (flags & 8) {
    layout.arrangement.resize(layout.arrangement.size() / 2);
    ExtendArrangement(layout.arrangement, names, layout.code_page);
  }
  std::vector<std::string> rows = MakePartsListRows(layout, items);
  const std::vector<std::string> built = rows;
  SortPartsListRows(
      rows, {(flags & 16) != 0, flags & 32 ? SortDirection::kDescending : SortDirection::kAscending,
             skip});
  Check(rows[0] == built[0], "the header moved");
  std::vector<std::string> a = built, b = rows;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  Check(a == b, "sorting lost a row");
  if (layout.numbered) NumberPartsListRows(rows);
  for (const std::string& row : rows)
    Check(row.find('\n') == std::string::npos && row.find('\r') == std::string::npos,
          "a line break in a row");
  PartsListFileFormat format{PartsListSeparator(options), options.field_names != 0,
                             options.quotes != 0};
  const std::string file = FormatPartsListFile(rows, format);
  const size_t lines = static_cast<size_t>(std::count(file.begin(), file.end(), '\n'));
  Check(lines == rows.size() - (format.field_names ? 0 : 1), "a row is not one line");
  return 0;
}
