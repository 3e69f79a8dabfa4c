#pragma once
// The drawer's names for the words of a drawing record. Several words mean different things
// by record type (the pen width word also holds a text's font size, the count word an arc's
// start angle); reading them through these helpers keeps that mapping in one place.
#include <cstdint>

#include "kb/draw_primitive.h"

namespace drawer_fields {

inline int PenStyle(const DrawPrimitive& r) { return r.pen_width; }     // word 11
inline void SetPenStyle(DrawPrimitive& r, int v) { r.pen_width = v; }
inline int FontStyle(const DrawPrimitive& r) { return r.word12; }       // word 12
inline void SetFontStyle(DrawPrimitive& r, int v) { r.word12 = v; }
inline int Marker(const DrawPrimitive& r) { return r.icon_number; }     // word 21
inline void SetMarker(DrawPrimitive& r, int v) { r.icon_number = v; }
inline int Justify(const DrawPrimitive& r) { return r.word22; }         // word 22
inline void SetJustify(DrawPrimitive& r, int v) { r.word22 = v; }
// Word 23: pen width (16 bits), font size, file offset or data size.
inline int SizeWord(const DrawPrimitive& r) { return r.pen_style; }
inline void SetSizeWord(DrawPrimitive& r, int v) { r.pen_style = v; }
inline int PenWidth(const DrawPrimitive& r) { return static_cast<std::uint16_t>(r.pen_style); }
// Word 24: text alignment, point count, arc start angle.
inline int Alignment(const DrawPrimitive& r) { return r.word24; }
inline void SetAlignment(DrawPrimitive& r, int v) { r.word24 = v; }
// Word 25: text angle in tenths of a degree, arc end angle.
inline int Angle(const DrawPrimitive& r) { return r.word25; }
inline void SetAngle(DrawPrimitive& r, int v) { r.word25 = v; }
// Word 26: the text, or the point array of types 4 and 9 as (x, y) int pairs.
inline int* Points(const DrawPrimitive& r) { return reinterpret_cast<int*>(r.text); }
inline void SetPoints(DrawPrimitive& r, int* p) { r.text = reinterpret_cast<char*>(p); }
// Word 28: the font face of a text.
inline const char* Face(const DrawPrimitive& r) { return static_cast<const char*>(r.data); }

}  // namespace drawer_fields
