#pragma once
// Drawing records: one linked list of simple elements (lines, circles, arcs, solids, dots,
// texts) per drawing. The DXF converter plug-in builds them through the program's allocation
// callback and the program builds them itself for symbol drawings embedded in circuit files,
// so this header is shared by both sides and depends on nothing but the language.
//
// Every record starts with the common head (type, next). A record of type T is allocated with
// sizeof of the matching struct below (DxfPrimitiveSize gives it by type code) and reached
// from a DxfPrimitive* with static_cast after checking `type`. All coordinates and sizes are
// in the caller's units, X to the right, Y downward, relative to the top-left corner of the
// object the list belongs to. Colours are 0x00BBGGRR. Styles: 1 hidden, 2 solid, 3 dashed,
// 4 dotted, 5 dash-dot.
#include <climits>
#include <cstddef>

enum DxfPrimitiveType : int {
  kDxfPrimitiveLine = 1,        // plain line: black, solid, width 0
  kDxfPrimitiveStyledLine = 2,  // line with width, colour and style
  kDxfPrimitiveCircle = 3,
  kDxfPrimitiveArc = 4,
  kDxfPrimitiveSolid = 5,  // filled quadrilateral
  kDxfPrimitiveDot = 6,    // filled circle
  kDxfPrimitiveText = 7,
};

enum DxfLineStyle : int {
  kDxfStyleHidden = 1,
  kDxfStyleSolid = 2,
  kDxfStyleDashed = 3,
  kDxfStyleDotted = 4,
  kDxfStyleDashDot = 5,
};

// The head every record begins with. A null `next` ends the list; an empty list is a null head.
struct DxfPrimitive {
  int type;  // DxfPrimitiveType; anything outside 1..7 is not a drawing record
  DxfPrimitive* next;
};

struct DxfLinePrimitive : DxfPrimitive {
  int x1, y1, x2, y2;
};

struct DxfStyledLinePrimitive : DxfPrimitive {
  int x1, y1, x2, y2;
  int width;  // pen width, 0 for a hairline
  int colour;
  int style;
};

struct DxfCirclePrimitive : DxfPrimitive {
  int cx, cy;
  int radius;  // negative for a mirrored insertion; its magnitude is the radius
  int colour;
  int style;
};

struct DxfArcPrimitive : DxfPrimitive {
  int cx, cy;
  int radius;  // negative for a mirrored insertion or a negative bulge
  int start;   // degrees * 1024, counter-clockwise with Y up (before the flip to Y down);
  int end;     // end < start when the arc crosses 0 degrees
  int width;
  int colour;
  int style;
};

// An arc with a positive radius through the points of (radius, start, end): a negative radius
// becomes its magnitude with both ends half a turn round; any other arc stays as it is.
struct DxfArcSweep {
  int radius, start, end;
};
inline DxfArcSweep PositiveDxfArc(int radius, int start, int end) {
  if (radius >= 0) return {radius, start, end};
  constexpr long long kHalfTurn = 180 * 1024, kTurn = 2 * kHalfTurn;
  const auto turned = [](int a) {
    return static_cast<int>(((static_cast<long long>(a) + kHalfTurn) % kTurn + kTurn) % kTurn);
  };
  return {radius == INT_MIN ? INT_MAX : -radius, turned(start), turned(end)};
}

struct DxfSolidPrimitive : DxfPrimitive {
  int x1, y1, x2, y2, x3, y3, x4, y4;
  int colour;
};

struct DxfDotPrimitive : DxfPrimitive {
  int cx, cy;
  int size;
  int colour;
  int style;
};

struct DxfTextPrimitive : DxfPrimitive {
  int x, y;
  int height;
  int h_justify;  // DXF group 72 as read, 0 when absent
  int v_align;    // DXF group 73 as read, 0 when absent
  int colour;
  int rotation;  // whole degrees
  char* text;    // NUL-terminated copy owned by the record
};

// The number of bytes a record of the given type takes, 0 for a type outside 1..7.
inline constexpr std::size_t DxfPrimitiveSize(int type) {
  switch (type) {
    case kDxfPrimitiveLine:
      return sizeof(DxfLinePrimitive);
    case kDxfPrimitiveStyledLine:
      return sizeof(DxfStyledLinePrimitive);
    case kDxfPrimitiveCircle:
      return sizeof(DxfCirclePrimitive);
    case kDxfPrimitiveArc:
      return sizeof(DxfArcPrimitive);
    case kDxfPrimitiveSolid:
      return sizeof(DxfSolidPrimitive);
    case kDxfPrimitiveDot:
      return sizeof(DxfDotPrimitive);
    case kDxfPrimitiveText:
      return sizeof(DxfTextPrimitive);
    default:
      return 0;
  }
}

inline constexpr bool IsDxfPrimitiveType(int type) {
  return type >= kDxfPrimitiveLine && type <= kDxfPrimitiveText;
}

// The layer names whose circles and dots stand for connection points instead of records.
inline constexpr const char kDxfConnectionLayer[] = "CONNECTIONS";
inline constexpr const char kDxfTJunctionLayer[] = "TCONNECTIONS";
