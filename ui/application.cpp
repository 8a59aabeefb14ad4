#include "application.h"

#include <QIcon>

namespace quibo {

void configure_application(QApplication& app) {
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("quibo"));
    app.setApplicationDisplayName(QString());
    app.setWindowIcon(QIcon(QStringLiteral(":/quibo/quibo.png")));
}

} // namespace quibo
