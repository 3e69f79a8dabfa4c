#pragma once
// The process-wide cache of loaded bitmaps: images are loaded once and shared by every request
// with the same name, file offset and rotation; the most recently used come first, and past the
// byte limit the least recently used evictable images are dropped.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "view/dib.h"

namespace view {

class DibCache {
 public:
  static constexpr std::size_t kDefaultByteLimit = 2000000;
  static constexpr std::size_t kDefaultMaxEntries = 16000;

  // The image for the request, loaded when needed; null when it cannot be loaded. With the
  // cache full the image comes back uncached: it is freed when the caller lets it go.
  std::shared_ptr<CDib> Get(const BitmapRequest& request);

  std::size_t entry_count() const { return entries_.size(); }
  std::size_t total_bytes() const { return total_bytes_; }
  const std::vector<std::shared_ptr<CDib>>& entries() const { return entries_; }
  void SetLimits(std::size_t byte_limit, std::size_t max_entries) {
    byte_limit_ = byte_limit;
    max_entries_ = max_entries;
  }
  void Clear() {
    entries_.clear();
    total_bytes_ = 0;
  }

 private:
  std::vector<std::shared_ptr<CDib>> entries_;  // most recently used first
  std::size_t total_bytes_ = 0;
  std::size_t byte_limit_ = kDefaultByteLimit;
  std::size_t max_entries_ = kDefaultMaxEntries;
};

// The program's one cache; ResetDibCache empties it and restores its limits (tests).
DibCache& GlobalDibCache();
void ResetDibCache();

std::shared_ptr<CDib> GetCachedDib(const BitmapRequest& request);

// 1 drawn (or nothing to draw at a zero size), 0 when the image cannot be loaded.
int DrawBitmapPrimitive(const BitmapRequest& request, platform::Canvas& canvas);

// Width and height of the image times the request's scale (cut toward zero) into `size`, 1;
// 0 when the image cannot be loaded (`size` untouched).
int GetBitmapExtent(const BitmapRequest& request, int size[2]);

}  // namespace view
