/*
 * Holds the table of the Settings window's controls and answers questions about it from the order
 * and kind of its entries.
 */
#include "settings_window_layout.h"

#include <array>

namespace quibo::layout {

namespace {

constexpr FontDef text_font{9, false};
constexpr FontDef button_font{12, true};

using enum SettingsKind;

// Positions carry meaning: each field's label must stand directly before it, and inserting an
// entry shifts the index of those after it.
const auto controls = std::to_array<SettingsControlDef>({
    {"cmdOK", button, "OK", {1200, 3000, 1095, 495}, button_font, COLOUR_BLUE, cmdOK_Click, 0},
    {"cmdCancel",
     button,
     "Cancel",
     {2400, 3000, 1095, 495},
     button_font,
     COLOUR_RED,
     cmdCancel_Click,
     0},
    {"lblF", label, "フォント", {480, 360, 855, 255}, text_font, 0, nullptr, 0},
    {"cboF", drop_down, "", {1440, 360, 1815, 300}, text_font, 0, nullptr, 0},
    {"lblKeta", label, "最大桁数", {480, 840, 855, 255}, text_font, 0, nullptr, 0},
    {"txtKeta", text_box, "10", {1440, 840, 855, 270}, text_font, 0, nullptr, 0},
    {"chk1", check_box, "", {240, 1680, 4095, 300}, text_font, 0, nullptr, 1},
    {"chk2", check_box, "", {240, 2040, 4095, 300}, text_font, 0, nullptr, 2},
    {"chk3", check_box, "", {240, 2400, 4095, 300}, text_font, 0, nullptr, 3},
});

} // namespace

std::span<const SettingsControlDef> settings_controls() { return controls; }

std::size_t first_tab_stop() {
    std::size_t index = 0;
    // Skips leading labels; the bound keeps the result a valid index even if all were labels. Here
    // cmdOK comes first, so the result is 0.
    while (index + 1 < controls.size() && controls[index].kind == label)
        ++index;
    return index;
}

const SettingsControlDef* field_label(std::size_t index) {
    // Position 0 has nothing before it, and index - 1 would wrap around.
    if (index == 0 || index >= controls.size())
        return nullptr;
    const SettingsControlDef& field = controls[index];
    const SettingsControlDef& before = controls[index - 1];
    // Index 3 (cboF) gives lblF; index 6 (chk1) gives nullptr.
    if ((field.kind != drop_down && field.kind != text_box) || before.kind != label)
        return nullptr;
    return &before;
}

} // namespace quibo::layout
