#pragma once
// Shared between the quick and the full refresh of object frames.
#include "kb/draw_primitive.h"
#include "kb/kb_types.h"

namespace frame_detail {

// The OBJECT value of a slot when it is a live object, else null.
KbObject* ObjectSlot(KbObject* object, const char* slot_name);
long IntSlot(KbObject* object, const char* slot_name);
// The layer (1..8) of an object; 1 when it has none.
int LayerOf(KbObject* object);
// Status colour of a frame from its line colour: green unless the line itself is green.
int StatusFromLineColor(int line_color);

void FullRefresh(DrawPrimitive* record, KbObject* object, int sheet_row, int run_state);

}  // namespace frame_detail
