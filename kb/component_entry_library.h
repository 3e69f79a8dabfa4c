#pragma once
// The component entry library "aq/acp.kb": named pieces of circuit-file text, each defining one
// prepared object (the parts the configurable valve is drawn from). At start-up every entry is
// read into the knowledge base and its object tagged with the entry's name (predefined slot
// 78); the table of names and data offsets stays for the whole run.
//
// File layout, little-endian, up to the end of the file: an 8-byte zero-padded name (at most 7
// characters), a signed 32-bit data length, then that many bytes of circuit-file body text.
#include <cstdint>
#include <cstdio>

struct KbObject;

inline constexpr int kAcpMaxEntries = 250;
inline constexpr int kAcpNameBytes = 8;
inline constexpr int kAcpHeadBytes = kAcpNameBytes + 4;
inline constexpr const char* kAcpFolder = "aq";
inline constexpr const char* kAcpFileName = "acp.kb";

// Reads one entry's circuit-file body from `stream` (which ends with the entry's data) onto
// sheet row 0, naming `path` if it reports a damaged body; 1 when read. The circuit-file reader
// lives above the knowledge base, so the program installs it (null: entries are indexed but not
// read).
using AcpEntryReader = int (*)(std::FILE* stream, const char* path);
void SetAcpEntryReader(AcpEntryReader reader);

// Loads the base folder's "aq/acp.kb"; 1.
int LoadAcpKnowledgeBase();
// 1 when entries were read; 0 for an empty or too short file, and for a missing one after
// ReportFileError. A damaged entry ends the index: the whole entries before it load, and the
// file is reported once.
int LoadAcpFile(const char* path);
// The data offset of the entry named `name` (the table's own pointer, or equal text ignoring
// case by the code-page tables); -1 for none.
std::int64_t FindAcpEntryOffset(const char* name);

int AcpEntryCount();
// The table's copy of entry i's name; null outside the table.
const char* AcpEntryName(int index);
// Empties the table (tests, and a second load).
void ResetAcpLibrary();
// Frees the drawings of the objects the entries made, which the store holds as plain words;
// before the store goes at the end of the run.
void ReleaseAcpEntryDrawings();

// 1 when `port` is `component`'s first UMConnection port. Numbers the component's UMConnection
// ports by their place among its numbered port slots ("UMC1", 1, 2, ...) the first time.
int IsFirstUmConnection(KbObject* port, KbObject* component);
