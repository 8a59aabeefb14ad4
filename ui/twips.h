// Layouts are designed in twips; 15 twips make one logical pixel.
#pragma once

#include <QRect>
#include <QWidget>

namespace quibo {

constexpr int twips(int value) { return value / 15; }

inline void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(QRect(twips(left), twips(top), twips(width), twips(height)));
}

} // namespace quibo
