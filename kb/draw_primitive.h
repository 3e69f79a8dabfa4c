#pragma once
// One drawable element of a placed object, handed to the symbol drawer. The record lives in
// its own pool; the functions that fill it belong to the circuit model. Its layout is fixed
// (31 words in this order): several words mean different things by record type, and the
// accessors below name those meanings so that no reader has to know which word holds what.
#include <cstdint>

// Record types, shared by the circuit model and the drawer. The codes are stored in records
// and files.
enum class DrawPrimitiveType : int {
  kNone = 0,
  kIcon = 1,       // icon symbol of a placed object
  kLine = 2,       // line segment
  kMarkers = 4,    // point markers at a list of points
  kRectangle = 5,  // rectangle; the box of a framed symbol, group or port
  kEllipse = 6,
  kArc = 7,
  kPie = 8,
  kPolygon = 9,
  kText = 10,
  kBitmapFile = 11,  // picture file
  kGifPicture = 12,
  kBitmapPicture = 13,
  kMetafileFile = 17,
  kEmbeddedMetafile = 18,
};

struct DrawPrimitive {
  DrawPrimitiveType type;
  int object_index;  // index of the owning object in the object table, -1 for none
  int sheet_row;
  int reserved3;  // always 0
  int order_key;  // drawing order of object frames
  int has_ports;
  int spare6;  // type-dependent words nothing in this program reads
  int spare7;
  std::uint16_t flags;
  int mark;         // 0 none, 1 selected, 4 internal
  int view_toggle;  // free for the view's rubber-band toggle; 0 at creation
  int pen_style;    // 1 none, 2 solid, 3 dash, 4 dot, 5 dash-dot
  int font_style;   // text: 2 bold, 4 italic, 8 underline, 16 strike-out
  int fill_kind;    // 1 none, 2..4 greys, 5 solid in the fill colour, 6..9 hatches
  int line_color;   // 0x00BBGGRR
  int fill_color;
  int status_color;  // 0x1000000 = none
  int x1, y1, x2, y2;
  int icon_number;  // icon: its number; see MarkerKind, FontFollowsZoom, MetafileStretch
  int justify;      // text: spread over its box
  int pen_width;    // 16 bits, drawing units above 1023; see FontSize, FileOffset, DataSize
  int alignment;    // text alignment bits; see PointCount, ArcStartAngle, MetafileScale
  int angle;        // text direction in tenths of a degree; see ArcEndAngle
  char* text;       // see Points
  char* picture;    // file name (bitmap and metafile files) or picture object
  void* data;       // see FontFace, MetafileBits
  int spare29;
  int spare30;
};

// Per-type meanings of the shared words.
// The pen width word holds the width in its low 16 bits.
inline int DrawnPenWidth(const DrawPrimitive& r) { return static_cast<std::uint16_t>(r.pen_width); }
// Markers: 1 a 3-pixel cross, 2 a 5-pixel cross, other values one pixel.
inline int MarkerKind(const DrawPrimitive& r) { return r.icon_number; }
inline void SetMarkerKind(DrawPrimitive& r, int kind) { r.icon_number = kind; }
// Text: the font size is in grid units and follows the zoom.
inline bool FontFollowsZoom(const DrawPrimitive& r) { return r.icon_number != 0; }
inline void SetFontFollowsZoom(DrawPrimitive& r, bool follows) { r.icon_number = follows ? 1 : 0; }
// Embedded metafile: stretch in 1/1024 (0 = 1.0).
inline int MetafileStretch(const DrawPrimitive& r) { return r.icon_number; }
// Text: the font height.
inline int FontSize(const DrawPrimitive& r) { return r.pen_width; }
inline void SetFontSize(DrawPrimitive& r, int size) { r.pen_width = size; }
// Bitmap and metafile files: position of the image in its file.
inline int FileOffset(const DrawPrimitive& r) { return r.pen_width; }
// Embedded metafile: byte size of its bits.
inline int DataSize(const DrawPrimitive& r) { return r.pen_width; }
// Markers and polygons: the number of points.
inline int PointCount(const DrawPrimitive& r) { return r.alignment; }
inline void SetPointCount(DrawPrimitive& r, int count) { r.alignment = count; }
// Arcs and pies: degrees below 1024, else 1/1024 degree.
inline int ArcStartAngle(const DrawPrimitive& r) { return r.alignment; }
inline int ArcEndAngle(const DrawPrimitive& r) { return r.angle; }
inline void SetArcAngles(DrawPrimitive& r, int start, int end) {
  r.alignment = start;
  r.angle = end;
}
// Metafile file: scale in 1/1024.
inline int MetafileScale(const DrawPrimitive& r) { return r.alignment; }
// Markers and polygons: the (x, y) int pairs, kept in the text word.
inline int* Points(const DrawPrimitive& r) { return reinterpret_cast<int*>(r.text); }
inline void SetPoints(DrawPrimitive& r, int* points) { r.text = reinterpret_cast<char*>(points); }
// Text: the font face, null for the language's face.
inline const char* FontFace(const DrawPrimitive& r) { return static_cast<const char*>(r.data); }
// Embedded metafile: its bits.
inline const void* MetafileBits(const DrawPrimitive& r) { return r.data; }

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
