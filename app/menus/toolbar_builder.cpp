/*
 * Fills the toolbar from a layout text or, without one, from the default rows, or changes nothing
 * but the run-mode button's image. The layout text is cut into lines and each line into two
 * integers; a line that does not parse is dropped and the ones after it still count. A full build
 * resets the menus' toolbar entries before it adds any, so buttons stand in the order of the lines
 * or rows.
 */
#include "app/menus/toolbar_builder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/menus/run_time_menus.h"
#include "commands/command_tables.h"

namespace {

// Images of the run-mode button: running in that mode, else idle (as the command states set it).
constexpr int kRunModeRunningImage = 30;
constexpr int kRunModeIdleImage = 24;
constexpr int kRunStateModeActive = 0x02;
constexpr int kRunStateStepping = 0x400;
constexpr int kMaxLayoutImage = 36;

// One integer at `pos` after blanks; false when there is none or it does not fit an int.
bool ReadInt(std::string_view line, std::size_t& pos, int& value) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  std::size_t start = pos;
  if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) ++pos;
  // Marks where digits must begin, so that a blank rest of the line or a lone sign is told from a
  // number.
  const std::size_t digits = pos;
  long long number = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
    number = number * 10 + (line[pos] - '0');
    // Checked after each digit, so a long run of digits stops here before it can overflow the long
    // long. 2147483648 is refused with either sign.
    if (number > 0x7FFFFFFF) return false;
    ++pos;
  }
  if (pos == digits) return false;
  value = static_cast<int>(line[start] == '-' ? -number : number);
  return true;
}

}  // namespace

std::vector<ToolbarLayoutEntry> ParseToolbarLayout(std::string_view text) {
  std::vector<ToolbarLayoutEntry> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The shortest usable line is three characters, such as "5 7".
    if (line.size() < 3) continue;
    std::size_t pos = 0;
    ToolbarLayoutEntry entry;
    // Text after the second integer is ignored: "5 120 open" gives image 5, command 120, while "5x
    // 120" fails at the x.
    if (!ReadInt(line, pos, entry.image) || !ReadInt(line, pos, entry.command)) continue;
    if (entry.image < 1 || entry.image > kMaxLayoutImage) continue;
    out.push_back(entry);
  }
  return out;
}

std::optional<std::string> ReadToolbarLayoutFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int BuildToolbar(RunTimeMenus& menus, int variant_only, const ToolbarSources& sources) {
  if (variant_only != 0) {
    // With both bits set (0x402) the idle image 24 is shown; 0x02 alone gives 30.
    const bool running = (sources.active_run_state & kRunStateModeActive) != 0 &&
                         (sources.active_run_state & kRunStateStepping) == 0;
    menus.SetToolbarButtonImage(running ? kRunModeRunningImage : kRunModeIdleImage,
                                names::kCmdRunMode1);
    return 1;
  }
  menus.ResetToolbarEntries();
  // An empty layout text still counts as a layout, so the default rows are not used for it.
  if (sources.layout_text) {
    for (const ToolbarLayoutEntry& entry : ParseToolbarLayout(*sources.layout_text))
      menus.AddToolbarEntry(entry.image, entry.command);
    return 1;
  }
  // A width of exactly 640 is still narrow and leaves out the wide-screen rows.
  const bool wide = sources.screen_width > kNarrowScreenWidth;
  for (const commands::ToolbarRow& row : commands::DefaultToolbarRows()) {
    if (row.condition == commands::ToolbarCondition::kWideScreen && !wide) continue;
    menus.AddToolbarEntry(row.image, row.command);
  }
  return 1;
}
