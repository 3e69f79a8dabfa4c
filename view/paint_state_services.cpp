#include "view/paint_state_services.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "view/inert_paint_services.h"
#include "view/paint_state.h"

int EstimatedTextLength(const char* text) {
  // The average advance of the default label font, 11 units a character.
  return text == nullptr ? 0 : static_cast<int>(std::strlen(text)) * 11 * 1024;
}

int EstimatedSizedTextLength(const char* text, int size) {
  // An average advance of six tenths of the size.
  if (text == nullptr || size <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(
      static_cast<std::int64_t>(std::strlen(text)) * size * 614, 0x7FFFFFFF));
}

bool IsModelRectInPaint(int x0, int y0, int x1, int y1) {
  const PaintState& state = GetPaintState();
  if (state.units_per_pixel <= 0 || state.visible_left < 0 || state.visible_right < 0 ||
      state.visible_top < 0 || state.visible_bottom < 0) {
    return true;
  }
  // Labels and values stand beside an object's box: with the box widened by this much, a
  // partial repaint that reaches them also draws them, instead of leaving them cut.
  constexpr std::int64_t kOverhang = 32768;
  const std::int64_t u = state.units_per_pixel;
  const std::int64_t left = (std::int64_t{std::min(x0, x1)} - kOverhang) / u;
  const std::int64_t right = (std::int64_t{std::max(x0, x1)} + kOverhang) / u;
  const std::int64_t top = (std::int64_t{std::min(y0, y1)} - kOverhang) / u;
  const std::int64_t bottom = (std::int64_t{std::max(y0, y1)} + kOverhang) / u;
  return !(right < state.visible_left || left > state.visible_right || bottom < state.visible_top ||
           top > state.visible_bottom);
}

namespace {

// Before the window layer installs its services.
InertPaintServices g_default_services;
PaintServices* g_services = &g_default_services;
}  // namespace

PaintServices& GetPaintServices() { return *g_services; }
void SetPaintServices(PaintServices* services) {
  g_services = services ? services : &g_default_services;
}
