/*
 * Shows a message box in the page and turns the pressed button into a button code. The style
 * decides icon and buttons through box_look(), and box_lines() prepares the text. page_box then
 * suspends the C++ caller until the page's promise resolves.
 */
#include "message_box.h"

#include <emscripten/emscripten.h>

#include "message_style.h"
#include "window_services.h"

namespace {

// The page's box; resolves with the index of the button pressed.
EM_ASYNC_JS(int, page_box,
            (const char* text, const char* title, int icon, const char* icon_name,
             const char* first, const char* second),
            {
                return await Page.box(UTF8ToString(text), UTF8ToString(title), icon,
                                      UTF8ToString(icon_name), UTF8ToString(first),
                                      second ? UTF8ToString(second) : null);
            });

// As the desktop boxes name them; "&" marks the access key.
constexpr char ok_caption[] = "OK";
constexpr char yes_caption[] = "はい(&Y)";
constexpr char no_caption[] = "いいえ(&N)";

} // namespace

namespace quibo::web {

int show_message_box(const std::string& text, int style, const std::string& title) {
    const BoxLook look = box_look(style);
    const std::string lines = box_lines(text);
    // The captions' order fixes the meaning of the result: yes is passed first, so index 0 is yes
    // and any other index is no.
    if (look.buttons == BoxButtons::yes_no)
        return page_box(lines.c_str(), title.c_str(), static_cast<int>(look.icon),
                        box_icon_name(look.icon), yes_caption, no_caption) == 0
                   ? id::yes
                   : id::no;
    // With a single button the index tells nothing and is ignored; the null second caption reaches
    // the page as null.
    page_box(lines.c_str(), title.c_str(), static_cast<int>(look.icon), box_icon_name(look.icon),
             ok_caption, nullptr);
    return id::ok;
}

} // namespace quibo::web
