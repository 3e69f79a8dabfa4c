#pragma once
// What a link in a dialog does without a window: the rectangle it takes when sized to its
// text, its colour for the pointer and visited states, the address it opens, and the opening
// itself (the desktop's opener, else the command the registry names for ".htm" files).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

enum class LinkAlign { kLeft, kCenter, kRight };

struct LinkStyle {
  LinkAlign align = LinkAlign::kLeft;
  bool center_image = false;  // vertically centred in its rectangle
};

// The rectangle of a link sized to `text` (pixels), keeping its left edge, right edge or
// centre as the style says; vertically its top, or its middle with centre-image.
platform::Rect FitLinkRect(const platform::Rect& rect, platform::Size text, const LinkStyle& style);

using LinkColour = std::uint32_t;  // 0x00RRGGBB
inline constexpr LinkColour kLinkColour = 0x0000EE;
inline constexpr LinkColour kVisitedLinkColour = 0x551A8B;

struct HyperLinkState {
  std::string text;
  std::string url;
  LinkColour link = kLinkColour;
  LinkColour visited_colour = kVisitedLinkColour;
  std::optional<LinkColour> hover;  // none: the system's highlight colour
  bool over = false;
  bool visited = false;
  bool underline = true;
  bool adjust_to_fit = true;

  // A link made with text but no address opens its text; one with an address but no text
  // shows the address.
  void Complete();
  // The colour the text is drawn in; `highlight` stands for the system's.
  LinkColour TextColour(LinkColour highlight) const;
};

// The address put into a form the opener takes: "http://" before one without a scheme.
std::string LinkAddress(const std::string& url);

// A command line split into arguments as Windows programs split theirs: blanks separate,
// double quotes group, backslashes before a quote escape it.
std::vector<std::string> SplitWindowsCommandLine(const std::string& line);

// The ".htm" command with the address: cut at the first "%1" that stands in quotes (before the
// quote), else at the first "%1", else kept whole; split; the address its own last argument.
std::vector<std::string> HtmCommandArguments(const std::string& command, const std::string& url);

// What opening a link needs from the program.
struct LinkOpener {
  // Starts a program with these arguments: above 32 when it started.
  std::function<int(const std::vector<std::string>&)> run;
  // The default value of a registry key; none when it cannot be read.
  std::function<std::optional<std::string>(const std::string& key)> read_key;
};

inline constexpr int kLinkOpened = 32;  // results above this are success

// Opens `url` with the desktop's opener, else with the ".htm" command; the last result.
int GotoURL(const std::string& url, const LinkOpener& opener);

// The program's opener (installed at start-up); empty before.
void SetLinkOpener(LinkOpener opener);
const LinkOpener& CurrentLinkOpener();
