// Looking at and clicking real widgets in window tests.
#pragma once

#include <algorithm>
#include <cmath>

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

// The contrast ratio of two colours, 1 to 21, as the web's accessibility
// guidelines define it (4.5 for text, 3 for other marks at least).
inline double contrast_ratio(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline void click(QWidget* key) { QTest::mouseClick(key, Qt::LeftButton); }

} // namespace quibo::testing
