#pragma once
// A component's symbol drawn from the symbol port table: its scale, where its origin lies, its
// elements (through the rendered-symbol cache when it has many), then its ports.
#include "platform/canvas.h"

struct ComponentFrame;
struct SymbolPortRecord;

namespace view {

// Symbols of this many elements or more go through the rendered-symbol cache on screen.
inline constexpr int kCachedSymbolElements = 16;

// The percentage a knowledge-base sheet shows a symbol of this size at: 100, or less for a
// symbol wider than 122,879 or higher than 61,439 units. A side of 0 or less sets no limit.
int KnowledgeBaseSymbolScale(int width, int height);

// The drawing origin of the symbol on the sheet, for a scale in percent.
platform::Point SymbolOrigin(const ComponentFrame& frame, const SymbolPortRecord& record,
                             int scale);

// The sheet rectangle a symbol covers at an angle of 0, 90, 180 or 270 degrees (the cache's
// rectangle), from its drawing origin.
platform::Rect SymbolCacheRect(const SymbolPortRecord& record, platform::Point origin, int angle);

// Draws the symbol `name` for the frame's object; a name the table does not hold draws nothing,
// not even the ports.
void DrawTableSymbol(const ComponentFrame& frame, const char* name);

}  // namespace view
