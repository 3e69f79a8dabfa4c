#pragma once
// The toolbar's buttons: from the layout file in misc/ (lines "image command"), else the default
// set; and the run-mode button's image alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RunTimeMenus;

inline constexpr char kToolbarLayoutFile[] = "toolbar.txt";  // in the base folder's misc/
inline constexpr int kNarrowScreenWidth = 640;

struct ToolbarLayoutEntry {
  int image = 0;
  int command = 0;
  bool operator==(const ToolbarLayoutEntry&) const = default;
};

// The pairs of a layout file's text. Lines under 3 characters are skipped; a line without two
// integers, or whose image is outside 1..36, adds nothing.
std::vector<ToolbarLayoutEntry> ParseToolbarLayout(std::string_view text);
// The layout file's text; none when it is not a readable regular file.
std::optional<std::string> ReadToolbarLayoutFile(const std::string& path);

struct ToolbarSources {
  std::optional<std::string> layout_text;  // none: no layout file
  int screen_width = 1280;
  int active_run_state = 0;  // of the active sheet (a sub-window's parent's)
};

// variant_only: only the run-mode button's image follows the active sheet's run state.
// Otherwise the entries are reset and filled from the layout, else the default set. 1.
int BuildToolbar(RunTimeMenus& menus, int variant_only, const ToolbarSources& sources);
