/*
 * Reads and edits ini files as a list of lines, each holding its original text beside the kind,
 * name and value parsed from it. Lookups use the parsed parts and saving writes the texts, so
 * comments, blank lines and lines that make no sense survive an edit. The profile functions each
 * start from the file: the reading ones parse it on every call, the writing ones read it, change
 * the document and replace the file only if something changed. Section and key names match without
 * regard to ASCII case.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The result points into `text` and must not outlive it.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values the file could not give back as written are refused.
bool IsWritableSection(std::string_view section) {
  // Classify ends a section name at the first ']', so "a]b" would read back as "a".
  return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
  // The first '=' ends a key: key "a=b" with value "c" would read back as key "a" with value
  // "b=c". A leading '[', ';' or '#' would turn the entry into a section or a comment.
  return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != '[' && key.front() != ';' && key.front() != '#';
}

// Writers must tell the two failures apart: a missing file counts as empty and may be created, but
// treating an unreadable one as empty would replace its contents.
enum class ReadResult { kRead, kMissing, kUnreadable };

// `*bytes` is set only on kRead, and `error` may be null. A missing file gives no error text.
ReadResult ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::kMissing;
    if (error != nullptr) *error = "cannot open " + path + ": " + std::strerror(errno);
    return ReadResult::kUnreadable;
  }
  std::string content;
  char chunk[16384];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before it delivered data; reading goes on where it was.
      if (errno == EINTR) continue;
      // A folder opens but does not read (EISDIR); neither does a file on a failing disk.
      if (error != nullptr) *error = "cannot read " + path + ": " + std::strerror(errno);
      close(fd);
      return ReadResult::kUnreadable;
    }
    content.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  *bytes = std::move(content);
  return ReadResult::kRead;
}

IniDocument LoadOrEmpty(const std::string& path) {
  std::string bytes;
  // Missing and unreadable files look alike to the reading functions: both give an empty document
  // and so the caller's defaults.
  if (ReadWholeFile(path, &bytes, nullptr) != ReadResult::kRead) return {};
  return IniDocument::Parse(bytes);
}

// Reads, changes and replaces the file. `change` returns whether the document changed; an
// unchanged document is not written (so deleting from a missing file creates nothing).
template <typename Change>
bool UpdateFile(const std::string& path, std::string* error, Change change) {
  std::string bytes;
  std::string reason;
  const ReadResult read = ReadWholeFile(path, &bytes, &reason);
  if (read == ReadResult::kUnreadable) {
    if (error != nullptr) *error = reason;
    return false;
  }
  // For a missing file `bytes` is still empty, so the change starts from a document without lines.
  IniDocument document = IniDocument::Parse(bytes);
  bool changed = false;
  // The return value and `changed` say different things: false refuses the change and passes on
  // `reason`, while true with `changed` unset is a success that needs no write.
  if (!change(document, &changed, &reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  if (!changed) return true;
  if (!WriteFileAtomically(path, document.Serialize(), &reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  return true;
}

}  // namespace

// Takes an optional sign and the digits after it and ignores what follows: "12px" gives 12. A sign
// must be followed directly by a digit, so "- 5" gives nullopt.
std::optional<long> ParseLeadingInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // Accumulate towards the negative side, which holds one more value than the positive.
  long value = 0;
  bool saturated = false;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    // True exactly when value * 10 - digit would fall below LONG_MIN, tested without overflowing.
    // Division rounds towards zero, so the bound is exact: were LONG_MIN -128, a value of -12
    // could still take digit 8, as -120 / 10 is -12, but not 9, as -119 / 10 is -11.
    if (value < (LONG_MIN + digit) / 10) {
      saturated = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (saturated) return negative ? LONG_MIN : LONG_MAX;
  if (negative) return value;
  // LONG_MIN has no positive counterpart, so negating it would overflow; the text was one above
  // LONG_MAX.
  return value == LONG_MIN ? LONG_MAX : -value;
}

IniDocument::Line IniDocument::Classify(std::string text, bool first_line) {
  Line line;
  std::string_view view = text;
  // The mark is skipped for parsing only; it stays in the line's text and is written back.
  if (first_line && view.substr(0, kUtf8Bom.size()) == kUtf8Bom)
    view.remove_prefix(kUtf8Bom.size());
  view = Trim(view);
  if (!view.empty() && view.front() == '[') {
    const size_t close = view.find(']');
    if (close == std::string_view::npos) {
      // Such a line ends the section before it but opens none, so the entries below it belong to
      // no section.
      line.kind = LineKind::kBrokenSection;
    } else {
      line.kind = LineKind::kSection;
      // Whatever follows the first ']' is ignored: "[a] x" opens section "a".
      line.name = Trim(view.substr(1, close - 1));
    }
  } else if (!view.empty() && view.front() != ';' && view.front() != '#') {
    // The first '=' splits the line, so a value may itself hold '='. A line without '=' or with a
    // blank key does not become an entry.
    const size_t equals = view.find('=');
    if (equals != std::string_view::npos && !Trim(view.substr(0, equals)).empty()) {
      line.kind = LineKind::kEntry;
      line.name = Trim(view.substr(0, equals));
      line.value = Trim(view.substr(equals + 1));
    }
  }
  // Moved last because `view` points into `text`; the name and value have been copied out by now.
  line.text = std::move(text);
  return line;
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  size_t start = 0;
  // A final line break adds no empty line: "a=1\n" gives one line, just as "a=1" does.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Every CR before the line end belongs to the line end, so a written file reads back the same.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    document.lines_.push_back(Classify(std::string(line), document.lines_.empty()));
    start = end + 1;
  }
  return document;
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    // Line ends come out as LF whatever the file had, and a last line without one gains it.
    out += '\n';
  }
  return out;
}

// A section may occur several times, and each occurrence gives a block from its header up to the
// next header. With the lines "[a]", "x=1", "[b]", "[A]", section "a" has the blocks 0 to 2 and 3
// to 4, ends excluded. Blocks hold line indexes, so an insertion or deletion makes those behind it
// stale.
std::vector<IniDocument::Block> IniDocument::BlocksOf(std::string_view section) const {
  section = Trim(section);
  std::vector<Block> blocks;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LineKind kind = lines_[i].kind;
    if (kind != LineKind::kSection && kind != LineKind::kBrokenSection) continue;
    // An end equal to the line count marks a block still open; any header closes it, a broken one
    // too.
    if (!blocks.empty() && blocks.back().end == lines_.size()) blocks.back().end = i;
    if (kind == LineKind::kSection && EqualsIgnoringAsciiCase(lines_[i].name, section)) {
      blocks.push_back({i, lines_.size()});
    }
  }
  return blocks;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  key = Trim(key);
  for (const Block& block : BlocksOf(section)) {
    for (size_t i = block.header + 1; i < block.end; ++i) {
      const Line& line = lines_[i];
      // The first match in file order wins, over all blocks of the section.
      if (line.kind == LineKind::kEntry && EqualsIgnoringAsciiCase(line.name, key))
        return line.value;
    }
  }
  return std::nullopt;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value)) return false;
  const std::vector<Block> blocks = BlocksOf(section);
  // Changes the same entry that Get would find, so the new value is the one read back even when
  // the key occurs twice.
  for (const Block& block : blocks) {
    for (size_t i = block.header + 1; i < block.end; ++i) {
      Line& line = lines_[i];
      if (line.kind == LineKind::kEntry && EqualsIgnoringAsciiCase(line.name, key)) {
        // Keep the key as the file spells it; only the value changes.
        line = Classify(line.name + "=" + std::string(value), false);
        return true;
      }
    }
  }
  Line entry = Classify(std::string(key) + "=" + std::string(value), false);
  if (blocks.empty()) {
    // In an empty document the header becomes the first line and is classified as such.
    lines_.push_back(Classify("[" + std::string(section) + "]", lines_.empty()));
    lines_.push_back(std::move(entry));
    return true;
  }
  // After the block's last non-blank line, so blank lines before the next section stay there.
  size_t insert_at = blocks.front().end;
  // Stops below the header: with the header at 0 and blank lines at 1 and 2, the entry goes in at
  // 1.
  while (insert_at > blocks.front().header + 1 && Trim(lines_[insert_at - 1].text).empty()) {
    --insert_at;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(entry));
  return true;
}

// A byte-order mark counts only at the start of the file, so a line that moves there by a
// deletion must be read again as the next parse would read it.
void IniDocument::ReclassifyFirstLine() {
  if (!lines_.empty()) lines_[0] = Classify(std::move(lines_[0].text), true);
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  key = Trim(key);
  const std::vector<Block> blocks = BlocksOf(section);
  bool removed = false;
  // Back to front, so erasing does not move the blocks still to visit.
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
    for (size_t i = block->end; i-- > block->header + 1;) {
      if (lines_[i].kind == LineKind::kEntry && EqualsIgnoringAsciiCase(lines_[i].name, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  ReclassifyFirstLine();
  return removed;
}

bool IniDocument::DeleteSection(std::string_view section) {
  const std::vector<Block> blocks = BlocksOf(section);
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
    // Takes the header and everything up to the next one, comments and blank lines included.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(block->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(block->end));
  }
  ReclassifyFirstLine();
  return !blocks.empty();
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Line& line : lines_) {
    // Lowered names serve only to spot repeats; the first spelling is returned, so "[Main]" and
    // "[MAIN]" give "Main".
    if (line.kind == LineKind::kSection && seen.insert(AsciiLowerCopy(line.name)).second) {
      names.push_back(line.name);
    }
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Block& block : BlocksOf(section)) {
    for (size_t i = block.header + 1; i < block.end; ++i) {
      if (lines_[i].kind == LineKind::kEntry &&
          seen.insert(AsciiLowerCopy(lines_[i].name)).second) {
        names.push_back(lines_[i].name);
      }
    }
  }
  return names;
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view default_value, const std::string& path) {
  std::optional<std::string> value = LoadOrEmpty(path).Get(section, key);
  // A key present with an empty value gives the empty string, not the default.
  return value ? *value : std::string(default_value);
}

long GetProfileInt(std::string_view section, std::string_view key, long default_value,
                   const std::string& path) {
  const std::optional<std::string> value = LoadOrEmpty(path).Get(section, key);
  if (!value) return default_value;
  // The default also stands in for a value that does not start with a number.
  return ParseLeadingInt(*value).value_or(default_value);
}

bool WriteProfileString(std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, const std::string& path,
                        std::string* error) {
  return UpdateFile(path, error, [&](IniDocument& document, bool* changed, std::string* reason) {
    // No value means delete, whereas an empty value is stored as "key=". Deleting an absent key
    // leaves `changed` false and succeeds without a write.
    if (!value) {
      *changed = document.DeleteKey(section, key);
      return true;
    }
    if (!document.Set(section, key, *value)) {
      *reason = "cannot store [" + std::string(section) + "] " + std::string(key) +
                " in an ini file: the name or value holds a line break, '=' or ']'";
      return false;
    }
    *changed = true;
    // Set does not tell whether the value differs, so storing an equal one still writes the file.
    return true;
  });
}

bool DeleteProfileSection(std::string_view section, const std::string& path, std::string* error) {
  return UpdateFile(path, error, [&](IniDocument& document, bool* changed, std::string*) {
    *changed = document.DeleteSection(section);
    // An absent section is no failure: nothing is written and the call succeeds.
    return true;
  });
}

std::vector<std::string> GetProfileSectionNames(const std::string& path) {
  // A file that is missing or cannot be read gives an empty list.
  return LoadOrEmpty(path).SectionNames();
}

std::vector<std::string> GetProfileKeyNames(std::string_view section, const std::string& path) {
  return LoadOrEmpty(path).KeyNames(section);
}

}  // namespace platform
