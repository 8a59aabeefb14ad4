// Layouts are designed in twips; 15 twips make one logical pixel.
#pragma once

#include <QRect>
#include <QWidget>

#include "window_layout.h"

namespace quibo {

constexpr int twips(int value) { return value / 15; }

inline void place(QWidget* widget, const layout::Twips& at) {
    widget->setGeometry(QRect(twips(at.left), twips(at.top), twips(at.width), twips(at.height)));
}

} // namespace quibo
