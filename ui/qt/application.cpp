#include "application.h"

#include <QIcon>

#include "window_font.h"

namespace quibo {

void configure_application(QApplication& app) {
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("quibo"));
    // Menus and message boxes speak Japanese too: a face with the glyphs
    // spares the font fallback search at start-up.
    app.setFont(window_font(9));
    QIcon icon;
    // Small sizes only: the X11 window icon property carries every size given,
    // and desktops take large ones from the installed theme icons.
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/quibo/quibo-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

} // namespace quibo
