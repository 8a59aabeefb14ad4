/*
 * Decides what a key press does in a message box and which button code an answer stands for.
 * box_key_action works from the button set and the key alone and keeps no state, so the caller
 * tracks the focus and carries out the focus moves. box_answer turns the actions that name a
 * button into its code. The C function makes the same decision from plain ints.
 */
#include "box_keys.h"

#include <array>

#include "window_services.h"

namespace quibo {

namespace {

// box_buttons returns spans into these two arrays, so they need static storage.
constexpr std::array ok_buttons{id::ok};
constexpr std::array yes_no_buttons{id::yes, id::no};

bool held(const KeyPress& key, int modifiers) { return (key.modifiers & modifiers) != 0; }

} // namespace

BoxKeyAction box_key_action(BoxButtons buttons, const KeyPress& key) {
    // Ctrl, Alt and the Windows key with Tab, Escape or Enter belong to the
    // system (switching windows, the start menu), never to the box.
    const bool plain = !held(key, mod::ctrl | mod::alt | mod::meta);
    switch (key.name) {
    case KeyName::escape:
        return plain && buttons == BoxButtons::ok ? BoxKeyAction::answer_ok : BoxKeyAction::nothing;
    case KeyName::enter:
    case KeyName::space:
        return plain ? BoxKeyAction::answer_focused : BoxKeyAction::nothing;
    case KeyName::tab:
        if (!plain)
            return BoxKeyAction::nothing;
        return held(key, mod::shift) ? BoxKeyAction::focus_previous : BoxKeyAction::focus_next;
    case KeyName::left:
    case KeyName::up:
        return plain ? BoxKeyAction::focus_previous : BoxKeyAction::nothing;
    case KeyName::right:
    case KeyName::down:
        return plain ? BoxKeyAction::focus_next : BoxKeyAction::nothing;
    case KeyName::character:
        // The buttons' access keys はい(&Y) and いいえ(&N); OK has none.
        if (buttons != BoxButtons::yes_no || held(key, mod::ctrl | mod::meta))
            return BoxKeyAction::nothing;
        // Alt passes the test above and Shift is not looked at; key_letter folds case, so 'y'
        // (121) compares as 'Y' (89).
        if (key_letter(key.character) == 'Y')
            return BoxKeyAction::answer_yes;
        if (key_letter(key.character) == 'N')
            return BoxKeyAction::answer_no;
        return BoxKeyAction::nothing;
    case KeyName::other:
        break;
    }
    // KeyName has a fixed underlying type, so a number without an enumerator, such as 42, is still
    // a valid value; it matches no case and ends here.
    return BoxKeyAction::nothing;
}

std::span<const int> box_buttons(BoxButtons buttons) {
    if (buttons == BoxButtons::yes_no)
        return yes_no_buttons;
    return ok_buttons;
}

int box_answer(BoxKeyAction action) {
    switch (action) {
    case BoxKeyAction::answer_ok:
        return id::ok;
    case BoxKeyAction::answer_yes:
        return id::yes;
    case BoxKeyAction::answer_no:
        return id::no;
    // answer_focused gives 0 too: the caller has to look up the focused button's code itself.
    default:
        return 0;
    }
}

} // namespace quibo

extern "C" int quibo_box_key_action(int style, int key, int character, int modifiers) {
    const quibo::KeyPress press{static_cast<quibo::KeyName>(key), character, modifiers};
    return static_cast<int>(quibo::box_key_action(quibo::box_look(style).buttons, press));
}
