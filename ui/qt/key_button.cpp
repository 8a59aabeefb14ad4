#include "key_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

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

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(colour_);
    const bool sunken = isDown();
    qDrawWinButton(&painter, rect(), palette(), sunken, &fill);
    QRect text_area = rect().adjusted(2, 2, -2, -2);
    if (sunken)
        text_area.translate(1, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(text_area, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(4, 4, -4, -4);
        option.backgroundColor = colour_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace quibo
