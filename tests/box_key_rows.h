// Keys pressed in a freshly opened message box and what the box does: the
// button it answers, or 0 while it stays open. Each front end's tests press
// these rows in its real boxes; the layout tests play them on the rules.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>

#include "key_press.h"
#include "message_style.h"
#include "window_services.h"

namespace quibo::box_rows {

inline constexpr std::size_t most_keys = 3;

struct BoxKeyRow {
    const char* name;
    BoxButtons buttons;
    std::array<KeyPress, most_keys> keys; // up to the first KeyName::other
    int answer;                           // id::ok, id::yes, id::no, or 0: still open
};

// Test listings show the row's name, not its bytes.
inline void PrintTo(const BoxKeyRow& row, std::ostream* out) { *out << row.name; }

inline constexpr KeyPress none{KeyName::other, 0, 0};
inline constexpr KeyPress enter{KeyName::enter, 0, 0};
inline constexpr KeyPress space{KeyName::space, 0, 0};
inline constexpr KeyPress escape{KeyName::escape, 0, 0};
inline constexpr KeyPress tab{KeyName::tab, 0, 0};
inline constexpr KeyPress shift_tab{KeyName::tab, 0, mod::shift};
inline constexpr KeyPress left{KeyName::left, 0, 0};
inline constexpr KeyPress right{KeyName::right, 0, 0};
constexpr KeyPress letter(char c, int modifiers = 0) { return {KeyName::character, c, modifiers}; }

using enum BoxButtons;

inline constexpr std::array rows{
    BoxKeyRow{"OkEnter", ok, {enter, none, none}, id::ok},
    BoxKeyRow{"OkSpace", ok, {space, none, none}, id::ok},
    BoxKeyRow{"OkEscape", ok, {escape, none, none}, id::ok},
    BoxKeyRow{"OkTabStaysOnOk", ok, {tab, enter, none}, id::ok},
    BoxKeyRow{"OkLetterY", ok, {letter('y'), none, none}, 0},
    BoxKeyRow{"YesNoEnterIsYes", yes_no, {enter, none, none}, id::yes},
    BoxKeyRow{"YesNoSpaceIsYes", yes_no, {space, none, none}, id::yes},
    BoxKeyRow{"YesNoEscapeKeepsItOpen", yes_no, {escape, none, none}, 0},
    BoxKeyRow{"YesNoEscapeThenEnter", yes_no, {escape, enter, none}, id::yes},
    BoxKeyRow{"YesNoY", yes_no, {letter('y'), none, none}, id::yes},
    BoxKeyRow{"YesNoN", yes_no, {letter('n'), none, none}, id::no},
    BoxKeyRow{"YesNoShiftN", yes_no, {letter('n', mod::shift), none, none}, id::no},
    BoxKeyRow{"YesNoAltY", yes_no, {letter('y', mod::alt), none, none}, id::yes},
    BoxKeyRow{"YesNoAltN", yes_no, {letter('n', mod::alt), none, none}, id::no},
    BoxKeyRow{"YesNoCtrlYKeepsItOpen", yes_no, {letter('y', mod::ctrl), none, none}, 0},
    BoxKeyRow{"YesNoCtrlNKeepsItOpen", yes_no, {letter('n', mod::ctrl), none, none}, 0},
    BoxKeyRow{"YesNoOtherLetter", yes_no, {letter('x'), none, none}, 0},
    BoxKeyRow{"YesNoTabEnterIsNo", yes_no, {tab, enter, none}, id::no},
    BoxKeyRow{"YesNoTabSpaceIsNo", yes_no, {tab, space, none}, id::no},
    BoxKeyRow{"YesNoTabTabEnterIsYes", yes_no, {tab, tab, enter}, id::yes},
    BoxKeyRow{"YesNoShiftTabEnterIsNo", yes_no, {shift_tab, enter, none}, id::no},
    BoxKeyRow{"YesNoTabShiftTabEnterIsYes", yes_no, {tab, shift_tab, enter}, id::yes},
    BoxKeyRow{"YesNoRightEnterIsNo", yes_no, {right, enter, none}, id::no},
    BoxKeyRow{"YesNoLeftEnterIsNo", yes_no, {left, enter, none}, id::no},
    BoxKeyRow{"YesNoRightLeftEnterIsYes", yes_no, {right, left, enter}, id::yes},
};

} // namespace quibo::box_rows
