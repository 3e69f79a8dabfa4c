#pragma once
// Deep copies of drawing records (the text, point array or picture name of their type) and the
// copy a picture window keeps as its overlay.
#include "kb/draw_primitive.h"

// A copy owning its own text (types 1, 10), points (4, 9) or picture name (11, 17), and
// pointing to the same picture object (12, 13); null when
// memory runs out, with nothing left allocated.
DrawPrimitive* CopyDrawPrimitive(const DrawPrimitive& record);
// Frees a copy and what it owns, also the GIF (12) or bitmap picture (13) it points to: such a
// picture passes to the copy, which must be its last holder. Null is ignored.
void FreeDrawPrimitiveCopy(DrawPrimitive* copy);
// Deletes the GIF (12) or bitmap picture (13) the record points to; other types own none.
void DeletePictureObject(const DrawPrimitive& record);
// Hands a copy of the record to its sheet's document as the overlay primitive. Returns 1.
int SetViewOverlayPrimitive(const DrawPrimitive& record);
