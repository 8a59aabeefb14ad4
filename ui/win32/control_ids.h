// How another program finds this program's windows and controls: window
// classes, and control IDs derived from each control's row in the window
// description.
#pragma once

namespace quibo::win32 {

inline constexpr wchar_t calc_class[] = L"frmCalc";
inline constexpr wchar_t settings_class[] = L"frmOpt";

namespace control_id {

inline constexpr int txt0 = 900;
inline constexpr int lblM = 901;

// `index`: the key's row in layout::calc_keys().
constexpr int key(int index) { return 1000 + index; }

// `menu`: the row in layout::calc_menus(); `item`: the row in its items.
// A top-level command without items (設定(O)) is reached by menu(menu).
constexpr int menu(int menu) { return 2000 + 100 * menu; }
constexpr int menu_item(int menu, int item) { return 2000 + 100 * menu + 1 + item; }

// `index`: the control's row in layout::settings_controls().
constexpr int settings_control(int index) { return 3000 + index; }
inline constexpr int ln0 = 3900;

} // namespace control_id

} // namespace quibo::win32
