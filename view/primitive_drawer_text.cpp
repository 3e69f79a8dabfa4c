// Text records: anchor by alignment and angle, background, shrinking the font until the text
// fits its box, and spreading a justified text over the box.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/primitive_drawer.h"
#include "view/primitive_drawer_internal.h"

namespace {

// Record alignment turned into the device's terms for the three upright angles.
int DeviceAlignment(int escapement, int alignment) {
  int map[4];
  if (escapement == 900) {
    const int m[4] = {kAlignTop, kAlignBottom, kAlignRight, kAlignLeft};
    std::copy(m, m + 4, map);
  } else if (escapement == 1800) {
    const int m[4] = {kAlignRight, kAlignLeft, kAlignBottom, kAlignTop};
    std::copy(m, m + 4, map);
  } else if (escapement == 2700) {
    const int m[4] = {kAlignBottom, kAlignTop, kAlignLeft, kAlignRight};
    std::copy(m, m + 4, map);
  } else {
    return alignment;
  }
  // Each set bit is looked up in map: at 900, left and top (1 | 4) turn into top and right (4 | 2
  // = 6). Centre and baseline have no entry, so a turned record with just those ends as centre.
  const int bits[4] = {kAlignLeft, kAlignRight, kAlignTop, kAlignBottom};
  int result = 0;
  for (int i = 0; i < 4; ++i) {
    if (alignment & bits[i]) result |= map[i];
  }
  return result == 0 ? kAlignCentre : result;
}

int RoundHalfAway(double value) { return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5); }

// Advance of every byte from the device's positions of the text (its own spacing).
std::vector<int> MeasureAdvances(platform::Canvas* canvas, std::string_view text) {
  std::vector<int> advances(text.size());
  canvas->GetTextExtentPositions(text, advances.data());
  // The positions are running totals, so differences give the single advances: 5, 12, 20 becomes
  // 5, 7, 8. Going from the back keeps advances[i - 1] a position until it has been used.
  for (std::size_t i = advances.size(); i-- > 1;) advances[i] -= advances[i - 1];
  return advances;
}

// Spreads the excess d over the characters of a justified text.
std::vector<int> JustifiedAdvances(platform::Canvas* canvas, std::string_view text, int d) {
  std::vector<int> advances = MeasureAdvances(canvas, text);
  const int spaces = static_cast<int>(std::count(text.begin(), text.end(), ' '));
  // d is the text's width minus the room, so it is negative when the text has to grow. With d =
  // -10 and 3 spaces, p is 3 and d becomes -1: the spaces take 9 and the gaps the last 1. With d =
  // 10, d becomes 19, and the 9 given to the spaces leaves a net cut of 10.
  const int p = spaces > 0 ? std::abs(d) / spaces : 0;
  d += p * spaces;
  if (GetDrawTarget() == kDrawTargetMarkedCopy && !text.empty()) {
    const int n = static_cast<int>(text.size());
    // Cut towards zero to a multiple of the text length: -17 over 5 characters becomes -15, so the
    // spread may miss the box by up to n - 1.
    d = (d / n) * n;
  }
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    const int gaps = n - 1 - i;
    // Rounding what is left over the gaps that remain keeps the sum exact: 7 over 4 characters
    // goes 2, 3, 2. The last character has no gap after it and takes no share.
    const int share = gaps > 0 ? RoundHalfAway(static_cast<double>(d) / gaps) : 0;
    d -= share;
    advances[i] -= share;
    if (text[i] == ' ') advances[i] += p;
  }
  return advances;
}

}  // namespace

void DrawTextPrimitive(const DrawPrimitive& r, const DrawerGeometry& g, platform::Canvas* canvas) {
  if (r.text == nullptr || r.text[0] == '\0') return;
  const std::string_view text(r.text, std::strlen(r.text));
  PaintState& state = GetPaintState();
  const int u = g.units_per_pixel;
  const int left = g.DeviceX(g.x1), top = g.DeviceY(g.y1);
  const int right = g.DeviceX(g.x2), bottom = g.DeviceY(g.y2);
  const platform::Rect clip{std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom)};

  int h = FontSize(r);
  if (FontFollowsZoom(r)) h = static_cast<int>(static_cast<long long>(h) * 1024 / u);
  if (h < 1) h = 1;
  const int e = g.angle % 3600;
  const char* face = FontFace(r);
  const int style = r.font_style;
  const platform::Font old_font = SelectCachedFont(canvas, face, h, e, style);
  // Later texts would hand back a cached font here, so just the first font displaced is kept. The
  // text's own font stays selected when this function returns.
  if (!state.has_saved_font) {
    state.saved_font = old_font;
    state.has_saved_font = true;
  }

  const int flags = DeviceAlignment(e, g.alignment);
  unsigned horizontal = platform::kTextAlignCenter;
  unsigned vertical = platform::kTextAlignTop;
  int x = left, y = top;
  bool measured = false;
  platform::Size extent;
  auto measure = [&] {
    if (!measured) extent = canvas->GetTextExtent(text);
    measured = true;
  };
  if (flags & kAlignLeft) {
    horizontal = platform::kTextAlignLeft;
    x = e == 1800 ? right : left;
  } else if (flags & kAlignRight) {
    horizontal = platform::kTextAlignRight;
    x = e == 0 ? right : left;
  } else {
    measure();
    x = (flags == kAlignCentre && e != 900 && e != 2700) ? left + (right - left + 1) / 2 : left;
  }
  if (flags & kAlignTop) {
    y = top;
  } else if (flags & kAlignBottom) {
    vertical = platform::kTextAlignBottom;
    y = bottom;
  } else if (flags & kAlignBaseline) {
    vertical = platform::kTextAlignBaseline;
    y = top;
  } else {
    measure();
    const int middle = top + (bottom - top + 1) / 2;
    if (e == 1800) {
      y = middle + extent.cy / 2;
    } else if (e == 900 || e == 2700) {
      const int at_left = e == 900 ? kAlignLeft : kAlignRight;
      const int at_right = e == 900 ? kAlignRight : kAlignLeft;
      y = (flags & at_left) ? bottom : (flags & at_right) ? top : middle;
      // The line's height now runs across the box, so x is replaced. With left 0, right 99 and a
      // height of 20 it is 39 at 90 degrees and 60 at 270, both putting the line over the middle.
      x = e == 900 ? right - extent.cy / 2 - (right - left + 1) / 2
                   : left + extent.cy / 2 + (right - left + 1) / 2;
    } else {
      vertical = platform::kTextAlignBottom;
      y = middle + extent.cy / 2;
    }
  }

  const platform::ColorRef old_text_colour =
      canvas->SetTextColor(static_cast<platform::ColorRef>(r.line_color) & 0xFFFFFF);
  platform::ColorRef old_background = 0;
  platform::BackgroundMode old_mode;
  if (r.fill_color == kColourNone) {
    old_mode = canvas->SetBackgroundMode(platform::BackgroundMode::kTransparent);
  } else {
    const platform::ColorRef colour =
        r.fill_color == kColourWindow ? platform::kColorWindow
                                      : static_cast<platform::ColorRef>(r.fill_color) & 0xFFFFFF;
    old_background = canvas->SetBackgroundColor(colour);
    old_mode = canvas->SetBackgroundMode(platform::BackgroundMode::kOpaque);
  }
  const unsigned old_align = canvas->SetTextAlign(horizontal | vertical);

  if (g.x1 == g.x2) {
    canvas->TextOut(x, y, text);  // a point anchor: no clip, no fitting
  } else {
    long long w =
        std::abs(static_cast<long long>(e == 900 || e == 2700 ? g.y2 - g.y1 : g.x2 - g.x1));
    // The room loses a 4096-unit border, which boxes up to 16384 units are spared when the text
    // has over two characters. At 1024 units a pixel, 10240 units give 10 pixels for three
    // characters but 6 for two; 20480 give 16.
    if (w <= 16384 && text.size() > 2) w += 4096;
    const int m = static_cast<int>((w - 4096) / u);
    int width = canvas->GetTextExtent(text).cx;
    while (width > m && h > 1) {
      if (width < 1) break;
      // Goes halfway from the current height to the proportional one, and down by at least 1 so
      // the loop ends: width 100, room 50 and height 20 give 15. A room below zero can push h
      // under 1; the last font selected then stays.
      h = std::min(h - 1, static_cast<int>((static_cast<long long>(m) * h / width + h) / 2));
      if (h < 1) break;
      SelectCachedFont(canvas, face, h, e, style);
      width = canvas->GetTextExtent(text).cx;
    }
    canvas->SetClipRect(clip);
    if (r.justify != 0) {
      const std::vector<int> advances = JustifiedAdvances(canvas, text, width - m);
      canvas->TextOutWithAdvances(x, y, text, advances.data());
    } else {
      canvas->TextOut(x, y, text);
    }
    canvas->ClearClip();
  }

  canvas->SetTextAlign(old_align);
  canvas->SetTextColor(old_text_colour);
  if (r.fill_color != kColourNone) canvas->SetBackgroundColor(old_background);
  canvas->SetBackgroundMode(old_mode);
}
