#pragma once
// Free text objects: a text of lines separated by "|" laid into the object's box, one equal
// share per line, stacked along the text's direction.
#include <string>
#include <string_view>
#include <vector>

#include "view/symbol_values.h"

struct ComponentFrame;

namespace view {

// At most this much of a text is drawn.
inline constexpr std::size_t kTextObjectMaxCharacters = 16000;
// Longer texts go into a sheet's outline as their box only.
inline constexpr std::size_t kTextObjectOutlineCharacters = 100;

// The alignment flags of a text object's lines at its angle (degrees).
int TextObjectAlignment(int alignment, int angle);

struct TextObjectLine {
  SymbolRect box;
  std::string text;
};
// The lines of a text (cut to 16,000 characters) with their share of the box.
std::vector<TextObjectLine> TextObjectLines(const SymbolRect& box, std::string_view text,
                                            int angle);

void DrawTextObject(const ComponentFrame& frame);

}  // namespace view
