#pragma once
// Language texts used as printf formats come from outside the program: a damaged or wrong
// language file could ask for more arguments than are given, for other types, or for "%n".
// FormatChecked uses the text as a format only when each conversion matches its argument;
// otherwise it shows the text as it is, then the arguments.

#include <initializer_list>
#include <string>
#include <string_view>

class FormatArg {
 public:
  enum class Kind { kInteger, kReal, kText };
  FormatArg(int value) : kind_(Kind::kInteger), integer_(value) {}
  FormatArg(long value) : kind_(Kind::kInteger), integer_(value) {}
  FormatArg(double value) : kind_(Kind::kReal), real_(value) {}
  FormatArg(const char* value) : kind_(Kind::kText), text_(value ? value : "") {}
  FormatArg(const std::string& value) : kind_(Kind::kText), text_(value) {}

  Kind kind() const { return kind_; }
  long integer() const { return integer_; }
  double real() const { return real_; }
  const std::string& text() const { return text_; }
  // The argument as plain text, for the fallback.
  std::string ToText() const;

 private:
  Kind kind_;
  long integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// True when every conversion of `format` takes the argument in its place (integers for
// d i u o x X c, reals for f F e E g G, texts for s; "%%" takes none), no conversion is left
// without an argument, and none asks for '*', "%n", "%p" or a width or precision over 4,095.
bool FormatMatchesArguments(std::string_view format, std::initializer_list<FormatArg> args);

// `format` formatted with `args` when they match; else `format` followed by each argument,
// separated by blanks.
std::string FormatChecked(std::string_view format, std::initializer_list<FormatArg> args);
