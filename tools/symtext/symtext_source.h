#pragma once
// The plain source of the symbol text file (UTF-8, data/symtext/*.txt): groups of
// translations, one line per language, separated by blank lines:
//
//   # a comment
//   49<TAB>Zylinder, einfachwirkend<TAB>ZYL1 ZYL1A
//   1<TAB>Single-acting cylinder
//
// The optional third column names the symbol files (base names) the group belongs to.
#include <string>
#include <vector>

namespace symtext {

inline constexpr int kMaxGroups = 4000;
inline constexpr int kMaxGroupEntries = 31;
inline constexpr std::size_t kMaxLineBytes = 500;

struct SourceEntry {
  int language = 0;
  std::string text;   // UTF-8
  std::string files;  // UTF-8, as written
  std::string where;  // file:line, for messages
};

using SourceGroup = std::vector<SourceEntry>;

// Appends the groups of SOURCE (named NAME in messages) to GROUPS. False with *ERROR set on
// the first line that is not sound.
bool ParseSource(const std::string& source, const std::string& name,
                 std::vector<SourceGroup>& groups, std::string* error);

// The symbol text file's lines for GROUPS, each language's texts in its code page, a blank
// line between groups. False with *ERROR set when a text cannot be stored (a character the
// code page lacks, a line too long, too many groups or entries).
bool BuildLines(const std::vector<SourceGroup>& groups, std::string& lines, std::string* error);

// LINES as one compressed stream, header included.
bool CompressLines(const std::string& lines, std::string& stream, std::string* error);

}  // namespace symtext
