// The calculator as an X11 client of weston's Xwayland (session.sh xwayland):
// weston's window manager places a window that is mapped again at the last
// position it knows of it, and the screen shows whether it stays put.
#include <optional>

#include <QApplication>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "weston_screen.h"
#include "x11_probe.h"

using namespace quibo;
using namespace quibo::testing;

namespace {

// The window's face, inside the frame's border and shadow, whose faint edge
// weston draws a little differently from one map to the next.
constexpr int FRAME_EDGE = 12;

// The window's face on the screen as first shown, inside the frame's border
// and shadow; null where no window shows.
QRect face_on_screen(const QImage& empty, const QImage& before) {
    const QRect window = changed_area(empty, before);
    if (window.width() < 3 * FRAME_EDGE)
        return {};
    return window.adjusted(FRAME_EDGE, FRAME_EDGE, -FRAME_EDGE, -FRAME_EDGE);
}

// Pixels of the face that look different in the second picture. A window
// moved, hidden or left enlarged changes thousands of them; weston's faint
// frame edge, at a corner, and a blinking caret a few.
int changed_on_face(const QImage& empty, const QImage& before, const QImage& after) {
    const QRect face = face_on_screen(empty, before);
    if (face.isNull())
        return before.width() * before.height(); // no window to compare
    return differing_pixels(before.copy(face), after.copy(face));
}

// Whether the face looks as it did: one pixel in a thousand may differ.
bool face_kept(const QImage& empty, const QImage& before, const QImage& after) {
    const QRect face = face_on_screen(empty, before);
    return !face.isNull() &&
           changed_on_face(empty, before, after) <= face.width() * face.height() / 1000;
}

// How many pixels of `image` within `area` have about the colour `colour`.
int pixels_like(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += similar(image.pixel(x, y), colour) ? 1 : 0;
    return count;
}

// The desktop once the window's keys are on it: on a busy machine the frame
// can stand on the screen a while before the program's drawing reaches it,
// and a picture of that is no reference. The keys' face colour is one no
// frame or desktop has.
QImage desktop_showing(QWidget& window, const QImage& empty) {
    const QImage face = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto* key = window.findChild<QWidget*>(QStringLiteral("cmd7"));
    if (key == nullptr)
        return settled_desktop();
    const QRgb key_face = face.pixel(key->geometry().topLeft() + QPoint(4, 4));
    const int drawn = pixels_like(face, face.rect(), key_face);
    QImage now = settled_desktop();
    for (int i = 0; i < 20 && pixels_like(now, changed_area(empty, now), key_face) < drawn * 9 / 10;
         ++i)
        now = settled_desktop();
    return now;
}

// The window as the program and the window manager see it, for a failure's
// message.
QString window_report(const QWidget& window) {
    const QRect place = window.geometry();
    return QStringLiteral("at %1,%2 %3 x %4, %5, Qt state %6, _NET_WM_STATE %7")
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(window.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(int(window.windowState()))
        .arg(xprop_value(window.winId(), "_NET_WM_STATE"));
}

// Nothing changed on the window's face; else where it did, where the window
// stood on the screen before and after, and how the program and the window
// manager saw it then and see it now.
void verify_unchanged(const QImage& empty, const QImage& before, const QImage& after,
                      const QString& was, const QWidget& window) {
    auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QRect face = face_on_screen(empty, before);
    QVERIFY2(face_kept(empty, before, after),
             qPrintable(QStringLiteral(
                            "%1 pixels changed on the face at %2, all within %3; on the screen the "
                            "window was at %4, is at %5; it was %6, is %7")
                            .arg(changed_on_face(empty, before, after))
                            .arg(text(face), text(changed_area(before, after, face)),
                                 text(changed_area(empty, before)),
                                 text(changed_area(empty, after)), was, window_report(window))));
}

} // namespace

class XwaylandDesktopTest : public QObject {
    Q_OBJECT

  private:
    // The desktop as it was before any window: on a busy machine the last
    // test's window can still be on screen when the next test starts.
    QImage empty_desktop() const {
        QImage now = settled_desktop();
        for (int i = 0; i < 20 && changed_area(empty_, now).isValid(); ++i)
            now = settled_desktop();
        return now;
    }

    // The desktop before the window, the picture with the window drawn on
    // it, and how the window was then.
    struct Reference {
        QImage empty, before;
        QString was;
    };

    // Shows the window on the empty desktop; nothing if it is never exposed.
    std::optional<Reference> show_for_a_reference(QWidget& window) const {
        const QImage empty = empty_desktop();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return std::nullopt;
        return Reference{empty, desktop_showing(window, empty), window_report(window)};
    }

    QImage empty_;

  private Q_SLOTS:
    void initTestCase() {
        configure_application(*qApp);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!weston_screen().isNull(), "weston-screenshooter took no picture");
        empty_ = settled_desktop();
    }

    // The "C" joke hides the calculator and shows it again.
    void calculatorKeepsItsPlaceWhenShownAgain() {
        frmCalc window;
        const std::optional<Reference> shown = show_for_a_reference(window);
        QVERIFY(shown);
        const auto& [empty, before, was] = *shown;
        for (int i = 0; i < 3; ++i) {
            window.services().hide_calculator_window();
            QTest::qWait(300);
            window.services().show_calculator_window();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            settled_desktop();
        }
        const QImage after = settled_desktop();
        save_for_a_look(before, QStringLiteral("xwayland-before.png"));
        save_for_a_look(after, QStringLiteral("xwayland-after-hide-show.png"));
        verify_unchanged(empty, before, after, was, window);
    }

    // A pager's or task bar's request; the calculator keeps its size and so
    // leaves the full-screen state at once.
    void calculatorKeepsItsPlaceAfterAFullScreenRequest() {
        frmCalc window;
        const std::optional<Reference> shown = show_for_a_reference(window);
        QVERIFY(shown);
        const auto& [empty, before, was] = *shown;
        OtherClient other;
        other.add_state(window.winId(), "_NET_WM_STATE_FULLSCREEN");
        // Until the window has come back from full screen, if it does.
        QImage after = settled_desktop();
        for (int i = 0; i < 10 && !face_kept(empty, before, after); ++i)
            after = settled_desktop();
        save_for_a_look(before, QStringLiteral("xwayland-before-full-screen.png"));
        save_for_a_look(after, QStringLiteral("xwayland-after-full-screen.png"));
        verify_unchanged(empty, before, after, was, window);
    }
};

QTEST_MAIN(XwaylandDesktopTest)
#include "xwayland_desktop_test.moc"
