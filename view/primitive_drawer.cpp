#include "view/primitive_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "view/bitmap_picture.h"
#include "view/gdi_cache.h"
#include "view/gif_picture.h"
#include "view/metafile_format.h"
#include "view/metafile_picture.h"
#include "view/paint_state.h"
#include "view/paint_state_services.h"
#include "view/primitive_drawer_internal.h"

namespace {

constexpr int kQuarterTurn1024 = 90 * 1024;
constexpr int kUnitsPerPixelAtFullSize = 1024;

// Page transforms of one point: turn by 90 degrees, mirror, then the page offset.
struct PageTransform {
  int rotation_height = -1, mirror_width = -1, offset_x = 0, offset_y = 0;
  void Apply(int& x, int& y) const {
    if (rotation_height > 0) {
      const int old_x = x;
      x = y;
      y = rotation_height - old_x;
    }
    if (mirror_width > 0) x = mirror_width - x;
    x -= offset_x;
    y -= offset_y;
  }
};

// Angles below 1024 in magnitude are whole degrees. The test is on the signed value: a damaged
// record's INT_MIN has no int magnitude and would pass for a small angle.
bool InDegrees(int angle) { return angle > -1024 && angle < 1024; }

int ToArcUnits(int angle) { return InDegrees(angle) ? angle * 1024 : angle; }

// The record's box and angles after the page transforms; the record itself is not touched.
DrawerGeometry TransformGeometry(const DrawPrimitive& r, const PageTransform& page) {
  DrawerGeometry g;
  g.x1 = r.x1;
  g.y1 = r.y1;
  g.x2 = r.x2;
  g.y2 = r.y2;
  g.alignment = r.alignment;
  g.angle = r.angle;
  const bool text = r.type == DrawPrimitiveType::kText;
  const bool arc = r.type == DrawPrimitiveType::kArc || r.type == DrawPrimitiveType::kPie;
  if (page.rotation_height > 0) {
    const int h = page.rotation_height;
    const int x1 = g.x1, x2 = g.x2;
    g.x1 = g.y1;
    g.x2 = g.y2;
    g.y1 = h - x1;
    g.y2 = h - x2;
    if (text) {
      g.y1 = h - x2;
      g.y2 = h - x1;  // the text box keeps its top above its bottom
      g.angle += 900;
      g.alignment = RotateTextAlignment(90, g.alignment);
    } else if (arc) {
      // Both angles turn a quarter; degrees are brought to 1/1024 degree first so the sum
      // keeps its meaning.
      g.alignment = ToArcUnits(g.alignment) + kQuarterTurn1024;
      g.angle = ToArcUnits(g.angle) + kQuarterTurn1024;
      std::swap(g.y1, g.y2);
    } else if (r.type == DrawPrimitiveType::kRectangle) {
      std::swap(g.y1, g.y2);
    }
  }
  if (page.mirror_width > 0) {
    const int w = page.mirror_width;
    if (text) {
      const int x1 = g.x1;
      g.x1 = w - g.x2;
      g.x2 = w - x1;
      const int lr = g.alignment & (kAlignLeft | kAlignRight);
      g.alignment &= ~(kAlignLeft | kAlignRight);
      if (lr & kAlignLeft) g.alignment |= kAlignRight;
      if (lr & kAlignRight) g.alignment |= kAlignLeft;
    } else {
      g.x1 = w - g.x1;
      g.x2 = w - g.x2;
      if (arc) std::swap(g.alignment, g.angle);
    }
  }
  g.x1 -= page.offset_x;
  g.x2 -= page.offset_x;
  g.y1 -= page.offset_y;
  g.y2 -= page.offset_y;
  return g;
}

// Culled when wholly outside the visible rectangle (screen paints only).
bool IsCulled(const DrawPrimitive& r, const PaintState& state, int u) {
  if (GetDrawTarget() != kDrawTargetScreen || state.symbol_bitmap != 0) return false;
  if (state.visible_left < 0 || state.visible_right < 0 || state.visible_top < 0 ||
      state.visible_bottom < 0) {
    return false;
  }
  const bool single_point = r.x1 == r.x2 && r.y1 == r.y2;
  const bool cull = r.type == DrawPrimitiveType::kLine ||
                    (r.type == DrawPrimitiveType::kText && (!single_point || r.justify != 0));
  if (!cull) return false;
  const int left = std::min(r.x1, r.x2) / u, right = std::max(r.x1, r.x2) / u;
  const int top = std::min(r.y1, r.y2) / u, bottom = std::max(r.y1, r.y2) / u;
  return left > state.visible_right || right < state.visible_left || top > state.visible_bottom ||
         bottom < state.visible_top;
}

platform::Rect BoxInclusive(const DrawerGeometry& g) {
  const int a = g.DeviceX(g.x1), b = g.DeviceX(g.x2), c = g.DeviceY(g.y1), d = g.DeviceY(g.y2);
  // Corners in either order cover both end pixels.
  return {std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
}

double AngleRadians(int angle) {
  return InDegrees(angle) ? angle * 0.017453292519943295 : angle * 1.7044230976507124e-05;
}

void DrawArc(const DrawPrimitive& r, const DrawerGeometry& g, platform::Canvas* canvas) {
  const int u = g.units_per_pixel;
  // In 64 bits: the corners of a damaged record may lie further apart than an int holds, and
  // a half-width of 2^31 must not wrap to INT_MIN, whose magnitude an int cannot take.
  const auto half = [u](int from, int to) {
    const long long h = ((static_cast<long long>(to) - from + 1) / u) / 2;
    return static_cast<int>(std::clamp<long long>(h, -std::numeric_limits<int>::max(),
                                                  std::numeric_limits<int>::max()));
  };
  const int a = half(g.x1, g.x2);
  const int b = half(g.y1, g.y2);
  if (std::min(std::abs(a), std::abs(b)) < 1) return;  // below one pixel: nothing to see
  const double factor = std::max(std::abs(a), std::abs(b)) <= 100 ? 100.0 : 1.0;
  const int cx = g.DeviceX(g.x1) + a, cy = g.DeviceY(g.y1) + b;
  const double s = AngleRadians(g.alignment), e = AngleRadians(g.angle);
  const platform::Point start{static_cast<int>(cx + factor * a * std::cos(s)),
                              static_cast<int>(cy - factor * b * std::sin(s))};
  const platform::Point end{static_cast<int>(cx + factor * a * std::cos(e)),
                            static_cast<int>(cy - factor * b * std::sin(e))};
  if (r.fill_kind == kFillSolid)
    canvas->Pie(BoxInclusive(g), start, end);
  else
    canvas->Arc(BoxInclusive(g), start, end);
}

void DrawLine(const DrawerGeometry& g, platform::Canvas* canvas) {
  int x1 = g.DeviceX(g.x1), y1 = g.DeviceY(g.y1), x2 = g.DeviceX(g.x2), y2 = g.DeviceY(g.y2);
  // Upright and level lines run downwards and rightwards so the open end is the same pixel
  // whichever way the record stores them.
  if (x1 == x2 && y1 > y2) std::swap(y1, y2);
  if (y1 == y2 && x1 > x2) std::swap(x1, x2);
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

void DrawMarkers(const DrawPrimitive& r, const DrawerGeometry& g, const PageTransform& page,
                 platform::Canvas* canvas) {
  const int* points = Points(r);
  const int count = PointCount(r);
  if (points == nullptr || count <= 0) return;
  const int marker = MarkerKind(r);
  for (int i = 0; i < count; ++i) {
    int x = points[2 * i], y = points[2 * i + 1];
    page.Apply(x, y);
    const int dx = g.DeviceX(x), dy = g.DeviceY(y);
    if (marker == 1 || marker == 2) {
      const int n = marker;  // arm length
      canvas->MoveTo(dx, dy - n);
      canvas->LineTo(dx, dy + n + 1);
      canvas->MoveTo(dx - n, dy);
      canvas->LineTo(dx + n + 1, dy);
    } else {
      canvas->SetPixel(dx, dy, static_cast<platform::ColorRef>(r.line_color) & 0xFFFFFF);
    }
  }
}

void DrawPolygon(const DrawPrimitive& r, const DrawerGeometry& g, const PageTransform& page,
                 PaintState& state, platform::Canvas* canvas) {
  const int* points = Points(r);
  const int count = PointCount(r);
  // The device buffer holds 32 points; a longer list would be drawn wrongly cut, so it is not
  // drawn at all.
  if (points == nullptr || count <= 0 || count > kPolygonBufferPoints) return;
  for (int i = 0; i < count; ++i) {
    int x = points[2 * i], y = points[2 * i + 1];
    page.Apply(x, y);
    state.polygon[i] = {g.DeviceX(x), g.DeviceY(y)};
  }
  canvas->Polygon(state.polygon.data(), count);
}

void DrawBitmapFileRecord(const DrawPrimitive& r, const DrawerGeometry& g,
                          platform::Canvas* canvas) {
  const int u = g.units_per_pixel;
  const double zoom = 1024.0 / u;
  // The record's box names its last pixel (a measured bitmap is w x 1024 - 1024 wide): the clip
  // ends one pixel's units past it, or the last column and row would be cut off.
  const platform::Rect clip{
      0, 0, static_cast<int>(static_cast<double>(g.x2 + kUnitsPerPixelAtFullSize) / u - g.origin_x),
      static_cast<int>(static_cast<double>(g.y2 + kUnitsPerPixelAtFullSize) / u - g.origin_y)};
  GetPaintServices().DrawBitmapFile(r, canvas, g.DeviceX(g.x1), g.DeviceY(g.y1), zoom, clip);
}

// A GIF or bitmap picture in memory: on a printer page stretched by the page's place, on a
// screen through its kept device copies.
void DrawPictureObject(const DrawPrimitive& r, const DrawerGeometry& g, const PaintState& state,
                       platform::Canvas* canvas) {
  if (r.picture == nullptr) return;
  const double z = 1024.0 / g.units_per_pixel;
  const bool gif = r.type == DrawPrimitiveType::kGifPicture;
  auto* gif_picture = reinterpret_cast<view::CGifPicture*>(r.picture);
  auto* bitmap_picture = reinterpret_cast<view::CBitmapPicture*>(r.picture);
  if (state.printing) {
    const int x = static_cast<int>(g.origin_x / z + state.page_offset_x / 1024);
    const int y = static_cast<int>(g.origin_y / z + state.page_offset_y / 1024);
    if (gif)
      gif_picture->DrawForPrint(*canvas, z, x, y);
    else
      bitmap_picture->DrawForPrint(*canvas, z, x, y);
    return;
  }
  const platform::Point at{g.DeviceX(g.x1), g.DeviceY(g.y1)};
  const platform::Rect box{0, 0, static_cast<int>(1280 * z), static_cast<int>(1024 * z)};
  if (gif)
    gif_picture->Draw(*canvas, at, box, z);
  else
    bitmap_picture->Draw(*canvas, at, box, z);
}

void DrawMetafileFileRecord(const DrawPrimitive& r, const DrawerGeometry& g,
                            platform::Canvas* canvas) {
  view::MetafilePlacement place;
  place.units_per_pixel = g.units_per_pixel;
  place.x = g.DeviceX(g.x1);
  place.y = g.DeviceY(g.y1);
  place.box_width = g.DeviceX(g.x2) - place.x + 1;
  place.box_height = g.DeviceY(g.y2) - place.y + 1;
  view::DrawMetafilePicture(&r, *canvas, place, {});
}

// Metafile bits carried by the record: played in black and white into a bitmap of the box's
// grid size, then laid over the device by AND, stretched when the sizes differ.
void DrawEmbeddedMetafile(const DrawPrimitive& r, const DrawerGeometry& g,
                          platform::Canvas* canvas) {
  const auto* bits = static_cast<const std::uint8_t*>(MetafileBits(r));
  const int size = DataSize(r);
  if (bits == nullptr || size <= 0) return;
  const long long w = (static_cast<long long>(g.x2) - g.x1) / 1024 + 1;
  const long long h = (static_cast<long long>(g.y2) - g.y1) / 1024 + 1;
  constexpr long long kLargestSide = 32767;
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return;
  std::unique_ptr<platform::Canvas> mono =
      canvas->CreateCompatibleCanvas(static_cast<int>(w), static_cast<int>(h), true);
  if (!mono) return;
  const platform::Rect source{0, 0, static_cast<int>(w), static_cast<int>(h)};
  mono->FillRect(source, platform::kColorWhite);
  view::PlayMetafile(bits, static_cast<std::size_t>(size), *mono, source, nullptr);
  const int shrink = size >= 2000 ? 1 : (size >= 500 ? 2 : 4);
  const double stretch = MetafileStretch(r) > 0 ? MetafileStretch(r) / 1024.0 : 1.0;
  const int u = g.units_per_pixel;
  const long long dest_w = static_cast<long long>(stretch * shrink * (g.x2 / u - g.x1 / u + 1));
  const long long dest_h = static_cast<long long>(stretch * shrink * (g.y2 / u - g.y1 / u + 1));
  if (dest_w < 1 || dest_h < 1 || dest_w > kLargestSide * 16 || dest_h > kLargestSide * 16) return;
  const int x = g.DeviceX(g.x1), y = g.DeviceY(g.y1);
  const platform::Rect dest{x, y, x + static_cast<int>(dest_w), y + static_cast<int>(dest_h)};
  if (dest_w == w && dest_h == h) {
    canvas->StretchBlit(dest, *mono, source, platform::BlitOp::kSrcAnd);
    return;
  }
  const platform::StretchMode old = canvas->SetStretchMode(platform::StretchMode::kBlackOnWhite);
  canvas->StretchBlit(dest, *mono, source, platform::BlitOp::kSrcAnd);
  canvas->SetStretchMode(old);
}

// Steps of one record with a device current.
int DrawRecord(DrawPrimitive& r, PaintState& state) {
  platform::Canvas* canvas = state.drawing;
  const int u = state.units_per_pixel > 0 ? state.units_per_pixel : 1024;
  if (IsCulled(r, state, u)) return 0;
  const PageTransform page{state.page_rotation_height, state.page_mirror_width, state.page_offset_x,
                           state.page_offset_y};
  DrawerGeometry g = TransformGeometry(r, page);
  g.units_per_pixel = u;
  g.origin_x = state.origin_x + state.origin_shift_x / 1024;
  g.origin_y = state.origin_y + state.origin_shift_y / 1024;

  const DrawPrimitiveType type = r.type;
  const bool no_objects = type == DrawPrimitiveType::kText ||
                          type == DrawPrimitiveType::kBitmapFile ||
                          type == DrawPrimitiveType::kEmbeddedMetafile;
  if (!no_objects) {
    const platform::Pen old_pen =
        SelectCachedPen(canvas, DrawnPenWidth(r), r.pen_style, r.line_color);
    if (!state.has_saved_pen) {
      state.saved_pen = old_pen;
      state.has_saved_pen = true;
    }
    if (type != DrawPrimitiveType::kLine) {
      const platform::Brush old_brush = SelectCachedBrush(
          canvas, r.fill_kind, r.fill_kind == kFillSolid ? r.fill_color : r.line_color);
      if (!state.has_saved_brush) {
        state.saved_brush = old_brush;
        state.has_saved_brush = true;
      }
    }
  }
  switch (type) {
    case DrawPrimitiveType::kLine:
      DrawLine(g, canvas);
      break;
    case DrawPrimitiveType::kMarkers:
      if (GetDrawTarget() == kDrawTargetScreen) DrawMarkers(r, g, page, canvas);
      break;
    case DrawPrimitiveType::kRectangle:
      if (r.flags & kPrimFlagFocusRect)
        canvas->DrawFocusRect(BoxInclusive(g));
      else
        canvas->Rectangle(BoxInclusive(g));
      break;
    case DrawPrimitiveType::kEllipse:
      canvas->Ellipse(BoxInclusive(g));
      break;
    case DrawPrimitiveType::kArc:
    case DrawPrimitiveType::kPie:
      DrawArc(r, g, canvas);
      break;
    case DrawPrimitiveType::kPolygon:
      DrawPolygon(r, g, page, state, canvas);
      break;
    case DrawPrimitiveType::kText:
      DrawTextPrimitive(r, g, canvas);
      break;
    case DrawPrimitiveType::kBitmapFile:
      DrawBitmapFileRecord(r, g, canvas);
      break;
    case DrawPrimitiveType::kGifPicture:
    case DrawPrimitiveType::kBitmapPicture:
      DrawPictureObject(r, g, state, canvas);
      break;
    case DrawPrimitiveType::kMetafileFile:
      DrawMetafileFileRecord(r, g, canvas);
      break;
    case DrawPrimitiveType::kEmbeddedMetafile:
      DrawEmbeddedMetafile(r, g, canvas);
      break;
    default:
      break;  // unknown types draw nothing
  }
  return 1;
}

}  // namespace

int RotateTextAlignment(int angle, int alignment) {
  const int turn = angle % 360;
  if (turn == 0) return alignment;
  static const int kMaps[3][4] = {// results for bits 1, 2, 4, 8
                                  {kAlignBottom, kAlignTop, kAlignLeft, kAlignRight},   // 90
                                  {kAlignRight, kAlignLeft, kAlignBottom, kAlignTop},   // 180
                                  {kAlignTop, kAlignBottom, kAlignRight, kAlignLeft}};  // 270
  int map = -1;
  if (turn == 90) map = 0;
  if (turn == 180) map = 1;
  if (turn == 270) map = 2;
  if (map < 0) return 0;
  int result = alignment & kAlignCentre;
  const int bits[4] = {kAlignLeft, kAlignRight, kAlignTop, kAlignBottom};
  for (int i = 0; i < 4; ++i) {
    if (alignment & bits[i]) result |= kMaps[map][i];
  }
  return result;
}

int DrawSymbolPrimitives(DrawPrimitive& record) {
  if (GetDrawTarget() == kDrawTargetMarkedCopy && record.mark != 1) return 0;
  PaintState& state = GetPaintState();
  if (state.drawing != nullptr) return DrawRecord(record, state);

  // Outside a paint: draw straight into the sheet's first view.
  ViewCanvas view;
  PaintServices& services = GetPaintServices();
  if (!services.AcquireViewCanvas(record.sheet_row, &view) || view.canvas == nullptr) return 1;
  state.drawing = view.canvas;
  state.units_per_pixel = view.units_per_pixel;
  state.origin_x = view.scroll_x;
  state.origin_y = view.scroll_y;
  state.has_saved_pen = state.has_saved_brush = state.has_saved_font = false;
  DrawRecord(record, state);
  RestoreSavedObjects();
  services.ReleaseViewCanvas(record.sheet_row, view.canvas);
  state.drawing = nullptr;
  state.units_per_pixel = 0;
  return 1;
}
