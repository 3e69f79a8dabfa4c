#pragma once
// Numbered messages: the words come from the language texts by number, the box is the
// program's message box with its flag word of button, icon and placement bits
// (platform/message_box.h).

// The answer when a message has no text and nothing was shown.
inline constexpr int kNoMessageShown = 2;

// Shows message text `number` over `owner_sheet` and returns the button that closed the box.
// The help context is reset to 0 first. A number without a text shows nothing and gives 2.
int ShowMessageById(int number, int owner_sheet, unsigned flags);
