/*
 * Plays the calculator's jokes through a real frmCalc window and checks captions, colours, display
 * text, joke state and message boxes after the presses. Most tests attach ScriptedBoxes to the
 * window, which answers a box inside the very press that raises it, so an answer must be queued
 * before that press. The test of the C key instead shows real boxes inside QApplication::exec(),
 * because it is about the event loop surviving a hidden calculator. Each test builds its own
 * window; the application and the clipboard are shared by them all.
 */
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "message_box.h"
#include "scripted_boxes.h"
#include "widget_probe.h"

using namespace quibo;
using quibo::testing::centre_colour;
using quibo::testing::click;
using quibo::testing::ScriptedBoxes;

class PrankWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Answers Yes once and No once to the same armed key. Yes leaves the key armed, with its
    // caption still 終了; No puts back the caption, the colour and j.
    void oneOverXArmsAndAnswers() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window.key("CMD1x"));
        QCOMPARE(window.key("CMD1x")->text(), QStringLiteral("終了"));
        QCOMPARE(centre_colour(window.key("CMD1x")).name(), QStringLiteral("#ffffff"));
        boxes.yes();
        click(window.key("CMD1x"));
        QCOMPARE(boxes.shown.back().text, QStringLiteral("やだよー、だ！"));
        QCOMPARE(window.key("CMD1x")->text(), QStringLiteral("終了"));
        boxes.no();
        click(window.key("CMD1x"));
        QCOMPARE(boxes.shown.back().text, QStringLiteral("え？まだ使うの？\nもしかして、暇なの？"));
        QCOMPARE(window.key("CMD1x")->text(), QStringLiteral("1/x"));
        QCOMPARE(centre_colour(window.key("CMD1x")).name(), QStringLiteral("#80ffff"));
        QCOMPARE(window.state.j, 0);
        // The question is expected at index 1, so one box has to come before it. Adding or
        // removing an earlier box shifts this index.
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Question);
        QCOMPARE(boxes.shown[1].buttons.size(), 2);
        // A question that finds the queue empty is answered with its escape button and counted.
        // Zero shows that the queued Yes and No did the work, not that fallback.
        QCOMPARE(boxes.unanswered, 0);
    }

    void clearAnsweredYesHidesTheWindowAndTheProgramGoesOn() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList texts;
        // Filled in step with texts: entry k of both lists describes the same box.
        QList<bool> visible;
        // Real boxes, shown and answered inside the program's event loop:
        // the box closing while the calculator is hidden must not quit.
        window.services().set_message_presenter([&](QMessageBox& box) {
            texts << box.text();
            visible << window.isVisible();
            // The Yes button replaces this first choice when the box has one. The choice matters
            // only while the calculator is visible, since a box shown over a hidden one is closed
            // instead of clicked.
            QAbstractButton* answer =
                box.buttons().size() > 1 ? box.buttons().first() : box.defaultButton();
            for (QAbstractButton* b : box.buttons())
                if (b->text() == QStringLiteral("はい(&Y)"))
                    answer = b;
            // Boxes shown while the calculator is hidden are closed as the
            // windowing system would close them.
            if (window.isVisible())
                QTimer::singleShot(10, answer, &QAbstractButton::click);
            else
                QTimer::singleShot(10, &box, &QWidget::close);
            // The timer has to be started before this call, because the box is shown and answered
            // inside it.
            return exec_message_box(box);
        });
        window.services().set_program_ender([] { QFAIL("the program must not end"); });
        // Sets up the armed goodbye by hand, so the test does not depend on the steps that lead
        // there. The 12 in the display is there to show that the joke leaves it alone.
        window.state.j = 3;
        window.key("cmdC")->setText(QStringLiteral("さよなら"));
        window.txt0->setText(QStringLiteral("12"));
        // The zero timer makes the press happen once exec() is running. click() returns after its
        // handler has finished, so exit(42) comes after the last box.
        QTimer::singleShot(0, &window, [&] {
            window.key("cmdC")->click();
            QCoreApplication::exit(42);
        });
        QTimer hang_guard; // only a hang reaches it
        hang_guard.setSingleShot(true);
        connect(&hang_guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(43); });
        hang_guard.start(20000);
        QCOMPARE(QApplication::exec(), 42);
        QCOMPARE(texts,
                 (QStringList{"え？もういいの？", "終了します。", "なーんてね。うっそー。"}));
        // The first two boxes appear over a visible calculator and are answered by a button. The
        // third appears while it is hidden and is closed, after which the window must be back.
        QCOMPARE(visible, (QList<bool>{true, true, false}));
        QVERIFY(window.isVisible());
        QCOMPARE(window.txt0->text(), QStringLiteral("12"));
        QCOMPARE(window.key("cmdC")->text(), QStringLiteral("C"));
        QCOMPARE(window.state.j, 0);
    }

    void pasteKeyArmsPercentWithoutTheClipboard() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        // Keyboard focus needs an active window, so this waits for activation and not just for
        // exposure.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->setText(QStringLiteral("4567"));
        window.txt0->setFocus();
        QTest::keyClick(window.txt0, Qt::Key_V, Qt::ControlModifier);
        // An ordinary paste would have put 4567 here. The unchanged 0 shows that the shortcut
        // started the joke and that the line edit did not insert the text.
        QCOMPARE(window.txt0->text(), QStringLiteral("0"));
        QCOMPARE(window.key("cmdP")->text(), QStringLiteral("(*o*)/"));
        QCOMPARE(centre_colour(window.key("cmdP")).name(), QStringLiteral("#ffff00"));
        QCOMPARE(window.state.j, 3);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4567"));
    }

    void theWholeWayToTheEnding() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.action("MnuPaste")->trigger();
        // Both answers are queued ahead of the cmdP press, which takes them in this order.
        boxes.yes();
        boxes.yes();
        click(window.key("cmdP"));
        QCOMPARE(window.key("cmdP")->text(), QStringLiteral("%"));
        QCOMPARE(centre_colour(window.key("cmdP")).name(), QStringLiteral("#80ffff"));
        QCOMPARE(window.state.j, 3);
        // Taken after the questions, so the three boxes of the ending can be found by offset
        // whatever came before them.
        const std::size_t before = boxes.shown.size();
        // The digit that ends the program is in state.z, and the test finds it by trying 1 to 9 in
        // order. The key at index k carries the digit k + 1, so the number of presses equals the
        // digit of the last key: with z at 5, four presses pass quietly, the fifth ends the
        // program and pressed is 5.
        KeyButton* digits[] = {window.key("cmd1"), window.key("cmd2"), window.key("cmd3"),
                               window.key("cmd4"), window.key("cmd5"), window.key("cmd6"),
                               window.key("cmd7"), window.key("cmd8"), window.key("cmd9")};
        int pressed = 0;
        for (KeyButton* key : digits) {
            click(key);
            ++pressed;
            if (boxes.ended)
                break;
        }
        // Nine presses without a hit would leave this at 0.
        QCOMPARE(boxes.ended, 1);
        QCOMPARE(pressed, static_cast<int>(window.state.z));
        QCOMPARE(window.txt0->text(), QStringLiteral("サヨナラ　サヨナラ　サヨナラ"));
        QCOMPARE(boxes.shown.size(), before + 3);
        QCOMPARE(boxes.shown[before].text, QStringLiteral("良くぞ見破ったな！"));
        QCOMPARE(boxes.shown[before + 1].text, QStringLiteral("天晴れ！"));
        QCOMPARE(boxes.shown[before + 2].text, QStringLiteral("再見！"));
        QCOMPARE(boxes.shown[before + 2].title, QStringLiteral("雷卓"));
    }

    void everyJokeKeyAndMenuAnswers() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window.key("cmd_"));
        QCOMPARE(window.txt0->text().size(), 103);
        click(window.key("cmdSQRT"));
        QCOMPARE(window.txt0->text(), QStringLiteral("ｍ（＊＿＊）ｍ"));
        click(window.key("cmdMR"));
        QCOMPARE(window.lblM->text(), QStringLiteral("(･_･)"));
        click(window.key("cmdMS"));
        QCOMPARE(window.lblM->text(), QStringLiteral("(C)"));
        click(window.key("cmdMT"));
        QCOMPARE(window.lblM->text(), QStringLiteral("怒"));
        click(window.key("cmdMC"));
        QCOMPARE(window.lblM->text(), QString());
        click(window.key("cmdf"));
        click(window.key("cmdCE"));
        // CE adds its letters to the text that cmdSQRT wrote. The memory keys and cmdf pressed in
        // between must therefore leave no trace in the display.
        QCOMPARE(window.txt0->text(), QStringLiteral("ｍ（＊＿＊）ｍCE"));
        for (QAction* item :
             {window.action("MnuCopy"), window.action("MnuEnd"), window.action("MnuHutsu"),
              window.action("MnuKansuu"), window.action("MnuTopic"), window.action("MnuVeasion"),
              window.action("MnuKeta")})
            item->trigger();
        QCOMPARE(window.key("cmdC")->text(), QStringLiteral("さよなら"));
        QCOMPARE(centre_colour(window.key("cmdC")).name(), QStringLiteral("#00ff00"));
        QCOMPARE(boxes.shown.back().icon, QMessageBox::Warning);
        // Counts the boxes of the whole test, keys and menu items together, so a handler that
        // gains or loses a box changes it. No answers are queued here, so a question would take
        // its escape button.
        QCOMPARE(boxes.shown.size(), std::size_t{18});
        QVERIFY(window.isVisible());
        QCOMPARE(boxes.ended, 0);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    PrankWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "prank_window_test.moc"
