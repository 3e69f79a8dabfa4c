#pragma once
// The plain source of the symbol text file (UTF-8, data/symtext/*.txt): groups of
// translations, one line per language, separated by blank lines:
//
//   # a comment
//   49<TAB>Zylinder, einfachwirkend<TAB>ZYL1 ZYL1A
//   1<TAB>Single-acting cylinder
//
// The optional third column names the symbol files (base names) the group belongs to.
//
// A group whose texts do not spell the name looked up (a class of the store, named by a word of
// no language) begins with that name on a line of its own, "name" in place of the language:
//
//   name<TAB>PLine
//   49<TAB>Pneumatische Leitung
//   1<TAB>Pneumatic line
//
// It is packed as a German line in front of the group's own: the library answers a language by
// the group's last text of it, so the name is only ever found, never shown, where the group has
// a German text of its own.
#include <string>
#include <vector>

namespace symtext {

inline constexpr int kMaxGroups = 4000;
inline constexpr int kMaxGroupEntries = 31;
inline constexpr std::size_t kMaxLineBytes = 500;

// The language the name line of a group is packed under: the store's class names are German
// words where they are words at all.
inline constexpr int kNameLineLanguage = 49;

struct SourceEntry {
  int language = 0;
  bool name_line = false;  // the group's looked-up name, not a text of its language
  std::string text;        // UTF-8
  std::string files;       // UTF-8, as written
  std::string where;       // file:line, for messages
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
