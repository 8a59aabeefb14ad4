// Where Tab and Shift+Tab move the focus among a window's tab stops: the
// next or previous one, round and round; from outside them, the first. With
// Ctrl, Alt or the Windows key held the key is not a walk.
#pragma once

#include "key_press.h"

namespace quibo {

// The index of the stop to focus among `count` stops when the focus is at
// index `at` (-1 for none of them); -1 when the key does not walk or there
// is no stop.
int tab_walk(const KeyPress& key, int count, int at);

} // namespace quibo

extern "C" int quibo_tab_walk(int key, int character, int modifiers, int count, int at);
