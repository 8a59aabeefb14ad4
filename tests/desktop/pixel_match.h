// Whether two screen pixels show the same colour, allowing for the shading
// and rounding that compositors and window managers add.
#pragma once

#include <cstdlib>

#include <QRgb>

namespace quibo::testing {

inline bool similar(QRgb a, QRgb b) {
    constexpr int tolerance = 24;
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace quibo::testing
