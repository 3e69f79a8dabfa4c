#pragma once
// Reading one command line: the line without its trailing newlines, its operands read like
// scanf "%s" fields after the form's opening word, and the rest of the line after a given
// blank. The buffers are kept between calls and only ever grow.
#include <cstddef>
#include <vector>

inline constexpr int kMaxCommandOperands = 5;

class KbCommandLine {
 public:
  // Takes a copy of the line and cuts trailing CR and LF characters.
  void Load(const char* line);
  const char* Text() const { return line_.data(); }
  std::size_t Length() const { return length_; }

  // When the line begins with `opening` (for example "OSV("), reads up to `wanted` operands
  // after it and returns how many it read; 0 when the line begins otherwise. An operand is a
  // run of characters other than blanks, tabs and line ends, so the last operand of a line
  // still carries the closing parenthesis.
  int MatchForm(const char* opening, int wanted);
  // Operand i (from 0) of the last match, NUL-terminated; it may be changed in place.
  char* Operand(int i) { return operands_[i]; }
  // Cuts one trailing ')' from operand i.
  void CutClosingParenthesis(int i);

  // The text after the n-th blank of the line (blanks included), with one trailing ')' cut;
  // null when the line holds fewer than n blanks.
  const char* RestAfterBlank(int n);

 private:
  void Reserve(std::size_t length);

  std::vector<char> line_;    // the line without its newlines
  std::vector<char> fields_;  // the operands, each NUL-terminated
  std::vector<char> rest_;    // the rest of the line
  char* operands_[kMaxCommandOperands] = {};
  std::size_t length_ = 0;
};
