// Looking at and clicking real widgets in window tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace quibo::testing {

// The colour shown inside a key, below its caption.
inline QColor centre_colour(QWidget* widget) {
    QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2 + image.height() / 4);
}

inline void click(QWidget* key) { QTest::mouseClick(key, Qt::LeftButton); }

} // namespace quibo::testing
