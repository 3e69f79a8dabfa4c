#pragma once
// What the owner-drawn lists of the dialogs show for an entry: a colour swatch framed white,
// a line of a pen style, a line of a pen width, each 64 x 16 pixels with the line through the
// vertical middle.

#include <QPixmap>

inline constexpr int kListItemWidth = 64;
inline constexpr int kListItemHeight = 16;

QPixmap ColorSwatch(unsigned colour);  // 0x00BBGGRR
QPixmap LineStyleSample(int style);    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
QPixmap LineWidthSample(int width);    // 0 draws one pixel
