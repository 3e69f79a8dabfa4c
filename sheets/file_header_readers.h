#pragma once
// Facts of a circuit file read without loading it: its first description, its extent, its
// three descriptions, its size and date, and its preview picture; and the popup that shows a
// library entry's preview. Each reader opens the file itself, accepts either circuit type
// word, shows no message, and ends its reading before it closes the file.
#include <cstddef>
#include <memory>
#include <string>

// The text of the first description line, or null. The text lies in one process-wide buffer
// of kHeaderValueSize bytes and is valid until the next call.
const char* ReadFileHeaderValue(const char* path);
inline constexpr int kHeaderValueSize = 256;

struct FileExtent {
  int x = 0, y = 0, width = 0, height = 0;
};
// 1 when the extent line was found (the extent is set only when it reads as four numbers),
// else 0.
int ReadFileExtent(const char* path, FileExtent* extent);

// 0 for a null path or a file that does not open; else 1, with the three descriptions
// (empty when missing, or for a file of another kind).
int ReadFileDescriptions(const char* path, std::string* text1, std::string* text2,
                         std::string* text3);

// "<text 240>: <size> <text 243>" and the modification date in the user's language; 0 for a
// null path or a file that does not open.
int FormatFileSizeAndDate(const char* path, std::string* size_text, std::string* date_text);

// A copy of the preview picture's bytes, or null (also for a count of 0 or less, above
// kMaxPreviewBytes, or past the end of the file).
struct PreviewBytes {
  std::unique_ptr<unsigned char[]> data;
  std::size_t size = 0;
};
PreviewBytes ReadFilePreview(const char* path);
inline constexpr long kMaxPreviewBytes = 8192;

// The preview of a circuit whose lines start `offset` bytes into the file (a library entry),
// read as ReadFilePreview reads one: `preview` stays null when none was read. 0 for a null
// path or an offset of 0 or less (nothing opened), else 1.
int ReadPreviewAt(const char* path, long offset, PreviewBytes* preview);

// The preview of library menu entry N (command 5001 + N) next to the menu; the popup window is
// made on the first call. Both return 1.
int ShowFilePreviewPopup(int entry);
int HideFilePreviewPopup();
// Forgets the popup (the shell's window goes with the shell): for tests.
void ResetFilePreviewPopup();

// The symbol library's text for the name, or the name itself; null for a null name.
const char* GetSymTextOrName(const char* name, const char* path, int language);

inline constexpr int kMessageSizeLabel = 240;
inline constexpr int kMessageSizeUnit = 243;
