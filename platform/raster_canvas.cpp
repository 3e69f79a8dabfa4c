/*
 * Paints lines, boxes, ellipses, polygons and scaled images into an in-memory array of colours,
 * stored row after row from the top. Shapes are broken into spans and pen dots that end in Plot,
 * while both image copies end in Blend; these two test the clip, reduce the colour through
 * MapColor and combine it with the pixel already there. The drawing settings sit in one State
 * value that can be stacked and restored. The clip inside it is kept within the surface, so the
 * clip test is also what keeps the pixel index in range.
 */
#include "platform/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Boxes that do not overlap give a result with right <= left or bottom <= top. Row and column
// loops over it run zero times, and as a clip it makes Plot and Blend reject every point.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, bool monochrome)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), monochrome_(monochrome) {
  // The product is formed in size_t, so a large surface does not overflow int.
  pixels_.assign(static_cast<std::size_t>(width_) * height_, kColorWhite);
  state_.clip = {0, 0, width_, height_};
}

// This and the setters below return the value they replace, so a caller can draw and then put the
// earlier setting back.
Pen RasterCanvas::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush RasterCanvas::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font RasterCanvas::SelectFont(const Font& font) { return std::exchange(state_.font, font); }
ColorRef RasterCanvas::SetTextColor(ColorRef color) {
  return std::exchange(state_.text_color, color);
}
ColorRef RasterCanvas::SetBackgroundColor(ColorRef color) {
  return std::exchange(state_.background_color, color);
}
BackgroundMode RasterCanvas::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.background_mode, mode);
}
RasterOp RasterCanvas::SetRasterOp(RasterOp op) { return std::exchange(state_.raster_op, op); }
unsigned RasterCanvas::SetTextAlign(unsigned align) {
  return std::exchange(state_.text_align, align);
}
StretchMode RasterCanvas::SetStretchMode(StretchMode mode) {
  return std::exchange(state_.stretch_mode, mode);
}

// Replaces the clip rather than narrowing it, so it can also widen an earlier one. It is cut to
// the surface because Plot and Blend index pixels_ with no other bounds check.
void RasterCanvas::SetClipRect(const Rect& rect) {
  state_.clip = Intersect(rect, {0, 0, width_, height_});
}
void RasterCanvas::ClearClip() { state_.clip = {0, 0, width_, height_}; }
void RasterCanvas::IntersectClipRect(const Rect& rect) {
  state_.clip = Intersect(state_.clip, rect);
}
// Saves the settings and the clip together. position_ is not part of State, so a restore leaves
// the line position where drawing last put it.
void RasterCanvas::SaveState() { saved_.push_back(state_); }
void RasterCanvas::RestoreState() {
  // A restore without a matching save changes nothing.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

ColorRef RasterCanvas::MapColor(ColorRef color) const {
  color &= 0xFFFFFF;
  if (!monochrome_) return color;
  // The weights add up to 100, so the threshold is half lightness scaled by 100, or 12800. Pure
  // green gives 255 * 59 = 15045 and turns white; pure red, in the low byte, gives 255 * 30 = 7650
  // and turns black.
  const unsigned lightness =
      (color & 0xFF) * 30 + ((color >> 8) & 0xFF) * 59 + ((color >> 16) & 0xFF) * 11;
  return lightness >= 128 * 100 ? kColorWhite : kColorBlack;
}

ColorRef RasterCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kColorWhite;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RasterCanvas::Plot(int x, int y, ColorRef color, RasterOp op) {
  const Rect& c = state_.clip;
  if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
  ColorRef& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const ColorRef p = MapColor(color);
  switch (op) {
    case RasterOp::kCopyPen:
      d = p;
      break;
    case RasterOp::kMaskPen:
      d = d & p;
      break;
    case RasterOp::kXorPen:
      d = (d ^ p) & 0xFFFFFF;
      break;
    case RasterOp::kNotXorPen:
      // Inverting also sets the top byte, which holds no colour; the mask brings the value back to
      // 24 bits.
      d = ~(d ^ p) & 0xFFFFFF;
      break;
    case RasterOp::kWhite:
      d = kColorWhite;
      break;
    case RasterOp::kBlack:
      d = kColorBlack;
      break;
  }
}

// The image counterpart of Plot: it follows the BlitOp passed in and ignores the selected raster
// operation. Destination invert, whiteness and blackness do not use `s`.
void RasterCanvas::Blend(int x, int y, ColorRef s, BlitOp op) {
  const Rect& c = state_.clip;
  if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
  ColorRef& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  s = MapColor(s);
  switch (op) {
    case BlitOp::kSrcCopy:
      d = s;
      break;
    case BlitOp::kSrcAnd:
      d = d & s;
      break;
    case BlitOp::kSrcPaint:
      d = d | s;
      break;
    case BlitOp::kSrcInvert:
      d = (d ^ s) & 0xFFFFFF;
      break;
    case BlitOp::kNotSrcCopy:
      d = ~s & 0xFFFFFF;
      break;
    case BlitOp::kDstInvert:
      d = ~d & 0xFFFFFF;
      break;
    case BlitOp::kWhiteness:
      d = kColorWhite;
      break;
    case BlitOp::kBlackness:
      d = kColorBlack;
      break;
  }
}

void RasterCanvas::PenDot(int x, int y) {
  // A width of 0 or less still draws one pixel. Integer division rounds towards zero, so an even
  // width has its extra pixel on the right and below: width 3 covers -1 to 1, width 4 covers -1 to
  // 2.
  const int w = std::max(state_.pen.width, 1);
  const int from = -(w - 1) / 2;
  for (int dy = from; dy < from + w; ++dy)
    for (int dx = from; dx < from + w; ++dx)
      Plot(x + dx, y + dy, state_.pen.color, state_.raster_op);
}

void RasterCanvas::FillSpan(int y, int left, int right, ColorRef color) {
  for (int x = left; x < right; ++x) Plot(x, y, color, state_.raster_op);
}

void RasterCanvas::MoveTo(int x, int y) { position_ = {x, y}; }

// Bresenham from the current position; the end pixel is left for the next segment.
void RasterCanvas::LineTo(int x, int y) {
  const Point from = position_;
  // Moved before the pen test, so a null pen still advances the position for the next segment.
  position_ = {x, y};
  if (!Pens()) return;
  // Taken in 64 bits because the difference of two far-apart int coordinates can overflow int. dy
  // is kept negative, which lets a single error term serve both axes.
  const long long dx = std::llabs(static_cast<long long>(x) - from.x);
  const long long dy = -std::llabs(static_cast<long long>(y) - from.y);
  const int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1;
  long long error = dx + dy;
  long long steps = std::max(dx, -dy);
  // A line far longer than the surface is cut to the part near it (an exact step walk would
  // take billions of steps); its pixels may then sit one off the uncut line's.
  if (steps > 4LL * (width_ + height_) + 256) {
    // The line is written as start + t * v with t from 0 to 1, and t is narrowed to the part
    // inside the surface widened by this margin. The margin keeps dots whose centre is just
    // outside but whose width reaches in.
    const double margin = 64;
    double t0 = 0, t1 = 1;
    const double ox = from.x, oy = from.y, vx = double(x) - ox, vy = double(y) - oy;
    // Each pair {p, q} stands for the condition t * p <= q, in the order left, right, top, bottom.
    const double edges[4][2] = {{-vx, ox + margin},
                                {vx, width_ + margin - ox},
                                {-vy, oy + margin},
                                {vy, height_ + margin - oy}};
    for (const auto& e : edges) {
      // The line runs parallel to this edge, so no t changes its side: it is either wholly outside
      // or not limited by this edge.
      if (e[0] == 0) {
        if (e[1] < 0) return;
        continue;
      }
      const double t = e[1] / e[0];
      // With p negative the line enters through this edge and t0 grows; with p positive it leaves
      // and t1 shrinks. If t0 passes t1, the line misses the area.
      if (e[0] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
    position_ = {x, y};
    const Point end = {static_cast<int>(std::lround(ox + vx * t1)),
                       static_cast<int>(std::lround(oy + vy * t1))};
    MoveTo(static_cast<int>(std::lround(ox + vx * t0)),
           static_cast<int>(std::lround(oy + vy * t0)));
    // This call goes one level deep only: the cut piece spans about width + 128 by height + 128 at
    // most, which is below the step limit tested above.
    LineTo(end.x, end.y);
    // The nested calls moved the position to the cut end; the next segment must start from the end
    // the caller asked for.
    position_ = {x, y};
    return;
  }
  long long px = from.x, py = from.y;
  for (; steps > 0; --steps) {
    // Dots further out are skipped, but the walk goes on so the error term stays right when the
    // line comes back into range.
    if (px >= -64 && py >= -64 && px < width_ + 64LL && py < height_ + 64LL)
      PenDot(static_cast<int>(px), static_cast<int>(py));
    // Both tests use the error from before either step, so one round can move along x, y or both.
    // From (0, 0) to (4, 2) dx is 4, dy is -2 and the error starts at 2; the dots fall on (0, 0),
    // (1, 1), (2, 1) and (3, 2), and (4, 2) is left out.
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += sx;
    }
    if (twice <= dx) {
      error += dx;
      py += sy;
    }
  }
}

// Always copies the colour, whatever raster operation is selected.
void RasterCanvas::SetPixel(int x, int y, ColorRef color) { Plot(x, y, color, RasterOp::kCopyPen); }

void RasterCanvas::Rectangle(const Rect& box) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (Fills()) {
    // With a pen, the fill keeps off the outline: a box from 0 to 10 is filled from 1 to 8 and
    // outlined on 0 and 9. Without one it is filled from 0 to 8, since right and bottom give up a
    // pixel either way.
    const int inset = Pens() ? 1 : 0;
    // Cutting to the clip first means a huge box costs only its visible part.
    const Rect inner =
        Intersect({box.left + inset, box.top + inset, box.right - 1, box.bottom - 1}, state_.clip);
    for (int y = inner.top; y < inner.bottom; ++y)
      FillSpan(y, inner.left, inner.right, state_.brush.color);
  }
  if (!Pens()) return;
  const Point corners[] = {{box.left, box.top},
                           {box.right - 1, box.top},
                           {box.right - 1, box.bottom - 1},
                           {box.left, box.bottom - 1},
                           {box.left, box.top}};
  // Each side leaves out its end pixel and the next side starts on it, so the corners are covered
  // in turn.
  MoveTo(corners[0].x, corners[0].y);
  for (int i = 1; i < 5; ++i) LineTo(corners[i].x, corners[i].y);
  // In a box of one pixel all four sides have zero steps, and this dot is the only one drawn.
  PenDot(corners[0].x, corners[0].y);
}

// Row by row through pixel centres, each row's span mirrored about the box's middle so the
// shape is symmetric; the outline takes each span's ends, reaching sideways to where the
// neighbouring rows begin, and the whole first and last row.
void RasterCanvas::Ellipse(const Rect& box) {
  const int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  const auto inset = [&](int row) {  // pixels left out at the row's start; w for none
    if (row < 0 || row >= h) return w;
    const double t = (row + 0.5 - h / 2.0) / (h / 2.0);
    const double half = w / 2.0 * std::sqrt(std::max(0.0, 1 - t * t));
    // Gives the first pixel whose centre lies inside the curve, capped so that the middle one or
    // two pixels of the row remain. For a 10 by 10 box, row 0 has t = -0.9 and half = 2.18, so 5 -
    // 2.18 - 0.5 = 2.32 rounds up to 3 and the row covers columns 3 to 6.
    return std::clamp(static_cast<int>(std::ceil(w / 2.0 - half - 0.5)), 0, (w - 1) / 2);
  };
  for (int row = 0; row < h; ++row) {
    const int y = box.top + row;
    const int in = inset(row);
    const int left = box.left + in, right = box.right - 1 - in;
    if (Fills()) FillSpan(y, left, right + 1, state_.brush.color);
    if (!Pens()) continue;
    if (row == 0 || row == h - 1) {
      for (int x = left; x <= right; ++x) PenDot(x, y);
      continue;
    }
    const int reach = std::max(in, std::min(inset(row - 1), inset(row + 1)) - 1);
    for (int k = in; k <= reach; ++k) {
      PenDot(box.left + k, y);
      PenDot(box.right - 1 - k, y);
    }
  }
}

// Even-odd fill through pixel centres, then the outline closed.
void RasterCanvas::Polygon(const Point* points, int count) {
  if (!points || count < 2) return;
  if (Fills() && count >= 3) {
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min(top, points[i].y);
      bottom = std::max(bottom, points[i].y);
    }
    top = std::max(top, state_.clip.top);
    bottom = std::min(bottom, state_.clip.bottom - 1);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
      crossings.clear();
      // Vertices have whole coordinates, so a scan line at y + 0.5 never passes through one.
      const double yc = y + 0.5;
      for (int i = 0; i < count; ++i) {
        const Point a = points[i], b = points[(i + 1) % count];
        // Skips edges with both ends on the same side of the scan line. Horizontal edges fall out
        // here too, so the division below never has a zero divisor, and a closed outline leaves an
        // even number of crossings.
        if ((a.y <= yc) == (b.y <= yc)) continue;
        crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // Takes the pixels whose centres lie between the two crossings. Crossings at 0 and 4 give
        // ceil(-0.5) = 0 and ceil(3.5) = 4, so columns 0 to 3 are filled. The limits only spare a
        // walk over columns far off the surface.
        const int left = std::max(static_cast<int>(std::ceil(crossings[k] - 0.5)), -1);
        const int right = std::min(static_cast<int>(std::ceil(crossings[k + 1] - 0.5)), width_ + 1);
        FillSpan(y, left, right, state_.brush.color);
      }
    }
  }
  if (!Pens()) return;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  // If the caller already repeated the first point at the end, this segment has zero steps and
  // draws nothing.
  LineTo(points[0].x, points[0].y);
}

// Uses the colour given instead of the brush and copies it whatever raster operation is selected.
void RasterCanvas::FillRect(const Rect& box, ColorRef color) {
  const Rect area = Intersect(box, state_.clip);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) Plot(x, y, color, RasterOp::kCopyPen);
}

void RasterCanvas::TextOut(int, int, std::string_view) {}
void RasterCanvas::DrawText(const Rect&, std::string_view, unsigned) {}

namespace {

// One pixel of a device-independent image, (x, y) counted from its top row.
ColorRef DibPixel(const DibPixels& image, int x, int y) {
  // Rows are stored bottom row first, so row y from the top is height - 1 - y in memory.
  const int stride = DibPixels::Stride(image.width, image.bit_count);
  const std::uint8_t* row = image.bits + static_cast<std::size_t>(image.height - 1 - y) * stride;
  auto indexed = [&](int index) -> ColorRef {
    // An index beyond the colour table, or a missing table, reads as black instead of running past
    // the table.
    if (index >= image.color_count || !image.colors) return kColorBlack;
    // Table entries take four bytes, blue first, while a ColorRef has red in its low byte, so the
    // order is swapped.
    const std::uint8_t* c = image.colors + 4 * index;
    return c[2] | (c[1] << 8) | (static_cast<ColorRef>(c[0]) << 16);
  };
  switch (image.bit_count) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
      return indexed((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
      return indexed((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
      return indexed(row[x]);
    case 16: {
      const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
      const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // Spreads five bits over the full range, so 31 becomes 255 and 16 becomes 131.
      return (r * 255 / 31) | ((g * 255 / 31) << 8) | ((b * 255 / 31) << 16);
    }
    case 24:
    case 32: {
      const std::uint8_t* p = row + x * (image.bit_count / 8);
      return p[2] | (p[1] << 8) | (static_cast<ColorRef>(p[0]) << 16);
    }
    default:
      return kColorBlack;
  }
}

}  // namespace

// Nearest-neighbour scaling: the pictures this surface makes are small line art.
void RasterCanvas::StretchDib(const Rect& dest, const Rect& source, const DibPixels& image,
                              BlitOp op) {
  // Zero widths and heights are turned away here because the mapping below divides by the
  // destination size.
  if (!image.bits || image.width <= 0 || image.height <= 0 || dest.Width() == 0 ||
      dest.Height() == 0 || source.Width() == 0 || source.Height() == 0)
    return;
  for (int y = std::max(dest.top, state_.clip.top); y < std::min(dest.bottom, state_.clip.bottom);
       ++y) {
    // The offset is counted from the unclipped destination, so clipping hides part of the picture
    // without shifting or rescaling it. With a source 5 high and a destination 10 high, row 7
    // reads source row 3.
    const int sy = source.top + (y - dest.top) * source.Height() / dest.Height();
    if (sy < 0 || sy >= image.height) continue;
    for (int x = std::max(dest.left, state_.clip.left); x < std::min(dest.right, state_.clip.right);
         ++x) {
      const int sx = source.left + (x - dest.left) * source.Width() / dest.Width();
      if (sx < 0 || sx >= image.width) continue;
      Blend(x, y, DibPixel(image, sx, sy), op);
    }
  }
}

std::unique_ptr<Canvas> RasterCanvas::CreateCompatibleCanvas(int width, int height,
                                                             bool monochrome) {
  // An empty size gives null here, although the constructor itself accepts one.
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_unique<RasterCanvas>(width, height, monochrome);
}

void RasterCanvas::StretchBlit(const Rect& dest, Canvas& source, const Rect& source_rect,
                               BlitOp op) {
  if (dest.Width() == 0 || dest.Height() == 0 || source_rect.Width() == 0 ||
      source_rect.Height() == 0)
    return;
  std::vector<ColorRef> from;
  const Size size = source.SurfaceSize();
  const Rect whole = Intersect(source_rect, {0, 0, size.cx, size.cy});
  // The source pixels are copied out before anything is written, so a canvas can be blitted onto
  // itself with overlapping areas.
  if (whole.Width() <= 0 || whole.Height() <= 0 || !source.ReadPixels(whole, &from)) return;
  for (int y = std::max(dest.top, state_.clip.top); y < std::min(dest.bottom, state_.clip.bottom);
       ++y) {
    // Scaled by the full source_rect, not by the part that exists, so a source reaching past its
    // surface keeps its scale; destination pixels that map outside stay as they were.
    const int sy = source_rect.top + (y - dest.top) * source_rect.Height() / dest.Height();
    if (sy < whole.top || sy >= whole.bottom) continue;
    for (int x = std::max(dest.left, state_.clip.left); x < std::min(dest.right, state_.clip.right);
         ++x) {
      const int sx = source_rect.left + (x - dest.left) * source_rect.Width() / dest.Width();
      if (sx < whole.left || sx >= whole.right) continue;
      // `from` starts at the top-left corner of `whole`, hence the subtraction.
      Blend(x, y,
            from[static_cast<std::size_t>(sy - whole.top) * whole.Width() + (sx - whole.left)], op);
    }
  }
}

bool RasterCanvas::ReadPixels(const Rect& area, std::vector<ColorRef>* pixels) {
  // An area reaching past the surface is refused outright, leaving the vector untouched; an empty
  // area inside it succeeds with an empty vector. The clip plays no part in reading.
  if (!pixels || area.left < 0 || area.top < 0 || area.right > width_ || area.bottom > height_ ||
      area.Width() < 0 || area.Height() < 0)
    return false;
  pixels->clear();
  pixels->reserve(static_cast<std::size_t>(area.Width()) * area.Height());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) pixels->push_back(PixelAt(x, y));
  return true;
}

}  // namespace platform
