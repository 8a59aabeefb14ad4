// Which key answers which button of a message box, as a Windows box takes
// them: Escape answers a box with only OK and does nothing in a Yes/No box
// (it has no Cancel); Enter and Space answer the focused button; Y and N,
// with or without Alt but not with Ctrl, answer はい and いいえ; Tab, Shift+Tab
// and the arrows move between the buttons, round and round.
#pragma once

#include <span>

#include "key_press.h"
#include "message_style.h"

namespace quibo {

enum class BoxKeyAction : int {
    nothing = 0,
    answer_ok = 1,
    answer_yes = 2,
    answer_no = 3,
    answer_focused = 4,
    focus_next = 5,
    focus_previous = 6,
};

BoxKeyAction box_key_action(BoxButtons buttons, const KeyPress& key);

// The buttons' codes (id::ok, id::yes, id::no) in tab order; the first is the
// one focused when the box opens.
std::span<const int> box_buttons(BoxButtons buttons);

// The code an answering action gives, or 0 for the others.
int box_answer(BoxKeyAction action);

} // namespace quibo

// For the page's script: a style code, KeyName, character and modifier bits
// in, a BoxKeyAction out.
extern "C" int quibo_box_key_action(int style, int key, int character, int modifiers);
