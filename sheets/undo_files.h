#pragma once
// The files of the undo history: numbered files in the tmp folder below the base folder that
// never replace an existing file, checked writes, and moving a file by copy and remove (a
// rename cannot cross file systems).
#include <cstdio>
#include <string>

// Opens a new file for writing in binary mode; null when it cannot be made.
std::FILE* OpenUndoFileForWriting(const std::string& path);
// Closes a written file: false when a write or the close failed (the file is removed then).
bool CloseUndoWrittenFile(std::FILE* file, const std::string& path);

// Moves `from` to `to`, which must not exist: copies with a checked close, then removes the
// source. False (and `to` not left behind) when it cannot.
bool MoveUndoFile(const std::string& from, const std::string& to);

bool UndoFileExists(const std::string& path);

// Test seam: files opened by OpenUndoFileForWriting fail once `write_limit` bytes were written
// (negative: never), or at their close.
void SetUndoFileFaults(long write_limit, bool fail_close);
