/*
 * Works out from a flag word and a text what a message box contains, without drawing anything. The
 * functions for buttons, focus, icon and Escape take the word as given, so it should first pass
 * through CheckedMessageBoxFlags, which adds a missing closing button and drops unknown bits. The
 * one lasting state is its set of words already reported.
 */
#include "dialogs/message_box_layout.h"

#include <set>

#include "core/error_report.h"
#include "platform/message_box.h"

namespace {

constexpr unsigned kKnownFlags = 0x3FF;
// Every button but Help ends the box.
constexpr unsigned kClosingButtons = platform::kMbButtonsMask & ~platform::kMbHelp;

}  // namespace

ButtonTexts DefaultButtonTexts() {
  ButtonTexts texts;
  texts[1] = "&OK";
  texts[2] = "&Cancel";
  texts[3] = "&Yes";
  texts[4] = "&No";
  texts[7] = "&Help";
  return texts;
}

// Help alone, 0x040, becomes 0x041; 0x401 loses its unknown bit and becomes 0x001.
unsigned ShowableFlags(unsigned flags) {
  unsigned shown = flags & kKnownFlags;
  if ((shown & kClosingButtons) == 0) shown |= platform::kMbOk;
  return shown;
}

bool IsUnshowableFlagWord(unsigned flags) {
  return flags != 0 && ((flags & ~kKnownFlags) != 0 || (flags & kClosingButtons) == 0);
}

unsigned CheckedMessageBoxFlags(unsigned flags) {
  // Once per flag word: a caller that asks wrongly in a loop must not bury the user in reports.
  static std::set<unsigned> reported;
  if (IsUnshowableFlagWord(flags) && reported.insert(flags).second)
    ReportErrorCode(kErrorUnshowableMessageBox, kKbModuleA, kKbModuleB);
  return ShowableFlags(flags);
}

std::vector<MessageBoxButton> MessageBoxButtons(unsigned flags) {
  // Table order is display order; the text entries cross over, 0x010 using 6 and 0x020 using 5.
  static constexpr MessageBoxButton kOrder[] = {
      {platform::kMbOk, 10001, 1},       {platform::kMbYes, 10004, 3},
      {platform::kMbNo, 10008, 4},       {platform::kMbButton16, 10016, 6},
      {platform::kMbButton32, 10032, 5}, {platform::kMbCancel, 10002, 2},
      {platform::kMbHelp, 10064, 7},
  };
  std::vector<MessageBoxButton> buttons;
  for (const MessageBoxButton& b : kOrder) {
    if (flags & b.bit) buttons.push_back(b);
  }
  return buttons;
}

unsigned FocusButton(unsigned flags) {
  for (unsigned bit : {platform::kMbYes, platform::kMbOk, platform::kMbCancel}) {
    if (flags & bit) return bit;
  }
  return 0;
}

MessageBoxIcon IconFor(unsigned flags) {
  MessageBoxIcon icon = MessageBoxIcon::kNone;
  if (flags & platform::kMbYes) icon = MessageBoxIcon::kQuestion;
  if (flags & platform::kMbOk) icon = MessageBoxIcon::kExclamation;
  if (flags & platform::kMbIconInformation) icon = MessageBoxIcon::kInformation;
  if (flags & platform::kMbIconStop) icon = MessageBoxIcon::kStop;
  return icon;
}

std::optional<int> EscapeAnswer(unsigned flags) {
  if (flags & platform::kMbCancel) return platform::kIdCancel;
  // Icons do not count: OK with the stop icon still answers, but OK with Help leaves 0x041 and
  // gives nothing.
  const unsigned without_icons = flags & ~(platform::kMbIconStop | platform::kMbIconInformation);
  if (without_icons == platform::kMbOk) return platform::kIdOk;
  return std::nullopt;
}

bool HasCloseBox(unsigned flags) { return EscapeAnswer(flags).has_value(); }

std::vector<std::string> MessageLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  // The added bar flushes the last line, so an empty text gives one empty line and "a|" gives two
  // lines.
  for (char c : text + "|") {
    if (c == '|' || c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  return lines;
}

int ButtonWidth(int text_extent) {
  // An extent of 68 just fits in 72; an extent of 100 needs 104 and gets 108.
  int width = 72;
  while (width < text_extent + 4) width += 36;
  return width;
}

int ButtonRowWidth(unsigned flags, const std::vector<int>& widths) {
  int row = (flags & platform::kMbOk) ? 28 : 22;
  for (int w : widths) row += w;
  // Gaps lie only between buttons: widths 72 and 108 with an OK button make 28 + 180 + 6 = 214.
  if (widths.size() > 1) row += 6 * static_cast<int>(widths.size() - 1);
  return row;
}

int ButtonHeight(int dots_per_inch) {
  // Whole-number division: 96 gives 0, raised to 1, so 23 pixels; 200 gives 2, so 46.
  const int factor = dots_per_inch / 100;
  return 23 * (factor < 1 ? 1 : factor);
}
