// The windows on a Wayland compositor (tests/desktop/session.sh starts a
// headless weston). Qt draws the title bar itself there, with a maximise
// button on every window; a fixed-size surface that does not take the size
// the compositor configures for the maximised state is a protocol error
// that ends the program, so a crash fails this whole test.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "message_box.h"
#include "message_style.h"
#include "real_boxes.h"

using namespace quibo;

namespace {

// What the decoration's maximise button and a compositor's key binding do.
void request(QWindow& window, const QString& how) {
    if (how == QStringLiteral("maximise button"))
        window.setWindowStates(window.windowStates() ^ Qt::WindowMaximized);
    else if (how == QStringLiteral("showMaximized"))
        window.showMaximized();
    else
        window.showFullScreen();
}

void look_at_boxes(frmCalc& window, std::function<void(QMessageBox&)> check) {
    testing::look_at_boxes(
        window, [](QMessageBox& box) { return QTest::qWaitForWindowExposed(&box); },
        "the box was not shown", std::move(check));
}

void add_requests() {
    QTest::addColumn<QString>("how");
    QTest::newRow("maximise button") << "maximise button";
    QTest::newRow("showMaximized") << "showMaximized";
    QTest::newRow("full screen") << "full screen";
}

bool settles_at(QWidget& window, QSize size) {
    QTest::qWait(1000); // the compositor's configure, then the window's answer
    for (int i = 0; i < 50; ++i) {
        window.update(); // each frame is checked against the configured state
        if (window.size() == size &&
            !(window.windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class WaylandDesktopTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        configure_application(*qApp);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void calculatorIgnoresMaximiseRequests_data() { add_requests(); }
    void calculatorIgnoresMaximiseRequests() {
        QFETCH(QString, how);
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize fixed = window.size();
        request(*window.windowHandle(), how);
        QVERIFY(settles_at(window, fixed));
        window.key("cmd7")->click();
        QCOMPARE(window.txt0->text(), QStringLiteral("7"));
    }

    void boxIgnoresMaximiseRequests_data() { add_requests(); }
    void boxIgnoresMaximiseRequests() {
        QFETCH(QString, how);
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool settled = false;
        look_at_boxes(window, [&](QMessageBox& box) {
            const QSize fixed = box.size();
            request(*box.windowHandle(), how);
            settled = settles_at(box, fixed);
        });
        window.services().show_message("再見！", mb::ok, "雷卓");
        QVERIFY(settled);
    }

    // The "C" joke hides the calculator around its last box and shows it
    // again; the boxes are children of the calculator's surface while it is
    // shown, so clicking the calculator cannot cover them.
    void clearJokeHidesAndShowsTheCalculator() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<bool> above_calculator;
        QList<bool> parentless;
        look_at_boxes(window, [&](QMessageBox& box) {
            QWindow* parent = box.windowHandle()->transientParent();
            above_calculator << (parent != nullptr && parent == window.windowHandle());
            parentless << (parent == nullptr);
        });
        window.state.j = 3;
        window.key("cmdC")->setText(QStringLiteral("さよなら"));
        window.key("cmdC")->click();
        QCOMPARE(above_calculator, (QList<bool>{true, true, false}));
        QCOMPARE(parentless, (QList<bool>{false, false, true}));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.key("cmd8")->click();
        QCOMPARE(window.txt0->text(), QStringLiteral("8"));
    }
};

QTEST_MAIN(WaylandDesktopTest)
#include "wayland_desktop_test.moc"
