/*
 * Keeps one command line and cuts it into pieces. Load copies the line, MatchForm splits the words
 * after a form's opening word into a second buffer, and RestAfterBlank copies the tail of the line
 * into a third. Because the pieces are copies, cutting a parenthesis leaves the stored line whole,
 * and one form after another can be tried on it. Load comes first; operands hold until the next
 * match or load.
 */
#include "kb/kb_command_line.h"

#include <cstring>
#include <new>

#include "core/out_of_memory.h"

namespace {

// Every buffer holds the line and this much more, so short lines never enlarge them.
constexpr std::size_t kBufferSlack = 512;

// The characters at which a "%s" field ends (the C locale's white space).
bool IsFieldSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void CutOneClosingParenthesis(char* text) {
  const std::size_t length = std::strlen(text);
  if (length > 0 && text[length - 1] == ')') text[length - 1] = '\0';
}

}  // namespace

void KbCommandLine::Reserve(std::size_t length) {
  const std::size_t wanted = length + kBufferSlack;
  if (line_.size() >= wanted) return;
  try {
    line_.resize(wanted);
    fields_.resize(wanted);
    rest_.resize(wanted);
  } catch (const std::bad_alloc&) {
    HandleOutOfMemory();
  }
}

void KbCommandLine::Load(const char* line) {
  if (!line) line = "";
  std::size_t length = std::strlen(line);
  while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
  Reserve(length);
  std::memcpy(line_.data(), line, length);
  line_[length] = '\0';
  length_ = length;
}

int KbCommandLine::MatchForm(const char* opening, int wanted) {
  const std::size_t opening_length = std::strlen(opening);
  if (length_ < opening_length || std::memcmp(line_.data(), opening, opening_length) != 0) return 0;
  if (wanted > kMaxCommandOperands) wanted = kMaxCommandOperands;
  const char* in = line_.data() + opening_length;
  char* out = fields_.data();
  int count = 0;
  // Operands are at least one separator apart, so the words with their NULs take at most the
  // line's length plus one.
  while (count < wanted) {
    while (*in && IsFieldSeparator(*in)) ++in;
    if (!*in) break;
    operands_[count++] = out;
    while (*in && !IsFieldSeparator(*in)) *out++ = *in++;
    *out++ = '\0';
  }
  return count;
}

void KbCommandLine::CutClosingParenthesis(int i) { CutOneClosingParenthesis(operands_[i]); }

const char* KbCommandLine::RestAfterBlank(int n) {
  const char* at = line_.data();
  // Each blank counts, also within a run, and tabs do not: n = 2 on "OSV(a  b c)" yields "b c".
  for (int blanks = 0; blanks < n; ++blanks) {
    at = std::strchr(at, ' ');
    if (!at) return nullptr;
    ++at;
  }
  const std::size_t length = length_ - static_cast<std::size_t>(at - line_.data());
  // One more than the length, to take the terminating NUL along.
  std::memcpy(rest_.data(), at, length + 1);
  CutOneClosingParenthesis(rest_.data());
  return rest_.data();
}
