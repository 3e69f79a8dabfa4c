/*
 * Parses the catalogue's flat token list into parts without touching any sheet. The text is first
 * cut into tokens, then a single cursor walks them: symbol, count, and that many triples. Since
 * only position gives a token its meaning, each step has to consume exactly its own tokens.
 */
#include "app/command_switch/catalogue_reply.h"

#include <climits>

namespace {

constexpr std::string_view kQuantityName = "Menge";
constexpr std::string_view kTotalPriceName = "TOTALPRICE";
constexpr std::string_view kTypeName = "Typ";
constexpr std::string_view kUnitName = "ME";

// The comparison is case-sensitive, and an unset pieces_word matches nothing.
bool IsPiecesUnit(std::string_view unit, const CatalogueReplyWords& words) {
  return unit == "PCS" || unit == "STK" || (!words.pieces_word.empty() && unit == words.pieces_word);
}

}  // namespace

// The tokens are views into `text`, which must outlive them. Neighbouring delimiters merge, so
// "a;;b" gives "a" and "b", and an empty field shifts the later tokens forward.
std::vector<std::string_view> SplitCatalogueTokens(std::string_view text,
                                                   std::string_view delimiters) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = text.find_first_not_of(delimiters, pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(delimiters, start);
    if (end == std::string_view::npos) end = text.size();
    tokens.push_back(text.substr(start, end - start));
    pos = end;
  }
  return tokens;
}

int ParseCatalogueCount(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  long long value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + (token[i] - '0');
    // Stopping here keeps the next multiplication from overflowing. The sign is applied
    // afterwards, so the lowest result is -INT_MAX.
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

// With the default words, "PUMP;2;Menge;x;3;Typ;y;A10" gives one part with file "PUMP.ct",
// quantity 3, type "A10" and the single attribute y, A10.
std::vector<CataloguePart> ReadCatalogueReply(std::string_view reply,
                                              const CatalogueReplyWords& words, int max_count) {
  const std::vector<std::string_view> tokens = SplitCatalogueTokens(reply, words.delimiters);
  std::vector<CataloguePart> parts;
  size_t next = 0;
  auto take = [&]() -> std::string_view { return next < tokens.size() ? tokens[next++] : ""; };
  while (next < tokens.size()) {
    CataloguePart part;
    part.token = std::string(take());
    if (part.token == words.placeholder) {
      part.own_symbol = false;
      part.symbol_file = words.substitute + words.extension;
    } else {
      part.symbol_file = part.token + words.extension;
    }
    // A missing, zero or negative count leaves the part without entries and with its default
    // quantity of 1.
    int entries = next < tokens.size() ? ParseCatalogueCount(take()) : 0;
    // Quantity and price are read as such until a unit other than pieces comes.
    bool counted_in_pieces = true;
    for (; entries > 0; --entries) {
      // A count that promises more than the reply holds ends the reply with this part.
      if (next + 3 > tokens.size()) {
        next = tokens.size();
        break;
      }
      const std::string_view name = take();
      const std::string_view first = take();
      const std::string_view second = take();
      // Order matters: once a unit such as "M" has come, a later "Menge" is kept as an attribute
      // and the quantity stays as it was.
      if (counted_in_pieces && name == kQuantityName) {
        part.quantity = ParseCatalogueCount(second);
        continue;
      }
      if (counted_in_pieces && name == kTotalPriceName) continue;
      if (name == kUnitName && !IsPiecesUnit(second, words)) counted_in_pieces = false;
      // No `continue` here: type and unit entries are also kept as attributes.
      if (name == kTypeName) part.type_designation = std::string(second);
      part.attributes.push_back({std::string(first), std::string(second)});
    }
    // Only substitutes are capped: with a limit of 5, a quantity of 12 becomes 5, while a part
    // with its own symbol keeps 12.
    if (!part.own_symbol && part.quantity > max_count) part.quantity = max_count;
    parts.push_back(std::move(part));
  }
  return parts;
}
