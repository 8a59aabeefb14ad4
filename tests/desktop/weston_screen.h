// Pictures of a weston session's screen, as the user sees it, taken by
// weston-screenshooter (weston runs with --debug, see session.sh).
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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

} // namespace quibo::testing
