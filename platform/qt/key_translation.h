#pragma once
// Qt's keys and mouse state in the words the view's handlers take: Windows virtual-key values
// and the wheel message's MK_ bits. Modifiers come from the event; a modifier key's own event
// already counts as done (pressed on its press, let go on its release).
#include <Qt>

namespace platform::qt {

// The virtual key of a Qt key (keypad keys by the keypad modifier); 0 when there is none.
int VirtualKeyFromQt(int qt_key, Qt::KeyboardModifiers modifiers);
// Ctrl 4, Shift 8, Alt 2, 1 when none, as the modifiers stand after the event of `qt_key`.
int ModifierFlagsFromQt(Qt::KeyboardModifiers modifiers, int qt_key, bool press);
// MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 0x10.
int MouseKeysFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace platform::qt
