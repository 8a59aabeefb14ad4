// The windows' Japanese Gothic font, falling back to the metric-compatible
// IPAGothic where the designed face is not installed.
#pragma once

#include <QFont>

#include "window_layout.h"

namespace quibo {

QFont window_font(double points, bool bold = false);
inline QFont window_font(const layout::FontDef& def) { return window_font(def.points, def.bold); }

} // namespace quibo
