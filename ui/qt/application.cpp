#include "application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "accessibility.h"
#include "window_font.h"

namespace quibo {

void configure_application(QApplication& app) {
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("quibo"));
    // The installed desktop entry's name: desktops (Wayland's app id) find
    // the running window's name and icon through it.
    app.setDesktopFileName(QStringLiteral("org.quibo.calculator"));
    // Menus and message boxes speak Japanese too: a face with the glyphs
    // spares the font fallback search at start-up.
    app.setFont(window_font(9));
    // The program speaks Japanese whatever the user's locale: Qt's own texts
    // (the display's context menu, the boxes' buttons) too.
    auto* qt_texts = new QTranslator(&app);
    if (qt_texts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt_texts);
    QIcon icon;
    // Small sizes only: the X11 window icon property carries every size given,
    // and desktops take large ones from the installed theme icons.
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/quibo/quibo-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    install_accessibility();
}

} // namespace quibo
