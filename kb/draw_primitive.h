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

// Drawing types the circuit model fills in.
inline constexpr int kPrimitiveIcon = 1;
inline constexpr int kPrimitiveLineSegment = 2;
inline constexpr int kPrimitiveBox = 5;
inline constexpr int kPrimitivePicture = 11;

// Status colours (0x00BBGGRR); "none" lies outside the colour range.
inline constexpr int kStatusGreen = 0x00FF00;
inline constexpr int kStatusRed = 0x0000FF;
inline constexpr int kStatusNone = 0x1000000;

// Flag bits: 0x01 and 0x10 together mark a shown and editable layer; 0xE8 in the low byte
// a circuit sheet; 0x100 a CAD rectangle or ellipse frame; 0x200 a box on a library sheet.
inline constexpr std::uint16_t kPrimitiveEditable = 0x0011;
inline constexpr std::uint16_t kPrimitiveCircuitSheet = 0x00E8;
inline constexpr std::uint16_t kPrimitiveCadFrame = 0x0100;
inline constexpr std::uint16_t kPrimitiveLibraryBox = 0x0200;

// Clears the record and fills it, in field order, skipping fields 3 (set to 0), 10 and 16
// (left 0). A null record is left alone.
void InitDrawPrimitive(DrawPrimitive* record, int type, int w1, int w2, int w4, int w5, int w6,
                       int w7, std::uint16_t flags16, int w9, int w11, int w12, int w13, int w14,
                       int w15, int w17, int w18, int w19, int w20, int w21, int w22, int w23,
                       int w24, int w25, char* text, char* picture, void* data, int w29, int w30);
