// The Settings window's controls in tab order, with the handlers of its two
// buttons.
#pragma once

#include <cstddef>
#include <span>

#include "settings_window.h"
#include "window_layout.h"

namespace quibo::layout {

using SettingsHandler = void (*)(SettingsState&, SettingsControls&, WindowServices&);

enum class SettingsKind { button, label, drop_down, text_box, check_box };

struct SettingsControlDef {
    const char* name;
    SettingsKind kind;
    const char* text;
    Twips place;
    FontDef font;
    Colour colour;         // buttons only: their face
    SettingsHandler click; // buttons only
    int check_box;         // check boxes: 1, 2 or 3, as the logic numbers them
};

struct LineDef {
    const char* name;
    int x1, y1, x2, y2; // twips; one pixel wide, in the system's button-shadow colour
};

inline constexpr char settings_name[] = "frmOpt";
inline constexpr char settings_caption[] = "設定";
// The windowing system places the window; only the size is designed.
inline constexpr Twips settings_client{0, 0, 4680, 3570};
inline constexpr LineDef ln0{"ln0", 240, 1440, 4320, 1440};

// Every control but the line, in tab order (labels take no focus).
std::span<const SettingsControlDef> settings_controls();

// The position in settings_controls() of the control focused when the window
// opens: the first that takes the focus.
std::size_t first_tab_stop();

// The label that names the field at `index` for screen readers: the label just
// before a drop-down or text box. nullptr for any other control.
const SettingsControlDef* field_label(std::size_t index);

} // namespace quibo::layout
