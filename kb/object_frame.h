#pragma once
// The frame of a placed object: one cached DrawPrimitive through which the view draws,
// hit-tests, orders and colours it. It is brought up to date from the object's box, mark,
// sheet and slots every time it is asked for.
#include <cstdint>

#include "kb/draw_primitive.h"
#include "kb/kb_types.h"

// Order keys of frames: framed boxes use kOrderKeyBase minus their area.
inline constexpr int kOrderKeyBase = 100000000;
inline constexpr int kOrderKeyLineSegment = 100000002;
inline constexpr int kOrderKeyConnection = 100000003;
inline constexpr int kOrderKeyJunction = 100000004;
inline constexpr int kOrderKeyGroup = 100000005;

// Refreshes the object's cached frame and returns it; with a non-null `dest` the record is
// also copied there and `dest` is returned. Null for a null object.
DrawPrimitive* GetObjectPrimitive(DrawPrimitive* dest, KbObject* object);

// kOrderKeyBase minus ((x2 - x1) / 1024 x (y2 - y1)) / 1024, computed without overflow and
// kept within the int range.
int BoxOrderKey(int x1, int y1, int x2, int y2);

// The outermost group around `object` by its group links, the object itself when it has
// none. A damaged chain of links that runs in a circle ends where it would repeat.
KbObject* OutermostGroupOf(KbObject* object);
