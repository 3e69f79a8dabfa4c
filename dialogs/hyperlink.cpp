/*
 * Holds the window-free logic of a link: its fitted rectangle, its colour and the opening of its
 * address. GotoURL first tries xdg-open, then looks up the ".htm" command through the opener's
 * `read_key`, splits it by Windows quoting rules and runs it with the address added.
 */
#include "dialogs/hyperlink.h"

#include <utility>

platform::Rect FitLinkRect(const platform::Rect& rect, platform::Size text,
                           const LinkStyle& style) {
  platform::Rect r = rect;
  if (style.center_image) {
    // With a rectangle from 10 to 40 and text 20 high, 10 is spare and the link takes 15 to 35.
    // Taller text makes the spare negative and sticks out on both sides.
    const int spare = (rect.bottom - rect.top) - text.cy;
    r.top = rect.top + spare / 2;
    r.bottom = r.top + text.cy;
  } else {
    r.bottom = rect.top + text.cy;
  }
  switch (style.align) {
    case LinkAlign::kCenter: {
      const int spare = (rect.right - rect.left) - text.cx;
      r.left = rect.left + spare / 2;
      r.right = r.left + text.cx;
      break;
    }
    case LinkAlign::kRight:
      r.left = rect.right - text.cx;
      break;
    case LinkAlign::kLeft:
      r.right = rect.left + text.cx;
      break;
  }
  return r;
}

void HyperLinkState::Complete() {
  if (url.empty()) url = text;
  if (text.empty()) text = url;
}

LinkColour HyperLinkState::TextColour(LinkColour highlight) const {
  // The pointer state comes before the visited state, so a visited link also lights up.
  if (over) return hover.value_or(highlight);
  return visited ? visited_colour : link;
}

std::string LinkAddress(const std::string& url) {
  if (url.empty() || url.find("://") != std::string::npos) return url;
  return "http://" + url;
}

std::vector<std::string> SplitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> arguments;
  std::string current;
  // `in_argument` is kept apart from `current` so that a bare "" still yields an empty argument.
  bool in_argument = false, quoted = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_argument) arguments.push_back(std::exchange(current, {}));
      in_argument = false;
      ++i;
      continue;
    }
    in_argument = true;
    if (c == '\\') {
      std::size_t n = 0;
      while (i < line.size() && line[i] == '\\') ++n, ++i;
      if (i < line.size() && line[i] == '"') {
        // 2n backslashes before a quote are n; an odd one escapes the quote.
        current.append(n / 2, '\\');
        if (n % 2 == 1) {
          current.push_back('"');
          ++i;
        }
      } else {
        // Backslashes not followed by a quote are kept as they are, so C:\dir survives.
        current.append(n, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        current.push_back('"');  // "" inside quotes is a quote
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    current.push_back(c);
    ++i;
  }
  // The last argument has no blank after it; an unclosed quote simply ends with the line.
  if (in_argument) arguments.push_back(current);
  return arguments;
}

std::vector<std::string> HtmCommandArguments(const std::string& command, const std::string& url) {
  std::string line = command;
  const std::size_t quoted = line.find("\"%1\"");
  if (quoted != std::string::npos) {
    // Cutting before the opening quote keeps the quotes balanced: "C:\b.exe" -x "%1" becomes
    // C:\b.exe and -x. Whatever follows the placeholder is dropped.
    line.resize(quoted);
  } else if (const std::size_t plain = line.find("%1"); plain != std::string::npos) {
    line.resize(plain);
  }
  std::vector<std::string> arguments = SplitWindowsCommandLine(line);
  // Added after the split, so blanks or quotes in the address cannot break it up.
  arguments.push_back(url);
  return arguments;
}

int GotoURL(const std::string& url, const LinkOpener& opener) {
  if (!opener.run) return 0;
  const std::string address = LinkAddress(url);
  const int first = opener.run({"xdg-open", address});
  if (first > kLinkOpened || !opener.read_key) return first;
  const std::optional<std::string> type = opener.read_key(".htm");
  if (!type || type->empty()) return first;
  // Two lookups: ".htm" names a type, say htmlfile, and htmlfile\shell\open\command holds the
  // command. If either is absent or empty, the first attempt's result is returned.
  const std::optional<std::string> command = opener.read_key(*type + "\\shell\\open\\command");
  if (!command || command->empty()) return first;
  return opener.run(HtmCommandArguments(*command, address));
}

namespace {
LinkOpener& InstalledOpener() {
  static LinkOpener opener;
  return opener;
}
}  // namespace

void SetLinkOpener(LinkOpener opener) { InstalledOpener() = std::move(opener); }
const LinkOpener& CurrentLinkOpener() { return InstalledOpener(); }
