/*
 * Paints a flat-coloured push button by hand and makes Enter click it. Painting goes around the
 * widget style and reads the pressed state, focus, font and caption at each repaint, so a colour
 * change needs only a new value and an update.
 */
#include "key_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextOption>
#include <qdrawutil.h>

#include "caption_ink.h"

namespace quibo {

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
    // The numeric pad's Enter arrives with KeypadModifier set, so that bit is masked off;
    // Ctrl+Enter and the like go on to the base class.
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
    const QColor ink = to_qcolor(caption_ink(from_qcolor(colour_)));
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
        // drawRect covers one pixel more than the width given: on a 40-pixel button the dots run
        // from 4 to 35, four pixels in on each side.
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

} // namespace quibo
