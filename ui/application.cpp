#include "application.h"

#include <QIcon>

namespace quibo {

void configure_application(QApplication& app) {
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("quibo"));
    app.setApplicationDisplayName(QString());
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/quibo/quibo-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

} // namespace quibo
