// Layouts are designed in twips; 15 twips make one logical pixel.
#pragma once

#include <QRect>
#include <QWidget>

#include "window_layout.h"

namespace quibo {

constexpr int twips(int value) { return value / 15; }

// Places a control inside its parent's client area: within the frame a
// window draws around itself (title_bar.h), if any.
inline void place(QWidget* widget, const layout::Twips& at) {
    const QPoint client = widget->parentWidget()->contentsRect().topLeft();
    widget->setGeometry(
        QRect(twips(at.left), twips(at.top), twips(at.width), twips(at.height)).translated(client));
}

} // namespace quibo
