/*
 * Reads and writes the enciphered line files of a session and takes their lines apart. For
 * writing, HeaderLines gives the two opening lines and EncipherLine each further one. Reading goes
 * from ReadWholeFile to ParseSessionFile, which checks the header, finds out which cipher applies
 * and returns plain lines without their line ends. SplitWords, the number parsers and the name
 * coding then deal with the words of a line.
 */
#include "app/session/session_lines.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "sheets/circuit_file_format.h"
#include "sheets/line_cipher.h"

namespace session {
namespace {

namespace fs = std::filesystem;

constexpr char kHex[] = "0123456789ABCDEF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line as the circuit-file reader hands it to the cipher: with its line feed.
std::string DecipherWholeLine(std::string_view raw, bool old_cipher) {
  std::string text(raw);
  const LineCipher& cipher = GetLineCipher();
  if (old_cipher) {
    // Lines in the older cipher are recognised by a first byte of 0x80 or more; any other line is
    // taken as plain text.
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x80) cipher.encipher_old(text.data());
  } else {
    cipher.decipher(text.data());
  }
  // Bytes that deciphered into a NUL end the line there, as they would in a C string.
  text.resize(std::char_traits<char>::length(text.c_str()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The line feed is added before enciphering because the reader also hands it to the cipher as part
// of the line.
std::string EncipherLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  GetLineCipher().encipher(line.data());
  return line;
}

std::string HeaderLines(const char* type_word) {
  const circuit_file::CircuitFileStamp stamp = circuit_file::CurrentStamp();
  std::string first = circuit_file::FormatHeaderLine1(type_word, stamp);
  std::string second = circuit_file::FormatHeaderLine2();
  GetLineCipher().encipher(first.data());
  GetLineCipher().encipher(second.data());
  return first + second;
}

// The status tells how far reading came: kMissing for no bytes, kWrongType until a header with
// `type_word` is accepted, then kRead, even when no line follows.
SessionFileText ParseSessionFile(std::string_view bytes, const char* type_word) {
  SessionFileText result;
  if (bytes.empty()) return result;  // kMissing: an empty file holds nothing to keep
  // Raw lines, each with its line feed (the last may lack one).
  std::vector<std::string_view> raw;
  // "a\nb" gives the two pieces "a\n" and "b". The pieces are views into `bytes` and are copied
  // only when deciphered.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
    raw.push_back(bytes.substr(start, stop - start));
    start = stop;
  }
  result.status = ReadStatus::kWrongType;
  if (raw.size() < 2) return result;
  // The header decides the cipher: the current one, else the older one.
  bool old_cipher = false;
  std::string type;
  // Fills `type` as a side effect, so the comparison with `type_word` must come after the call, as
  // it does in both tests below.
  auto header_ok = [&](bool old) {
    if (raw[0].size() > circuit_file::kHeaderLineLimit ||
        raw[1].size() > circuit_file::kHeaderLineLimit)
      return false;
    const std::string first = DecipherWholeLine(raw[0], old);
    const std::string second = DecipherWholeLine(raw[1], old);
    return circuit_file::ParseHeaderLine1(first.c_str(), &type, nullptr) &&
           circuit_file::ParseHeaderLine2(second.c_str());
  };
  if (header_ok(false) && type == type_word) {
    old_cipher = false;
  } else if (header_ok(true) && type == type_word) {
    old_cipher = true;
  } else {
    return result;
  }
  result.status = ReadStatus::kRead;
  for (std::size_t i = 2; i < raw.size(); ++i) {
    // The 2 extra bytes leave room for a carriage return and line feed. Skipped lines are only
    // counted, so after one of them the positions in `lines` no longer match those in the file.
    if (raw[i].size() > kLongestSessionLine + 2) {
      ++result.skipped_long_lines;
      continue;
    }
    result.lines.push_back(DecipherWholeLine(raw[i], old_cipher));
  }
  return result;
}

// `exists` may be null; it lets the caller tell a missing file from one that is there but cannot
// be read, is not a regular file or is too large.
bool ReadWholeFile(const std::string& path, std::string* bytes, bool* exists) {
  std::error_code error;
  const bool there = fs::exists(path, error);
  if (exists != nullptr) *exists = there;
  if (!there || !fs::is_regular_file(path, error)) return false;
  const auto size = fs::file_size(path, error);
  if (error || size > kLargestSessionFile) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(static_cast<std::size_t>(size), '\0');
  in.read(bytes->data(), static_cast<std::streamsize>(size));
  // Cut to what was really read, in case the file became shorter after its size was taken.
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

SessionFileText ReadSessionFile(const std::string& path, const char* type_word) {
  std::string bytes;
  bool exists = false;
  if (!ReadWholeFile(path, &bytes, &exists)) {
    SessionFileText result;
    result.status = exists ? ReadStatus::kUnreadable : ReadStatus::kMissing;
    return result;
  }
  return ParseSessionFile(bytes, type_word);
}

// Moves the file aside and returns its new path, or an empty string when no name was free or the
// copy failed; the original then stays. After the plain suffix the names go on with .1, .2 and so
// on up to .999.
std::string KeepDamagedFile(const std::string& path) {
  const std::string suffix = names::StringTableText(names::kStrDamagedFileSuffix);
  std::error_code error;
  for (int n = 0; n < 1000; ++n) {
    const std::string target = path + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
    if (fs::exists(target, error)) continue;
    // A hard link keeps the bytes under the new name before the old name goes: the file is
    // never without a name, and nothing is copied.
    fs::create_hard_link(path, target, error);
    // Not every file system has hard links, so a copy is the second choice. It fails rather than
    // overwrite a target that has appeared meanwhile.
    if (error) {
      error.clear();
      fs::copy_file(path, target, error);
      if (error) return std::string();
    }
    fs::remove(path, error);
    return target;
  }
  return std::string();
}

// Makes a name fit into one blank-separated word: "a b:c" becomes "a:b%3Ac". The colon and the
// percent sign are escaped because they carry meaning in the coded form; bytes from 0x80 up pass
// unchanged.
std::string EncodeNameWord(std::string_view name) {
  std::string word;
  word.reserve(name.size());
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      word += ':';
    } else if (c == ':' || c == '%' || byte < 0x20 || byte == 0x7F) {
      word += '%';
      word += kHex[byte >> 4];
      word += kHex[byte & 0xF];
    } else {
      word += c;
    }
  }
  return word;
}

// Reverses EncodeNameWord and accepts hex digits of either case.
std::string DecodeNameWord(std::string_view word) {
  std::string name;
  name.reserve(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (c == ':') {
      name += ' ';
    } else if (c == '%' && i + 2 < word.size() && HexValue(word[i + 1]) >= 0 &&
               HexValue(word[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(word[i + 1]) * 16 + HexValue(word[i + 2]));
      i += 2;
    } else {
      name += c;  // a '%' without two hex digits stays as it was written
    }
  }
  return name;
}

// The words are views into `line`, which must outlive them. With a limit of 3, "a b c d" gives
// "a", "b", "c", or with `rest_in_last` "a", "b", "c d"; the rest keeps its inner and trailing
// blanks.
std::vector<std::string_view> SplitWords(std::string_view line, std::size_t max_words,
                                         bool rest_in_last) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size() && words.size() < max_words) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    if (rest_in_last && words.size() + 1 == max_words) {
      words.push_back(line.substr(i));
      break;
    }
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts only a whole word within low to high, both included: "12x", an empty word or an
// overflowing number fails and leaves `value` untouched.
bool ParseInt(std::string_view word, long long low, long long high, long long* value) {
  long long v = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars takes no leading plus sign, so it is stepped over here.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || first == last || v < low || v > high) return false;
  *value = v;
  return true;
}

bool ParseReal(std::string_view word, double* value) {
  double v = 0.0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  // from_chars also reads "inf" and "nan"; the finite test refuses them.
  if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

}  // namespace session
