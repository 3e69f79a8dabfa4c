// Saving a sheet over a file: the header and the body go through a stream over a hidden
// temporary beside the target, which replaces the target only when every write and the close
// succeeded. A failed save leaves the old file as it was.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_file_writer_internal.h"
#include "sheets/circuit_lines.h"

namespace {

long g_write_limit = -1;
bool g_fail_close = false;

struct SaveSink {
  platform::AtomicFileWriter* writer;
  long written = 0;
  bool failed = false;
};

ssize_t SinkWrite(void* cookie, const char* bytes, size_t size) {
  auto* sink = static_cast<SaveSink*>(cookie);
  if (sink->failed) return -1;
  if (g_write_limit >= 0 && sink->written + static_cast<long>(size) > g_write_limit) {
    // Injected fault: the part up to the limit lands, the rest does not.
    const long room = g_write_limit - sink->written;
    if (room > 0) sink->writer->Write(std::string_view(bytes, static_cast<size_t>(room)));
    sink->written = g_write_limit;
    sink->failed = true;
    return -1;
  }
  if (!sink->writer->Write(std::string_view(bytes, size))) {
    sink->failed = true;
    return -1;
  }
  sink->written += static_cast<long>(size);
  return static_cast<ssize_t>(size);
}

int SinkClose(void* cookie) {
  auto* sink = static_cast<SaveSink*>(cookie);
  return (sink->failed || g_fail_close) ? -1 : 0;
}

}  // namespace

void SetCircuitSaveFaults(long write_limit, bool fail_close) {
  g_write_limit = write_limit;
  g_fail_close = fail_close;
}

int SaveCircuitFile(int sheet_row, const std::string& path, const char* type_word,
                    int selected_only, int full) {
  platform::AtomicFileWriter writer(path);
  if (!writer.ok()) return 0;
  SaveSink sink{&writer};
  cookie_io_functions_t functions{nullptr, &SinkWrite, nullptr, &SinkClose};
  std::FILE* stream = fopencookie(&sink, "w", functions);
  if (!stream) return 0;
  ClearLineWriteError();
  circuit_file::DeferredLibraryRefresh& refresh = circuit_file::LibraryRefreshState();
  refresh = {};
  refresh.defer = true;
  int result = WriteCircuitFileHeader(stream, type_word);
  if (result)
    result = WriteCircuitFileBody(sheet_row, &stream, path.c_str(), selected_only, 0, full);
  if (std::fclose(stream) != 0 || sink.failed || LineWriteFailed()) result = 0;
  ClearLineWriteError();
  const bool refresh_due = refresh.due;
  std::vector<std::uint8_t> preview = std::move(refresh.preview);
  refresh = {};
  if (!result) return 0;  // the writer's destructor removes the temporary
  if (!writer.Commit()) return 0;
  if (refresh_due) GetCircuitFileServices().RefreshLibraryEntry(path, preview);
  return 1;
}
