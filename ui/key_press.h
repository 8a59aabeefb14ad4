// A key press as every front end hands it to the rules in ui/: which key, the
// character it makes and the modifiers held. Plain ints, so that the page's
// script can pass one through the module's C functions.
#pragma once

namespace quibo {

enum class KeyName : int {
    other = 0,
    enter = 1,
    escape = 2,
    tab = 3,
    space = 4,
    left = 5,
    right = 6,
    up = 7,
    down = 8,
    character = 9, // a printable character, in KeyPress::character
};

// Modifier bits of KeyPress::modifiers.
namespace mod {
inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
inline constexpr int meta = 8; // the Windows or Command key
} // namespace mod

struct KeyPress {
    KeyName name;
    // For KeyName::character: the character's code; for a letter, the letter
    // of the key whatever the keyboard layout or Shift makes of it.
    int character;
    int modifiers;
};

// The ASCII letter upper-cased; any other character as it is.
constexpr int key_letter(int character) {
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

} // namespace quibo
