/*
 * Shows a message box on the page and returns the chosen button's code. The style is reduced to an
 * icon and a row of buttons, the page is awaited, and the index it resolves with is looked up in
 * that same row. The two exported key functions keep no state between calls: each works the row
 * out again from the style passed in, so index 0 means the same button to the page and to the C++
 * side.
 */
#include "message_box.h"

#include <cstddef>
#include <span>

#include <emscripten/emscripten.h>

#include "box_keys.h"
#include "message_style.h"
#include "tab_walk.h"
#include "window_services.h"

namespace {

// The page's box; resolves with the index of the button pressed.
EM_ASYNC_JS(int, page_box,
            (const char* text, const char* title, int icon, const char* icon_name, int style,
             const char* first, const char* second),
            {
                return await Page.box(UTF8ToString(text), UTF8ToString(title), icon,
                                      UTF8ToString(icon_name), style, UTF8ToString(first),
                                      second ? UTF8ToString(second) : null);
            });

// As the desktop boxes name them; "&" marks the access key.
const char* button_caption(int button) {
    // Any code other than yes and no gets the OK caption.
    switch (button) {
    case quibo::id::yes:
        return "はい(&Y)";
    case quibo::id::no:
        return "いいえ(&N)";
    default:
        return "OK";
    }
}

// The sign is tested before the cast, since -1 as a size_t would be a huge number.
bool is_button(std::span<const int> buttons, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < buttons.size();
}

} // namespace

namespace quibo::web {

// The row must hold at least one button, because buttons[0] is read without a check. A one-button
// row sends a null second caption.
int show_message_box(const std::string& text, int style, const std::string& title) {
    const BoxLook look = box_look(style);
    const std::string lines = box_lines(text);
    const std::span<const int> buttons = box_buttons(look.buttons);
    const int pressed = page_box(lines.c_str(), title.c_str(), static_cast<int>(look.icon),
                                 box_icon_name(look.icon), style, button_caption(buttons[0]),
                                 buttons.size() > 1 ? button_caption(buttons[1]) : nullptr);
    // An index outside the row counts as the first button, so the caller receives a code from the
    // row whatever the page resolves with.
    return buttons[is_button(buttons, pressed) ? static_cast<std::size_t>(pressed) : 0];
}

} // namespace quibo::web

// The page's box keys, by the buttons' places in the box; `focused` is the
// focused button's, or -1.
extern "C" {
// The button a key answers, or -1.
EMSCRIPTEN_KEEPALIVE int quibo_box_key_answer(int style, int focused, int key, int character,
                                              int modifiers) {
    const quibo::BoxButtons kind = quibo::box_look(style).buttons;
    const quibo::BoxKeyAction action =
        quibo::box_key_action(kind, {static_cast<quibo::KeyName>(key), character, modifiers});
    const std::span<const int> buttons = quibo::box_buttons(kind);
    // Without a valid focused button, such as -1, the first one answers.
    if (action == quibo::BoxKeyAction::answer_focused)
        return is_button(buttons, focused) ? focused : 0;
    // 0 stands for an action that answers nothing; the loop then matches no button and the result
    // is -1. In a row of yes then no, an answer of id::no gives 1.
    const int answer = quibo::box_answer(action);
    for (std::size_t index = 0; index < buttons.size(); ++index)
        if (answer != 0 && buttons[index] == answer)
            return static_cast<int>(index);
    return -1;
}

// The button a key moves the focus to, or -1.
EMSCRIPTEN_KEEPALIVE int quibo_box_key_focus(int style, int focused, int key, int character,
                                             int modifiers) {
    const quibo::BoxButtons kind = quibo::box_look(style).buttons;
    const quibo::BoxKeyAction action =
        quibo::box_key_action(kind, {static_cast<quibo::KeyName>(key), character, modifiers});
    if (action != quibo::BoxKeyAction::focus_next && action != quibo::BoxKeyAction::focus_previous)
        return -1;
    // Whichever key asked for the move, it is replayed as a plain Tab, or as Shift+Tab for the
    // previous button, so the walk follows the rules of tab_walk.
    const int back = action == quibo::BoxKeyAction::focus_previous ? quibo::mod::shift : 0;
    return quibo::tab_walk({quibo::KeyName::tab, 0, back},
                           static_cast<int>(quibo::box_buttons(kind).size()), focused);
}
}
