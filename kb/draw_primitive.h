#pragma once
// One drawable element of a placed object, handed to the symbol drawer. The record lives in
// its own pool; the functions that fill it belong to the circuit model.
#include <cstdint>

struct DrawPrimitive {
  int type;          // 1 icon symbol, 2 line segment, 5 box, 11 picture file, others the drawer's
  int object_index;  // index of the owning object in the object table, -1 for none
  int sheet_row;
  int reserved3;
  int order_key;     // drawing order of object frames
  int has_ports;
  int word6;
  int word7;
  std::uint16_t flags;
  int mark;
  int reserved10;
  int pen_width;
  int word12;
  int fill_kind;
  int line_color;    // 0x00BBGGRR
  int fill_color;
  int status_color;  // 0x1000000 = none
  int x1, y1, x2, y2;
  int icon_number;
  int word22;
  int pen_style;
  int word24;
  int word25;
  char* text;
  char* picture;
  void* data;
  int word29;
  int word30;
};
