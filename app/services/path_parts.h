#pragma once
// Name parts of paths and in-place text replacement. Names may use '/' or '\' as separator.

#include <cstddef>
#include <string>
#include <string_view>

// Paths reach 4,095 bytes (the system's limit less its terminator).
inline constexpr std::size_t kMaxPathBytes = 4095;

// The text after the last '/' or '\' (the whole path when there is none).
const char* GetFileNamePart(const char* path);

// The text after the last '.' of the file name; the whole name when the file name has none, so
// "/h/.local/Pelvane" has no extension "local".
const char* GetExtensionPart(const char* name);

// 1 when the extension equals `extension` (a leading '.' skipped) ignoring ASCII case.
int HasExtension(const char* name, const char* extension);

// Replaces every occurrence of `old_text` by `new_text` in the NUL-terminated `buffer` of
// `buffer_size` bytes and returns the buffer. Null, with the buffer unchanged, when
// `old_text` is empty (it would never end) or the result with its terminator does not fit.
char* ReplaceSubstring(char* buffer, std::size_t buffer_size, const char* old_text,
                       const char* new_text);

// True for a regular file this process may read: what "opens for reading" asks of dropped files,
// request files and picked symbol files (a folder or an unreadable file is skipped).
bool IsReadableRegularFile(const std::string& path);
