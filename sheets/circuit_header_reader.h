#pragma once
// An open circuit file whose header was accepted (either circuit type word), read line by line
// through the circuit-file line layer; the reading is ended and the file closed however the
// reader goes out of scope. The small readers of a file's header part and the library's
// symbol-file reader share it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_lines.h"

class CircuitHeaderReader {
 public:
  CircuitHeaderReader(const char* path, long line_length)
      : stream_(path ? std::fopen(path, "rb") : nullptr),
        line_length_(line_length),
        line_(static_cast<std::size_t>(line_length) + 2, '\0') {
    if (!stream_) return;
    // Each try starts at the file's beginning: a failed one may leave the stream after line 1.
    for (int type : {names::kStrOldCircuitTypeWord, names::kStrCircuitTypeWord}) {
      std::rewind(stream_);
      if (ReadCircuitFileHeader(stream_, nullptr, names::StringTableText(type), 0)) {
        accepted_ = true;
        break;
      }
    }
  }
  // A circuit stored inside another file (a library entry): its lines start at `offset`, with
  // no file header of their own to check. They are enciphered as the writer leaves them; the
  // mode is set here because a compressed read before leaves it plain.
  CircuitHeaderReader(const char* path, long line_length, long offset)
      : stream_(path ? std::fopen(path, "rb") : nullptr),
        line_length_(line_length),
        line_(static_cast<std::size_t>(line_length) + 2, '\0') {
    if (!stream_) return;
    SetReadMode(kReadEnciphered);
    accepted_ = std::fseek(stream_, offset, SEEK_SET) == 0;
  }
  ~CircuitHeaderReader() {
    if (!stream_) return;
    ReadCircuitStream(nullptr, 0, nullptr, 0);
    std::fclose(stream_);
  }
  CircuitHeaderReader(const CircuitHeaderReader&) = delete;
  CircuitHeaderReader& operator=(const CircuitHeaderReader&) = delete;

  bool opened() const { return stream_ != nullptr; }
  bool accepted() const { return accepted_; }

  // The next line, or null at the end.
  const char* NextLine() { return ReadCircuitStream(line_.data(), line_length_, stream_, 1); }
  void SwitchToCompressed() { ReadCircuitStream(nullptr, 0, stream_, 0); }
  // `length` raw bytes into `dest`; false when fewer came.
  bool ReadRaw(unsigned char* dest, long length) {
    if (!ReadCircuitStream(reinterpret_cast<char*>(dest), length, stream_, 0)) return false;
    return GetCircuitLineIo().last_raw_count == length;
  }
  // The 4-byte little-endian count that precedes a preview picture; false at the end.
  bool ReadCount(long* count) {
    unsigned char bytes[4];
    if (!ReadRaw(bytes, 4)) return false;
    *count = static_cast<long>(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24));
    return true;
  }

 private:
  std::FILE* stream_;
  long line_length_;
  bool accepted_ = false;
  std::vector<char> line_;
};
