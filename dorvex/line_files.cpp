// Line files for the outside computing process: read line by line, or rewritten so that the old
// file stays until the new one is complete (temporary file beside it, checked close, rename).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dorvex/dorvex.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t kPathLimit = 127;

enum AccessMode { kClose = 0, kRead = 1, kWrite = 2 };

// One file at a time, library-wide.
struct LineFile {
  std::FILE* reading = nullptr;
  std::unique_ptr<platform::AtomicFileWriter> writing;
  bool write_failed = false;
};

LineFile g_file;

// Closes whatever is open; an unfinished rewrite is dropped and the target left as it was.
void Abandon() {
  if (g_file.reading != nullptr) std::fclose(g_file.reading);
  g_file.reading = nullptr;
  g_file.writing.reset();
  g_file.write_failed = false;
}

int Close() {
  if (g_file.reading != nullptr) {
    const int closed = std::fclose(g_file.reading);
    g_file.reading = nullptr;
    return closed == 0 ? 1 : 0;
  }
  if (g_file.writing) {
    std::unique_ptr<platform::AtomicFileWriter> writer = std::move(g_file.writing);
    const bool failed = g_file.write_failed || !writer->ok();
    g_file.write_failed = false;
    if (failed) return -1;  // the writer's destructor removes the temporary
    return writer->Commit() ? 1 : 0;
  }
  return -1;
}

}  // namespace

extern "C" int DLLAccessFile(const char* path, int mode) {
  try {
    if (mode == kClose) return Close();
    if (mode != kRead && mode != kWrite) return -1;
    // Opening again without a close: the earlier file is closed, not leaked.
    Abandon();
    if (path == nullptr || path[0] == '\0' || std::strlen(path) > kPathLimit) return 0;
    const std::string name = platform::NormalizeSeparators(path);
    if (mode == kRead) {
      g_file.reading = std::fopen(name.c_str(), "rb");
      return g_file.reading != nullptr ? 1 : 0;
    }
    // The outside process looks for the rewrite under the target's name ending in '~'.
    auto writer = std::make_unique<platform::AtomicFileWriter>(
        name, platform::AtomicFileWriter::TemporaryName::kLastCharacterTilde);
    if (!writer->ok()) return 0;
    g_file.writing = std::move(writer);
    return 1;
  } catch (...) {
    Abandon();
    return 0;
  }
}

extern "C" int DLLReadLine(char* buf, int len) {
  if (g_file.reading == nullptr || buf == nullptr || len < 2) return -1;
  if (std::fgets(buf, len, g_file.reading) == nullptr) return -1;
  std::size_t length = std::strlen(buf);
  if (length > 0 && buf[length - 1] == '\n') {
    buf[--length] = '\0';
    if (length > 0 && buf[length - 1] == '\r') buf[--length] = '\0';
  }
  return static_cast<int>(length);
}

extern "C" int DLLWriteLine(const char* line) {
  if (!g_file.writing || line == nullptr) return -1;
  try {
    std::string text(line);
    text += '\n';
    if (!g_file.writing->Write(text)) {
      g_file.write_failed = true;
      return -1;
    }
    return static_cast<int>(text.size());
  } catch (...) {
    g_file.write_failed = true;
    return -1;
  }
}
