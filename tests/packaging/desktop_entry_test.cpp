// The running program points desktops to the installed entry: its desktop
// file name (Wayland's app id) is the entry's file name, and its application
// name (the X11 window class) is the entry's StartupWMClass.
// Usage: desktop_entry_test RESOURCE_DIR
#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_entry_test RESOURCE_DIR\n");
        return 2;
    }
    quibo::configure_application(app);
    const QString path = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') +
                         QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    QFile entry(path);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "FAIL: no desktop entry %s\n", qPrintable(path));
        return 1;
    }
    const QString wanted = QStringLiteral("StartupWMClass=") + QCoreApplication::applicationName();
    QTextStream lines(&entry);
    while (!lines.atEnd())
        if (lines.readLine() == wanted) {
            std::printf("desktop entry %s matches\n", qPrintable(path));
            return 0;
        }
    std::fprintf(stderr, "FAIL: %s lacks %s\n", qPrintable(path), qPrintable(wanted));
    return 1;
}
