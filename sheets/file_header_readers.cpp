// The small readers of a circuit file's header part.
#include "sheets/file_header_readers.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/message_texts.h"
#include "names/string_table.h"
#include "pilgrew/pilgrew.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_header_reader.h"
#include "sheets/circuit_lines.h"
#include "sheets/file_shell.h"

namespace {

constexpr long kLineLength = 250;
constexpr char kCompressKeyword[] = "COMPRESS";
constexpr char kPreviewKeyword[] = "PREVIEW";
constexpr char kDescriptionKeywords[3][7] = {"DESCR1", "DESCR2", "DESCR3"};
constexpr std::size_t kDescriptionKeywordLength = 6;
constexpr std::size_t kExtentKeywordLength = 3;
// Description texts begin after the keyword and its blank.
constexpr std::size_t kTextColumn = 7;
constexpr int kPopupX = 8;
constexpr int kPopupY = 40;

bool StartsWith(const char* line, const char* keyword, std::size_t length) {
  return std::strncmp(line, keyword, length) == 0;
}

// The text from the description column, empty for a shorter line.
std::string TextFromColumn(const char* line) {
  // The length test keeps `line + kTextColumn` from pointing past the NUL of a shorter line.
  // "DESCR1 Amp" has 10 characters and gives "Amp"; "DESCR1 " has exactly 7 and gives an empty
  // text.
  return std::strlen(line) > kTextColumn ? std::string(line + kTextColumn) : std::string();
}

// Scans for the keyword line, then takes the count and that many raw bytes. Whole files and
// library entries share it, as the reader's start position is the caller's choice.
PreviewBytes ReadPreviewFrom(CircuitHeaderReader& reader) {
  if (!reader.accepted()) return {};
  const char* line = nullptr;
  while ((line = reader.NextLine())) {
    if (StartsWith(line, kCompressKeyword, 8) || StartsWith(line, kPreviewKeyword, 7)) break;
  }
  if (!line) return {};
  // After the compress line the picture must come at once: one line is read, and anything but the
  // preview keyword gives an empty result.
  if (StartsWith(line, kCompressKeyword, 8)) {
    reader.SwitchToCompressed();
    line = reader.NextLine();
    if (!line) return {};
  }
  if (!StartsWith(line, kPreviewKeyword, 7)) return {};
  long count = 0;
  if (!reader.ReadCount(&count)) return {};
  // Checked before the cast below, where a negative count would turn into a huge unsigned size.
  if (count <= 0 || count > kMaxPreviewBytes) return {};
  PreviewBytes preview;
  preview.data.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(count)]);
  // A short read drops the buffer with `preview`, so callers can take a non-null `data` as a
  // complete read.
  if (!preview.data || !reader.ReadRaw(preview.data.get(), count)) return {};
  preview.size = static_cast<std::size_t>(count);
  return preview;
}

// `made` records the attempt, not its success: when no window could be made, `popup` stays null
// and later calls do not try again.
struct PopupState {
  PreviewPopup* popup = nullptr;
  bool made = false;
  bool shown = false;
};
PopupState& Popup() {
  static PopupState state;
  return state;
}

}  // namespace

// The search goes on into the compressed part when the compress line comes first. A null result
// leaves the buffer's earlier text in place.
const char* ReadFileHeaderValue(const char* path) {
  static char* value = new char[kHeaderValueSize];
  CircuitHeaderReader reader(path, kLineLength);
  if (!reader.accepted()) return nullptr;
  while (const char* line = reader.NextLine()) {
    if (StartsWith(line, kDescriptionKeywords[0], kDescriptionKeywordLength)) {
      const std::string text = TextFromColumn(line);
      std::snprintf(value, kHeaderValueSize, "%s", text.c_str());
      return value;
    }
    if (StartsWith(line, kCompressKeyword, 8)) reader.SwitchToCompressed();
  }
  return nullptr;
}

int ReadFileExtent(const char* path, FileExtent* extent) {
  CircuitHeaderReader reader(path, kLineLength);
  if (!reader.accepted()) return 0;
  const char* keyword = names::StringTableText(names::kStrExtentKeyword);
  while (const char* line = reader.NextLine()) {
    if (StartsWith(line, keyword, kExtentKeywordLength)) {
      long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      // Numbers that do not fit the extent leave it as it was, as a line that does not scan.
      const auto fits = [](long long v) { return v >= INT32_MIN && v <= INT32_MAX; };
      // The line holds two corners, stored as one corner and a size: "10 20 110 70" gives x 10, y
      // 20, width 100, height 50. The differences are checked in 64 bits too: -2000000000 and
      // 2000000000 each fit an int, but their distance of 4000000000 does not.
      if (extent &&
          std::sscanf(line + kExtentKeywordLength, "%lld %lld %lld %lld", &x1, &y1, &x2, &y2) ==
              4 &&
          fits(x1) && fits(y1) && fits(x2) && fits(y2) && fits(x2 - x1) && fits(y2 - y1)) {
        *extent = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                   static_cast<int>(y2 - y1)};
      }
      return 1;
    }
    if (StartsWith(line, kCompressKeyword, 8)) reader.SwitchToCompressed();
  }
  return 0;
}

int ReadFileDescriptions(const char* path, std::string* text1, std::string* text2,
                         std::string* text3) {
  std::string* outputs[3] = {text1, text2, text3};
  // Cleared before the file is opened, so no return leaves the caller with an earlier file's
  // texts.
  for (std::string* text : outputs)
    if (text) text->clear();
  CircuitHeaderReader reader(path, kLineLength);
  if (!reader.opened()) return 0;
  if (!reader.accepted()) return 1;
  // Only lines ahead of the compress line count. A match does not end the loop, so a repeated
  // keyword overwrites the text taken before.
  while (const char* line = reader.NextLine()) {
    if (StartsWith(line, kCompressKeyword, 8)) break;
    for (int k = 0; k < 3; ++k) {
      if (StartsWith(line, kDescriptionKeywords[k], kDescriptionKeywordLength) && outputs[k])
        *outputs[k] = TextFromColumn(line);
    }
  }
  return 1;
}

int FormatFileSizeAndDate(const char* path, std::string* size_text, std::string* date_text) {
  if (size_text) size_text->clear();
  if (date_text) date_text->clear();
  std::FILE* stream = path ? std::fopen(path, "rb") : nullptr;
  if (!stream) return 0;
  struct stat status {};
  const bool known = ::fstat(fileno(stream), &status) == 0;
  std::fclose(stream);
  if (!known) return 0;
  if (size_text) {
    // A null message becomes an empty text, because a std::string must not be built from null.
    const char* label = GetMessageText(kMessageSizeLabel);
    const char* unit = GetMessageText(kMessageSizeUnit);
    *size_text = std::string(label ? label : "") + ": " +
                 std::to_string(static_cast<long long>(status.st_size)) + " " + (unit ? unit : "");
  }
  if (date_text) *date_text = GetFileShell().FormatLocalDate(status.st_mtime);
  return 1;
}

PreviewBytes ReadFilePreview(const char* path) {
  CircuitHeaderReader reader(path, kLineLength);
  return ReadPreviewFrom(reader);
}

// `preview` must not be null: it is emptied before the arguments are checked. A result of 1 does
// not mean that a picture was read; `preview->data` tells that.
int ReadPreviewAt(const char* path, long offset, PreviewBytes* preview) {
  *preview = {};
  if (!path || offset <= 0) return 0;
  CircuitHeaderReader reader(path, kLineLength, offset);
  if (reader.opened()) *preview = ReadPreviewFrom(reader);
  return 1;
}

int ShowFilePreviewPopup(int entry) {
  PopupState& state = Popup();
  FileShell& shell = GetFileShell();
  if (!state.made) {
    state.made = true;
    state.popup = shell.NewPreviewPopup();
    if (state.popup && !state.popup->CreatePopup()) state.popup = nullptr;
  }
  if (!state.popup) return 1;
  std::string path;
  if (!shell.LibraryIndexEntryPath(entry, &path)) return 1;
  PreviewBytes preview = ReadFilePreview(path.c_str());
  // An entry without a picture leaves the popup and `shown` as they were.
  if (preview.data) {
    shell.SaveMainWindowPlacement();
    state.popup->ShowMetafile(preview.data.get(), preview.size, kPopupX, kPopupY);
    state.shown = true;
  }
  return 1;
}

int HideFilePreviewPopup() {
  PopupState& state = Popup();
  // `shown` makes a repeated call, or one before anything was displayed, do nothing.
  if (state.popup && state.shown) {
    state.popup->HidePopup();
    state.shown = false;
  }
  return 1;
}

void ResetFilePreviewPopup() { Popup() = PopupState(); }

// The fallback returns the caller's own pointer, so that result lives only as long as `name` does.
const char* GetSymTextOrName(const char* name, const char* path, int language) {
  if (!name) return nullptr;
  const char* text = DLLGetSymText(name, path, language);
  return text ? text : name;
}
