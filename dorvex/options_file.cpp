// The options file, line by line through the caller's line functions.
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "dorvex/dorvex.h"
#include "dorvex/option_keys.h"
#include "dorvex/option_scan.h"

using namespace dorvex;

namespace {

constexpr int kLineBufferSize = 256;
// What the caller's reader is told it may deliver (the buffer keeps one more byte for a NUL).
constexpr int kReadLineSize = 255;
// The caller's command and start buffers hold this many bytes.
constexpr std::size_t kCommandBufferSize = 255;

// Builds one line in a 256-byte buffer; a value too long for it is cut, and the line feed
// always ends the line, so one option never runs into the next.
class OptionLineBuffer {
 public:
  void Add(std::string_view text) {
    const std::size_t room = kLineBufferSize - 2 - length_;  // the line feed and the NUL
    const std::size_t take = text.size() < room ? text.size() : room;
    if (take > 0) std::memcpy(buffer_ + length_, text.data(), take);
    length_ += take;
  }
  void AddInt(long value) {
    char scratch[32];
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value);
    Add(std::string_view(scratch, static_cast<std::size_t>(result.ptr - scratch)));
  }
  void AddFixed(double value) {  // "%lf"
    char scratch[400];
    const auto result =
        std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::fixed, 6);
    if (result.ec == std::errc()) {
      Add(std::string_view(scratch, static_cast<std::size_t>(result.ptr - scratch)));
    }
  }
  const char* Finish() {
    buffer_[length_++] = '\n';
    buffer_[length_] = '\0';
    return buffer_;
  }

 private:
  char buffer_[kLineBufferSize];
  std::size_t length_ = 0;
};

// A DDE text as one line: a line break inside would start a line of its own.
std::string_view FirstLineOf(const char* text) {
  std::string_view view(text);
  return view.substr(0, view.find_first_of("\r\n"));
}

void CopyRest(char* destination, std::string_view line, std::size_t from) {
  if (destination == nullptr) return;
  std::string_view rest = from < line.size() ? line.substr(from) : std::string_view();
  if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  if (rest.size() > kCommandBufferSize - 1) rest = rest.substr(0, kCommandBufferSize - 1);
  // An empty view may carry a null pointer, which memcpy must never see.
  if (!rest.empty()) std::memcpy(destination, rest.data(), rest.size());
  destination[rest.size()] = '\0';
}

void CopyWord(char* destination, std::string_view word) {
  if (destination == nullptr) return;
  if (word.size() > DORVEX_DDE_TEXT_SIZE - 1) word = word.substr(0, DORVEX_DDE_TEXT_SIZE - 1);
  if (!word.empty()) std::memcpy(destination, word.data(), word.size());
  destination[word.size()] = '\0';
}

void StoreInt(int* target, std::optional<std::string_view> rest) {
  if (target == nullptr || !rest) return;
  if (auto value = ScanInt(*rest)) *target = *value;
}

void ReadOneLine(std::string_view line, char* command, char* start, bool take_server_dir,
                 const OptionPointers& p) {
  // "LISP_Command %s" and "Start_LISP %s" need a word; then the whole rest is taken.
  if (auto rest = AfterKey(line, kKeyLispCommand); rest && ScanWord(*rest))
    CopyRest(command, line, std::strlen(kKeyLispCommand) + 1);
  if (auto rest = AfterKey(line, kKeyStartLisp); rest && ScanWord(*rest))
    CopyRest(start, line, std::strlen(kKeyStartLisp) + 1);

  int count = 0;
  const OptionLine* lines = WrittenOptionLines(&count);
  for (int i = 0; i < count; ++i) {
    const OptionLine& option = lines[i];
    auto rest = AfterKey(line, option.key);
    if (!rest) continue;
    switch (option.kind) {
      case OptionLine::kInt:
        if (option.pointer == &OptionPointers::file_server_dir && !take_server_dir) break;
        StoreInt(p.*option.pointer, rest);
        break;
      case OptionLine::kInterval:
        // Written as an integer, read as a real and truncated toward zero.
        if (p.interval == nullptr) break;
        if (auto value = ScanReal(*rest)) {
          const double truncated = *value < 0 ? -std::floor(-*value) : std::floor(*value);
          if (truncated >= -2147483648.0 && truncated <= 2147483647.0)
            *p.interval = static_cast<int>(truncated);
        }
        break;
      case OptionLine::kTimeFactor:
        if (p.time_factor == nullptr) break;
        // Infinity and NaN are no factor: the value held stays.
        if (auto value = ScanReal(*rest); value && std::isfinite(*value)) *p.time_factor = *value;
        break;
      case OptionLine::kText:
        if (auto word = ScanWord(*rest))
          CopyWord(std::strcmp(option.key, kKeyDdeService) == 0 ? p.dde_service : p.dde_topic,
                   *word);
        break;
      case OptionLine::kRaster:
        break;  // below, after every other key
    }
  }
  StoreInt(p.accuracy_absolute, AfterKey(line, kKeyAccuracyAbsolute));
  StoreInt(p.accuracy_relative, AfterKey(line, kKeyAccuracyRelative));
  if (auto rest = AfterKey(line, kKeyAccuracy); rest && p.accuracy != nullptr) {
    if (auto value = ScanReal(*rest)) *p.accuracy = *value;
  }

  // Only a line with all four numbers stores them.
  if (auto rest = AfterKey(line, kKeyRaster)) {
    int values[4];
    std::string_view text = *rest;
    for (int& value : values) {
      auto scanned = ScanInt(text);
      if (!scanned) return;
      value = *scanned;
    }
    for (int i = 0; i < 4; ++i)
      if (p.raster[i] != nullptr) *p.raster[i] = values[i];
  }
}

}  // namespace

extern "C" int DLLSaveOptions(void* handle, DorvexWriteLineFn write_line,
                              const OptionValues* values) {
  if (write_line == nullptr || values == nullptr) return 0;
  try {
    int count = 0;
    const OptionLine* lines = WrittenOptionLines(&count);
    for (int i = 0; i < count; ++i) {
      const OptionLine& option = lines[i];
      OptionLineBuffer line;
      line.Add(option.key);
      line.Add(" ");
      switch (option.kind) {
        case OptionLine::kInt:
        case OptionLine::kInterval:
          line.AddInt(values->*option.value);
          break;
        case OptionLine::kRaster:
          for (int k = 0; k < 4; ++k) {
            if (k > 0) line.Add(" ");
            line.AddInt(values->raster[k]);
          }
          break;
        case OptionLine::kTimeFactor:
          line.AddFixed(values->time_factor);
          break;
        case OptionLine::kText: {
          const char* text = std::strcmp(option.key, kKeyDdeService) == 0 ? values->dde_service
                                                                          : values->dde_topic;
          if (text == nullptr) continue;
          line.Add(FirstLineOf(text));
          break;
        }
      }
      write_line(line.Finish(), handle);
    }
  } catch (...) {
    return 0;  // nothing may cross into the caller
  }
  return 1;
}

extern "C" int DLLReadOptions(void* handle, DorvexReadLineFn read_line, char* command, char* start,
                              const char* server_folder, const OptionPointers* pointers) {
  if (read_line == nullptr || pointers == nullptr) return 0;
  try {
    char buffer[kLineBufferSize];
    // A file may carry the DDE mode under either spelling; where both stand, the other
    // spelling's value holds whatever the order, so the table's key only fills in for it.
    std::optional<int> dde_mode_other;
    for (;;) {
      buffer[0] = '\0';
      if (read_line(buffer, kReadLineSize, handle) == 0) break;
      buffer[kLineBufferSize - 1] = '\0';  // whatever the reader did
      const std::string_view line(buffer, std::strlen(buffer));
      ReadOneLine(line, command, start, server_folder != nullptr, *pointers);
      if (auto rest = AfterKey(line, kKeyDdeModeOtherSpelling))
        if (auto value = ScanInt(*rest)) dde_mode_other = *value;
    }
    if (dde_mode_other && pointers->dde_vrn_mode != nullptr)
      *pointers->dde_vrn_mode = *dde_mode_other;
  } catch (...) {
    return 0;
  }
  return 1;
}
