#pragma once
// Shapes that QPainter rasterises slowly (arcs, pies, ellipses, wide-pen lines and frames) drawn
// once into a scratch image and remembered as runs of pixels: which ones the pen, the brush and
// the gaps of a dashed pen cover. A sheet repeats its shapes at other places, and an unsmoothed
// shape covers the same pixels wherever it stands on the whole-pixel grid, so the runs are
// stamped at the new place with the colours of the moment: the very pixels QPainter would set.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/lookup_trail.h"

namespace platform::qt {

enum class StampLayer : std::uint8_t { kNone, kPen, kBrush, kGap };

struct StampRun {
  std::int16_t y;  // relative to the shape's anchor
  std::int16_t x;
  std::int16_t length;
  StampLayer layer;
};

// What decides the pixels of a shape apart from where it stands.
struct StampKey {
  std::uint8_t shape = 0;
  std::uint8_t pen_style = 0;
  std::uint8_t brush = 0;   // 0 none, 1 solid
  std::uint8_t opaque = 0;  // gaps of a styled pen are filled
  int pen_width = 0;
  int width = 0, height = 0;           // of the box; for a line, its run right and down
  int ax = 0, ay = 0, bx = 0, by = 0;  // arc rays, relative to the box
  bool operator==(const StampKey&) const = default;
};

struct StampKeyHash {
  std::size_t operator()(const StampKey& k) const {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(k.shape | (k.pen_style << 8) | (k.brush << 16) | (static_cast<unsigned>(k.opaque) << 24));
    mix(static_cast<std::uint32_t>(k.pen_width));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32) |
        static_cast<std::uint32_t>(k.height));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.ax)) << 32) |
        static_cast<std::uint32_t>(k.ay));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.bx)) << 32) |
        static_cast<std::uint32_t>(k.by));
    return static_cast<std::size_t>(h);
  }
};

struct ShapeStamp {
  std::vector<StampRun> runs;  // row by row from the top
  bool direct = false;  // the scratch picture held blended pixels: draw this shape with QPainter
};

// A kept stamp as the table holds it: its runs stay valid until the next Add.
struct KeptStamp {
  const StampRun* begin = nullptr;
  const StampRun* end = nullptr;
  bool direct = false;
};

// An open-addressed table of keys with the runs of all stamps in one array: a repaint finds a
// shape in one probe or two and reads its runs from memory laid out together. On a steady
// repaint the shape comes from the trail of the repaint before, without a probe.
class ShapeStamps {
 public:
  // Largest box side remembered; bigger shapes are rare and drawn directly.
  static constexpr int kMaxSide = 400;

  std::optional<KeptStamp> Find(const StampKey& key);
  KeptStamp Add(const StampKey& key, const ShapeStamp& stamp);

 private:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  using Trail = LookupTrail<std::uint32_t, kNoSlot>;
  struct Slot {
    StampKey key;
    std::uint32_t first = 0, count = 0;
    std::uint32_t place = Trail::kNoPlace;  // in the trail
    bool used = false, direct = false;
  };
  std::size_t Home(const StampKey& key) const;
  KeptStamp Kept(const Slot& slot) const;
  std::uint32_t Probe(const StampKey& key) const;  // kNoSlot when not there
  // Notes `slot` in the trail and fetches what the shapes after it need.
  void Follow(std::uint32_t slot);
  void Grow();

  std::vector<Slot> slots_;  // a power of two long, at most half used
  std::size_t used_ = 0;
  std::vector<StampRun> runs_;
  Trail trail_;
};

}  // namespace platform::qt
