#pragma once
// Rendered symbols kept as bitmaps, so that a repaint copies a symbol of dozens of primitives in
// one blit. Screen only. A miss redirects the paint state into a fresh bitmap; the caller draws
// the symbol as usual and then finishes, which stores the bitmap and blits it.
//
//   if (!DrawCachedSymbol(name, x, y, w, h, key1, key2, colour)) {
//     ... draw the primitives ...
//     if (IsRenderingCachedSymbol()) FinishCachedSymbol(name, x, y, w, h, key1, key2);
//   }
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct SymbolBitmapCacheSettings {
  bool enabled = true;
  int capacity = 256;                         // entries; below 1 the cache is off
  std::int64_t byte_limit = 8 * 1024 * 1024;  // bitmap bytes; below 1 the cache is off
  // The window colour the bitmaps were drawn on: a change makes every entry miss.
  platform::ColorRef window_colour = platform::kColorWindow;
};

SymbolBitmapCacheSettings& GetSymbolBitmapCacheSettings();

// 16-bit hash of a name read as little-endian byte pairs; nothing past the NUL is read.
int SymbolNameHash(const char* name);

// Non-zero when the symbol is on the screen (from the cache, or outside the visible area); 0
// when the caller must draw it now (into the cache bitmap when IsRenderingCachedSymbol()).
int DrawCachedSymbol(const char* name, int x, int y, int w, int h, int key1, int key2,
                     int colour_flag);
// Ends a rendering begun by DrawCachedSymbol and blits the new entry; without a rendering
// under way it changes nothing.
void FinishCachedSymbol(const char* name, int x, int y, int w, int h, int key1, int key2);
// Drops a half-drawn rendering (an error unwound the caller): the paint state is given back and
// the unfinished entry removed.
void AbandonCachedSymbol();
bool IsRenderingCachedSymbol();
// Removes every entry of that name; 1.
int RemoveSymbolBitmaps(int sheet_row, const char* name);
// Frees every entry and the table.
void ClearSymbolBitmapCache();

// What the cache holds, front first (tests and diagnostics).
struct SymbolBitmapCacheEntryInfo {
  std::string name;
  int hash = 0;
  int units_per_pixel = 0;
  int key1 = 0, key2 = 0;
  int width = 0, height = 0;
  int centre_x = 0, centre_y = 0;
  std::int64_t bytes = 0;
};
std::vector<SymbolBitmapCacheEntryInfo> SymbolBitmapCacheEntries();
std::int64_t SymbolBitmapCacheBytes();
