/*
 * Drives the real calculator window with Qt Test: the test functions build a fresh frmCalc, send
 * it clicks, keys or actions, and read back its widgets, its state or the boxes it raised. Tests
 * that expect boxes mostly attach a ScriptedBoxes, which lists them in `shown`; one test lets real
 * message boxes open and answers them from a timer while the call blocks. Functions ending in
 * _data supply the rows for the function of the same name. Keyboard tests wait for the window to
 * be active, since focus depends on it, while the others that show the window wait only for
 * exposure.
 */
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "application.h"
#include "box_key_rows.h"
#include "frm_calc.h"
#include "scripted_boxes.h"
#include "widget_probe.h"

using namespace quibo;
using quibo::testing::centre_colour;
using quibo::testing::click;
using quibo::testing::ScriptedBoxes;

namespace {

// Written in lower case because the colours are compared as text with QColor::name(), which
// returns lower-case hex digits.
const QString LIGHT_RED = QStringLiteral("#ff8080");
const QString LIGHT_CYAN = QStringLiteral("#80ffff");

// Tests each bit on its own, so combinations add up: shift plus ctrl gives ShiftModifier |
// ControlModifier, and 0 gives no modifier.
Qt::KeyboardModifiers qt_modifiers(int modifiers) {
    Qt::KeyboardModifiers held;
    if (modifiers & mod::shift)
        held |= Qt::ShiftModifier;
    if (modifiers & mod::ctrl)
        held |= Qt::ControlModifier;
    if (modifiers & mod::alt)
        held |= Qt::AltModifier;
    if (modifiers & mod::meta)
        held |= Qt::MetaModifier;
    return held;
}

// Presses `key` on the focused widget of the box, as the keyboard would.
void press(QWidget& box, const KeyPress& key) {
    // Falls back to the box itself when no widget has the focus. The focus is looked up again at
    // each call, so a Tab sent by one call decides where the next key goes.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &box;
    const Qt::KeyboardModifiers held = qt_modifiers(key.modifiers);
    switch (key.name) {
    case KeyName::enter:
        return QTest::keyClick(target, Qt::Key_Return, held);
    case KeyName::escape:
        return QTest::keyClick(target, Qt::Key_Escape, held);
    case KeyName::space:
        return QTest::keyClick(target, Qt::Key_Space, held);
    case KeyName::tab:
        // Qt delivers Shift+Tab as Key_Backtab, so sending Key_Tab with Shift held would not
        // imitate the keyboard.
        return QTest::keyClick(target, held & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                               held);
    case KeyName::left:
        return QTest::keyClick(target, Qt::Key_Left, held);
    case KeyName::right:
        return QTest::keyClick(target, Qt::Key_Right, held);
    case KeyName::up:
        return QTest::keyClick(target, Qt::Key_Up, held);
    case KeyName::down:
        return QTest::keyClick(target, Qt::Key_Down, held);
    case KeyName::character: {
        // This keyClick overload takes a Latin-1 character. With Shift held a letter is sent in
        // upper case, 'y' as 'Y', while a character without an upper case, such as '1', goes out
        // unchanged.
        const char c = static_cast<char>(key.character);
        return QTest::keyClick(target, held & Qt::ShiftModifier ? QChar(c).toUpper().toLatin1() : c,
                               held);
    }
    case KeyName::other:
        break;
    }
}

// QFontInfo reports the font that was really matched, not the one asked for, so a silent
// substitution by the system is noticed. The families are accepted under their Japanese and Latin
// names, as either may be reported.
bool resolved_to_gothic(const QFont& font) {
    const QString family = QFontInfo(font).family();
    return family == QStringLiteral("ＭＳ ゴシック") || family == QStringLiteral("MS Gothic") ||
           family == QStringLiteral("IPAGothic") || family == QStringLiteral("IPAゴシック");
}

} // namespace

class CalcWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void windowHasItsCaptionFlagsAndFixedClientArea() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), QStringLiteral("frmCalc"));
        QCOMPARE(window.windowTitle(), QStringLiteral("QUIBO電卓"));
        const Qt::WindowFlags flags = window.windowFlags();
        // CustomizeWindowHint switches off the default title bar hints, so only those set
        // explicitly remain; the checks below make sure that the title is there and the system
        // menu and buttons are not.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QWidget* client = window.centralWidget();
        QCOMPARE(client->size(), QSize(294, 193));
        // mapToGlobal answers in screen coordinates, so this covers the window's starting position
        // as well as the offset of the client area inside it.
        QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(3, 41));
    }

    void controlsHaveTheirKindCaptionGeometryAndColour_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("colour");
        // The height is 27 for every key and the width 41 unless given; only the three wide keys
        // in the top row pass 71. The object name also names the row, so a failure report tells
        // which key it concerns.
        auto key = [](const char* name, const char* caption, int x, int y, const QString& colour,
                      int w = 41) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                << QRect(x, y, w, 27) << colour;
        };
        key("cmdC", "C", 216, 32, LIGHT_RED, 71);
        key("cmdCE", "CE", 137, 32, LIGHT_RED, 71);
        key("cmdBk", "Back", 63, 32, LIGHT_RED, 71);
        key("cmd7", "7", 63, 64, LIGHT_CYAN);
        key("cmd8", "8", 107, 64, LIGHT_CYAN);
        key("cmd9", "9", 151, 64, LIGHT_CYAN);
        key("cmdW", "/", 197, 64, LIGHT_RED);
        // The positions are listed key by key because the grid is not quite even: this key is at x
        // = 248 while those below it are at 242, and cmd3 is at 152 under cmd6 at 151.
        key("cmdSQRT", "sqrt", 248, 64, LIGHT_CYAN);
        key("cmd4", "4", 63, 95, LIGHT_CYAN);
        key("cmd5", "5", 107, 95, LIGHT_CYAN);
        key("cmd6", "6", 151, 95, LIGHT_CYAN);
        key("cmdK", "*", 197, 95, LIGHT_RED);
        key("cmdP", "%", 242, 95, LIGHT_CYAN);
        key("cmd1", "1", 63, 126, LIGHT_CYAN);
        key("cmd2", "2", 107, 126, LIGHT_CYAN);
        key("cmd3", "3", 152, 126, LIGHT_CYAN);
        key("cmdH", "-", 197, 126, LIGHT_RED);
        key("CMD1x", "1/x", 242, 126, LIGHT_CYAN);
        key("cmd0", "0", 63, 157, LIGHT_CYAN);
        key("cmdf", "+/-", 107, 157, LIGHT_CYAN);
        key("cmd_", ".", 151, 157, LIGHT_CYAN);
        key("cmdT", "+", 197, 157, LIGHT_RED);
        key("cmdEq", "=", 242, 157, LIGHT_RED);
        key("cmdMC", "MC", 11, 64, LIGHT_RED);
        key("cmdMR", "MR", 11, 95, LIGHT_RED);
        key("cmdMS", "MS", 11, 126, LIGHT_RED);
        key("cmdMT", "M+", 11, 157, LIGHT_RED);
    }

    void controlsHaveTheirKindCaptionGeometryAndColour() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(QString, colour);
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* key = window.findChild<QPushButton*>(name);
        QVERIFY(key != nullptr);
        QCOMPARE(key->text(), caption);
        QCOMPARE(key->geometry(), geometry);
        QCOMPARE(centre_colour(key).name(), colour);
        QVERIFY(key->isEnabled() && key->isVisible());
        QVERIFY(!key->isDefault() && !key->autoDefault());
        // StrongFocus lets a key take the focus by Tab as well as by click, which the Tab order
        // test relies on.
        QCOMPARE(key->focusPolicy(), Qt::StrongFocus);
        // Raised like a push button: a light top-left edge and a dark bottom-right one.
        QImage image = key->grab().toImage();
        // Samples one pixel inside two opposite corners: at a scale of 1, a 41 by 27 key is read
        // at (1, 1) and (39, 25).
        QVERIFY(qGray(image.pixel(1, 1)) >
                qGray(image.pixel(image.width() - 2, image.height() - 2)));
        QVERIFY(resolved_to_gothic(key->font()));
        QCOMPARE(key->font().pointSizeF(), 9.0);
    }

    void displayAndLabelAreAsDesigned() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.txt0->text(), QStringLiteral("0"));
        QCOMPARE(window.txt0->geometry(), QRect(8, 0, 278, 21));
        QVERIFY(window.txt0->alignment() & Qt::AlignRight);
        QVERIFY(!window.txt0->isReadOnly());
        QVERIFY(resolved_to_gothic(window.txt0->font()));
        // A line edit cuts its text at 32767 characters by default, so 100,000 characters survive
        // only if the window has raised that limit.
        const QString long_text(100'000, QLatin1Char('7'));
        window.txt0->setText(long_text);
        QCOMPARE(window.txt0->text(), long_text);
        QCOMPARE(window.lblM->geometry(), QRect(15, 33, 32, 25));
        QCOMPARE(window.lblM->text(), QString());
        QCOMPARE(window.lblM->alignment(), Qt::AlignCenter);
        QCOMPARE(window.lblM->frameShape(), QFrame::Box);
        QCOMPARE(window.lblM->font().pointSizeF(), 8.25);
        QVERIFY(resolved_to_gothic(window.lblM->font()));
        // Without a focus policy the label stays out of the Tab order.
        QCOMPARE(window.lblM->focusPolicy(), Qt::NoFocus);
    }

    void everyTextHasItsGlyphsInTheResolvedFont() {
        frmCalc window;
        QStringList texts;
        QList<QFont> fonts;
        for (QPushButton* key : window.findChildren<QPushButton*>()) {
            // Adds two texts for each key, its present caption and characters that captions can
            // change to later, and the key's font twice. texts and fonts are read by the same
            // index below, so both lists must grow by the same number of entries.
            texts << key->text() << QStringLiteral("終了さよなら(*o*)/");
            fonts << key->font() << key->font();
        }
        for (QAction* action : window.findChildren<QAction*>()) {
            texts << action->text();
            fonts << window.menuBar()->font();
        }
        // These two texts pair with the fonts appended next: the first with the label's, the
        // second with the display's.
        texts << QStringLiteral("(･_･)(C)怒")
              << QStringLiteral("サヨナラ　アホー％ｍ（＊＿＊）ｍ∞");
        fonts << window.lblM->font() << window.txt0->font();
        for (qsizetype k = 0; k < texts.size(); ++k) {
            const QFontMetrics metrics(fonts[k]);
            // Goes by whole code points, so a character made of two UTF-16 units is looked up
            // once. The ampersand is let through because in captions it marks the access key.
            // Empty texts, such as those of separators, pass without a lookup.
            for (char32_t c : texts[k].toUcs4())
                QVERIFY2(c == U'&' || metrics.inFontUcs4(c),
                         qPrintable(QStringLiteral("no glyph for U+%1 in %2")
                                        .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                        .arg(QFontInfo(fonts[k]).family())));
        }
    }

    void closingTheWindowEndsTheProgram() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A zero timeout puts the close off until exec() is running; closing before that would
        // leave no event loop to end.
        QTimer::singleShot(0, &window, &QWidget::close);
        QTimer still_running; // fires only if the close did not end the program
        still_running.setSingleShot(true);
        connect(&still_running, &QTimer::timeout, qApp, [] { QCoreApplication::exit(42); });
        still_running.start(2000);
        // Returns 0 if closing the last window ended the loop and 42 if the timer had to, so a
        // failure shows up after two seconds instead of hanging.
        QCOMPARE(QApplication::exec(), 0);
    }

    void tabAndShiftTabWalkTheKeysInOrderFromTheDisplay() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.txt0);
        // Lists the stops in the order Tab reaches them. It ends with the display, where the walk
        // began, so the forward loop also checks that the order wraps round.
        const QStringList order = {"cmdC",    "cmdCE", "cmdBk", "cmd7",  "cmd8",  "cmd9",  "cmdW",
                                   "cmdSQRT", "cmd4",  "cmd5",  "cmd6",  "cmdK",  "cmdP",  "cmd1",
                                   "cmd2",    "cmd3",  "cmdH",  "CMD1x", "cmd0",  "cmdf",  "cmd_",
                                   "cmdT",    "cmdEq", "cmdMC", "cmdMR", "cmdMS", "cmdMT", "txt0"};
        for (const QString& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Shift+Tab walks the same stops backwards, from the display to the last key.
        for (auto name = order.crbegin() + 1; name != order.crend(); ++name) {
            // The reverse walk starts one past crbegin() because the focus is already on txt0, the
            // last entry: the first press must reach cmdMT and the last one cmdC.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), *name);
        }
        // One more step back from cmdC has to wrap round to the display.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window.txt0);
    }

    void menusHaveTheirItemsShortcutsAndCheckMarks() {
        frmCalc window;
        QList<QAction*> top = window.menuBar()->actions();
        QCOMPARE(top.size(), 4);
        QCOMPARE(top[0]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(top[1]->text(), QStringLiteral("表示(&V)"));
        QCOMPARE(top[2]->text(), QStringLiteral("ヘルプ(&H)"));
        QCOMPARE(top[3]->text(), QStringLiteral("設定(O)"));
        QCOMPARE(top[3], window.action("Mnuopt"));
        // The fourth entry is a plain action, so choosing it acts directly instead of opening a
        // menu.
        QVERIFY(top[3]->menu() == nullptr);
        // The menus found by name are the bar's, in the bar's order.
        QCOMPARE(top[0]->menu(), window.menu("MnuEdit"));
        QCOMPARE(top[1]->menu(), window.menu("MnuView"));
        QCOMPARE(top[2]->menu(), window.menu("MnuHelp"));

        struct Item {
            QString name, text, shortcut;
            bool ticked, separator;
        };
        auto items = [](QMenu* menu) {
            QList<Item> out;
            for (QAction* a : menu->actions())
                out.append({a->objectName(), a->text(), a->shortcut().toString(), a->isChecked(),
                            a->isSeparator()});
            return out;
        };
        // QCOMPARE returns from the function it stands in, here the lambda. A wrong size therefore
        // ends the comparison before an index can run past the shorter list, but the test itself
        // goes on to the next menu.
        auto check = [](const QList<Item>& got, const QList<Item>& want) {
            QCOMPARE(got.size(), want.size());
            for (qsizetype k = 0; k < got.size(); ++k) {
                QCOMPARE(got[k].name, want[k].name);
                QCOMPARE(got[k].text, want[k].text);
                QCOMPARE(got[k].shortcut, want[k].shortcut);
                QCOMPARE(got[k].ticked, want[k].ticked);
                QCOMPARE(got[k].separator, want[k].separator);
            }
        };
        check(items(window.menu("MnuEdit")), {{"MnuCopy", "コピー(&C)", "Ctrl+C", false, false},
                                              {"MnuPaste", "貼り付け(&P)", "Ctrl+V", false, false},
                                              {"MnuEnd", "電卓の終了(&X)", "", false, false}});
        check(items(window.menu("MnuView")), {{"MnuHutsu", "普通の電卓(&T)", "", true, false},
                                              {"MnuKansuu", "関数電卓(&S)", "", true, false},
                                              {"MnuKugiri1", "", "", false, true},
                                              {"MnuKeta", "桁を区切る(&I)", "", true, false}});
        check(items(window.menu("MnuHelp")),
              {{"MnuTopic", "トピックの検索(&H)", "", false, false},
               {"MnuKugiri2", "", "", false, true},
               {"MnuVeasion", "バージョン情報(&A)", "", false, false}});

        // The check marks stay after their items are chosen.
        ScriptedBoxes boxes(window);
        // Triggering a checkable action flips its mark, so each mark would be gone after one
        // choice unless the window keeps it ticked.
        window.action("MnuHutsu")->trigger();
        window.action("MnuKansuu")->trigger();
        window.action("MnuKeta")->trigger();
        QVERIFY(window.action("MnuHutsu")->isChecked() && window.action("MnuKansuu")->isChecked() &&
                window.action("MnuKeta")->isChecked());
        // Three choices raise four boxes, so the index into `shown` follows the boxes, not the
        // menu items.
        QCOMPARE(boxes.shown.size(), std::size_t{4});
        QCOMPARE(boxes.shown[1].title, QStringLiteral("; 電卓; "));
    }

    void copyAndPasteKeysReachTheMenuFromTheDisplay() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The clipboard and the display hold different texts so that the line edit's own handling
        // would be noticed: a real copy would put 123 on the clipboard, and a real paste would put
        // 999 in the display.
        clipboard->setText(QStringLiteral("999"));
        window.txt0->setText(QStringLiteral("123"));
        // A line edit copies nothing without a selection, so the clipboard check would prove
        // little if the text were not selected.
        window.txt0->selectAll();
        window.txt0->setFocus();

        QTest::keyClick(window.txt0, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(boxes.shown.size(), std::size_t{1});
        QCOMPARE(boxes.shown[0].text,
                 QStringLiteral("コピーしてどうするの？\nこのくらい転記しろ！"));
        QCOMPARE(clipboard->text(), QStringLiteral("999"));

        QTest::keyClick(window.txt0, Qt::Key_V, Qt::ControlModifier);
        // Counts from the start of the test: one box from the copy and two more from the paste.
        QCOMPARE(boxes.shown.size(), std::size_t{3});
        QCOMPARE(boxes.shown[1].text, QStringLiteral("何を貼り付けようっていうの？"));
        QCOMPARE(window.txt0->text(), QStringLiteral("123"));
        QCOMPARE(window.key("cmdP")->text(), QStringLiteral("(*o*)/"));
        QCOMPARE(window.state.j, 3);
        QCOMPARE(clipboard->text(), QStringLiteral("999"));
    }

    // The third column is the text of the first box expected; an empty one means that the keys
    // must raise no box.
    void shortcutsAreExactlyCtrlAndTheirKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("box");
        const QString paste = QStringLiteral("何を貼り付けようっていうの？");
        const QString copy = QStringLiteral("コピーしてどうするの？\nこのくらい転記しろ！");
        const auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers held,
                            const QString& box) {
            // The key and modifiers travel as plain ints, and the test converts them back.
            QTest::newRow(name) << int(key) << int(held.toInt()) << box;
        };
        row("ctrl_v", Qt::Key_V, Qt::ControlModifier, paste);
        row("ctrl_c", Qt::Key_C, Qt::ControlModifier, copy);
        row("ctrl_shift_v", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QString());
        row("ctrl_alt_v", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, QString());
        row("ctrl_meta_v", Qt::Key_V, Qt::ControlModifier | Qt::MetaModifier, QString());
        row("ctrl_shift_c", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QString());
        row("ctrl_alt_c", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, QString());
    }

    // Near misses of a shortcut run nothing, from the display or a key.
    void shortcutsAreExactlyCtrlAndTheirKey() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, box);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tries both places because they treat keys differently: the line edit has clipboard
        // shortcuts of its own, while a push button has none that could get in first.
        for (QWidget* focus :
             {static_cast<QWidget*>(window.txt0), static_cast<QWidget*>(window.key("cmd7"))}) {
            // The same window and recorder serve both rounds, so boxes from the first would
            // otherwise be counted in the second.
            boxes.shown.clear();
            focus->setFocus();
            QTest::keyClick(focus, static_cast<Qt::Key>(key),
                            Qt::KeyboardModifiers::fromInt(modifiers));
            if (box.isEmpty()) {
                QCOMPARE(boxes.shown.size(), std::size_t{0});
                continue;
            }
            QVERIFY(!boxes.shown.empty());
            // Compares only the first box, since a paste raises more than one.
            QCOMPARE(boxes.shown[0].text, box);
        }
    }

    void aCalculationClickedThroughTheKeys() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QWidget* key : {window.key("cmd1"), window.key("cmd2"), window.key("cmdT"),
                             window.key("cmd3"), window.key("cmd4"), window.key("cmdEq")})
            click(key);
        // 12 + 34 gives 46. Results that are not negative carry a leading space, whereas digits
        // still being entered, such as "12" at the end of this test, do not.
        QCOMPARE(window.txt0->text(), QStringLiteral(" 46"));
        QVERIFY(boxes.shown.empty());
        // Starts right after "=" with no clearing key, so the first digit must begin a new number:
        // 20 / 8 gives 2.5.
        for (QWidget* key : {window.key("cmd2"), window.key("cmd0"), window.key("cmdW"),
                             window.key("cmd8"), window.key("cmdEq")})
            click(key);
        QCOMPARE(window.txt0->text(), QStringLiteral(" 2.5"));
        click(window.key("cmd1"));
        click(window.key("cmd2"));
        click(window.key("cmd3"));
        click(window.key("cmdBk"));
        QCOMPARE(window.txt0->text(), QStringLiteral("12"));
    }

    void refusalAndDivisionByZeroBoxes() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        // 3 + 4 is refused: the display gets the repeated word instead of 7, and one box appears.
        // The clicks that follow check that a new calculation can begin straight from that state.
        for (QWidget* key :
             {window.key("cmd3"), window.key("cmdT"), window.key("cmd4"), window.key("cmdEq")})
            click(key);
        QCOMPARE(window.txt0->text(), QStringLiteral("アホーアホーアホーアホーアホー"));
        QCOMPARE(boxes.shown.size(), std::size_t{1});
        QCOMPARE(boxes.shown[0].text, QStringLiteral("そんな計算、いちいち電卓で計算するな！"));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("電卓"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.shown[0].buttons, QStringList{QStringLiteral("OK")});

        for (QWidget* key : {window.key("cmd1"), window.key("cmd2"), window.key("cmdW"),
                             window.key("cmd0"), window.key("cmdEq")})
            click(key);
        // The recorder is not cleared, so the box for 12 / 0 is the second one, and the display
        // falls back to zero.
        QCOMPARE(boxes.shown.size(), std::size_t{2});
        QCOMPARE(boxes.shown[1].text, QStringLiteral("０で割るなっちゅーに！"));
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Critical);
        QCOMPARE(window.txt0->text(), QStringLiteral(" 0"));
    }

    void realBoxesAnswerAsTheBoxKeyRowsSay_data() {
        QTest::addColumn<std::size_t>("row");
        // A row carries only its index into box_rows::rows, and the test looks the keys and the
        // answer up again.
        for (std::size_t k = 0; k < box_rows::rows.size(); ++k)
            QTest::newRow(box_rows::rows[k].name) << k;
    }

    // Each row's keys go where the keyboard sends them, to the focused button.
    void realBoxesAnswerAsTheBoxKeyRowsSay() {
        QFETCH(std::size_t, row);
        const box_rows::BoxKeyRow& keys = box_rows::rows[row];
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Poll until the box is up and press the row's keys once; a box still
        // open a while later (an access key answers after its button's
        // animation) counts as open and is closed by its first button. A row
        // that expects an answer waits longer for it: a loaded machine may run
        // the animation late.
        const qint64 patience = keys.answer == 0 ? 1000 : 10000;
        QString shown_text;
        bool pressed = false;
        bool still_open = false;
        bool never_focused = false;
        // `since` runs from the moment the keys are pressed, `shown` from the first tick that
        // finds the box without the focus.
        QElapsedTimer since;
        QElapsedTimer shown;
        QTimer poll;
        poll.setInterval(10);
        // show_message below blocks until its box closes, so this runs from the event loop inside
        // that call. Each path that gives up must therefore click a button, or the test would
        // never get control back.
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            // The keyboard types into the box once it has the focus; until
            // then the focus is still in the calculator, whose keys would
            // take the presses (a loaded machine activates the box late).
            QWidget* focus = QApplication::focusWidget();
            if (!pressed && (focus == nullptr || (focus != box && !box->isAncestorOf(focus)))) {
                if (!shown.isValid())
                    shown.start();
                if (shown.elapsed() < 10000)
                    return;
                never_focused = true;
                box->buttons().front()->click();
                return;
            }
            if (pressed) {
                if (since.elapsed() < patience)
                    return;
                // The click below closes the box with a real button's answer, so this flag is
                // needed to tell a forced closing from an answer given by the keys.
                still_open = true;
                box->buttons().front()->click();
                return;
            }
            // Set before anything else, so later ticks take the waiting branch above and the keys
            // go out only once.
            pressed = true;
            since.start();
            // A failure here returns from the lambda before any key is sent; the box is then
            // closed by the waiting branch once the patience has run out.
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // Read while the box is still up, because the keys may close it.
            shown_text = box->text();
            // Keys left over once the box has closed are dropped: press() aims at whatever has the
            // focus, which could then be the calculator. Entries named `other` have no key to
            // send.
            for (const KeyPress& key : keys.keys)
                if (key.name != KeyName::other && box->isVisible())
                    press(*box, key);
        });
        // Has to start before show_message, which does not return while the box is open.
        poll.start();
        const int style =
            keys.buttons == BoxButtons::yes_no ? mb::yes_no + mb::icon_question : mb::icon_error;
        const int answer = window.services().show_message("一行目\r二行目", style, "電卓");
        poll.stop();
        // Checked first because `pressed` is false in this case too, and this failure names the
        // real cause.
        QVERIFY(!never_focused);
        QVERIFY(pressed);
        // A box that had to be closed by force counts as 0, whatever its button returned. The text
        // comparison after this also checks that the carriage return passed in reaches the box as
        // a line feed.
        QCOMPARE(still_open ? 0 : answer, keys.answer);
        QCOMPARE(shown_text, QStringLiteral("一行目\n二行目"));
    }

    void hideAndShowKeepDisplayAndState() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Leaves a sum pending and makes 1/x change its own caption and colour, so there is
        // something visible to lose when the window is hidden.
        for (QWidget* key :
             {window.key("cmd1"), window.key("cmd2"), window.key("cmdT"), window.key("CMD1x")})
            click(key);
        window.lblM->setText(QStringLiteral("怒"));
        const QString display = window.txt0->text();
        // A copy, so later changes to the window's state cannot alter the values compared at the
        // end.
        const CalculatorState before = window.state;
        window.services().hide_calculator_window();
        QVERIFY(!window.isVisible());
        window.services().show_calculator_window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.txt0->text(), display);
        QCOMPARE(window.lblM->text(), QStringLiteral("怒"));
        QCOMPARE(window.key("CMD1x")->text(), QStringLiteral("終了"));
        QCOMPARE(centre_colour(window.key("CMD1x")).name(), QStringLiteral("#ffffff"));
        QCOMPARE(window.state.Total, before.Total);
        QCOMPARE(window.state.Cmd, before.Cmd);
        QCOMPARE(window.state.j, before.j);
        QCOMPARE(window.state.Wrk1, before.Wrk1);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Runs before any window is built, so that each one is created under the program's own
    // application settings.
    configure_application(app);
    CalcWindowTest test;
    // qExec returns 0 when all tests pass, which makes it usable as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "calc_window_test.moc"
