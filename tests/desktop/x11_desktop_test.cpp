// The windows under a real X11 window manager (tests/desktop/session.sh
// starts one): the frame they ask for, a size that stays put, message boxes
// whose titles show and which stay above the calculator.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "message_style.h"
#include "real_boxes.h"
#include "x11_probe.h"

using namespace quibo;
using namespace quibo::testing;

namespace {

QString hex_id(WId window) { return QStringLiteral("0x") + QString::number(window, 16); }

void look_at_boxes(frmCalc& window, std::function<void(QMessageBox&)> check) {
    testing::look_at_boxes(
        window, [](QMessageBox& box) { return wait_for_frame(box); },
        "the window manager did not frame the box", std::move(check));
}

} // namespace

class X11DesktopTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        configure_application(*qApp);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        wm_ = window_manager_name();
        QVERIFY2(!wm_.isEmpty(), "no window manager runs on this display");
    }

    // Motif hints: flags (functions, decorations), functions, decorations.
    void framesAskForATitleBarAndNoButtons_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("hints");
        QTest::newRow("calculator: move; border, title") << false << "0x3, 0x4, 0xa, 0x0, 0x0";
        QTest::newRow("Settings: resize, move; border, handles, title")
            << true << "0x3, 0x6, 0xe, 0x0, 0x0";
    }

    void framesAskForATitleBarAndNoButtons() {
        QFETCH(bool, settings);
        QFETCH(QString, hints);
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        QWidget* shown = &window;
        if (settings) {
            window.open_settings_window();
            shown = window.settings_window();
            QVERIFY(wait_for_frame(*shown));
        }
        QCOMPARE(xprop_value(shown->winId(), "_MOTIF_WM_HINTS"), hints);
    }

    // The window menu's button sits at the left end of the title bar; a
    // window with Qt's default frame shows it in the same place, which proves
    // that this theme draws it where the test looks.
    void titleBarHasNoWindowMenuButton() {
        if (!wm_.startsWith(QStringLiteral("Xfwm4")))
            QSKIP("this window manager draws its buttons whatever the hints ask");
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        QWidget plain;
        plain.setWindowTitle(window.windowTitle());
        plain.setGeometry(window.x(), window.y() + 300, window.width(), window.height());
        plain.show();
        QVERIFY(wait_for_frame(plain));
        const QImage bar = title_bar(window);
        const QImage reference = title_bar(plain);
        // From inside the border to one button's width further.
        const int from = frame_extents(window.winId())[0] + 2;
        const int to = from + bar.height();
        QVERIFY2(marked_columns(reference, from, to) > bar.height() / 4,
                 "the full frame shows no window menu button to compare with");
        QCOMPARE(marked_columns(bar, from, to), 0);
        QVERIFY2(title_shows(window), "the title bar shows no title");
    }

    void calculatorKeepsItsSize_data() {
        QTest::addColumn<QString>("request");
        QTest::newRow("full screen") << "full screen";
        QTest::newRow("maximise") << "maximise";
        QTest::newRow("resize to 500 x 400") << "resize";
    }

    void calculatorKeepsItsSize() {
        QFETCH(QString, request);
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        const QSize fixed = window.size();
        OtherClient other;
        QCOMPARE(other.size(window.winId()), fixed);
        QWindow* native = window.windowHandle();
        QSignalSpy widths(native, &QWindow::widthChanged);
        QSignalSpy heights(native, &QWindow::heightChanged);
        QSignalSpy states(native, &QWindow::windowStateChanged);
        if (request == QStringLiteral("full screen"))
            other.add_state(window.winId(), "_NET_WM_STATE_FULLSCREEN");
        else if (request == QStringLiteral("maximise"))
            other.add_state(window.winId(), "_NET_WM_STATE_MAXIMIZED_VERT",
                            "_NET_WM_STATE_MAXIMIZED_HORZ");
        else
            other.resize(window.winId(), 500, 400);
        // The window manager's turn: until it has resized the window. A
        // manager may set the state first and resize a moment later; one
        // that refuses the request gives nothing to wait for.
        if (!QTest::qWaitFor([&] { return !widths.isEmpty() || !heights.isEmpty(); }, 2000))
            qInfo(states.isEmpty() ? "the window manager left the request alone"
                                   : "the window manager set the state but kept the size");
        // Then the window's: its own size again, as the server and Qt both
        // see it, and no enlarged state left.
        auto enlarged = [&] {
            const QString now = xprop_value(window.winId(), "_NET_WM_STATE");
            return now.contains(QStringLiteral("FULLSCREEN")) ||
                   now.contains(QStringLiteral("MAXIMIZED"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            other.size(window.winId()) == fixed && window.size() == fixed && !enlarged(),
            qPrintable(QStringLiteral("server %1 x %2, Qt %3 x %4, state %5")
                           .arg(other.size(window.winId()).width())
                           .arg(other.size(window.winId()).height())
                           .arg(window.width())
                           .arg(window.height())
                           .arg(xprop_value(window.winId(), "_NET_WM_STATE"))),
            5000);
    }

    // The "C" joke: two boxes over the calculator, one while it is hidden.
    void boxesStayAboveTheCalculator() {
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        QStringList transient_for;
        QList<int> off_centre;
        look_at_boxes(window, [&](QMessageBox& box) {
            transient_for << xprop_value(box.winId(), "WM_TRANSIENT_FOR");
            const QPoint centre = box.screen()->geometry().center();
            off_centre << (box.frameGeometry().center() - centre).manhattanLength();
        });
        window.state.j = 3;
        window.key("cmdC")->setText(QStringLiteral("さよなら"));
        window.key("cmdC")->click();
        const QString calculator = hex_id(window.winId());
        QCOMPARE(transient_for, (QStringList{calculator, calculator, QString()}));
        // Qt's centring is off by up to about two title bars, more when the
        // window manager frames the box late on a busy machine (156 seen);
        // centred on the calculator, at the top left of the screen, the box
        // would be some 600 pixels away.
        for (int distance : off_centre)
            QVERIFY2(distance <= 250, qPrintable(QString::number(distance)));
        QVERIFY(window.isVisible());
    }

    // Settings has no owner, so the window manager does not keep it above
    // the calculator: a click on the calculator raises the calculator.
    void aClickOnTheCalculatorBringsItInFrontOfSettings() {
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        window.action("Mnuopt")->trigger();
        frmOpt* settings = window.settings_window();
        QVERIFY(settings != nullptr);
        QVERIFY(wait_for_frame(*settings));
        QVERIFY2(stacked_above(*settings, window), "Settings opens in front");
        // Settings over the calculator's right half, so that the calculator
        // is partly covered; the click goes to a bare spot on its left.
        settings->move(window.frameGeometry().center().x(), window.frameGeometry().top() + 40);
        const QPoint spot(2, window.height() - 2);
        QVERIFY(qobject_cast<QAbstractButton*>(window.childAt(spot)) == nullptr);
        const QPoint on_screen = window.mapToGlobal(spot);
        QTRY_VERIFY(settings->frameGeometry().intersects(window.frameGeometry()) &&
                    !settings->frameGeometry().contains(on_screen));
        QProcess click;
        click.start(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(on_screen.x()),
                     QString::number(on_screen.y()), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(click.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(stacked_above(window, *settings), 3000);
        QVERIFY(settings->isVisible());
        settings->close();
    }

    // The farewell box is the narrowest: a short text under "雷卓".
    void boxTitlesShowBesideTheButtons_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("farewell") << "再見！"
                                  << "雷卓";
        QTest::newRow("joke") << "再見！"
                              << "電卓";
    }

    void boxTitlesShowBesideTheButtons() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        frmCalc window;
        window.show();
        QVERIFY(wait_for_frame(window));
        bool shows = false;
        int width = 0;
        look_at_boxes(window, [&](QMessageBox& box) {
            shows = title_shows(box);
            width = box.width();
        });
        window.services().show_message(text.toStdString(), mb::ok, title.toStdString());
        QVERIFY2(shows, qPrintable(QStringLiteral("no title in a box %1 px wide").arg(width)));
    }

  private:
    static bool stacked_above(const QWidget& upper, const QWidget& lower) {
        OtherClient x;
        return x.stacked_above(upper.winId(), lower.winId());
    }

    // The title bar changes when the title is taken away: it was drawn.
    static bool title_shows(QWidget& window) {
        const QImage with_title = title_bar(window);
        const QString title = window.windowTitle();
        window.setWindowTitle(QString());
        bool changed = false;
        for (int i = 0; i < 30 && !changed && !with_title.isNull(); ++i) {
            QTest::qWait(100);
            changed = differing_pixels(with_title, title_bar(window)) > 20;
        }
        window.setWindowTitle(title);
        return changed;
    }

    QString wm_;
};

QTEST_MAIN(X11DesktopTest)
#include "x11_desktop_test.moc"
