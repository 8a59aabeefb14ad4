/*
 * Matches a key press against the shortcuts and access keys in calc_menus() and reports positions
 * in that table; opening or running the match is left to the caller. Lookups walk the table in
 * order and stop at the first match, so an earlier entry wins over a later one with the same key.
 * The C functions build a KeyPress from plain ints and run the same lookups.
 */
#include "menu_keys.h"

#include <cstddef>

namespace quibo::layout {

namespace {

// Character 0 has to be refused: access_key gives 0 for a caption without an access key, and the
// two would compare equal.
bool is_letter_key(const KeyPress& key) {
    return key.name == KeyName::character && key.character != 0;
}

KeyPress press(int key, int character, int modifiers) {
    return {static_cast<KeyName>(key), character, modifiers};
}

} // namespace

std::optional<MenuPlace> shortcut_item(const KeyPress& key) {
    // Equality, not a bit test: Ctrl+Shift is 2 + 1 = 3, which differs from mod::ctrl and is
    // turned away.
    if (!is_letter_key(key) || key.modifiers != mod::ctrl)
        return std::nullopt;
    const auto menus = calc_menus();
    for (std::size_t m = 0; m < menus.size(); ++m)
        for (std::size_t k = 0; k < menus[m].items.size(); ++k) {
            const char ctrl_key = menus[m].items[k].ctrl_key;
            if (ctrl_key != 0 && key_letter(key.character) == key_letter(ctrl_key))
                return MenuPlace{static_cast<int>(m), static_cast<int>(k)};
        }
    return std::nullopt;
}

int access_key(const char* caption) {
    if (caption == nullptr)
        return 0;
    // The first "&" with a byte after it decides, so "編集(&E)" gives 'E'; an "&" at the very end is
    // passed over. The cast keeps bytes above 127 from turning negative.
    for (const char* c = caption; *c != '\0'; ++c)
        if (*c == '&' && c[1] != '\0')
            return key_letter(static_cast<unsigned char>(c[1]));
    return 0;
}

int access_key_menu(const KeyPress& key) {
    if (!is_letter_key(key) || (key.modifiers & (mod::ctrl | mod::meta)) != 0 ||
        (key.modifiers & mod::alt) == 0)
        return -1;
    const auto menus = calc_menus();
    for (std::size_t m = 0; m < menus.size(); ++m)
        if (access_key(menus[m].caption) == key_letter(key.character))
            return static_cast<int>(m);
    return -1;
}

int access_key_item(int menu, const KeyPress& key) {
    const auto menus = calc_menus();
    if (menu < 0 || static_cast<std::size_t>(menu) >= menus.size() || !is_letter_key(key) ||
        (key.modifiers & (mod::ctrl | mod::meta)) != 0)
        return -1;
    const auto items = menus[static_cast<std::size_t>(menu)].items;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (access_key(items[k].caption) == key_letter(key.character))
            return static_cast<int>(k);
    return -1;
}

} // namespace quibo::layout

// A C function returns one int, so a place takes two calls; with the same arguments, this and
// quibo_shortcut_item give the two halves of one match.
extern "C" int quibo_shortcut_menu(int key, int character, int modifiers) {
    const auto place =
        quibo::layout::shortcut_item(quibo::layout::press(key, character, modifiers));
    return place ? place->menu : -1;
}

extern "C" int quibo_shortcut_item(int key, int character, int modifiers) {
    const auto place =
        quibo::layout::shortcut_item(quibo::layout::press(key, character, modifiers));
    return place ? place->item : -1;
}

extern "C" int quibo_access_key_menu(int key, int character, int modifiers) {
    return quibo::layout::access_key_menu(quibo::layout::press(key, character, modifiers));
}

extern "C" int quibo_access_key_item(int menu, int key, int character, int modifiers) {
    return quibo::layout::access_key_item(menu, quibo::layout::press(key, character, modifiers));
}
