#pragma once
// What a copy of the sheet puts on the clipboard, worked out without the window system: the
// bitmap's size (one pixel a grid unit), the metafile's frame in hundredths of a millimetre,
// and the text of a single selected text object.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "view/dib_format.h"
#include "view/tiff_export.h"

namespace view {

inline constexpr int kDefaultClipboardBorder = 100;
// Bitmaps larger than this on a side, or with more pixels, are left off the clipboard.
inline constexpr std::int64_t kMaxClipboardSide = 32767;
inline constexpr std::int64_t kMaxClipboardPixels = std::int64_t{1} << 25;

// The screen's physical size and resolution; zeros where it reports none.
struct ScreenMeasures {
  int width_mm = 0, height_mm = 0;
  int width_pixels = 0, height_pixels = 0;
};

struct ClipboardFrame {
  std::int64_t bitmap_width = 0, bitmap_height = 0;  // pixels
  bool bitmap_fits = false;                          // within the side and pixel limits
  std::int64_t frame_width = 0, frame_height = 0;    // hundredths of a millimetre
};

// False for an empty extent (everything hidden): nothing goes on the clipboard.
bool ComputeClipboardFrame(const DrawingExtent& extent, int border, const ScreenMeasures& screen,
                           ClipboardFrame* frame);

// The room a copy keeps beside the objects it takes (the selected ones, or all of the sheet)
// for their designations, which symbols write beside their boxes: the widest designation
// label, measured at the unscaled size the copy draws it, and a margin; drawing units.
std::int64_t WidestDesignationLabel(int sheet, bool selected_only);

// A text object's text for other programs: each "|" a line break, in UTF-8.
std::string ClipboardText(const std::string& text, int code_page);

}  // namespace view
