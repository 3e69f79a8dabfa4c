/*
 * Builds a circuit file on disk from the parts a test supplies, damaged ones included, since
 * counts and bytes go out as given. Header lines pass through the line cipher; an optional switch
 * line then opens a compressed stream that takes the remaining lines and the raw preview bytes.
 * The cipher is shared state, so a plain file swaps in one that changes nothing and puts the old
 * one back before returning.
 */
#include "tests/sheets/file_readers/circuit_file_builder.h"

#include <cstdio>
#include <cstring>

#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/circuit_file.h"
#include "sheets/line_cipher.h"

namespace {

char* Unchanged(char* line) { return line; }

void PutLine(std::FILE* f, bool compressed, const std::string& text) {
  std::string line = text + "\n";
  if (compressed) {
    CompressToFile(line.data(), static_cast<long>(line.size()), f, kStreamAdd);
  } else {
    WriteEncipheredLine(line.data(), f);
  }
}

void PutRaw(std::FILE* f, bool compressed, const void* bytes, long length) {
  if (length <= 0) return;
  if (compressed) {
    CompressToFile(bytes, length, f, kStreamAdd);
  } else {
    std::fwrite(bytes, 1, static_cast<std::size_t>(length), f);
  }
}

}  // namespace

bool WriteCircuitFileByHand(const std::string& path, const CircuitFileParts& parts) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  ClearLineWriteError();
  LineCipher previous{};
  if (!parts.enciphered) previous = SetLineCipher({&Unchanged, &Unchanged, &Unchanged});
  WriteCircuitFileHeader(f, parts.type_word.c_str());
  for (const std::string& line : parts.header_lines) PutLine(f, false, line);
  if (parts.compressed) {
    PutLine(f, false, "COMPRESS");
    std::fflush(f);
    CompressToFile(nullptr, 0, f, kStreamStart);
  }
  for (const std::string& line : parts.body_lines) PutLine(f, parts.compressed, line);
  if (parts.preview) {
    PutLine(f, parts.compressed, "PREVIEW " + std::to_string(parts.preview_count));
    const unsigned long count = static_cast<unsigned long>(parts.preview_count);
    // Low byte first, whatever the host's own order: a count of 300 goes out as 2C 01 00 00, and
    // -1 as FF FF FF FF.
    const unsigned char le[4] = {
        static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
    PutRaw(f, parts.compressed, le, 4);
    PutRaw(f, parts.compressed, parts.preview_bytes.data(),
           static_cast<long>(parts.preview_bytes.size()));
  }
  for (const std::string& line : parts.after_lines) PutLine(f, parts.compressed, line);
  if (parts.compressed) CompressToFile(nullptr, 0, f, kStreamFinish);
  if (!parts.enciphered) SetLineCipher(previous);
  const bool ok = !LineWriteFailed();
  // The close stands first in the condition, so the file is closed even when a line write has
  // failed.
  return std::fclose(f) == 0 && ok;
}
