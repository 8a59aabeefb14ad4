// Which menu a key press reaches in the calculator window. A shortcut is
// exactly Ctrl+<ctrl_key> of calc_menus(): with Shift, Alt or the Windows key
// held it runs nothing. Alt+letter opens the menu whose caption has that
// access key ("&E"); in an open menu the letter, with or without Alt, picks
// its item.
#pragma once

#include <optional>

#include "calc_window_layout.h"
#include "key_press.h"

namespace quibo::layout {

// Positions in calc_menus() and in a menu's items.
struct MenuPlace {
    int menu;
    int item;
};

std::optional<MenuPlace> shortcut_item(const KeyPress& key);

// The upper-cased letter after the caption's "&", or 0.
int access_key(const char* caption);

// The menu an Alt+letter opens, or -1.
int access_key_menu(const KeyPress& key);
// The item of calc_menus()[menu] a letter picks while it is open, or -1.
int access_key_item(int menu, const KeyPress& key);

} // namespace quibo::layout

// For the page's script: KeyName, character and modifier bits in, a position
// out, -1 for none.
extern "C" int quibo_shortcut_menu(int key, int character, int modifiers);
extern "C" int quibo_shortcut_item(int key, int character, int modifiers);
extern "C" int quibo_access_key_menu(int key, int character, int modifiers);
extern "C" int quibo_access_key_item(int menu, int key, int character, int modifiers);
