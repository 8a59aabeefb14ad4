/*
 * Steps a focus index by modular arithmetic; the C entry point packs plain integers into a
 * KeyPress for it.
 */
#include "tab_walk.h"

namespace quibo {

int tab_walk(const KeyPress& key, int count, int at) {
    if (key.name != KeyName::tab || (key.modifiers & (mod::ctrl | mod::alt | mod::meta)) != 0 ||
        count <= 0)
        return -1;
    if (at < 0 || at >= count)
        return 0;
    const bool backwards = (key.modifiers & mod::shift) != 0;
    // Stepping back adds count - 1 so the remainder is never negative: with 3 stops, 0 goes to (0
    // + 2) % 3 = 2.
    return (at + (backwards ? count - 1 : 1)) % count;
}

} // namespace quibo

extern "C" int quibo_tab_walk(int key, int character, int modifiers, int count, int at) {
    return quibo::tab_walk({static_cast<quibo::KeyName>(key), character, modifiers}, count, at);
}
