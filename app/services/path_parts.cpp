/*
 * Picks file names and extensions out of paths, replaces text in a caller's buffer and tests
 * whether a file can be read. The name functions build on one another: HasExtension asks
 * GetExtensionPart, which asks GetFileNamePart. The pointers those two return point into the
 * caller's text and last only as long as it does.
 */
#include "app/services/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

const char* GetFileNamePart(const char* path) {
  if (!path) return nullptr;
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    // After a closing separator name points at the terminator, so "a/" gives the empty string.
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

const char* GetExtensionPart(const char* name) {
  if (!name) return nullptr;
  const char* dot = std::strrchr(GetFileNamePart(name), '.');
  return dot ? dot + 1 : name;
}

int HasExtension(const char* name, const char* extension) {
  if (!name || !extension) return 0;
  if (*extension == '.') ++extension;
  return platform::EqualsIgnoringAsciiCase(GetExtensionPart(name), extension) ? 1 : 0;
}

char* ReplaceSubstring(char* buffer, std::size_t buffer_size, const char* old_text,
                       const char* new_text) {
  if (!buffer || !old_text || !*old_text || buffer_size == 0) return nullptr;
  if (!new_text) new_text = "";
  const std::size_t old_length = std::strlen(old_text);
  const std::string_view text(buffer, strnlen(buffer, buffer_size));
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(old_text); at != std::string_view::npos;
       at = text.find(old_text, from)) {
    result.append(text.substr(from, at - from)).append(new_text);
    // The search goes on behind the match in the old text, so inserted text is not searched again:
    // "a" to "aa" turns "aba" into "aabaa".
    from = at + old_length;
  }
  result.append(text.substr(from));
  if (result.size() + 1 > buffer_size) return nullptr;
  std::memcpy(buffer, result.c_str(), result.size() + 1);
  return buffer;
}

bool IsReadableRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), R_OK) == 0;
}
