// Pictures of a weston session's screen, as the user sees it, taken by
// weston-screenshooter (weston runs with --debug, see session.sh).
#pragma once

#include <cstdlib>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "pixel_match.h"

namespace quibo::testing {

// weston's own panel, with its clock, along the top of the screen.
constexpr int WESTON_PANEL_HEIGHT = 32;

// The whole screen, or a null image if no picture could be taken.
inline QImage weston_screen() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (shots.isEmpty())
        return {};
    return QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// The screen below the panel, whose clock changes by itself.
inline QImage weston_desktop() {
    const QImage screen = weston_screen();
    return screen.isNull() ? screen
                           : screen.copy(0, WESTON_PANEL_HEIGHT, screen.width(),
                                         screen.height() - WESTON_PANEL_HEIGHT);
}

// Until two pictures in a row agree: the compositor has drawn what was asked.
inline QImage settled_desktop() {
    QImage last = weston_desktop();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(250);
        QImage now = weston_desktop();
        if (!now.isNull() && now == last)
            return now;
        last = now;
    }
    return last;
}

// Where two pictures of the desktop differ, within `within`: a window shown,
// moved or redrawn in between.
inline QRect changed_area(const QImage& before, const QImage& after, QRect within = {}) {
    if (!within.isValid())
        within = after.rect();
    within &= after.rect() & before.rect();
    QRect area;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!similar(before.pixel(x, y), after.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Saved where QUIBO_SCREENSHOTS names a folder, for a person to look at.
inline void save_for_a_look(const QImage& image, const QString& name) {
    if (const QByteArray dir = qgetenv("QUIBO_SCREENSHOTS"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

} // namespace quibo::testing
