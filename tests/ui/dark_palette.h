// A dark desktop palette, for window tests and screenshots.
#pragma once

#include <QColor>
#include <QPalette>

namespace quibo::testing {

// Light text on dark buttons, as Breeze Dark and Adwaita-dark have it.
inline QPalette dark_palette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    p.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    p.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    p.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4c));
    p.setColor(QPalette::Midlight, QColor(0x38, 0x3e, 0x44));
    p.setColor(QPalette::Dark, QColor(0x19, 0x1b, 0x1d));
    p.setColor(QPalette::Shadow, QColor(0x0f, 0x10, 0x11));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return p;
}

} // namespace quibo::testing
