#include "window_font.h"

#include <QStringList>

namespace quibo {

QFont window_font(double points, bool bold) {
    QFont font;
    font.setFamilies(QStringList{QString::fromUtf8(layout::font_face), QStringLiteral("MS Gothic"),
                                 QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace quibo
