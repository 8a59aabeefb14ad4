// The light palette the windows are designed in: Qt's own colours where no
// platform theme is loaded, set on the application so that a theme's (a dark
// one, say) never applies.
#pragma once

#include <QPalette>

namespace quibo {

QPalette window_palette();

} // namespace quibo
