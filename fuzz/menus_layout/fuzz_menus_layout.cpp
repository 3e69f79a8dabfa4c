// Reads arbitrary bytes as the toolbar layout file: every pair kept names an image of the
// button strip, and building the toolbar from them never shows more buttons than pairs nor a
// button outside the strip.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/menus/menu_builders.h"
#include "app/menus/run_time_menus.h"
#include "app/menus/toolbar_builder.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_menus_layout: %s\n", what);
    std::abort();
  }
}

class Sources : public MainMenuSources {
 public:
  std::string MessageText(int number) override { return "t" + std::to_string(number); }
};

class CountingSurface : public MenuSurface {
 public:
  void HideAllButtons() override { shown = 0; }
  void ShowButton(int index) override {
    Check(index >= 0 && index < kToolbarButtonCount, "button outside the strip");
    ++shown;
  }
  int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto entries = ParseToolbarLayout(text);
  for (const ToolbarLayoutEntry& e : entries) Check(e.image >= 1 && e.image <= 36, "image");

  static CountingSurface surface;
  static RunTimeMenus menus(&surface);
  static Sources sources;
  static const bool built = BuildMainMenu(menus, sources) == 1;
  Check(built, "main menu");
  ToolbarSources toolbar;
  toolbar.layout_text = text;
  BuildToolbar(menus, 0, toolbar);
  Check(static_cast<std::size_t>(surface.shown) <= entries.size(), "more buttons than pairs");
  Check(menus.ToolbarEntries().size() <= entries.size(), "more entries than pairs");
  return 0;
}
