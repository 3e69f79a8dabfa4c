#pragma once
// The reply of the parts catalogue, read into the parts it names. The reply is a list of tokens:
// per part a symbol token, a count, then that many entries of a name and two values. Nothing
// here touches a sheet; the placing (catalogue_import.h) takes the parts from here.
#include <string>
#include <string_view>
#include <vector>

// The words of the reply that the program fixes.
struct CatalogueReplyWords {
  std::string delimiters = "\t\r\n;";
  // A part without a symbol of its own names this word; it is placed with the substitute.
  std::string placeholder = "NOSYMBOL";
  std::string substitute = "catpart";
  std::string extension = ".ct";
  // The catalogue language's own word for pieces, beside "PCS" and "STK".
  std::string pieces_word;
};

struct CatalogueAttribute {
  std::string first, second;
  bool operator==(const CatalogueAttribute&) const = default;
};

struct CataloguePart {
  std::string token;        // the symbol token as the reply gave it
  std::string symbol_file;  // the file name looked for in the component library
  bool own_symbol = true;
  int quantity = 1;  // copies to place; 0 or less places none
  std::vector<CatalogueAttribute> attributes;
  std::string type_designation;  // the second value of "Typ"
};

// Reads every part of `reply`. Tokens are kept whole, whatever their length; a count that
// promises more entries than the reply holds reads those there are. A part without a symbol of
// its own takes at most `max_count` copies.
std::vector<CataloguePart> ReadCatalogueReply(std::string_view reply,
                                              const CatalogueReplyWords& words, int max_count);

// The tokens of `text` between any of `delimiters` (empty tokens are skipped).
std::vector<std::string_view> SplitCatalogueTokens(std::string_view text,
                                                   std::string_view delimiters);

// The leading decimal integer of `token` (sign allowed), clamped to int; 0 when none.
int ParseCatalogueCount(std::string_view token);
