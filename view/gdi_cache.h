#pragma once
// Process-wide caches of 64 pens, brushes and fonts, so that a repaint of thousands of records
// builds almost no drawing objects. Entries are kept in use order: a hit moves one place
// forward; a miss takes the first empty place or replaces the last entry.
#include <string>

#include "platform/canvas.h"

inline constexpr int kGdiCacheSize = 64;

// Pen styles of drawing records.
inline constexpr int kPenStyleNone = 1;
inline constexpr int kPenStyleSolid = 2;
inline constexpr int kPenStyleDash = 3;
inline constexpr int kPenStyleDot = 4;
inline constexpr int kPenStyleDashDot = 5;

// Fill kinds of drawing records.
inline constexpr int kFillNone = 1;
inline constexpr int kFillLightGrey = 2;
inline constexpr int kFillGrey = 3;
inline constexpr int kFillDarkGrey = 4;
inline constexpr int kFillSolid = 5;
inline constexpr int kFillForwardDiagonal = 6;
inline constexpr int kFillBackwardDiagonal = 7;
inline constexpr int kFillHorizontal = 8;
inline constexpr int kFillVertical = 9;

// Font style bits.
inline constexpr int kFontBold = 2;
inline constexpr int kFontItalic = 4;
inline constexpr int kFontUnderline = 8;
inline constexpr int kFontStrikeOut = 16;

// The stock objects' colours and the default font the caches start from.
inline constexpr platform::ColorRef kStockLightGrey = 0xC0C0C0;
inline constexpr platform::ColorRef kStockGrey = 0x808080;
inline constexpr platform::ColorRef kStockDarkGrey = 0x404040;
inline constexpr int kStockFontHeight = 13;

platform::Pen SelectCachedPen(platform::Canvas* canvas, int width, int style, int colour);
platform::Brush SelectCachedBrush(platform::Canvas* canvas, int fill_kind, int colour);
platform::Font SelectCachedFont(platform::Canvas* canvas, const char* face, int height,
                                int escapement, int style);

// What the caches hold, for tests and diagnostics.
struct PenCacheEntry {
  bool used = false;
  int width = 0, style = 0, colour = 0;
  bool stock = false;
  platform::Pen pen;
};
struct BrushCacheEntry {
  bool used = false;
  int fill_kind = 0, colour = 0;
  bool stock = false;
  platform::Brush brush;
};
struct FontCacheEntry {
  bool used = false;
  bool has_face = false;
  std::string face;
  int height = 0, style = 0, escapement = 0;
  platform::Font font;
};
struct GdiCacheCounts {
  int created = 0;    // objects made on a miss (stock objects are not made)
  int destroyed = 0;  // objects given up on eviction
};

const PenCacheEntry& PenCacheAt(int index);
const BrushCacheEntry& BrushCacheAt(int index);
const FontCacheEntry& FontCacheAt(int index);
GdiCacheCounts GetGdiCacheCounts();
// Empties the three caches (tests; the program keeps them for the process).
void ResetGdiCaches();
