// What screen readers call the controls that show no caption of their own.
// Keys, check boxes and buttons go by their captions; a field goes by the
// label just before it in the tab order, as the platform the windows come
// from names them.
#pragma once

#include <span>
#include <string_view>

namespace quibo::layout {

struct AccessibleName {
    const char* control;
    const char* name;
};

std::span<const AccessibleName> accessible_names();

// nullptr for a control that goes by its caption or label.
const char* accessible_name(std::string_view control);

// What readers call the parts that are no control of the window description:
// the calculator's menu bar and a message box's row of buttons.
inline constexpr char menu_bar_name[] = "メニュー バー";
inline constexpr char box_buttons_name[] = "ボタン";

} // namespace quibo::layout
