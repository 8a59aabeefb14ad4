// The calculator window: display, memory label, 27 keys and the menu bar,
// each with the handler its click runs. Keys and menus are listed in tab and
// menu order.
#pragma once

#include <span>
#include <string_view>

#include "calculator_state.h"
#include "random_pick.h"
#include "window_layout.h"
#include "window_services.h"

namespace quibo::layout {

// What a calculator handler is given: the window's state, its services and
// the program's one generator.
struct CalcContext {
    CalculatorState& state;
    WindowServices& services;
    RandomSource& random;
};
using CalcHandler = void (*)(CalcContext&);

struct TextControl {
    const char* name;
    const char* text;
    Twips place;
};

struct KeyDef {
    const char* name;
    const char* caption;
    Colour colour;
    Twips place;
    CalcHandler click;
};

// A menu entry: an item (with a handler), or a separator (no caption).
struct MenuItemDef {
    const char* name;
    const char* caption; // nullptr for a separator
    char ctrl_key;       // shortcut Ctrl+<ctrl_key>, or 0
    bool checked;        // a check mark fixed by design
    CalcHandler click;
};

// A top-level menu: a submenu with items, or a command of its own (no items).
struct MenuDef {
    const char* name;
    const char* caption;
    std::span<const MenuItemDef> items;
    CalcHandler click;
};

inline constexpr char calc_name[] = "frmCalc";
inline constexpr char calc_caption[] = "QUIBO電卓";
// left and top: where the client area's origin lies on the screen.
inline constexpr Twips calc_client{45, 615, 4410, 2895};
inline constexpr FontDef calc_font{9, false};

// First in tab order.
inline constexpr TextControl txt0{"txt0", "0", {120, 0, 4170, 315}};
// Bordered, centred, never takes the focus.
inline constexpr TextControl lblM{"lblM", "", {225, 495, 480, 375}};
inline constexpr FontDef lblM_font{8.25, false};

// After txt0 in tab order.
std::span<const KeyDef> calc_keys();
std::span<const MenuDef> calc_menus();

// The key behind a Key of WindowServices.
const KeyDef& key_def(Key key);
// nullptr when no key has that name.
const KeyDef* find_key(std::string_view name);

} // namespace quibo::layout
