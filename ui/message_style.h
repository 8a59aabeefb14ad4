// What a message box style code asks for, and its text's lines, for front
// ends that draw their own boxes.
#pragma once

#include <string>

namespace quibo {

enum class BoxButtons { ok, yes_no };
enum class BoxIcon { none, error, warning, question };

struct BoxLook {
    BoxButtons buttons;
    BoxIcon icon;
};

BoxLook box_look(int style);

// What screen readers call a box's icon; empty for none.
const char* box_icon_name(BoxIcon icon);

// The text with each line ended by a line feed: a lone carriage return
// starts a line, as CR LF and LF do.
std::string box_lines(const std::string& text);

} // namespace quibo
