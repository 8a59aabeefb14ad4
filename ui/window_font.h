// The windows' Japanese Gothic font, falling back to the metric-compatible
// IPAGothic where the designed face is not installed.
#pragma once

#include <QFont>

namespace quibo {

QFont window_font(double points, bool bold = false);

} // namespace quibo
