// A TEXT entity of an exported symbol: aligned left, right or centred, with the text height
// scaled by the ini's text factor.
#include <cmath>

#include "dorvex/dorvex.h"
#include "dorvex/dxf_settings.h"
#include "dorvex/dxf_text_buffer.h"

using namespace dorvex;

namespace {

constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignCentred = 0x10;

enum class Template { kLeft, kCentred, kRight };

// The offset from the alignment point to the first alignment point of centred and right text.
DxfPoint AlignmentOffset(int angle, double o, int* flags) {
  switch (((angle % 360) + 360) % 360) {
    case 0:
      return {-o, 0};
    case 90:
      return {0, -o};
    case 180:
      // Upside-down text is written upright: left and right trade places.
      // Right (which wins over left) becomes left; left alone becomes right.
      if (*flags & kAlignRight)
        *flags = (*flags & ~kAlignRight) | kAlignLeft;
      else if (*flags & kAlignLeft)
        *flags = (*flags & ~kAlignLeft) | kAlignRight;
      return {-o, 0};
    case 270:
      return {0, o};
    default: {
      // Other angles: the same offset turned with the symbol.
      double c = 0;
      double s = 0;
      AngleCosSin(angle, &c, &s);
      return {-o * c, -o * s};
    }
  }
}

}  // namespace

extern "C" int DLLDXFText(char* buf, int size, int angle, int rotation, int flags, double height,
                          double width, int x, int y, int px, int py, const char* text,
                          double width_factor, const char* layer) {
  const double written_height =
      height * static_cast<double>(CurrentDxfSettings().text_factor_percent) * 0.01;
  const double offset = (flags & kAlignCentred) ? width / 2 : width;
  const DxfPoint delta = AlignmentOffset(angle, offset, &flags);

  // The last of centred, left and right that is set wins; text with none of them is left text.
  Template form = Template::kLeft;
  if (flags & kAlignCentred) form = Template::kCentred;
  if (flags & kAlignLeft) form = Template::kLeft;
  if (flags & kAlignRight) form = Template::kRight;

  const DxfPoint anchor = PlacePoint(angle, x, y, px, py);
  DxfTextBuffer out(buf, size);
  out.Raw("TEXT\n").Group("  8\n", LayerOrDefault(layer)).Raw(" 62\n7\n 40\n").Real(written_height);
  out.Group("  1\n", text != nullptr ? text : "").Raw("  7\nSTANDARD\n");
  if (form == Template::kLeft) {
    out.Raw(" 10\n").Real(anchor.x).Raw(" 20\n").Real(anchor.y);
  } else {
    out.Raw(form == Template::kCentred ? " 72\n1\n" : " 72\n2\n");
    out.Raw(" 10\n").Real(anchor.x + delta.x).Raw(" 20\n").Real(anchor.y + delta.y);
    out.Raw(" 11\n").Real(anchor.x).Raw(" 21\n").Real(anchor.y);
  }
  if (width_factor > 0) out.Raw(" 41\n").Real(width_factor);
  if (rotation != 0) out.Raw(" 50\n").Real(rotation);
  out.Raw("  0\n");
  return out.Finish();
}
