// The windows on a Wayland compositor (tests/desktop/session.sh starts a
// headless weston). Qt draws the title bar itself there, with a maximise
// button on every window; a fixed-size surface that does not take the size
// the compositor configures for the maximised state is a protocol error
// that ends the program, so a crash fails this whole test.
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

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
#include "pixel_match.h"
#include "real_boxes.h"
#include "weston_screen.h"

using namespace quibo;
using namespace quibo::testing;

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

// The columns of a band that differ from its first column somewhere: on a
// plain title bar, the title's glyphs; buttons and icons add their own.
std::pair<int, int> ink_extent(const QImage& band) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < band.width(); ++x)
        for (int y = 0; y < band.height(); ++y)
            if (!similar(band.pixel(x, y), band.pixel(0, y))) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// The font the window's title is drawn in: its own bar's, or the bold face
// title bars commonly use.
QFont title_font(const QWidget& window) {
    if (const auto* bar = window.findChild<QWidget*>(QStringLiteral("titleBar")))
        return bar->font();
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// Drives the pointer of the X server that weston's window sits in
// (session.sh weston-pointer). weston takes its motion as relative: a sweep
// to the top-left corner first puts its own pointer at 0, 0.
// The window answers the pointer meanwhile, as it would a person's hand.
bool xdotool(const QStringList& steps) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), steps);
    for (int i = 0; i < 500 && process.state() != QProcess::NotRunning; ++i)
        QTest::qWait(20);
    return process.state() == QProcess::NotRunning && process.exitCode() == 0;
}

bool pointer_to(QPoint at) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("1023"), QStringLiteral("767"),
                    QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mousemove"),
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("sleep"),
                    QStringLiteral("0.1"), QStringLiteral("mousemove"), QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("sleep"), QStringLiteral("0.2")});
}

// Out of the way: the bottom-right corner, away from the panel's tooltips.
bool pointer_to_corner() { return pointer_to(QPoint(1023, 767)); }

// A press at `from` on the screen, a move in steps to `from + by`, a release.
bool drag(QPoint from, QPoint by) {
    QStringList steps{QStringLiteral("mousemove"), QString::number(from.x()),
                      QString::number(from.y()),   QStringLiteral("sleep"),
                      QStringLiteral("0.3"),       QStringLiteral("mousedown"),
                      QStringLiteral("1")};
    constexpr int parts = 4;
    for (int i = 1; i <= parts; ++i) {
        const QPoint at = from + by * i / parts;
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
              << QString::number(at.x()) << QString::number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
          << QStringLiteral("1");
    return xdotool(steps);
}

} // namespace

class WaylandDesktopTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        configure_application(*qApp);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    // The title bar as the screen shows it: inside the window's border, a
    // band across the bar holds the title's glyphs and nothing else (no
    // buttons, no icon), and all of them (the title is not cut).
    void titleBarsShowTheWholeTitleAndNothingElse_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("calculator") << "calculator";
        QTest::newRow("Settings") << "Settings";
        QTest::newRow("farewell box") << "farewell";
        QTest::newRow("Settings' Cancel box") << "cancel";
    }

    void titleBarsShowTheWholeTitleAndNothingElse() {
        QFETCH(QString, which);
        frmCalc calculator;
        std::unique_ptr<QMessageBox> box;
        const QImage empty = settled_desktop();
        QVERIFY2(!empty.isNull(), "weston-screenshooter took no picture");
        QWidget* window = &calculator;
        if (which == QStringLiteral("Settings")) {
            calculator.open_settings_window();
            window = calculator.settings_window();
        } else if (which == QStringLiteral("farewell")) {
            box = make_message_box(QStringLiteral("再見！"), mb::ok, QStringLiteral("雷卓"));
            window = box.get();
        } else if (which == QStringLiteral("cancel")) {
            box = make_message_box(QStringLiteral("設定を破棄します。"), mb::ok,
                                   QStringLiteral("電卓"));
            window = box.get();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shown = settled_desktop();
        save_for_a_look(shown, QStringLiteral("wayland-%1.png").arg(which));
        const QRect area = changed_area(empty, shown);
        QVERIFY2(area.width() > 50 && area.height() > 50, "the window is not on the screen");
        // Around the designed client area, the border of a classic frame: three
        // pixels fixed (the calculator), four sizable (Settings).
        if (which == QStringLiteral("calculator"))
            QCOMPARE(window->width(), layout::calc_client.width / 15 + 2 * 3);
        if (which == QStringLiteral("Settings"))
            QCOMPARE(window->width(), layout::settings_client.width / 15 + 2 * 4);
        // Inside any border, and within the bar's height, glyphs' middles.
        constexpr int inset = 5;
        const QImage band =
            shown.copy(area.left() + inset, area.top() + inset, area.width() - 2 * inset, 10);
        save_for_a_look(band, QStringLiteral("wayland-%1-band.png").arg(which));
        const auto [first, last] = ink_extent(band);
        QVERIFY2(first >= 0, "the title bar shows no title");
        const int title =
            QFontMetrics(title_font(*window)).horizontalAdvance(window->windowTitle());
        const int ink = last - first + 1;
        QVERIFY2(ink <= title + 2,
                 qPrintable(QStringLiteral("more than the title in the bar: %1 px of ink for a "
                                           "title %2 px wide")
                                .arg(ink)
                                .arg(title)));
        QVERIFY2(ink >= title - 6,
                 qPrintable(QStringLiteral("the title is cut: %1 px of ink for a title %2 px wide")
                                .arg(ink)
                                .arg(title)));
    }

    // Anywhere along the bar, even at its right end, where Qt's decoration
    // puts its close button.
    void dragOnTheTitleBarMovesTheWindow_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("calculator") << "calculator";
        QTest::newRow("Settings") << "Settings";
        QTest::newRow("farewell box") << "farewell";
    }

    void dragOnTheTitleBarMovesTheWindow() {
        QFETCH(QString, which);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no pointer to drive: run in session.sh weston-pointer");
        const QRect before = show_for_the_pointer(which);
        QVERIFY2(before.width() > 50, "the window is not on the screen");
        const QPoint by(100, 60);
        QVERIFY(drag(QPoint(before.right() - 8, before.top() + WESTON_PANEL_HEIGHT + 10), by));
        const QRect after = area_after_drag(QStringLiteral("wayland-dragged-%1.png").arg(which));
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.topLeft() - before.topLeft(), by);
        // Clicked, it is the active window: its bar is navy, as a classic
        // active title bar is.
        QTRY_VERIFY(QApplication::activeWindow() != nullptr);
        auto* bar = QApplication::activeWindow()->findChild<QWidget*>(QStringLiteral("titleBar"));
        QVERIFY(bar != nullptr);
        const QImage drawn = bar->grab().toImage();
        QCOMPARE(QColor(drawn.pixel(1, drawn.height() / 2)), QColor(0, 0, 128));
    }

    // Settings is sizable: its lower-right corner, inside the border (up, as
    // weston may open it near the bottom of the screen).
    void settingsBorderResizesIt() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no pointer to drive: run in session.sh weston-pointer");
        const QRect before = show_for_the_pointer(QStringLiteral("Settings"));
        QVERIFY2(before.width() > 50, "Settings is not on the screen");
        const QPoint by(60, -40);
        QVERIFY(drag(QPoint(before.right() - 1, before.bottom() + WESTON_PANEL_HEIGHT - 1), by));
        const QRect after = area_after_drag(QStringLiteral("wayland-resized-Settings.png"));
        QCOMPARE(after.topLeft(), before.topLeft());
        // weston's resize may round the pointer's motion by a pixel.
        const QSize grown = after.size() - before.size();
        QVERIFY2(
            std::abs(grown.width() - by.x()) <= 1 && std::abs(grown.height() - by.y()) <= 1,
            qPrintable(QStringLiteral("grew by %1 x %2").arg(grown.width()).arg(grown.height())));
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
    void cleanup() {
        box_.reset();
        calculator_.reset();
    }

  private:
    // Shows a window alone on the desktop for the pointer; where it is.
    QRect show_for_the_pointer(const QString& which) {
        if (!pointer_to_corner())
            return {};
        empty_ = settled_desktop();
        calculator_ = std::make_unique<frmCalc>();
        QWidget* window = calculator_.get();
        if (which == QStringLiteral("Settings")) {
            calculator_->open_settings_window();
            window = calculator_->settings_window();
        } else if (which == QStringLiteral("farewell")) {
            box_ = make_message_box(QStringLiteral("再見！"), mb::ok, QStringLiteral("雷卓"));
            window = box_.get();
        }
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return {};
        return changed_area(empty_, settled_desktop());
    }

    QRect area_after_drag(const QString& picture) {
        if (!pointer_to_corner())
            return {};
        const QImage now = settled_desktop();
        save_for_a_look(now, picture);
        return changed_area(empty_, now);
    }

    QImage empty_;
    std::unique_ptr<frmCalc> calculator_;
    std::unique_ptr<QMessageBox> box_;
};

QTEST_MAIN(WaylandDesktopTest)
#include "wayland_desktop_test.moc"
