// The outline-list reader on arbitrary lines, as symbol data may hold them: the input is split at
// line feeds (a line "~" stands for a missing line) and drawn onto a recording device, so every
// kind, paired or not, with any numbers and texts, reaches the drawing routines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/recording_canvas.h"
#include "view/gdi_cache.h"
#include "view/outline_list.h"
#include "view/paint_state.h"
#include "view/paint_state_services.h"
#include "view/primitive_drawer.h"
#include "view/symbol_paint_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;  // longer lists add nothing but time
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  std::vector<const char*> pointers;
  for (const std::string& line : lines) pointers.push_back(line == "~" ? nullptr : line.c_str());

  platform::testing::RecordingCanvas canvas;
  ResetGdiCaches();
  ResetPaintState();
  ResetSymbolPaintOptions();
  SetDrawTarget(kDrawTargetScreen);
  SetPaintServices(nullptr);
  EndOutlineRecording();
  GetPaintState().drawing = &canvas;
  GetPaintState().units_per_pixel = 1024;
  // The first line's length picks the zoom, so shrunk drawings are reached too.
  if (!lines[0].empty() && lines[0].size() % 2 == 0) GetPaintState().units_per_pixel = 8192;
  DrawOutlineList(0, 1, pointers.data(), static_cast<int>(pointers.size()), 0, 0);
  RestoreSavedObjects();
  ResetPaintState();
  return 0;
}
