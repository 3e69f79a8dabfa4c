#include "view/outline_list.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "view/gdi_cache.h"
#include "view/primitive_drawer.h"
#include "view/symbol_drawing.h"

namespace {

struct OutlineRecording {
  bool on = false;
  std::vector<std::string> lines;
  int origin_x = 0, origin_y = 0, divisor = 1;
};
OutlineRecording g_outline;

// Outline numbers that are scaled by 1,024 into drawing units stay within this bound, so the
// scaled value and the sums the drawing routines form from it fit in an int. A symbol spans a
// few hundred outline units; a line with larger numbers is damaged and is not drawn.
constexpr int kOutlineValueLimit = (1 << 18) - 1;

// Parses up to `wanted` integers; returns how many were read.
int ReadInts(const char* line, int* values, int wanted) {
  int count = 0;
  const char* p = line;
  while (count < wanted) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    values[count++] = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    p = end;
  }
  return count;
}

// Whether values[first .. first + count - 1] may be scaled into drawing units.
bool Scalable(const int* values, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    if (values[i] < -kOutlineValueLimit || values[i] > kOutlineValueLimit) return false;
  }
  return true;
}

// The text of a text line's second half: what follows its third blank.
const char* TextAfterThirdBlank(const char* line) {
  const char* p = line;
  for (int blanks = 0; blanks < 3; ++blanks) {
    p = std::strchr(p, ' ');
    if (p == nullptr) return nullptr;
    ++p;
  }
  return p;
}

// A label of a fixed screen size is recorded from the low bits of its negative size code: a
// size far beyond the outline's square, which no text of a symbol has. Such a text, and one of
// no size, is drawn as tall as a file's preview paints its labels.
int OutlineTextSize(int recorded) {
  constexpr int kPreviewLabelSize = 14;
  constexpr int kLargestSize = 128;  // the outline's square
  const int size = recorded / 100;
  return size > 0 && size <= kLargestSize ? size : kPreviewLabelSize;
}

}  // namespace

void BeginOutlineRecording(int origin_x, int origin_y, int divisor) {
  g_outline.on = true;
  g_outline.lines.clear();
  g_outline.origin_x = origin_x;
  g_outline.origin_y = origin_y;
  g_outline.divisor = divisor > 0 ? divisor : 1;
}

void EndOutlineRecording() { g_outline = OutlineRecording{}; }
bool IsOutlineRecording() { return g_outline.on; }
const std::vector<std::string>& OutlineLines() { return g_outline.lines; }

int OutlineX(int x) {
  return static_cast<int>((static_cast<long long>(x) - g_outline.origin_x) / g_outline.divisor);
}
int OutlineY(int y) {
  return static_cast<int>((static_cast<long long>(y) - g_outline.origin_y) / g_outline.divisor);
}
int OutlineLength(int length) { return length / g_outline.divisor; }
int OutlineDivisor() { return g_outline.divisor; }

bool RecordOutlineLine(const std::string& line) {
  if (!g_outline.on || g_outline.lines.size() >= static_cast<std::size_t>(kOutlineMaxLines))
    return false;
  g_outline.lines.push_back(line);
  return true;
}

bool RecordOutlinePair(const std::string& first, const std::string& second) {
  // Both halves or neither: a lone first half would be read with the wrong line after it.
  if (!g_outline.on || g_outline.lines.size() + 2 > static_cast<std::size_t>(kOutlineMaxLines))
    return false;
  g_outline.lines.push_back(first);
  g_outline.lines.push_back(second);
  return true;
}

void DrawOutlineList(int row, int mark, const char* const* lines, int count, int ox, int oy) {
  if (lines == nullptr) return;
  for (int i = 0; i < count; ++i) {
    if (lines[i] == nullptr) continue;
    int v[7] = {};
    const int n = ReadInts(lines[i], v, 7);
    if (n < 1) continue;
    const int kind = v[0];
    const bool paired =
        kind == kOutlineQuadrilateral || kind == kOutlineText || kind == kOutlineEllipseArc;
    const char* second = nullptr;
    if (paired) {
      if (i + 1 >= count) break;  // its second half lies past the count
      second = lines[++i];
      if (second == nullptr) continue;
    }
    auto u = [](int value) { return value * 1024; };
    int w[4] = {};
    // The numbers after the kind that are scaled: three for circles, arcs and dots, four for
    // the rest.
    const bool three = kind == kOutlineCircle || kind == kOutlineArc || kind == kOutlineDot;
    if (!Scalable(v, 1, three ? 3 : 4)) continue;
    const SymbolFrame at{row, 0, mark, {ox, oy}};
    // Scaled only where the kind's numbers were checked to scale.
    auto point = [&](int i) { return SymbolPoint{u(v[i]), u(v[i + 1])}; };
    switch (kind) {
      case kOutlineLine:
        if (n >= 5) DrawSymbolLine(at, point(1), point(3), {0, 0, kPenStyleSolid});
        break;
      case kOutlineStyledLine:
        if (n >= 6) DrawSymbolLine(at, point(1), point(3), {0, 0, v[5]});
        break;
      case kOutlineCircle:
        if (n >= 4) DrawSymbolCircle(at, point(1), u(v[3]), 0);
        break;
      case kOutlineArc:
        if (n >= 6) DrawSymbolArc(at, point(1), u(v[3]), {v[4], v[5]}, 0);
        break;
      case kOutlineQuadrilateral:
        if (n >= 5 && ReadInts(second, w, 4) == 4 && Scalable(w, 0, 4)) {
          DrawQuadrilateral(
              at,
              {point(1), point(3), SymbolPoint{u(w[0]), u(w[1])}, SymbolPoint{u(w[2]), u(w[3])}}, 0,
              0);
        }
        break;
      case kOutlineDot:
        if (n >= 4) DrawFilledDot(at, point(1), u(v[3]), 0, 0);
        break;
      case kOutlineText: {
        const char* text = TextAfterThirdBlank(second);
        if (n >= 5 && ReadInts(second, w, 3) == 3 && text != nullptr) {
          DrawBoxText(row, {ox + u(v[1]), oy + u(v[2]), ox + u(v[3]), oy + u(v[4])}, text,
                      {OutlineTextSize(w[1]), w[0]}, w[2]);
        }
        break;
      }
      case kOutlineEllipseArc:
        if (n >= 5 && ReadInts(second, w, 4) == 4 && Scalable(w, 0, 2)) {
          DrawSymbolEllipseArc(at, point(1), point(3), {w[0] * 1024, w[1] * 1024},
                               {0, 0, kPenStyleSolid}, w[3] == kColourNone ? kColourNone : w[3]);
        }
        break;
      case kOutlineRectangle:
        if (n >= 6) {
          DrawRotatedRect(at, {u(v[1]), u(v[2]), u(v[3]), u(v[4])}, {0, 0, kPenStyleSolid},
                          {v[5], v[5] == kColourNone ? kFillNone : kFillSolid});
        }
        break;
      default:
        break;
    }
  }
}
