/*
 * Finds, loads and draws shared bitmaps. Every lookup goes through DibCache::Get, which moves a
 * hit to the front, so position in the list stands for age, and which counts pixel bytes as images
 * enter and leave. Drawing and measuring both use the one process-wide cache, so measuring an
 * image also loads it for a later draw.
 */
#include "view/dib_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace view {
namespace {

// A scaled size that fits an int (a damaged scale must not overflow the cast); cut toward zero.
int ScaledLength(int length, double scale) {
  const double value = length * scale;
  if (!std::isfinite(value)) return 0;
  // Half the int range leaves room for adding an origin to the result.
  const double bound = static_cast<double>(std::numeric_limits<int>::max() / 2);
  return static_cast<int>(std::clamp(value, -bound, bound));
}

}  // namespace

std::shared_ptr<CDib> DibCache::Get(const BitmapRequest& request) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i]->Matches(request)) continue;
    std::shared_ptr<CDib> hit = entries_[i];
    if (i != 0) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      entries_.insert(entries_.begin(), hit);
    }
    // The object is shared, so these drawing choices replace the earlier ones for everyone who
    // holds it.
    hit->UpdateRequest(request);
    return hit;
  }
  auto made = std::make_shared<CDib>(request);
  if (!made->HasImage()) return nullptr;
  made->UpdateRequest(request);
  if (entries_.size() >= max_entries_) return made;  // uncached: freed with the caller's last use
  entries_.insert(entries_.begin(), made);
  total_bytes_ += made->GetImageSize();
  // Drop the least recently used evictable images until the total fits; the new one stays.
  for (std::size_t i = entries_.size(); i-- > 1 && total_bytes_ > byte_limit_;) {
    // The index runs from the last entry down to 1, never 0. With a limit of 2,000,000 and sizes
    // 900,000, 700,000 and 600,000, dropping the last leaves 1,600,000 and the loop ends. Skipped
    // images can keep the total above the limit.
    if (!entries_[i]->IsEvictable()) continue;
    total_bytes_ -= entries_[i]->GetImageSize();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return made;
}

DibCache& GlobalDibCache() {
  static DibCache cache;
  return cache;
}

void ResetDibCache() {
  GlobalDibCache().Clear();
  GlobalDibCache().SetLimits(DibCache::kDefaultByteLimit, DibCache::kDefaultMaxEntries);
}

std::shared_ptr<CDib> GetCachedDib(const BitmapRequest& request) {
  return GlobalDibCache().Get(request);
}

int DrawBitmapPrimitive(const BitmapRequest& request, platform::Canvas& canvas) {
  const std::shared_ptr<CDib> dib = GetCachedDib(request);
  if (dib == nullptr) return 0;
  const platform::Rect dest =
      request.destination != nullptr ? *request.destination : platform::Rect{};
  if (request.clip != nullptr) {
    canvas.SaveState();
    canvas.IntersectClipRect(*request.clip);
  }
  const bool natural = dib->request().natural_size != 0;
  if (dest.right != 0 && dest.bottom != 0) {
    dib->Draw(canvas, natural, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  } else if (request.scale != 1.0) {
    const int width = ScaledLength(dib->width(), request.scale);
    const int height = width != 0 ? ScaledLength(dib->height(), request.scale) : 0;
    // Draw takes 0 as the image's own size, so a 10-pixel side at scale 0.05, cut to 0, must be
    // skipped or it would appear at full size.
    if (width != 0 && height != 0) dib->Draw(canvas, natural, dest.left, dest.top, width, height);
  } else {
    dib->Draw(canvas, natural, dest.left, dest.top, 0, 0);
  }
  if (request.clip != nullptr) canvas.RestoreState();
  return 1;
}

int GetBitmapExtent(const BitmapRequest& request, int size[2]) {
  const std::shared_ptr<CDib> dib = GetCachedDib(request);
  if (dib == nullptr) return 0;
  size[0] = ScaledLength(dib->width(), request.scale);
  size[1] = ScaledLength(dib->height(), request.scale);
  return 1;
}

}  // namespace view
