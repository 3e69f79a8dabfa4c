#pragma once
// The owner-drawn lists of the property dialogs: sixteen colours, four line styles and eight
// line widths, in item order. The logic fills such a list with one empty item per entry and
// the host draws the entry.

#include <array>

// 0x00BBGGRR.
inline constexpr std::array<unsigned, 16> kDialogColors = {
    0xFFFFFF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xC0C0C0,
    0x808080, 0x808000, 0x800080, 0x008080, 0x800000, 0x008000, 0x000080, 0x000000};
// Pen styles: solid, dash, dot, dash-dot.
inline constexpr std::array<int, 4> kDialogLineStyles = {0, 1, 2, 3};
// Pen widths 0..14 in steps of 2 (0 draws one pixel).
inline constexpr std::array<int, 8> kDialogLineWidths = {0, 2, 4, 6, 8, 10, 12, 14};

// The entry of `colour`, or -1.
inline int DialogColorIndex(unsigned colour) {
  for (int i = 0; i < 16; ++i)
    if (kDialogColors[i] == colour) return i;
  return -1;
}
