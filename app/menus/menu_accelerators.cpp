/*
 * Turns the shortcut column of a menu text into modifier flags and a key code. Tokens() cuts the
 * part after the bar into trimmed words; both public functions walk these, one adding up the
 * modifier words, the other taking the first word that is no modifier. "Shift+Ctrl+F12" after the
 * bar gives 8 + 4 = 12 and 255 + 12 = 267. The tokens are views into the caller's text and must
 * not outlive it.
 */
#include "app/menus/menu_accelerators.h"

#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace {

constexpr char kSeparator = '|';
constexpr char kJoiner = '+';

// The modifier words in the order the languages' menu texts use them, with their flags; the
// Italian and French Shift words as well.
struct ModifierWord {
  const char* word;
  int flag;
};
constexpr ModifierWord kModifierWords[] = {
    {"Shift", 8}, {"Alt", 2}, {"Ctrl", 4}, {"Umschalt", 8}, {"Strg", 4}, {"Maiusc", 8}, {"Maj", 8},
};
constexpr const char* kDeleteWords[] = {"Del", "Entf", "Canc", "Suppr", "Delete"};
constexpr const char* kInsertWords[] = {"Ins", "Einfg"};
constexpr const char* kBackspaceWords[] = {"Backspace", "R\374ck", "Rapp"};

bool Equal(std::string_view a, const char* b) { return platform::EqualsIgnoringAsciiCase(a, b); }

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  const auto bar = text.find(kSeparator);
  if (bar == std::string_view::npos) return tokens;
  std::string_view rest = text.substr(bar + 1);
  while (true) {
    const auto plus = rest.find(kJoiner);
    std::string_view token = rest.substr(0, plus);
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    // Empty pieces are dropped, so the readers can take token[0] without a length check.
    if (!token.empty()) tokens.push_back(token);
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  return tokens;
}

int ModifierFlag(std::string_view token) {
  for (const auto& m : kModifierWords)
    if (Equal(token, m.word)) return m.flag;
  return 0;
}

template <std::size_t N>
bool OneOf(std::string_view token, const char* const (&words)[N]) {
  for (const char* w : words)
    if (Equal(token, w)) return true;
  return false;
}

}  // namespace

int GetAcceleratorModifiers(std::string_view menu_text) {
  int flags = 0;
  for (std::string_view token : Tokens(menu_text)) flags |= ModifierFlag(token);
  return flags == 0 ? 1 : flags;
}

int GetAcceleratorKey(std::string_view menu_text) {
  for (std::string_view token : Tokens(menu_text)) {
    if (ModifierFlag(token) != 0) continue;
    // F13 or Fn fails a test below and falls through to its first letter, 70 for 'F'; the
    // two-digit limit also keeps stoi in range.
    if (token.size() >= 2 && (token[0] == 'F' || token[0] == 'f')) {
      const std::string_view digits = token.substr(1);
      if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        const int number = std::stoi(std::string(digits));
        if (number >= 1 && number <= 12) return 255 + number;
      }
    }
    if (OneOf(token, kDeleteWords)) return 269;
    if (OneOf(token, kInsertWords)) return 268;
    if (OneOf(token, kBackspaceWords)) return 280;
    // Unsigned, so a code-page byte above 127 gives a positive key code; only a to z are folded.
    const unsigned char first = static_cast<unsigned char>(token[0]);
    return first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first;
  }
  return 1;
}
