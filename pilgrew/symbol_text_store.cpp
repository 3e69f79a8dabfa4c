#include "pilgrew/symbol_text_store.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pilgrew/symbol_text_lines.h"

namespace pilgrew {
namespace {

constexpr std::size_t kTextColumn = 4;  // the text starts at the line's fifth character

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// A line counts when it reads as a decimal number followed by a word; the number is read as
// a long and kept in 16 bits.
bool ScanLanguage(const char* line, std::int16_t* language) {
  const char* p = line;
  while (IsBlank(*p)) ++p;
  const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(p, &end, 10);
  p = end;
  while (IsBlank(*p)) ++p;
  if (*p == '\0') return false;
  *language =
      static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long>(number)));
  return true;
}

}  // namespace

SymbolTextStore& TheSymbolTextStore() {
  static SymbolTextStore store;
  return store;
}

void SymbolTextStore::Clear() {
  groups_.clear();
  current_ = SymbolTextGroup();
  group_ended_ = false;
  dropped_entries_ = 0;
  texts_.clear();
}

void SymbolTextStore::CloseGroup() {
  if (current_.count > 0) groups_.push_back(current_);
  current_ = SymbolTextGroup();
}

void SymbolTextStore::AddLine(const char* line, std::size_t length) {
  if (length == 0) {
    group_ended_ = true;
    return;
  }
  if (group_ended_) {
    CloseGroup();
    group_ended_ = false;
  }
  std::int16_t language = 0;
  if (!ScanLanguage(line, &language)) return;
  // Past the limits a line is dropped rather than written beyond its group or the file's.
  if (current_.count == kMaxGroupEntries || static_cast<int>(groups_.size()) == kMaxGroups) {
    ++dropped_entries_;
    return;
  }
  // The text is the line from its fifth character on (empty for a shorter line); a tab ends
  // it and what follows stays behind its zero as the extra text.
  const std::size_t size = length > kTextColumn ? length - kTextColumn : 0;
  auto copy = std::make_unique<char[]>(size + 2);
  if (size > 0) std::memcpy(copy.get(), line + kTextColumn, size);
  copy[size] = copy[size + 1] = '\0';
  char* text = copy.get();
  char* tab = static_cast<char*>(std::memchr(text, '\t', size));
  char* extra = tab ? tab + 1 : text + size + 1;
  if (tab) *tab = '\0';
  SymbolTextEntry& entry = current_.entries[current_.count++];
  entry.language = language;
  entry.text = text;
  entry.extra = extra;
  texts_.push_back(std::move(copy));
}

int SymbolTextStore::Load(const char* path) {
  if (!path) return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  // Texts of an earlier load stay allocated (they may have been handed out); only the groups
  // that refer to them go.
  std::vector<std::unique_ptr<char[]>> kept = std::move(texts_);
  Clear();
  texts_ = std::move(kept);
  {
    SymbolTextLines lines(file);
    std::string line;
    while (lines.Next(line)) AddLine(line.c_str(), line.size());
  }
  std::fclose(file);
  CloseGroup();
  return static_cast<int>(groups_.size());
}

}  // namespace pilgrew
