#pragma once
// A menu text's shortcut, as the keyboard handler compares it: the part after '|' ("Ctrl+N",
// "Strg+Entf", "F5") split at '+'. Modifier flags: 1 none, else Alt 2, Ctrl 4, Shift 8 added.
#include <string_view>

int GetAcceleratorModifiers(std::string_view menu_text);
// F1..F12 give 255 + number, Delete 269, Insert 268, Backspace 280, any other key its first
// character upper-cased; no shortcut part gives 1.
int GetAcceleratorKey(std::string_view menu_text);
