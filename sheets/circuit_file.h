#pragma once
// Circuit files: the two header lines shared with knowledge-base, settings and workspace
// files, and the body of a sheet (view, preview, layers, objects with their slots, links,
// function diagrams and embedded symbol drawings). Saves replace a file atomically; a read is
// checked whole before anything on the sheet changes, so a refused read changes nothing.
#include <cstdio>
#include <string>

inline constexpr int kMessageOtherFileKind = 148;
inline constexpr int kMessageTooManyObjects = 155;
inline constexpr int kStatusWritingCircuit = 35;
inline constexpr int kStatusReadingCircuit = 38;
inline constexpr long kErrorBadGroupIndex = 2115;
inline constexpr long kErrorLinkNotFound = 2146;
// Malformed primitive lines of types 1 to 7.
inline constexpr long kErrorPrimitiveLine[8] = {0, 2346, 2352, 2358, 2370, 2376, 2364, 2390};

// Writes header lines 1 and 2 with the local date and time; 1, or 0 when a write failed.
int WriteCircuitFileHeader(std::FILE* stream, const char* type_word);
// 1 when the two header lines carry `expected_type` (date and time into date_time[6]: day,
// month, year, hour, minute, second); else 0, with message 148 when `report` is set.
int ReadCircuitFileHeader(std::FILE* stream, int* date_time, const char* expected_type, int report);

// Writes everything after the header lines to *stream. Returns 1, or 0 when refused (message
// 155), when a write failed or memory ran out. The stream stays open; the caller closes it.
int WriteCircuitFileBody(int sheet_row, std::FILE** stream, const char* path, int selected_only,
                         int snapshot, int full);

// keep_names: 0 gives every object a new name; 1 keeps the file's names (an object of that
// name is reused); kKeepFreeNames keeps them where no object holds them (undo's snapshots: a
// name taken meanwhile belongs to another object, which must stay as it is).
inline constexpr int kKeepFreeNames = 2;
// Reads the body of a circuit file into the sheet: 1, or 0 with nothing changed.
int ReadCircuitFileBody(int sheet_row, std::FILE* stream, int insert, int keep_names,
                        int insertion_number);

// Why the last read was refused (kReadOk after a read that was applied).
enum class CircuitReadFailure {
  kReadOk,
  kNoData,
  kUnknownClass,
  kBadNumber,   // a number that does not fit, or scaling/offsets past 32 bits
  kBadPreview,  // "PREVIEW" counts unequal, out of range or past the data
  kBadStream,   // bad compressed-stream header or damaged stream
  kCutData,     // the data ends inside a line or before the end-of-objects line
  kGroupCycle,
  kLineTooLong,
  kTooManyObjects,  // more than the file format or the store takes (message 155)
  kOutOfMemory,
};
CircuitReadFailure LastCircuitReadFailure();
// Whether the body reader tells the user of `failure` itself (ReportDamagedFile), so that its
// caller does not report the same file a second time.
bool ReaderReportsFailure(CircuitReadFailure failure);
// While one lives, the body reader names `path` when it reports a refused body, in place of the
// sheet's own name (a file read into a sheet that is named otherwise).
class CircuitFileBeingRead {
 public:
  explicit CircuitFileBeingRead(const char* path);
  ~CircuitFileBeingRead();
  CircuitFileBeingRead(const CircuitFileBeingRead&) = delete;
  CircuitFileBeingRead& operator=(const CircuitFileBeingRead&) = delete;

 private:
  const char* previous_;
};

// Saves the sheet as `path`: header with `type_word`, body, checked close, then the file
// replaces the old one. On any failure the old file stays as it was and no temporary is left.
int SaveCircuitFile(int sheet_row, const std::string& path, const char* type_word,
                    int selected_only, int full);

// Test seam: the save's stream fails once `limit` bytes were written (negative: never), or
// its close fails.
void SetCircuitSaveFaults(long write_limit, bool fail_close);
