/*
 * Formats a text with snprintf, one conversion at a time, after checking it against the arguments.
 * Parse cuts the format into literals and conversions, KindOf tells which kind of argument a
 * conversion takes, and FormatOne prints a single one. FormatChecked joins the pieces again, or
 * falls back to the raw text when the check fails. Nothing is kept between calls.
 */
#include "core/checked_format.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxFieldWidth = 4095;

// The spec ends before the length modifier and the type, so that FormatOne can add the length that
// suits the argument it passes.
struct Conversion {
  std::string spec;  // "%-8.3lf" as written, with the length modifier
  char type;
};

// Reads a run of digits; false when the number exceeds the field limit.
bool ReadCount(std::string_view format, size_t& i) {
  long value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    value = value * 10 + (format[i] - '0');
    // Tested after each digit, so value can't overflow however long the run is. A run of no digits
    // succeeds with 0, which lets width and precision be left out.
    if (value > kMaxFieldWidth) return false;
    ++i;
  }
  return true;
}

// Splits `format` into literal text and conversions; false on anything unsafe or unknown.
bool Parse(std::string_view format, std::vector<std::string>& literals,
           std::vector<Conversion>& conversions) {
  std::string literal;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      literal += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      literal += '%';
      i += 2;
      continue;
    }
    const size_t start = i++;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
      ++i;
    if (!ReadCount(format, i)) return false;
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!ReadCount(format, i)) return false;
    }
    std::string length;
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) length += format[i++];
    // Refuses a format that ends inside a conversion, and more than two length letters.
    if (i >= format.size() || length.size() > 2) return false;
    const char type = format[i++];
    // A '*' is refused here too: it is neither flag nor digit, so it arrives as the type.
    if (std::string_view("diuoxXcfFeEgGs").find(type) == std::string_view::npos) return false;
    literals.push_back(std::move(literal));
    literal.clear();
    // The length modifier is dropped: the argument is passed at its own width below.
    std::string spec(format.substr(start, i - start - 1 - length.size()));
    // For "%-8.3lf" this stores "%-8.3" and 'f'.
    conversions.push_back({spec, type});
  }
  // Added even when empty, so there is one more literal than conversions. FormatChecked relies on
  // that when it reads literals[i + 1].
  literals.push_back(std::move(literal));
  return true;
}

FormatArg::Kind KindOf(char type) {
  if (type == 's') return FormatArg::Kind::kText;
  if (std::string_view("fFeEgG").find(type) != std::string_view::npos)
    return FormatArg::Kind::kReal;
  return FormatArg::Kind::kInteger;
}

std::string FormatOne(const Conversion& c, const FormatArg& arg) {
  // The longest real fits: a sign, 309 digits, a point and 4,095 decimals make 4,406 characters.
  char buffer[kMaxFieldWidth + 400];
  std::string spec = c.spec;
  switch (arg.kind()) {
    case FormatArg::Kind::kInteger:
      if (c.type == 'c') {
        spec += 'c';
        std::snprintf(buffer, sizeof buffer, spec.c_str(), static_cast<int>(arg.integer()));
        return buffer;
      }
      // The argument is a long whatever length the format had, so "%hd" prints as "%ld".
      spec += 'l';
      spec += c.type;
      std::snprintf(buffer, sizeof buffer, spec.c_str(), arg.integer());
      return buffer;
    case FormatArg::Kind::kReal:
      spec += c.type;
      std::snprintf(buffer, sizeof buffer, spec.c_str(), arg.real());
      return buffer;
    case FormatArg::Kind::kText: {
      spec += c.type;
      // A text has no length limit, so a first call only measures. The second may write size() + 1
      // bytes because the string holds room for the terminator.
      const int n = std::snprintf(nullptr, 0, spec.c_str(), arg.text().c_str());
      std::string out(n > 0 ? n : 0, '\0');
      if (n > 0) std::snprintf(out.data(), out.size() + 1, spec.c_str(), arg.text().c_str());
      return out;
    }
  }
  return {};
}

}  // namespace

std::string FormatArg::ToText() const {
  char buffer[64];
  switch (kind_) {
    case Kind::kInteger:
      std::snprintf(buffer, sizeof buffer, "%ld", integer_);
      return buffer;
    case Kind::kReal:
      std::snprintf(buffer, sizeof buffer, "%g", real_);
      return buffer;
    case Kind::kText:
      return text_;
  }
  return {};
}

bool FormatMatchesArguments(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<std::string> literals;
  std::vector<Conversion> conversions;
  // The count is tested first, so arg can't run past the list below. Surplus arguments are
  // accepted and not shown.
  if (!Parse(format, literals, conversions) || conversions.size() > args.size()) return false;
  auto arg = args.begin();
  for (const Conversion& c : conversions) {
    if (KindOf(c.type) != (arg++)->kind()) return false;
  }
  return true;
}

std::string FormatChecked(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<std::string> literals;
  std::vector<Conversion> conversions;
  // The check parses into vectors of its own, so the second Parse is what fills these two.
  if (!FormatMatchesArguments(format, args) || !Parse(format, literals, conversions)) {
    std::string out(format);
    for (const FormatArg& a : args) out += ' ' + a.ToText();
    return out;
  }
  std::string out = literals[0];
  auto arg = args.begin();
  // "Page %d of %d" gives the literals "Page ", " of " and "", with a conversion between each
  // pair.
  for (size_t i = 0; i < conversions.size(); ++i) {
    out += FormatOne(conversions[i], *arg++);
    out += literals[i + 1];
  }
  return out;
}
