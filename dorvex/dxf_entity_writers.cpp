// The DXF entities of an exported symbol: each piece begins with the entity's name and ends
// with the "  0" line that opens the next one.
#include <cmath>

#include "dorvex/dorvex.h"
#include "dorvex/dxf_settings.h"
#include "dorvex/dxf_text_buffer.h"

using namespace dorvex;

namespace {

// Entity name, layer and colour, then the selected line type (if any) behind the colour.
void WriteHead(DxfTextBuffer& out, const char* entity, const char* layer, int colour, int line_type,
               const char* line_type_code = "  6\n") {
  // A value is followed directly by the next group code, so Int and Real have to end their own
  // line.
  out.Raw(entity).Raw("\n").Group("  8\n", LayerOrDefault(layer)).Raw(" 62\n").Int(colour);
  if (const char* name = LineTypeName(line_type)) out.Group(line_type_code, name);
}

void WritePoint(DxfTextBuffer& out, const char* x_code, const char* y_code, DxfPoint point) {
  out.Raw(x_code).Real(point.x).Raw(y_code).Real(point.y);
}

constexpr double kEllipseStep = 0.031415926535897934;  // pi / 100
// A whole turn is 200 steps: a range beyond it draws the same ellipse, so it is written as
// that turn's 201 vertices, not as many rounds as the angles allow.
constexpr int kEllipseStepsPerTurn = 200;

}  // namespace

// The end points are given relative to the symbol; PlacePoint turns each into drawing coordinates
// with the symbol's angle and position.
extern "C" int DLLDXFLine(char* buf, int size, int angle, int x, int y, int x1, int y1, int x2,
                          int y2, int line_type, const char* layer, int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "LINE", layer, colour, line_type);
  WritePoint(out, " 10\n", " 20\n", PlacePoint(angle, x, y, x1, y1));
  WritePoint(out, " 11\n", " 21\n", PlacePoint(angle, x, y, x2, y2));
  out.Raw("  0\n");
  return out.Finish();
}

extern "C" int DLLDXFCirc(char* buf, int size, int angle, int x, int y, int cx, int cy, int radius,
                          int line_type, const char* layer, int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "CIRCLE", layer, colour, line_type, "\t6\n");
  WritePoint(out, " 10\n", " 20\n", PlacePoint(angle, x, y, cx, cy));
  // A radius of 6144 sheet units is written as 1.5, at 4,096 units to one DXF unit.
  out.Raw(" 40\n").Real(radius / kDxfUnit).Raw("  0\n");
  return out.Finish();
}

// The polyline is closed (70 is 1) and its width equals the diameter of the circle its centre line
// follows. The stroke therefore reaches inwards exactly to the centre and leaves no hole. The
// symbol's angle matters only for placing the centre, since a dot looks the same however it is
// turned.
extern "C" int DLLDXFFCirc(char* buf, int size, int angle, int x, int y, int cx, int cy,
                           int dot_size, int /*unused*/, const char* layer, int colour) {
  const double w = dot_size / kDxfUnit;
  const DxfPoint centre = PlacePoint(angle, x, y, cx, cy);
  DxfTextBuffer out(buf, size);
  WriteHead(out, "POLYLINE", layer, colour, 0);
  out.Raw(" 70\n1\n 66\n1\n 40\n").Real(w).Raw(" 41\n").Real(w).Raw("  0\n");
  // Two vertices lie half a width left and right of the centre; for w = 2 they are at -1 and +1.
  // Bulge 1 (code 42) makes each segment a half circle, and the closing flag supplies the second
  // one.
  for (double side : {-0.5, 0.5}) {
    out.Raw("VERTEX\n  8\n1\n");
    WritePoint(out, " 10\n", " 20\n", {centre.x + side * w, centre.y});
    out.Raw(" 42\n1\n  0\n");
  }
  out.Raw("SEQEND\n  8\n1\n  0\n");
  return out.Finish();
}

extern "C" int DLLDXFArc(char* buf, int size, int angle, int x, int y, int cx, int cy, int radius,
                         int start, int end, int line_type, const char* layer, int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "ARC", layer, colour, line_type);
  WritePoint(out, " 10\n", " 20\n", PlacePoint(angle, x, y, cx, cy));
  out.Raw(" 40\n").Real(radius / kDxfUnit);
  // Whole degrees: the angles are degrees * 1024, divided as integers.
  out.Raw(" 50\n").Real(static_cast<double>(angle) + start / 1024);
  // The sum is not brought back into 0 to 360: a symbol at 270 degrees with an end of 180 * 1024
  // writes 450.
  out.Raw(" 51\n").Real(static_cast<double>(angle) + end / 1024);
  out.Raw("  0\n");
  return out.Finish();
}

// The angle t is measured so that the point is (-sin t, cos t). With the symbol at 0 degrees, a
// start of 0 gives t = -pi and a first vertex straight below the centre, and 90 * 1024 gives one
// to its right. An end below the start yields a polyline without vertices, so an arc across zero
// needs its end a turn higher, such as 350 to 370 degrees.
extern "C" int DLLDXFEllArc(char* buf, int size, int angle, int x, int y, int cx, int cy, int rx,
                            int ry, int start, int end, int line_type, const char* layer,
                            int colour) {
  const DxfPoint centre = PlacePoint(angle, x, y, cx, cy);
  const char* vertex_layer = LayerOrDefault(layer);
  DxfTextBuffer out(buf, size);
  WriteHead(out, "POLYLINE", layer, colour, line_type);
  out.Raw(" 70\n0\n 66\n1\n 40\n0\n 41\n0\n  0\n");
  const double to_radians = 0.017453292519943295;
  const double s = (static_cast<double>(start / 1024) + angle - 180) * to_radians;
  const double e = (static_cast<double>(end / 1024) + angle - 180) * to_radians;
  // Counting steps instead of adding to t: t keeps moving however large the angles are.
  if (s <= e) {
    // Both ends of the loop count: equal angles still give one vertex, and a range of 10 degrees
    // gives six, at 0, 1.8 and so on up to 9 degrees behind the start.
    for (int k = 0; k <= kEllipseStepsPerTurn; ++k) {
      const double t = s + k * kEllipseStep;
      if (t > e) break;
      out.Raw("VERTEX\n").Group("  8\n", vertex_layer);
      WritePoint(out, " 10\n", " 20\n",
                 {centre.x - std::sin(t) * rx / kDxfUnit, centre.y + std::cos(t) * ry / kDxfUnit});
      out.Raw(" 42\n").Real(0).Raw(" 70\n2\n 50\n90\n  0\n");
      // A piece that does not fit is given up as a whole, so computing further vertices would be
      // wasted; Finish then reports 0.
      if (!out.ok()) return out.Finish();
    }
  }
  out.Raw("SEQEND\n  8\n1\n  0\n");
  return out.Finish();
}

// The corners are written in the order given. A DXF SOLID joins the third corner to the first and
// the fourth to the second, so corners listed around the outline would draw a bow tie. A triangle
// repeats its third corner as the fourth.
extern "C" int DLLDXFSolid(char* buf, int size, int angle, int x, int y, int x1, int y1, int x2,
                           int y2, int x3, int y3, int x4, int y4, int /*unused*/,
                           const char* layer, int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "SOLID", layer, colour, 0);
  WritePoint(out, " 10\n", " 20\n", PlacePoint(angle, x, y, x1, y1));
  WritePoint(out, " 11\n", " 21\n", PlacePoint(angle, x, y, x2, y2));
  WritePoint(out, " 12\n", " 22\n", PlacePoint(angle, x, y, x3, y3));
  WritePoint(out, " 13\n", " 23\n", PlacePoint(angle, x, y, x4, y4));
  out.Raw("  0\n");
  return out.Finish();
}

// Only opens the polyline: 66 set to 1 announces vertices, so the caller must follow with
// DLLDXFVertex calls and one DLLDXFSeqend. Without a 70 group the polyline counts as open.
extern "C" int DLLDXFPolyLine(char* buf, int size, int line_type, const char* layer, int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "POLYLINE", layer, colour, line_type);
  out.Raw(" 66\n1\n  0\n");
  return out.Finish();
}

// The symbol's angle and position are not applied here, so the caller passes points already placed
// on the sheet; x = 8192 becomes 2.
extern "C" int DLLDXFVertex(char* buf, int size, int x, int y, int /*unused*/, const char* layer,
                            int colour) {
  DxfTextBuffer out(buf, size);
  WriteHead(out, "VERTEX", layer, colour, 0);
  WritePoint(out, " 10\n", " 20\n", {x / kDxfUnit, y / kDxfUnit});
  out.Raw("  0\n");
  return out.Finish();
}

// Ends the vertex list begun by DLLDXFPolyLine. The dot and the elliptic arc write this ending
// themselves and need no call.
extern "C" int DLLDXFSeqend(char* buf, int size) {
  DxfTextBuffer out(buf, size);
  out.Raw("SEQEND\n  8\n1\n  0\n");
  return out.Finish();
}
