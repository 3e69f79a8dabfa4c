// Metafile bytes from outside: played as a placeable file fitted into a box, as a memory
// metafile, and as a circuit file's preview drawn into a file dialog's box, so damaged sizes,
// counts, object indexes and bitmap fields reach every record the player knows.
#include <cstddef>
#include <cstdint>

#include "platform/testing/recording_canvas.h"
#include "view/metafile_format.h"
#include "view/sheet_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::testing::RecordingCanvas canvas;
  view::PlayPlaceableFitted(data, size, canvas, {0, 0, 300, 200});
  view::PlayMetafile(data, size, canvas, {0, 0, 128, 128}, nullptr);
  view::DrawPreviewBytes(canvas, {10, 10, 90, 90}, data, size);
  return 0;
}
