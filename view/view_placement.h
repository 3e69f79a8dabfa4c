#pragma once
// What a sheet's child frame keeps for its view: the placement the view reads and writes while
// the user scrolls, sizes and zooms (drawing units unless said otherwise).

struct FramePlacement {
  int sheet_width = 0, sheet_height = 0;
  int scroll_x = 0, scroll_y = 0;
  int frame_width = 0, frame_height = 0;
  double zoom = 1.0;
  int flags = 1;  // 0: the frame opens minimised
};

// Interaction modes of a sheet view.
inline constexpr int kViewModeNone = 0;
inline constexpr int kViewModeRubberBand = 1;
inline constexpr int kViewModeZoomRect = 2;
inline constexpr int kViewModeResize = 5;
inline constexpr int kViewModeDragPlaced = 6;
inline constexpr int kViewModeSynthesizedPress = 7;

// Document flags.
inline constexpr int kDocRubberBand = 0x2;
inline constexpr int kDocBackBuffer = 0x8;
inline constexpr int kDocLiveMoves = 0x20;
