#pragma once
// What the program's message box shows for a flag word (platform/message_box.h): which buttons
// in which order, which has the focus, the icon, what Escape answers, whether there is a close
// box, how the text breaks into lines and how wide a button is. Plain logic: the Qt dialog
// (dialogs/qt) draws what this decides.

#include <array>
#include <optional>
#include <string>
#include <vector>

// Button captions by table entry (1..15; entry 0 unused): 1 OK, 2 Cancel, 3 Yes, 4 No,
// 5 and 6 the two further buttons, 7 Help. Filled from the language texts at start-up.
using ButtonTexts = std::array<std::string, 16>;
// "&OK", "&Cancel", "&Yes", "&No" and "&Help" in their entries, the rest empty.
ButtonTexts DefaultButtonTexts();

inline constexpr int kMessageBoxButtonIdBase = 10000;

struct MessageBoxButton {
  unsigned bit;    // the flag bit; the answer too, except Help
  int control_id;  // 10000 + bit
  int text_entry;  // entry of the button-text table
};

// The flag word a box is shown with: one that no button would close gets OK (0 is the plain
// OK box: a caller that names no button means it), and bits the box does not know are dropped.
unsigned ShowableFlags(unsigned flags);
// A flag word the box cannot show as asked: unknown bits, or no button that closes it (Help or
// icons alone). 0 is no fault.
bool IsUnshowableFlagWord(unsigned flags);
// The internal error code a flag word the box cannot show is reported with.
inline constexpr long kErrorUnshowableMessageBox = 151;
// Reports an unshowable `flags` as an internal error, once per flag word, and returns the flag
// word to show the box with.
unsigned CheckedMessageBoxFlags(unsigned flags);

// The buttons of `flags`, left to right: 0x001, 0x004, 0x008, 0x010, 0x020, 0x002, 0x040.
std::vector<MessageBoxButton> MessageBoxButtons(unsigned flags);

// The bit of the button that takes the focus: Yes, else OK, else Cancel; 0 for none.
unsigned FocusButton(unsigned flags);

enum class MessageBoxIcon { kNone, kQuestion, kExclamation, kInformation, kStop };
// Question for Yes, exclamation for OK, information for 0x100, stop for 0x080; the later wins.
MessageBoxIcon IconFor(unsigned flags);

// 2 when there is a Cancel button, 1 for a plain OK box (the flags without icon bits are
// 0x001), else nothing: Escape is ignored.
std::optional<int> EscapeAnswer(unsigned flags);
// A close box exactly when Escape answers.
bool HasCloseBox(unsigned flags);

// The message's lines: each '|' or newline ends one, "||" leaves an empty one.
std::vector<std::string> MessageLines(const std::string& text);

// The smallest 72 + 36k pixels that exceeds the caption's extent by at least 4.
int ButtonWidth(int text_extent);
// The row of buttons: 22 pixels (28 with an OK button), the widths, and 6 between buttons.
int ButtonRowWidth(unsigned flags, const std::vector<int>& widths);
// A button's height: 23 pixels times the screen's dots per inch / 100, that factor at least 1.
int ButtonHeight(int dots_per_inch);
