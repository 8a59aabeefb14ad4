// A key-down message as the rules in ui/ read it.
#pragma once

#include <windows.h>

#include "key_press.h"

namespace quibo::win32 {

// Shift, Ctrl, Alt and the Windows keys as the thread's key state has them.
int held_modifiers();

// WM_KEYDOWN and WM_SYSKEYDOWN; any other message is KeyName::other.
KeyPress key_press(const MSG& message);

} // namespace quibo::win32
