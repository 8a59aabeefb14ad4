// Shows the program's real windows on the current X display and saves
// screenshots of them: the calculator, a joke box, the armed keys and the
// Settings window.
// Usage: quibo_screenshots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"

namespace {

// Ten rounds of at least 30 ms, so about 300 ms in which the window system can map, move and paint
// windows.
void settle() {
    for (int k = 0; k < 10; ++k) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

// Grabs the screen area under the frame, title bar included, so whatever overlaps the window would
// be in the picture too.
void save(QWidget* window, const QString& path) {
    settle();
    const QRect frame = window->frameGeometry();
    QScreen* screen = window->screen();
    screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quibo::configure_application(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    quibo::frmCalc window;
    // Answers No to each box without showing it. Set before the first click, because a modal box
    // would wait for a user and stop the run.
    window.services().set_message_presenter([](QMessageBox&) { return quibo::id::no; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    for (QWidget* key : {window.key("cmd1"), window.key("cmd2"), window.key("cmdT"),
                         window.key("cmd3"), window.key("cmd4"), window.key("cmdEq")})
        QTest::mouseClick(key, Qt::LeftButton);
    save(&window, out + QStringLiteral("/calculator.png"));

    // Made directly and not sent through the presenter, which would never show it.
    auto box = quibo::make_message_box(QStringLiteral("「MS」？\rマイクロソフトのことか？"),
                                       quibo::mb::ok, QStringLiteral("電卓"));
    box->setWindowModality(Qt::NonModal);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return 1;
    // Beside the calculator with a gap of 20 pixels, so that neither covers the other.
    box->move(window.frameGeometry().right() + 20, window.frameGeometry().top());
    save(box.get(), out + QStringLiteral("/message.png"));
    box->close();

    // Boxes raised by these three steps get their No from the presenter.
    window.key("CMD1x")->click();
    window.action("MnuKeta")->trigger();
    window.action("MnuPaste")->trigger();
    save(&window, out + QStringLiteral("/armed.png"));

    window.action("Mnuopt")->trigger();
    quibo::frmOpt* settings = window.settings_window();
    if (!QTest::qWaitForWindowExposed(settings))
        return 1;
    settings->move(window.frameGeometry().right() + 20, window.frameGeometry().top());
    settings->control<QCheckBox>("chk2")->setChecked(true);
    save(settings, out + QStringLiteral("/settings.png"));
    settings->close();

    // There is no app.exec(): the events are handled inside settle() and the qWait calls.
    return 0;
}
