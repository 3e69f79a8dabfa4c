#pragma once
// Folder helpers of the shell. Folder helpers answer 0 on success and 1 on failure where the
// program's callers expect that; the rest say what they answer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Rewrites each existing component of `path` as the file system spells it (case ignored); one
// trailing separator is dropped and '\' becomes '/'. A missing last component stays as given, a
// missing inner one gives nullopt, as does a result over 4,095 bytes.
std::optional<std::string> NormalizePathCase(std::string_view path);
// The same into `buffer` of `buffer_size` bytes; null (buffer unchanged) when it fails or the
// result does not fit.
char* NormalizePathCase(char* buffer, std::size_t buffer_size);

// 1 when the folder of `path` (everything before its last separator) exists afterwards; the
// missing folders are made from the root down.
int CreatePathDirectories(const std::string& path);
// 1 for an existing folder.
int IsDirectory(const std::string& path);
// Bytes of the file, 0 when it cannot be examined.
long long GetFileByteSize(const std::string& path);

// Saves the current folder once (a second save keeps the first); restore goes back to it and
// forgets it. Folders of any length the system allows are kept whole.
void RememberCurrentFolder();
void RestoreCurrentFolder();

// The folder for temporary files: $TMPDIR when set and not empty, else "/tmp". The first answer
// is kept; ReadTempRoot reads the environment again.
const std::string& GetTempRoot();
std::string ReadTempRoot();

// The base folder: $KESTRANE_HOME, else $XDG_DATA_HOME/kestrane, else ~/.local/share/kestrane.
std::string BaseFolderPath();
