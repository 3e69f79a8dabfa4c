#pragma once
// The project archive "<base>.cta": the member files one after the other, each a 255-byte
// NUL-padded header "\"<stored name>\" <size> <modification time> \"<file name>\"" and then its
// bytes. There is no archive header, count or end mark.
#include <cstdio>

inline constexpr int kArchiveHeaderSize = 255;
inline constexpr long kArchiveCopyBlock = 500000;
inline constexpr long kErrorPackingLeftOver = 247;
inline constexpr int kStatusPacking = 510;
inline constexpr int kStatusUnpacking = 511;
inline constexpr int kMessagePackingMember = 615;
inline constexpr int kMessageUnpackingMember = 616;

// Packs every member file of the open project into its archive ("COMPACT_PROJECT" on). The
// previous archive is kept as "<base>.$$$" until the new one is closed whole, and put back when
// packing fails; member files are deleted ("REMOVE_PROJECT_FILES" on) only then. 1 when the
// archive was written.
int CompactProject();
// Unpacks "<base>.cta" when packing is on and the archive exists; ReadProjectArchive's result,
// else 0.
int UnpackProjectArchive(const char* base_name);

enum class ArchiveAppend { kAppended, kLeftOut, kArchiveFailed };
// Appends one member. A member that cannot be read, whose header would not fit, whose name
// holds a double quote, or that changes size while it is copied is left out (its part cut off
// the archive again); kArchiveFailed when the archive itself could not be written.
ArchiveAppend AppendArchiveMember(std::FILE* archive, const char* path);

// Writes the archive's members where their names say: below the program folder for names
// beginning with "\", below the settings' archive root for absolute ones. A member is written
// whole or not at all, and only over an older file; damaged headers end the reading. 1 when the
// archive could be opened.
int ReadProjectArchive(const char* archive_path);

// Test seams: a write failure of the archive after this many bytes (-1: none), and a call made
// after a member's header is written, before its bytes are copied.
struct ArchiveTestHooks {
  long fail_after_bytes = -1;
  void (*before_copy)(const char* path) = nullptr;
};
void SetArchiveTestHooks(const ArchiveTestHooks& hooks);
