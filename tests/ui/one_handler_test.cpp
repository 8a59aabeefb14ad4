// One handler at a time: while a handler waits in its box, every way of
// pressing a key, a menu item or a Settings button (a screen reader's press,
// a queued click, the keyboard, a shortcut, the mouse) starts nothing; once
// the box is answered, the same press works again. A close from the window
// system while a handler waits ends the program at once.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "message_style.h"

using namespace quibo;

namespace {

using Press = void (*)(frmCalc&);

void reader_press(QObject* control) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    QVERIFY(node != nullptr && node->actionInterface() != nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QAbstractButton* settings_button(frmCalc& window, const char* name) {
    return window.settings_window()->control<QAbstractButton>(name);
}

// What a started handler would change.
struct Trace {
    int boxes;
    QString display;
    bool settings_shown;
    bool operator==(const Trace&) const = default;
};

QString describe(const Trace& t) {
    return QStringLiteral("%1 boxes, display \"%2\", Settings %3")
        .arg(t.boxes)
        .arg(t.display)
        .arg(t.settings_shown ? "shown" : "closed");
}

// Until the presses made so far have been delivered: queued calls have run
// and no button is held down by a reader's animated click.
void let_presses_arrive(frmCalc& window) {
    bool arrived = false;
    QMetaObject::invokeMethod(
        &window, [&arrived] { arrived = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(arrived);
    const QList<QAbstractButton*> buttons =
        window.findChildren<QAbstractButton*>() +
        (window.settings_window() != nullptr
             ? window.settings_window()->findChildren<QAbstractButton*>()
             : QList<QAbstractButton*>());
    for (QAbstractButton* button : buttons)
        QTRY_VERIFY(!button->isDown());
}

} // namespace

class OneHandlerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void nothingStartsWhileABoxIsOpen_data() {
        QTest::addColumn<bool>("with_settings");
        QTest::addColumn<Press>("press");
        auto row = [](const char* name, bool with_settings, Press press) {
            QTest::newRow(name) << with_settings << press;
        };
        row("reader presses a key", false, [](frmCalc& w) { reader_press(w.key("cmd1")); });
        row("reader presses a menu item", false,
            [](frmCalc& w) { reader_press(w.action("MnuVeasion")); });
        row("reader presses 設定(O)", false, [](frmCalc& w) { reader_press(w.action("Mnuopt")); });
        row("reader presses Settings' OK", true,
            [](frmCalc& w) { reader_press(settings_button(w, "cmdOK")); });
        row("queued click on a key", false, [](frmCalc& w) {
            QMetaObject::invokeMethod(w.key("cmd1"), &QAbstractButton::click, Qt::QueuedConnection);
        });
        row("queued menu item", false, [](frmCalc& w) {
            QMetaObject::invokeMethod(w.action("MnuTopic"), &QAction::trigger,
                                      Qt::QueuedConnection);
        });
        row("queued click on Settings' Cancel", true, [](frmCalc& w) {
            QMetaObject::invokeMethod(settings_button(w, "cmdCancel"), &QAbstractButton::click,
                                      Qt::QueuedConnection);
        });
        row("Space on a key", false,
            [](frmCalc& w) { QTest::keyClick(w.key("cmd1"), Qt::Key_Space); });
        row("Enter on Settings' OK", true,
            [](frmCalc& w) { QTest::keyClick(settings_button(w, "cmdOK"), Qt::Key_Return); });
        row("Ctrl+V", false, [](frmCalc& w) {
            w.txt0->setFocus();
            QTest::keyClick(w.txt0, Qt::Key_V, Qt::ControlModifier);
        });
        row("mouse on a key", false,
            [](frmCalc& w) { QTest::mouseClick(w.key("cmd1"), Qt::LeftButton); });
    }

    void nothingStartsWhileABoxIsOpen() {
        QFETCH(bool, with_settings);
        QFETCH(Press, press);
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (with_settings) {
            window.open_settings_window();
            QVERIFY(QTest::qWaitForWindowExposed(window.settings_window()));
        }
        int boxes = 0;
        auto trace = [&window, &boxes] {
            frmOpt* settings = window.settings_window();
            return Trace{boxes, window.txt0->text(), settings != nullptr && settings->isVisible()};
        };

        // The first box is shown for real; any box after it answers at once.
        bool pressed_in_box = false;
        window.services().set_message_presenter([&](QMessageBox& box) {
            if (++boxes > 1)
                return id::ok;
            QTimer::singleShot(0, &box, [&] {
                // A failed check returns from the inner call only: the box is answered.
                [&] {
                    // Pressed once the box has the focus, as a reader would.
                    QVERIFY(QTest::qWaitForWindowActive(&box));
                    const Trace before = trace();
                    press(window);
                    let_presses_arrive(window);
                    const Trace after = trace();
                    QVERIFY2(
                        after == before,
                        qPrintable(
                            QStringLiteral("%1 became %2").arg(describe(before), describe(after))));
                    pressed_in_box = true;
                }();
                box.defaultButton()->click();
            });
            return exec_message_box(box);
        });
        window.services().set_program_ender([] { QFAIL("the program must not end"); });

        window.action("MnuCopy")->trigger();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pressed_in_box);
        QCOMPARE(boxes, 1);

        // Answered: the same press starts its handler.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const Trace before = trace();
        press(window);
        QTRY_VERIFY2(trace() != before,
                     qPrintable(QStringLiteral("still %1").arg(describe(before))));
    }

    void closingTheCalculatorDuringABoxEndsAtOnce() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int ended = 0;
        int ended_in_box = -1;
        window.services().set_program_ender([&ended] { ++ended; });
        window.services().set_message_presenter([&](QMessageBox& box) {
            QTimer::singleShot(0, &box, [&] {
                window.close();
                ended_in_box = ended;
                box.defaultButton()->click();
            });
            return exec_message_box(box);
        });
        window.action("MnuCopy")->trigger();
        QCOMPARE(ended_in_box, 1);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    OneHandlerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "one_handler_test.moc"
