/*
 * Turns plain text sources into one compressed stream in three steps, run in order. ParseSource
 * appends the groups of one source to a shared list, BuildLines writes the collected groups as
 * lines encoded for each entry's language, and CompressLines packs those lines. A step that finds
 * a problem returns false with a message that begins with the place concerned, which for an entry
 * is the source line kept in its where field.
 */
#include "tools/symtext/symtext_source.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "platform/code_page.h"
#include "sheets/stream_compressor.h"

namespace symtext {
namespace {

bool Fail(std::string* error, const std::string& where, const std::string& what) {
  if (error) *error = where + ": " + what;
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool ParseLanguage(const std::string& field, int* language) {
  // Four digits at most keep the value within 9999, clear of overflow and within the
  // four-character number column that BuildLines writes.
  if (field.empty() || field.size() > 4) return false;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *language = value;
  // Zero is refused in any spelling, while leading zeros are otherwise accepted: "0007" gives 7.
  return value >= 1;
}

// TEXT in the code page, or false when a character has no place there.
bool ToCodePage(const std::string& utf8, int code_page, std::string* out) {
  *out = platform::Utf8ToCodePage(utf8, code_page);
  // A character the code page lacks does not survive the way there and back, so a difference from
  // the input reveals it.
  return platform::CodePageToUtf8(*out, code_page) == utf8;
}

}  // namespace

// Groups from earlier calls are kept and new ones go after them. Because the open flag is local, a
// group never runs on from one source into the next.
bool ParseSource(const std::string& source, const std::string& name,
                 std::vector<SourceGroup>& groups, std::string* error) {
  std::istringstream in(source);
  std::string line;
  int number = 0;
  bool open = false;  // a group is being filled
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = name + ":" + std::to_string(number);
    // Tested before the blank line, so a comment between two entries does not end their group.
    if (!line.empty() && line[0] == '#') continue;
    if (line.find_first_not_of(" \t") == std::string::npos) {
      open = false;
      continue;
    }
    const auto fields = SplitTabs(line);
    if (fields.size() < 2 || fields.size() > 3)
      return Fail(error, where, "expected: language<TAB>text[<TAB>symbol files]");
    SourceEntry entry;
    entry.where = where;
    if (fields[0] == "name") {
      // Since a name line is accepted only while no group is open, a group can have at most one,
      // and it comes first.
      if (open) return Fail(error, where, "a name line must begin its group");
      if (fields.size() == 3) return Fail(error, where, "a name line names no symbol files");
      entry.language = kNameLineLanguage;
      entry.name_line = true;
    } else if (!ParseLanguage(fields[0], &entry.language)) {
      return Fail(error, where, "language '" + fields[0] + "' is not a number from 1 to 9999");
    }
    entry.text = fields[1];
    if (entry.text.empty() || IsBlank(entry.text.front()) || IsBlank(entry.text.back()))
      return Fail(error, where, "the text is empty or begins or ends with a blank");
    if (fields.size() == 3) entry.files = fields[2];
    // The group is created only once its first entry has passed the checks above, so several blank
    // lines in a row leave no empty group behind.
    if (!open) groups.emplace_back();
    open = true;
    // The name line is passed over here because it borrows a language number; an ordinary entry in
    // that same language may stand beside it.
    for (const SourceEntry& other : groups.back())
      if (other.language == entry.language && !other.name_line)
        return Fail(
            error, where,
            "language " + fields[0] + " is given twice in this group (" + other.where + ")");
    groups.back().push_back(std::move(entry));
  }
  return true;
}

bool BuildLines(const std::vector<SourceGroup>& groups, std::string& lines, std::string* error) {
  if (groups.size() > static_cast<std::size_t>(kMaxGroups))
    return Fail(
        error, "symbol texts",
        std::to_string(groups.size()) + " groups, at most " + std::to_string(kMaxGroups) + " fit");
  lines.clear();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const SourceGroup& group = groups[g];
    if (group.size() > static_cast<std::size_t>(kMaxGroupEntries))
      return Fail(error, group.front().where,
                  "the group has more than " + std::to_string(kMaxGroupEntries) + " entries");
    // An empty line parts two groups; there is none before the first or after the last.
    if (g > 0) lines += '\n';
    for (const SourceEntry& entry : group) {
      // The code page is chosen per entry, so the finished lines can mix encodings and must be
      // handled as bytes, not as one text.
      const int code_page = platform::CodePageForLanguage(entry.language);
      std::string text, files;
      if (!ToCodePage(entry.text, code_page, &text) || !ToCodePage(entry.files, code_page, &files))
        return Fail(error, entry.where,
                    "a character has no place in code page " + std::to_string(code_page));
      // The number fills the first four characters; the text starts at the fifth.
      char number[8];
      // Left-aligned and padded with blanks: language 7 with the text "Pumpe" becomes "7   Pumpe",
      // while 1031 is followed by its text directly.
      std::snprintf(number, sizeof number, "%-4d", entry.language);
      std::string line = number + text;
      // Upper-casing works on the encoded bytes and therefore needs the same code page. Without
      // files the tab is left out as well.
      if (!files.empty()) line += '\t' + platform::ToUpperCp(files, code_page);
      // Counts encoded bytes, including the number and the files but not the line feed added
      // below.
      if (line.size() > kMaxLineBytes)
        return Fail(error, entry.where,
                    "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      lines += line;
      lines += '\n';
    }
  }
  return true;
}

bool CompressLines(const std::string& lines, std::string& stream, std::string* error) {
  // The compressor writes to a C file, so the stream takes a detour through a temporary one, which
  // the system removes when it is closed.
  std::FILE* file = std::tmpfile();
  if (!file) return Fail(error, "symbol texts", "no temporary file");
  StreamCompressor compressor;
  compressor.Start(file, true);
  const bool written = compressor.Finish(lines.data(), lines.size()) == 1;
  stream.clear();
  if (written) {
    // The position stands at the end after writing; going back to the start is also what permits
    // switching from writing to reading.
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) stream.append(buffer, got);
  }
  std::fclose(file);
  if (!written) return Fail(error, "symbol texts", "the compressed stream could not be written");
  return true;
}

}  // namespace symtext
