/*
 * Translates Qt key, modifier and mouse button values into the numbers the view's handlers take.
 * VirtualKeyFromQt computes the runs of function keys, digits and letters, and looks up the rest
 * with Find in small tables. The other two functions build their bit sets directly from the flags.
 */
#include "platform/qt/key_translation.h"

#include <iterator>

namespace platform::qt {

namespace {

struct KeyRow {
  int qt_key;
  int virtual_key;
};

// Keys with a virtual key of their own, wherever they are.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},  {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},  {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},      {Qt::Key_Less, 0xE2},   {Qt::Key_Greater, 0xE2},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE}, {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Slash, 0xBF},
};

// Keys of the numeric keypad.
constexpr KeyRow kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// The main keyboard's '+' and '-' keys (Qt names them by the character they give).
constexpr KeyRow kMain[] = {
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Minus, 0xBD},
};

int Find(const KeyRow* rows, int count, int key) {
  for (int i = 0; i < count; ++i) {
    if (rows[i].qt_key == key) return rows[i].virtual_key;
  }
  // No row holds the value 0, so 0 can mean that the key was not found.
  return 0;
}

}  // namespace

int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  // Digit 5 gives 0x65 on the keypad and 0x35 on the main keyboard.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? 0x60 : 0x30) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  // The keypad table must come first, because its keys also stand in the other tables with other
  // values: '+' is 0x6B here but 0xBB in kMain. A keypad key without a row, such as Enter, falls
  // through to the general tables.
  if (keypad) {
    if (int vk = Find(kKeypad, static_cast<int>(std::size(kKeypad)), key)) return vk;
  }
  if (int vk = Find(kMain, static_cast<int>(std::size(kMain)), key)) return vk;
  return Find(kKeys, static_cast<int>(std::size(kKeys)), key);
}

int ModifierFlagsFromQt(Qt::KeyboardModifiers modifiers, int qt_key, bool press) {
  bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  bool shift = modifiers.testFlag(Qt::ShiftModifier);
  bool alt = modifiers.testFlag(Qt::AltModifier);
  // For a modifier key's own event, `press` overrides whatever the event's modifiers say.
  // Releasing Shift while Ctrl is held gives 4, and releasing the last modifier gives 1.
  if (qt_key == Qt::Key_Control) ctrl = press;
  if (qt_key == Qt::Key_Shift) shift = press;
  if (qt_key == Qt::Key_Alt) alt = press;
  const int m = (ctrl ? 4 : 0) + (shift ? 8 : 0) + (alt ? 2 : 0);
  return m == 0 ? 1 : m;
}

// The bits add up: the left button with Ctrl gives 0x9. Alt has no bit here.
int MouseKeysFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int keys = 0;
  if (buttons.testFlag(Qt::LeftButton)) keys |= 0x1;
  if (buttons.testFlag(Qt::RightButton)) keys |= 0x2;
  if (modifiers.testFlag(Qt::ShiftModifier)) keys |= 0x4;
  if (modifiers.testFlag(Qt::ControlModifier)) keys |= 0x8;
  if (buttons.testFlag(Qt::MiddleButton)) keys |= 0x10;
  return keys;
}

}  // namespace platform::qt
