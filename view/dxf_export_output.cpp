/*
 * Appends DXF pieces to the string a DxfOutput owns. Entity methods wrap a library writer in a
 * lambda and pass it to Write, which runs it on a scratch buffer, doubles that buffer and runs it
 * again while the answer is 0, then appends the bytes. Printf bypasses that buffer and formats
 * under the C locale. Radii, angles and texts are settled before Write is called, so a repeated
 * attempt sees the same values.
 */
#include "view/dxf_export_output.h"

#include <locale.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "dorvex/dorvex.h"
#include "sheets/dxf_primitive.h"

namespace {

constexpr int kFirstBufferBytes = 32000;
constexpr int kLargestBufferBytes = 64 * 1024 * 1024;

// printf with the C locale's decimal point, whatever the process locale says.
class CLocaleScope {
 public:
  // The locale object is made once and kept for the life of the process. uselocale switches the
  // calling thread only, so other threads keep their decimal point.
  CLocaleScope() {
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    previous_ = c_locale ? uselocale(c_locale) : nullptr;
  }
  ~CLocaleScope() {
    // Null means the constructor switched nothing, so there is nothing to put back.
    if (previous_) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// Relative widths, not units of the drawing: EstimateExportTextWidth divides their sum by 20, so a
// default character counts as half the text height.
int ExportCharacterWidth(char c) {
  switch (c) {
    case '\'':
    case 'i':
    case '|':
      return 3;
    case '.':
    case ':':
    case 'l':
      return 5;
    case ';':
    case 'I':
      return 6;
    case '"':
    case '(':
    case ')':
    case '1':
      return 7;
    case 'j':
      return 8;
    case '0':
      return 9;
    case 'V':
    case 'W':
      return 13;
    default:
      return 10;
  }
}

}  // namespace

// "1V" at height 4 sums to 7 + 13 = 20 and gives 20 * 4 * 1024 / 20 = 4096, one drawing unit. The
// product is formed in 64 bits and clamped, so a long text cannot wrap to a wrong sign.
int EstimateExportTextWidth(const char* text, int height) {
  if (!text) return 0;
  long long sum = 0;
  for (const char* p = text; *p; ++p) sum += ExportCharacterWidth(*p);
  const long long width = sum * height * 1024 / 20;
  return width > INT_MAX ? INT_MAX : width < INT_MIN ? INT_MIN : static_cast<int>(width);
}

template <typename Writer>
void DxfOutput::Write(Writer&& writer) {
  // One buffer serves all outputs and keeps its grown size, so a large piece pays for the growth
  // once. Two threads must not write at the same time.
  static std::vector<char> buffer(kFirstBufferBytes);
  for (;;) {
    // The writer can run several times for one piece, so the lambda passed in must not change what
    // it captures. Only a successful run reaches text_.
    const int written = writer(buffer.data(), static_cast<int>(buffer.size()));
    if (written > 0) {
      text_.append(buffer.data(), static_cast<std::size_t>(written));
      return;
    }
    // The writers answer 0 only when the piece did not fit.
    if (buffer.size() >= static_cast<std::size_t>(kLargestBufferBytes)) return;
    buffer.resize(buffer.size() * 2);
  }
}

void DxfOutput::Printf(const char* format, ...) {
  CLocaleScope c_locale;
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so the second pass for a long text needs its own copy.
  va_copy(again, args);
  char small[512];
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  // The count leaves out the terminating zero: 511 characters still fit the small buffer, while
  // 512 take the second pass with 513 bytes.
  if (needed >= 0 && static_cast<std::size_t>(needed) < sizeof small) {
    text_.append(small, static_cast<std::size_t>(needed));
  } else if (needed > 0) {
    std::vector<char> large(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text_.append(large.data(), static_cast<std::size_t>(needed));
  }
  va_end(again);
}

void DxfOutput::Header(int xmin, int xmax, int ymin, int ymax) {
  Write([&](char* b, int n) { return DLLDXFHeader(b, n, xmin, xmax, ymin, ymax); });
}

void DxfOutput::Tables(const char* const* layer_names) {
  Write([&](char* b, int n) { return DLLDXFTables(b, n, layer_names); });
}

void DxfOutput::Line(int angle, int x, int y, int x1, int y1, int x2, int y2, int line_type,
                     const char* layer) {
  Write([&](char* b, int n) {
    return DLLDXFLine(b, n, angle, x, y, x1, y1, x2, y2, line_type, layer, kDxfColour);
  });
}

void DxfOutput::Circle(int angle, int x, int y, int cx, int cy, int radius, int line_type,
                       const char* layer) {
  // INT_MIN has no positive counterpart in int, so negating it would overflow; INT_MAX stands in.
  const int magnitude = radius == INT_MIN ? INT_MAX : radius < 0 ? -radius : radius;
  Write([&](char* b, int n) {
    return DLLDXFCirc(b, n, angle, x, y, cx, cy, magnitude, line_type, layer, kDxfColour);
  });
}

void DxfOutput::FilledDot(int angle, int x, int y, int cx, int cy, int size, const char* layer) {
  const int magnitude = size == INT_MIN ? INT_MAX : size < 0 ? -size : size;
  Write([&](char* b, int n) {
    return DLLDXFFCirc(b, n, angle, x, y, cx, cy, magnitude, 0, layer, kDxfColour);
  });
}

void DxfOutput::Arc(int angle, int x, int y, int cx, int cy, int radius, int start, int end,
                    int line_type, const char* layer) {
  // The parameters are overwritten before the lambda captures them by reference, so the writer
  // receives the normalized radius and angles.
  const DxfArcSweep sweep = PositiveDxfArc(radius, start, end);
  radius = sweep.radius, start = sweep.start, end = sweep.end;
  Write([&](char* b, int n) {
    return DLLDXFArc(b, n, angle, x, y, cx, cy, radius, start, end, line_type, layer, kDxfColour);
  });
}

void DxfOutput::EllipticArc(int angle, int x, int y, int cx, int cy, int rx, int ry, int start,
                            int end, int line_type, const char* layer) {
  Write([&](char* b, int n) {
    return DLLDXFEllArc(b, n, angle, x, y, cx, cy, rx, ry, start, end, line_type, layer,
                        kDxfColour);
  });
}

void DxfOutput::Solid(int angle, int x, int y, int x1, int y1, int x2, int y2, int x3, int y3,
                      int x4, int y4, const char* layer) {
  Write([&](char* b, int n) {
    // A DXF SOLID joins its third corner to the first and its fourth to the second. Passing the
    // corners in polygon order would draw a bow tie, so the last two are swapped.
    return DLLDXFSolid(b, n, angle, x, y, x1, y1, x2, y2, x4, y4, x3, y3, 0, layer, kDxfColour);
  });
}

void DxfOutput::Text(int angle, int rotation, int flags, double height, int x, int y, int px,
                     int py, const char* text, double width_factor, const char* layer) {
  // DXF puts every group value on a line of its own, so a line break inside the text would shift
  // all code and value pairs after it. Null is written as an empty text.
  std::string line = text ? text : "";
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  // The height is truncated for the estimate only, so 2.9 is measured as 2 while the writer still
  // receives 2.9. Dividing by kDxfUnit turns sheet units into drawing units.
  const double width =
      EstimateExportTextWidth(line.c_str(), static_cast<int>(height)) / double{kDxfUnit};
  Write([&](char* b, int n) {
    return DLLDXFText(b, n, angle, rotation, flags, height, width, x, y, px, py, line.c_str(),
                      width_factor, layer);
  });
}

// Opens a sequence: the Vertex calls must follow directly and Seqend must close it before another
// entity is written.
void DxfOutput::PolyLine(int line_type, const char* layer) {
  Write([&](char* b, int n) { return DLLDXFPolyLine(b, n, line_type, layer, kDxfColour); });
}

void DxfOutput::Vertex(int x, int y, const char* layer) {
  Write([&](char* b, int n) { return DLLDXFVertex(b, n, x, y, 0, layer, kDxfColour); });
}

void DxfOutput::Seqend() {
  Write([&](char* b, int n) { return DLLDXFSeqend(b, n); });
}

// Goes round the corners (x1, y1), (x1, y2), (x2, y2), (x2, y1) and back, so the corners may be
// given in either order and a flat box still yields four lines.
void DxfOutput::Rectangle(int angle, int x, int y, int x1, int y1, int x2, int y2, int line_type,
                          const char* layer) {
  Line(angle, x, y, x1, y1, x1, y2, line_type, layer);
  Line(angle, x, y, x1, y2, x2, y2, line_type, layer);
  Line(angle, x, y, x2, y2, x2, y1, line_type, layer);
  Line(angle, x, y, x2, y1, x1, y1, line_type, layer);
}
