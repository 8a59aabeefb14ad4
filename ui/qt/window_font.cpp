#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace quibo {

namespace {

// One installed family: a family list that starts with a face that is not
// installed sends Qt and fontconfig through their alias and fallback
// searches at start-up.
QString installed_face() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : {QString::fromUtf8(layout::font_face), QStringLiteral("MS Gothic")})
        if (installed.contains(face))
            return face;
    return QStringLiteral("IPAGothic");
}

} // namespace

QFont window_font(double points, bool bold) {
    QFont font(installed_face());
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace quibo
