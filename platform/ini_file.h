#pragma once
// Private-profile ini files (the program's own settings file and the ini files it ships).
//
// Rules: section and key names compare without regard to ASCII case; values are taken as
// written, only the blanks around a key and its value are trimmed (no quotes, no escapes);
// anything missing reads as the caller's default. A write changes the one line it must and
// keeps every other line as it was: comments, blank lines, order, and lines we do not
// understand (text before the first section, lines without '=', damaged headers, binary junk).
// Lines end with LF when written; CR before LF is accepted on read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An ini file held in memory as its lines, so that writing it back reproduces what was read.
class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);
  std::string Serialize() const;

  // The value of the first `key` in `section`, or nullopt. When a section appears more than
  // once, its blocks are searched in file order.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the first matching key, or adds it at the end of the section's first block, or adds
  // the section at the end of the document. Returns false (and changes nothing) when a name or
  // value could not be read back as written, e.g. a key holding '=' or a line break.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // Remove every occurrence; return whether anything was removed.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // Names as spelled in the file, each once (first spelling wins), in file order.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  size_t LineCount() const { return lines_.size(); }
  const std::string& LineText(size_t index) const { return lines_[index].text; }

 private:
  enum class LineKind {
    kOther,          // comment, blank, text before the first section, junk: kept, never read
    kSection,        // [name]
    kBrokenSection,  // '[' without ']': ends the previous section, opens none we can name
    kEntry,          // key=value
  };
  struct Line {
    std::string text;  // the line as in the file, without its line end
    LineKind kind = LineKind::kOther;
    std::string name;   // section name or key, trimmed
    std::string value;  // entries only, trimmed
  };

  // Lines [header, end) of one block of a section: its header up to the next header.
  struct Block {
    size_t header;
    size_t end;
  };

  static Line Classify(std::string text, bool first_line);
  std::vector<Block> BlocksOf(std::string_view section) const;
  void ReclassifyFirstLine();

  std::vector<Line> lines_;
};

// The file forms read the whole file each call; a file that is missing or unreadable reads as
// empty. Section and key arguments are trimmed like the names in the file.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view default_value, const std::string& path);

// The value's leading integer: blanks, an optional sign, decimal digits; whatever follows the
// digits is ignored ("12px" is 12). A missing key, or a value that does not start with a number,
// gives `default_value`. Values beyond the range of long saturate.
long GetProfileInt(std::string_view section, std::string_view key, long default_value,
                   const std::string& path);

// Writes `value`; std::nullopt deletes the key. The file is replaced atomically and is left
// alone when it exists but cannot be read, or when the write fails. Deleting from a missing
// file succeeds without creating it.
bool WriteProfileString(std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, const std::string& path,
                        std::string* error = nullptr);
bool DeleteProfileSection(std::string_view section, const std::string& path,
                          std::string* error = nullptr);

std::vector<std::string> GetProfileSectionNames(const std::string& path);
std::vector<std::string> GetProfileKeyNames(std::string_view section, const std::string& path);

// Parses a leading integer as GetProfileInt does; nullopt when the text starts with no digits.
std::optional<long> ParseLeadingInt(std::string_view text);

}  // namespace platform
