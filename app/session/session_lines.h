#pragma once
// The line layer the shell's own files share (settings, options and workspace files): every
// line enciphered like a circuit file's, two circuit-file header lines with the file's type
// word, whole lines on reading (never cut into pieces that would decipher as garbage), and
// names written as one word.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// A line longer than this is skipped whole (and reported once per file).
inline constexpr std::size_t kLongestSessionLine = 64 * 1024;
// A session file larger than this is not read at all: none of ours comes near it.
inline constexpr std::size_t kLargestSessionFile = 64u * 1024 * 1024;

inline constexpr int kMessageLineSkipped = 650;
inline constexpr int kMessageFileKeptAsDamaged = 651;

// The text of one line as it goes into the file: enciphered, with its line feed.
std::string EncipherLine(std::string_view text);
// The two header lines, enciphered, of a file of `type_word` stamped now.
std::string HeaderLines(const char* type_word);

enum class ReadStatus {
  kMissing,     // no such file (or an empty one: nothing was ever kept in it)
  kUnreadable,  // exists but could not be read, or is larger than any of ours
  kWrongType,   // the header is not of this kind
  kRead,
};

// A session file taken apart: its lines after the header, deciphered, line ends removed.
struct SessionFileText {
  ReadStatus status = ReadStatus::kMissing;
  std::vector<std::string> lines;
  std::size_t skipped_long_lines = 0;
};

// Reads `bytes` as a file of `type_word`: header, then whole lines.
SessionFileText ParseSessionFile(std::string_view bytes, const char* type_word);
// The same from a file. The file is read whole; a missing or empty file is kMissing.
SessionFileText ReadSessionFile(const std::string& path, const char* type_word);

// Reads a whole file into `bytes`; false when it does not exist or cannot be read (`exists`
// tells which), or is larger than kLargestSessionFile.
bool ReadWholeFile(const std::string& path, std::string* bytes, bool* exists = nullptr);

// A file of the wrong kind is kept aside as "<path>.damaged" (a numbered name when that is
// taken), so the next write cannot replace what the user may still need. The new name, or
// empty when it could not be moved.
std::string KeepDamagedFile(const std::string& path);

// Names as one word of a line: a blank becomes ':', and ':', '%', other white space and
// control bytes become "%XX"; every other byte stays as it is.
std::string EncodeNameWord(std::string_view name);
std::string DecodeNameWord(std::string_view word);

// Splits a line at blanks (any run of spaces or tabs), at most `max_words` words; the last
// word keeps what follows it when `rest_in_last` is set.
std::vector<std::string_view> SplitWords(std::string_view line, std::size_t max_words,
                                         bool rest_in_last = false);
// A whole decimal integer within [low, high]; false otherwise (no partial reads).
bool ParseInt(std::string_view word, long long low, long long high, long long* value);
// A finite real; false otherwise.
bool ParseReal(std::string_view word, double* value);

}  // namespace session
