#pragma once
// What the DXF export writes into: the text of one section, built in memory, with one thin
// wrapper per entity writer of the file-service library. A writer that finds its buffer too
// small gets a larger one; nothing is ever cut.
#include <string>

// The fixed framing texts of the export (R12; every entity text begins with its name and ends
// with the "  0" line that opens the next).
namespace dxf_format {
inline constexpr char kBlocksOpener[] = "  0\nSECTION\n  2\nBLOCKS\n  0\n";
inline constexpr char kBlockHead[] =
    "BLOCK\n  8\n0\n  2\n%s\n 70\n0\n 10\n%0.12lg\n 20\n%0.12lg\n  0\n";
inline constexpr char kLayerBlockHead[] =
    "BLOCK\n  8\n%s\n  2\n%s\n 70\n0\n 10\n%0.12lg\n 20\n%0.12lg\n  0\n";
inline constexpr char kBlockEnd[] = "ENDBLK\n  8\n0\n  0\n";
inline constexpr char kSectionEnd[] = "ENDSEC\n";
inline constexpr char kEntitiesOpener[] = "  0\nSECTION\n  2\nENTITIES\n  0\n";
inline constexpr char kFileEnd[] = "ENDSEC\n  0\nEOF\n";
// layer, colour, start width, end width, layer, x1, y1, layer, x2, y2, layer
inline constexpr char kConnectionDot[] =
    "POLYLINE\n  8\n%s\n 62\n%d\n 70\n1\n 66\n1\n 40\n%0.12lg\n 41\n%0.12lg\n  0\n"
    "VERTEX\n  8\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n 42\n1\n  0\n"
    "VERTEX\n  8\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n 42\n1\n  0\nSEQEND\n  8\n%s\n  0\n";
inline constexpr char kColumnSeparator = '\t';
}  // namespace dxf_format

inline constexpr int kDxfColour = 7;
inline constexpr int kDxfPlacementOffset = 5120;
inline constexpr int kDxfUnit = 4096;

class DxfOutput {
 public:
  std::string& text() { return text_; }
  const std::string& text() const { return text_; }

  // printf into the text, numbers without the locale.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Append(const std::string& piece) { text_ += piece; }

  void Header(int xmin, int xmax, int ymin, int ymax);
  void Tables(const char* const* layer_names);
  void Line(int angle, int x, int y, int x1, int y1, int x2, int y2, int line_type,
            const char* layer);
  // A negative radius is drawn with its magnitude (the sense is the drawing side's).
  void Circle(int angle, int x, int y, int cx, int cy, int radius, int line_type,
              const char* layer);
  void FilledDot(int angle, int x, int y, int cx, int cy, int size, const char* layer);
  // start and end are degrees x 1,024. A negative radius is turned into its magnitude with
  // both angles turned by 180 degrees, so that the arc stays where its points lie.
  void Arc(int angle, int x, int y, int cx, int cy, int radius, int start, int end, int line_type,
           const char* layer);
  void EllipticArc(int angle, int x, int y, int cx, int cy, int rx, int ry, int start, int end,
                   int line_type, const char* layer);
  // Corners in polygon order; handed on in the DXF order 1, 2, 4, 3.
  void Solid(int angle, int x, int y, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
             int y4, const char* layer);
  // The width is estimated here; CR and LF in the text become blanks.
  void Text(int angle, int rotation, int flags, double height, int x, int y, int px, int py,
            const char* text, double width_factor, const char* layer);
  void PolyLine(int line_type, const char* layer);
  void Vertex(int x, int y, const char* layer);
  void Seqend();
  // Four LINEs along the edges of the box (x1, y1)-(x2, y2).
  void Rectangle(int angle, int x, int y, int x1, int y1, int x2, int y2, int line_type,
                 const char* layer);

 private:
  template <typename Writer>
  void Write(Writer&& writer);

  std::string text_;
};

// The width estimate of a text at `height` (sheet units, truncated), from per-character widths.
int EstimateExportTextWidth(const char* text, int height);
