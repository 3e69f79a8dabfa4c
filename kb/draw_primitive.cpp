/*
 * Fills one drawing record from a long argument list, wiping its earlier contents first so that no
 * field keeps a value from a previous use.
 */
#include "kb/draw_primitive.h"

void InitDrawPrimitive(DrawPrimitive* record, int type, int w1, int w2, int w4, int w5, int w6,
                       int w7, std::uint16_t flags16, int w9, int w11, int w12, int w13, int w14,
                       int w15, int w17, int w18, int w19, int w20, int w21, int w22, int w23,
                       int w24, int w25, char* text, char* picture, void* data, int w29, int w30) {
  if (record == nullptr) return;
  *record = DrawPrimitive{};
  // The code is converted without a range check, so a number outside the enumeration is stored as
  // it comes.
  record->type = static_cast<DrawPrimitiveType>(type);
  record->object_index = w1;
  record->sheet_row = w2;
  record->reserved3 = 0;
  record->order_key = w4;
  record->has_ports = w5;
  record->spare6 = w6;
  record->spare7 = w7;
  record->flags = flags16;
  record->mark = w9;
  record->pen_style = w11;
  record->font_style = w12;
  record->fill_kind = w13;
  record->line_color = w14;
  record->fill_color = w15;
  record->x1 = w17;
  record->y1 = w18;
  record->x2 = w19;
  record->y2 = w20;
  record->icon_number = w21;
  record->justify = w22;
  record->pen_width = w23;
  record->alignment = w24;
  record->angle = w25;
  // Only the pointers are stored here, so the text, picture and data must outlive the record's use
  // of them.
  record->text = text;
  record->picture = picture;
  record->data = data;
  record->spare29 = w29;
  record->spare30 = w30;
}
