#include "key_button.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QPainter>
#include <QTextOption>
#include <qdrawutil.h>

namespace quibo {

namespace {

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them.
double luminance(QColor colour) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor ink_for_face(QColor face) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(face, black) >= contrast(face, white) ? black : white;
}

KeyButton::KeyButton(const QString& caption, QColor colour, QWidget* parent)
    : QPushButton(caption, parent), colour_(colour) {
    setAutoDefault(false);
    setDefault(false);
}

void KeyButton::set_colour(QColor colour) {
    colour_ = colour;
    update();
}

void KeyButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused key, as Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(colour_);
    const bool sunken = isDown();
    qDrawWinButton(&painter, rect(), palette(), sunken, &fill);
    QRect text_area = rect().adjusted(2, 2, -2, -2);
    if (sunken)
        text_area.translate(1, 1);
    const QColor ink = ink_for_face(colour_);
    painter.setPen(ink);
    painter.setFont(font());
    // Captions are symbols ("1/x", "M+"): never mirrored in a right-to-left layout.
    painter.setLayoutDirection(Qt::LeftToRight);
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(text_area, text(), option);
    if (hasFocus()) {
        // A dotted frame in the caption's colour shows on every face.
        QPen dots(ink, 0, Qt::CustomDashLine);
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

} // namespace quibo
