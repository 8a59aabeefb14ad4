/*
 * Picks black or white by comparing the face's contrast with each. Pure red has luminance 0.2126,
 * so black gives 0.2626 / 0.05 = 5.25 and white 1.05 / 0.2626 = 4.0: black wins. A tie also goes
 * to black.
 */
#include "caption_ink.h"

#include <algorithm>
#include <cmath>

namespace quibo {

namespace {

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them.
double channel_light(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour c) {
    return 0.2126 * channel_light(colour_red(c)) + 0.7152 * channel_light(colour_green(c)) +
           0.0722 * channel_light(colour_blue(c));
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

constexpr Colour ink_black = 0x00000000;

} // namespace

Colour caption_ink(Colour face) {
    const double light = luminance(face);
    return contrast(light, 0.0) >= contrast(light, 1.0) ? ink_black : COLOUR_WHITE;
}

} // namespace quibo
