#pragma once
// The canvas zoom: steps of the square root of two between just under 0.09 and just over 11,
// snapped to whole numbers that rounding would otherwise miss, and scroll positions that follow
// the zoom so the same part of the sheet stays in view.

namespace wendrel {

inline constexpr double kZoomInLimit = 11;
inline constexpr double kZoomOutLimit = 0.09;

bool canZoomIn(double zoom);
bool canZoomOut(double zoom);
// The next zoom (unchanged at the limit).
double zoomedIn(double zoom);
double zoomedOut(double zoom);
bool isUnitZoom(double zoom);

// Scroll positions after zooming in, out, or back to 1 from `zoom`.
int scrollAfterZoomIn(int position);
int scrollAfterZoomOut(int position);
int scrollAfterUnitZoom(int position, double zoom);

// Scroll bars: the position kept within 0 .. (maximum - page), which is 0 when the page is
// larger than the range; a line is a twentieth of the page and a page step a tenth.
int clampScroll(int position, int maximum, int page);
int scrollLineStep(int page);
int scrollPageStep(int page);
// The scroll range of a drawing-area extent at `zoom`.
int scrollMaximum(double extent, double zoom);

}  // namespace wendrel
