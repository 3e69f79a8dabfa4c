// Metafile bytes from outside: played as a placeable file fitted into a box, as a memory
// metafile, as an enhanced metafile fitted into a box, as a circuit file's preview drawn into a
// file dialog's box, and read as a library
// entry's preview section, so damaged sizes,
// counts, object indexes and bitmap fields reach every record the player knows.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/testing/recording_canvas.h"
#include "sheets/file_header_readers.h"
#include "view/enhanced_metafile.h"
#include "view/metafile_format.h"
#include "view/sheet_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::testing::RecordingCanvas canvas;
  view::PlayPlaceableFitted(data, size, canvas, {0, 0, 300, 200});
  view::PlayMetafile(data, size, canvas, {0, 0, 128, 128}, nullptr);
  view::PlayEnhancedMetafileFitted(data, size, canvas, {0, 0, 134, 134});
  view::DrawPreviewBytes(canvas, {10, 10, 90, 90}, data, size);
  // The same bytes as a library entry's lines one byte into a file, its preview played.
  const int fd = memfd_create("entry", 0);
  if (fd < 0) return 0;
  if (write(fd, "\n", 1) == 1 && write(fd, data, size) == static_cast<ssize_t>(size)) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    PreviewBytes preview;
    ReadPreviewAt(path.c_str(), 1, &preview);
    if (preview.data)
      view::DrawPreviewBytes(canvas, {0, 0, 60, 60}, preview.data.get(), preview.size);
  }
  close(fd);
  return 0;
}
