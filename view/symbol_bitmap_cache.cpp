/*
 * Keeps drawn symbols as bitmaps in a list ordered by use, and copies one to the screen when the
 * same symbol is asked for again with the same scale, keys and window colour. On a miss
 * DrawCachedSymbol makes room from the back, puts a blank bitmap at the front and points the
 * shared paint state at it, so the caller's usual drawing lands there. FinishCachedSymbol or
 * AbandonCachedSymbol must follow, since both give the paint state back. One static CacheState
 * holds the settings, entries, byte count and the rendering under way.
 */
#include "view/symbol_bitmap_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "view/paint_state.h"

namespace {

// The fields from hash to window_colour form the key that a hit must match in full. The centre is
// the symbol's middle in bitmap pixels, border included, and is what a blit lines up on.
struct Entry {
  int hash = 0;
  std::string name;
  int units_per_pixel = 0;
  int key1 = 0, key2 = 0;
  platform::ColorRef window_colour = 0;
  std::int64_t bytes = 0;
  std::unique_ptr<platform::Canvas> bitmap;
  int width = 0, height = 0;
  int centre_x = 0, centre_y = 0;
};

// Entries that hit within the first places keep them, so the hottest symbols do not shuffle.
constexpr std::size_t kSteadyPlaces = 5;
constexpr int kBorderPixels = 2;  // free pixels around the symbol inside its bitmap

// The paint state as it was before the redirection, kept so that EndRendering can restore it. The
// entry pointer is borrowed from the list, so that entry must not be removed while active is set.
struct Rendering {
  bool active = false;
  Entry* entry = nullptr;
  platform::Canvas* drawing = nullptr;
  int units_per_pixel = 0;
  int origin_x = 0, origin_y = 0;
};

// total_bytes stays the sum of the entries' bytes, the half-drawn one included, so code that adds
// or removes an entry must adjust it too.
struct CacheState {
  SymbolBitmapCacheSettings settings;
  std::vector<std::unique_ptr<Entry>> entries;  // use order, most recent first
  std::int64_t total_bytes = 0;
  Rendering rendering;
};

CacheState& Cache() {
  static CacheState state;
  return state;
}

// Asked on each draw, so changed settings or a switch to printing take effect at the next symbol
// without clearing the entries.
bool CacheUsable() {
  const SymbolBitmapCacheSettings& settings = Cache().settings;
  return settings.enabled && settings.capacity >= 1 && settings.byte_limit >= 1 &&
         GetDrawTarget() == kDrawTargetScreen && !GetPaintState().printing;
}

// Monochrome rows are padded to 16 bits, colour pixels take four bytes.
std::int64_t BitmapBytes(std::int64_t width, std::int64_t height, bool colour) {
  // A monochrome row 17 pixels wide takes (17 + 15) / 16 = 2 words, so 4 bytes; in colour it takes
  // 68.
  const std::int64_t row = colour ? width * 4 : ((width + 15) / 16) * 2;
  return row * height;
}

// The list must not be empty. Its bytes are taken off before the entry is freed.
void DropBack(CacheState& cache) {
  cache.total_bytes -= cache.entries.back()->bytes;
  cache.entries.pop_back();
}

// Places the bitmap by the symbol's centre, with the size coming from the entry. With 100 units
// per pixel, x 1050 and w 500, the centre falls on pixel 13; less a centre_x of 5 the left edge is
// pixel 8, two border pixels before the symbol's own pixel 10. The AND leaves the sheet as it was
// wherever the bitmap is white.
void BlitEntry(const Entry& entry, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  PaintState& state = GetPaintState();
  const std::int64_t u = state.units_per_pixel;
  const auto left = static_cast<int>((x + w / 2) / u - entry.centre_x - state.origin_x);
  const auto top = static_cast<int>((y + h / 2) / u - entry.centre_y - state.origin_y);
  state.drawing->StretchBlit({left, top, left + entry.width, top + entry.height}, *entry.bitmap,
                             {0, 0, entry.width, entry.height}, platform::BlitOp::kSrcAnd);
}

// Gives the paint state back after a rendering; the entry stays.
void EndRendering(CacheState& cache) {
  PaintState& state = GetPaintState();
  state.drawing = cache.rendering.drawing;
  state.units_per_pixel = cache.rendering.units_per_pixel;
  state.origin_x = cache.rendering.origin_x;
  state.origin_y = cache.rendering.origin_y;
  state.symbol_bitmap = 0;
  cache.rendering = Rendering{};
}

}  // namespace

SymbolBitmapCacheSettings& GetSymbolBitmapCacheSettings() { return Cache().settings; }

// XORs the byte pairs until one has no second byte, so a last odd byte is left out: "AB" and "ABC"
// both give 0x4241. Equal hashes therefore prove nothing, and callers compare the names as well. A
// name of one character gives that character's code, a null or empty one 0.
int SymbolNameHash(const char* name) {
  if (name == nullptr) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(name);
  const std::size_t length = std::strlen(name);
  // Bytes at or past the NUL count 0 and are never read.
  auto word = [&](std::size_t k) {
    const std::size_t i = k * 2;
    const unsigned low = i < length ? bytes[i] : 0;
    const unsigned high = i + 1 < length ? bytes[i + 1] : 0;
    return low | (high << 8);
  };
  unsigned hash = word(0);
  if (hash >= 256) {
    for (std::size_t k = 1;; ++k) {
      const unsigned next = word(k);
      if (next < 256 || (next & 0xFF) == 0) break;
      hash ^= next;
    }
  }
  return static_cast<int>(hash & 0xFFFF);
}

int DrawCachedSymbol(const char* name, int x, int y, int w, int h, int key1, int key2,
                     int colour_flag) {
  CacheState& cache = Cache();
  if (!CacheUsable()) return 0;
  // One rendering at a time: a symbol drawn inside another goes into that one's bitmap.
  if (cache.rendering.active) return 0;
  PaintState& state = GetPaintState();
  if (state.drawing == nullptr || state.units_per_pixel <= 0 || name == nullptr) return 0;
  if (w < 0 || h < 0) return 0;
  const std::int64_t u = state.units_per_pixel;
  const std::int64_t x64 = x, y64 = y, w64 = w, h64 = h;
  // The visible bounds are in pixels; if one of them is negative the test is skipped. A symbol
  // wholly outside counts as done, and no bitmap is made for it.
  if (state.visible_left >= 0 && state.visible_right >= 0 && state.visible_top >= 0 &&
      state.visible_bottom >= 0) {
    if (x64 / u > state.visible_right || (x64 + w64) / u < state.visible_left ||
        y64 / u > state.visible_bottom || (y64 + h64) / u < state.visible_top) {
      return 1;
    }
  }

  const int hash = SymbolNameHash(name);
  const platform::ColorRef window = cache.settings.window_colour;
  for (std::size_t i = 0; i < cache.entries.size(); ++i) {
    const Entry& entry = *cache.entries[i];
    if (entry.hash != hash || entry.units_per_pixel != state.units_per_pixel ||
        entry.key1 != key1 || entry.key2 != key2 || entry.window_colour != window ||
        entry.name != name) {
      continue;
    }
    // The entry found, wherever it now stands: a hit within the steady places stays where it
    // is, so the front entry is another symbol's.
    const Entry& hit = entry;
    // Rotating moves the owning pointers and not the entries, so the reference to the hit stays
    // good. A hit at index 7 goes to the front and the seven before it move back one place.
    if (i >= kSteadyPlaces) {
      std::rotate(cache.entries.begin(), cache.entries.begin() + static_cast<std::ptrdiff_t>(i),
                  cache.entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    BlitEntry(hit, x64, y64, w64, h64);
    return 1;
  }

  // Miss: a bitmap that the byte limit could never hold is drawn directly.
  const std::int64_t width = w64 / u + 5, height = h64 / u + 5;
  const std::int64_t bytes = BitmapBytes(width, height, colour_flag != 0);
  if (bytes > cache.settings.byte_limit) return 0;
  // Ends at the latest with an empty list, because the new bitmap alone fits the limit. No
  // rendering is active here, so an entry being drawn cannot be dropped.
  while (!cache.entries.empty() && cache.total_bytes + bytes > cache.settings.byte_limit) {
    DropBack(cache);
  }
  std::unique_ptr<platform::Canvas> bitmap = state.drawing->CreateCompatibleCanvas(
      static_cast<int>(width), static_cast<int>(height), colour_flag == 0);
  // Without a bitmap the paint state is still untouched and no rendering is active, so the
  // caller's drawing goes straight to the screen.
  if (!bitmap) return 0;
  // Leaves one place free for the new entry: with a capacity of 256 at most 255 remain.
  while (!cache.entries.empty() &&
         cache.entries.size() >= static_cast<std::size_t>(cache.settings.capacity)) {
    DropBack(cache);
  }
  auto entry = std::make_unique<Entry>();
  entry->hash = hash;
  entry->name = name;
  entry->units_per_pixel = state.units_per_pixel;
  entry->key1 = key1;
  entry->key2 = key2;
  entry->window_colour = window;
  entry->bytes = bytes;
  entry->width = static_cast<int>(width);
  entry->height = static_cast<int>(height);
  entry->centre_x = static_cast<int>((x64 + w64 / 2) / u - x64 / u + kBorderPixels);
  entry->centre_y = static_cast<int>((y64 + h64 / 2) / u - y64 / u + kBorderPixels);
  entry->bitmap = std::move(bitmap);
  // White is what the AND blit leaves out, so the symbol's surroundings must start white.
  entry->bitmap->FillRect({0, 0, entry->width, entry->height}, platform::kColorWhite);
  cache.total_bytes += bytes;

  // The old drawing, scale and origin have to be saved before the lines below overwrite them.
  cache.rendering.active = true;
  cache.rendering.entry = entry.get();
  cache.rendering.drawing = state.drawing;
  cache.rendering.units_per_pixel = state.units_per_pixel;
  cache.rendering.origin_x = state.origin_x;
  cache.rendering.origin_y = state.origin_y;
  state.drawing = entry->bitmap.get();
  state.symbol_bitmap = 1;
  // Moves the origin so that the symbol's corner lands on bitmap pixel 2, whatever its place on
  // the sheet.
  state.origin_x = static_cast<int>(x64 / u - kBorderPixels);
  state.origin_y = static_cast<int>(y64 / u - kBorderPixels);
  // The entry lives on the heap, so the rendering's pointer and the paint state's canvas stay
  // valid when ownership passes to the list.
  cache.entries.insert(cache.entries.begin(), std::move(entry));
  return 0;
}

// The pointer is taken before EndRendering clears it, and the blit comes after, when the paint
// state draws on the real target again. The position and size should be those given to
// DrawCachedSymbol, as the stored centre was worked out from them.
void FinishCachedSymbol(const char* name, int x, int y, int w, int h, int key1, int key2) {
  (void)name;
  (void)key1;
  (void)key2;
  CacheState& cache = Cache();
  if (!cache.rendering.active) return;
  Entry* entry = cache.rendering.entry;
  EndRendering(cache);
  // The entry just drawn is at the front; blitting it directly cannot start a new rendering.
  if (GetPaintState().drawing != nullptr && GetPaintState().units_per_pixel > 0) {
    BlitEntry(*entry, x, y, w, h);
  }
}

void AbandonCachedSymbol() {
  CacheState& cache = Cache();
  if (!cache.rendering.active) return;
  Entry* entry = cache.rendering.entry;
  EndRendering(cache);
  // Looked up by address, since the rendering keeps no index.
  auto it = std::find_if(cache.entries.begin(), cache.entries.end(),
                         [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
  if (it != cache.entries.end()) {
    cache.total_bytes -= (*it)->bytes;
    cache.entries.erase(it);
  }
}

bool IsRenderingCachedSymbol() { return Cache().rendering.active; }

int RemoveSymbolBitmaps(int sheet_row, const char* name) {
  (void)sheet_row;
  if (name == nullptr) return 1;
  CacheState& cache = Cache();
  const int hash = SymbolNameHash(name);
  // A rendering of this name has to be given up first; otherwise the paint state would go on
  // drawing into a freed bitmap.
  if (cache.rendering.active && cache.rendering.entry->hash == hash &&
      cache.rendering.entry->name == name) {
    AbandonCachedSymbol();
  }
  // std::remove_if applies this exactly once to each entry, so its bytes are taken off once.
  auto gone = [&](const std::unique_ptr<Entry>& e) {
    if (e->hash != hash || e->name != name) return false;
    cache.total_bytes -= e->bytes;
    return true;
  };
  cache.entries.erase(std::remove_if(cache.entries.begin(), cache.entries.end(), gone),
                      cache.entries.end());
  return 1;
}

// Abandons first, so that the paint state no longer points into a bitmap about to be freed. The
// settings are kept.
void ClearSymbolBitmapCache() {
  CacheState& cache = Cache();
  AbandonCachedSymbol();
  cache.entries.clear();
  cache.entries.shrink_to_fit();
  cache.total_bytes = 0;
}

// The infos are copies and stay valid when the cache changes later.
std::vector<SymbolBitmapCacheEntryInfo> SymbolBitmapCacheEntries() {
  std::vector<SymbolBitmapCacheEntryInfo> out;
  for (const auto& e : Cache().entries) {
    out.push_back({e->name, e->hash, e->units_per_pixel, e->key1, e->key2, e->width, e->height,
                   e->centre_x, e->centre_y, e->bytes});
  }
  return out;
}

std::int64_t SymbolBitmapCacheBytes() { return Cache().total_bytes; }
