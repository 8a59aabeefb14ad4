// The yardstick for start-up: a plain Qt 6 window with the calculator's
// widgets (a line edit, a label, 27 push buttons, a menu bar) and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(294, 193);
    window.setCentralWidget(client);
    auto* display = new QLineEdit(QStringLiteral("0"), client);
    display->setGeometry(8, 0, 278, 21);
    auto* label = new QLabel(client);
    label->setGeometry(15, 33, 32, 25);
    for (int k = 0; k < 27; ++k) {
        auto* key = new QPushButton(QString::number(k), client);
        key->setGeometry(11 + (k % 6) * 46, 64 + (k / 6) * 31, 41, 27);
    }
    for (const char* title : {"Edit", "View", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.show();
    return app.exec();
}
