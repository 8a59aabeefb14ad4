/*
 * Compares the display's context menu and the buttons of message boxes with fixed Japanese texts.
 * The menu is read twice, once as the field creates it and once as an event opens it, and
 * item_texts reduces both to lists that can be compared. Boxes are shown before their buttons are
 * read, since the buttons are put in order by their position on screen. The application is
 * configured before any test creates a window.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "message_box.h"
#include "window_services.h"

using namespace quibo;

namespace {

// Qt puts a shortcut after a tab in the item text, so "コピー(&C)\tCtrl+C" becomes "コピー(&C)". The
// mnemonic stays and is compared too. Disabled items are listed like the others; only separators
// are left out.
QStringList item_texts(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

} // namespace

// Run under an English locale: the program speaks Japanese regardless.
class JapaneseTextsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void displayContextMenuIsJapanese() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList expected = {
            QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
            QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
            QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
            QStringLiteral("すべてを選択")};
        // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr
        // deletes it.
        std::unique_ptr<QMenu> standard(window.txt0->createStandardContextMenu());
        QCOMPARE(item_texts(*standard), expected);

        // The menu the user really gets, opened by the context menu event.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                window.txt0->mapToGlobal(QPoint(5, 5)));
        // sendEvent returns once the field has handled the event, so the menu must be open by then
        // without blocking the test.
        QApplication::sendEvent(window.txt0, &event);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup != nullptr);
        // The texts are copied before the menu closes, since closing may delete it. The comparison
        // waits until after that because a failed QCOMPARE returns at once and would leave the
        // popup open.
        const QStringList shown = item_texts(*popup);
        popup->close();
        QCOMPARE(shown, expected);
    }

    void boxButtonsCarryTheirJapaneseTextsAndCodes_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("texts");
        // Runs parallel to the texts: the code at each position belongs to the button text at the
        // same position.
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("yes_no") << (mb::yes_no + mb::icon_question)
                                << QStringList{QStringLiteral("はい(&Y)"),
                                               QStringLiteral("いいえ(&N)")}
                                << QList<int>{id::yes, id::no};
        QTest::newRow("ok") << mb::ok << QStringList{QStringLiteral("OK")} << QList<int>{id::ok};
    }

    void boxButtonsCarryTheirJapaneseTextsAndCodes() {
        QFETCH(int, style);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, codes);
        auto box = make_message_box(QStringLiteral("本文"), style, QStringLiteral("電卓"));
        // Shown without exec, which would block here until someone pressed a button.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QStringList shown;
        QList<int> shown_codes;
        // In the order the box lays them out.
        QList<QAbstractButton*> buttons = box->buttons();
        // Desktops differ in how they order Yes and No, and buttons() does not promise the order
        // on screen. The x positions mean something only after layout, hence the wait for exposure
        // above.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* button : buttons) {
            shown << button->text();
            shown_codes << button_code(button);
            // Plain buttons, as designed: the desktop's theme adds no icons.
            QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        }
        QCOMPARE(shown, texts);
        QCOMPARE(shown_codes, codes);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    JapaneseTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "japanese_texts_test.moc"
