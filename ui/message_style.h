// What a message box style code asks for, for front ends that draw their
// own boxes.
#pragma once

namespace quibo {

enum class BoxButtons { ok, yes_no };
enum class BoxIcon { none, error, warning, question };

struct BoxLook {
    BoxButtons buttons;
    BoxIcon icon;
};

BoxLook box_look(int style);

} // namespace quibo
