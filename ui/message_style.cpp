/*
 * Splits a numeric box style into buttons and an icon, and evens out a message's line ends,
 * without using any toolkit.
 */
#include "message_style.h"

#include "window_services.h"

namespace quibo {

// As the platform reads a style: buttons in the low four bits, the icon in
// the next four.
BoxLook box_look(int style) {
    // A button code other than yes_no falls back to ok, just as an unknown icon code falls back to
    // none below.
    const BoxButtons buttons = (style & 0xF) == mb::yes_no ? BoxButtons::yes_no : BoxButtons::ok;
    switch (style & 0xF0) {
    case mb::icon_error:
        return {buttons, BoxIcon::error};
    case mb::icon_question:
        return {buttons, BoxIcon::question};
    case mb::icon_warning:
        return {buttons, BoxIcon::warning};
    default:
        return {buttons, BoxIcon::none};
    }
}

const char* box_icon_name(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::error:
        return "エラー";
    case BoxIcon::warning:
        return "警告";
    case BoxIcon::question:
        return "問い合わせ";
    case BoxIcon::none:
        break;
    }
    return "";
}

std::string box_lines(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb\rc" becomes "a\nb\nc": the first CR is dropped because an LF follows it, the
        // second has none and turns into one.
        if (text[i] != '\r')
            lines.push_back(text[i]);
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            lines.push_back('\n');
    }
    return lines;
}

} // namespace quibo
