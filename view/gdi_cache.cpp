/*
 * Selects pens, brushes and fonts into a canvas from three fixed-size caches shared by the whole
 * process. Each select function looks for its key, builds an entry on a miss, and passes the
 * entry's description to the canvas. A hit moves one place forward and a full cache gives up its
 * last place, so entries in frequent use drift away from being replaced. The counters follow the
 * objects created and given up, with stock ones left out. The arrays have no lock, so calls must
 * not run at the same time on several threads.
 */
#include "view/gdi_cache.h"

#include <array>
#include <limits>
#include <cstdlib>
#include <utility>

#include "view/paint_state_services.h"

namespace {

// In all three arrays the filled entries stand at the front without gaps. The search relies on
// this, as it stops at the first unused one.
std::array<PenCacheEntry, kGdiCacheSize> g_pens;
std::array<BrushCacheEntry, kGdiCacheSize> g_brushes;
std::array<FontCacheEntry, kGdiCacheSize> g_fonts;
GdiCacheCounts g_counts;

// Finds `matches` among the filled entries; a hit moves one place forward. Returns the index
// the entry now has, or -1.
template <typename Entry, typename Match>
int FindAndPromote(std::array<Entry, kGdiCacheSize>& cache, Match matches) {
  for (int i = 0; i < kGdiCacheSize && cache[i].used; ++i) {
    if (!matches(cache[i])) continue;
    if (i == 0) return 0;
    // The neighbour moves back in exchange, so a caller must use the returned index: a hit at 5 is
    // now at 4.
    std::swap(cache[i], cache[i - 1]);
    return i - 1;
  }
  return -1;
}

// The place for a new entry: the first empty one, else the last, whose object is given up.
template <typename Entry>
int PlaceForNew(std::array<Entry, kGdiCacheSize>& cache, bool (*owns_object)(const Entry&)) {
  for (int i = 0; i < kGdiCacheSize; ++i) {
    if (!cache[i].used) return i;
  }
  if (owns_object(cache[kGdiCacheSize - 1])) ++g_counts.destroyed;
  // Clearing the whole entry matters for fonts, which write the face name only when one is given
  // and would otherwise keep the old one.
  cache[kGdiCacheSize - 1] = Entry{};
  return kGdiCacheSize - 1;
}

// Keeps the low 24 bits; anything above them in the record's colour is dropped.
platform::ColorRef Rgb(int colour) { return static_cast<platform::ColorRef>(colour) & 0xFFFFFF; }

// Device width of a new pen: 0 is the one-pixel cosmetic pen.
int DevicePenWidth(int width) {
  // Widths 3, 5 to 99 and 0 stay as they are, 4 becomes 5 and 116 becomes 1. Everything else, 1
  // and 2 included, ends as the cosmetic pen.
  if (width == 3) return 3;
  if (width == 4) return 5;
  if (width == 116) return 1;
  if (width == 0 || (width >= 5 && width <= 99)) return width;
  return 0;
}

PenCacheEntry MakePen(int width, int style, int colour) {
  PenCacheEntry entry;
  entry.used = true;
  // The entry keeps the width asked for, not the device width, because the lookup compares against
  // the request.
  entry.width = width;
  entry.style = style;
  entry.colour = colour;
  // Colour and width do not affect a null pen but remain part of its key, so two such requests can
  // fill two places.
  if (style == kPenStyleNone) {
    entry.stock = true;
    entry.pen = platform::Pen{platform::PenStyle::kNull, 0, platform::kColorBlack};
  } else if (width == 1 && style == kPenStyleSolid && (colour == 0 || colour == 0xFFFFFF)) {
    // Solid black and white pens of width 1 count as stock, so they add nothing to the counters
    // when made or replaced.
    entry.stock = true;
    entry.pen = platform::Pen{platform::PenStyle::kSolid, 0, Rgb(colour)};
  } else {
    platform::PenStyle device_style = platform::PenStyle::kSolid;
    if (style == kPenStyleDash) device_style = platform::PenStyle::kDash;
    if (style == kPenStyleDot) device_style = platform::PenStyle::kDot;
    if (style == kPenStyleDashDot) device_style = platform::PenStyle::kDashDot;
    entry.pen = platform::Pen{device_style, DevicePenWidth(width), Rgb(colour)};
    ++g_counts.created;
  }
  return entry;
}

BrushCacheEntry MakeBrush(int fill_kind, int colour) {
  BrushCacheEntry entry;
  entry.used = true;
  entry.fill_kind = fill_kind;
  entry.colour = colour;
  // Taken as stock until the fill kind proves otherwise; the cases that return early depend on it.
  entry.stock = true;
  using platform::Brush;
  switch (fill_kind) {
    case kFillNone:
      entry.brush = Brush{true, platform::kColorWhite, platform::kHatchNone};
      return entry;
    case kFillLightGrey:
      entry.brush = Brush{false, kStockLightGrey, platform::kHatchNone};
      return entry;
    case kFillGrey:
      entry.brush = Brush{false, kStockGrey, platform::kHatchNone};
      return entry;
    case kFillDarkGrey:
      entry.brush = Brush{false, kStockDarkGrey, platform::kHatchNone};
      return entry;
    default:
      break;
  }
  entry.stock = false;
  int hatch = fill_kind;  // other kinds are handed to the hatch brush as its style
  if (fill_kind == kFillSolid) {
    // Only solid black and white are stock. A hatch in the same colours is counted as a created
    // object.
    entry.stock = colour == 0 || colour == 0xFFFFFF;
    hatch = platform::kHatchNone;
  } else if (fill_kind == kFillForwardDiagonal) {
    hatch = platform::kHatchForwardDiagonal;
  } else if (fill_kind == kFillBackwardDiagonal) {
    hatch = platform::kHatchBackwardDiagonal;
  } else if (fill_kind == kFillHorizontal) {
    hatch = platform::kHatchHorizontal;
  } else if (fill_kind == kFillVertical) {
    hatch = platform::kHatchVertical;
  }
  entry.brush = Brush{false, Rgb(colour), hatch};
  if (!entry.stock) ++g_counts.created;
  return entry;
}

int FontHeight(int height) {
  // Heights -5 to -1 are codes for sizes around the stock height, with -3 the stock height itself.
  // Other values count by magnitude, so -20 gives 20.
  switch (height) {
    case -5:
      return kStockFontHeight + 10;
    case -4:
      return kStockFontHeight + 5;
    case -3:
      return kStockFontHeight;
    case -2:
      return kStockFontHeight - 2;
    case -1:
      return kStockFontHeight - 4;
    default:
      // A damaged record's INT_MIN has no int magnitude: the largest height stands for it.
      return height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                       : std::abs(height);
  }
}

// These three tests must agree with what the code above counts as created, or the destroyed count
// would drift from it.
bool PenOwnsObject(const PenCacheEntry& e) { return e.used && !e.stock; }
bool BrushOwnsObject(const BrushCacheEntry& e) { return e.used && !e.stock; }
bool FontOwnsObject(const FontCacheEntry& e) { return e.used; }

}  // namespace

platform::Pen SelectCachedPen(platform::Canvas* canvas, int width, int style, int colour) {
  width &= 0xFFFF;
  // Larger widths are in units of 1024, so 2048 becomes 2. This happens before the lookup, so that
  // both forms of a width find the same entry.
  if (width > 1023) width /= 1024;
  // One test an entry instead of three: a repaint asks for a pen per record.
  int index = FindAndPromote(g_pens, [&](const PenCacheEntry& e) {
    // Each XOR is zero only for equal values, so the combined result is zero only when all three
    // match.
    return ((e.width ^ width) | (e.style ^ style) | (e.colour ^ colour)) == 0;
  });
  if (index < 0) {
    index = PlaceForNew(g_pens, &PenOwnsObject);
    g_pens[index] = MakePen(width, style, colour);
  }
  return canvas->SelectPen(g_pens[index].pen);
}

platform::Brush SelectCachedBrush(platform::Canvas* canvas, int fill_kind, int colour) {
  int index = FindAndPromote(g_brushes, [&](const BrushCacheEntry& e) {
    return ((e.fill_kind ^ fill_kind) | (e.colour ^ colour)) == 0;
  });
  if (index < 0) {
    index = PlaceForNew(g_brushes, &BrushOwnsObject);
    g_brushes[index] = MakeBrush(fill_kind, colour);
  }
  return canvas->SelectBrush(g_brushes[index].brush);
}

platform::Font SelectCachedFont(platform::Canvas* canvas, const char* face, int height,
                                int escapement, int style) {
  int index = FindAndPromote(g_fonts, [&](const FontCacheEntry& e) {
    // The numbers are compared first, so the face text is looked at only when they all agree.
    if (e.height != height || e.style != style || e.escapement != escapement) return false;
    // A request without a face matches only an entry made without one, even if the default face
    // has the name another entry asked for.
    if (face == nullptr || !e.has_face) return face == nullptr && !e.has_face;
    return e.face == face;
  });
  if (index < 0) {
    index = PlaceForNew(g_fonts, &FontOwnsObject);
    FontCacheEntry& entry = g_fonts[index];
    entry.used = true;
    entry.has_face = face != nullptr;
    if (face != nullptr) entry.face = face;
    entry.height = height;
    entry.style = style;
    entry.escapement = escapement;
    platform::Font font;
    font.height = FontHeight(height);
    font.escapement = escapement;
    font.weight = (style & kFontBold) ? platform::kFontWeightBold : platform::kFontWeightNormal;
    font.italic = (style & kFontItalic) != 0;
    font.underline = (style & kFontUnderline) != 0;
    font.strike_out = (style & kFontStrikeOut) != 0;
    // The language's face is looked up only when the entry is made. A later change of language
    // reaches a cached default font only once the entry is replaced or ResetGdiCaches is called.
    font.face = face != nullptr ? std::string(face) : GetPaintServices().FontFaceForLanguage();
    // Only the font's own name is cut to 32 characters. The key keeps the full name, so a long one
    // is still found next time.
    if (font.face.size() > 32) font.face.resize(32);
    entry.font = font;
    ++g_counts.created;
  }
  return canvas->SelectFont(g_fonts[index].font);
}

// These accessors throw std::out_of_range for an index outside the cache. The reference is to the
// place, whose contents change as entries move.
const PenCacheEntry& PenCacheAt(int index) { return g_pens.at(index); }
const BrushCacheEntry& BrushCacheAt(int index) { return g_brushes.at(index); }
const FontCacheEntry& FontCacheAt(int index) { return g_fonts.at(index); }
GdiCacheCounts GetGdiCacheCounts() { return g_counts; }

// Empties the caches and zeroes the counters together; the entries dropped here are not counted as
// destroyed.
void ResetGdiCaches() {
  g_pens.fill(PenCacheEntry{});
  g_brushes.fill(BrushCacheEntry{});
  g_fonts.fill(FontCacheEntry{});
  g_counts = {};
}
