/*
 * Reads the windows and message boxes through Qt's accessibility tree, the way a screen reader
 * does. The helpers flatten the tree below an object, find a node by object name and press it
 * through its action interface. Tests of roles and names use a calculator with its settings window
 * open; tests of pressing build a calculator of their own and let scripted boxes stand in for the
 * real ones. The application is configured in main before a test creates a window.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "scripted_boxes.h"

using namespace quibo;
using quibo::testing::ScriptedBoxes;

namespace {

// Adds a node before its children, so a parent comes ahead of its parts in the list. Null children
// are passed over, and the depth limit ends the descent below level 12.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& out, int depth = 0) {
    if (node == nullptr || depth > 12)
        return;
    out << node;
    for (int k = 0; k < node->childCount(); ++k)
        collect(node->child(k), out, depth + 1);
}

// The interfaces belong to Qt: callers don't delete them, and may use them just as long as the
// widgets behind them live.
QList<QAccessibleInterface*> tree(QObject* root) {
    QList<QAccessibleInterface*> out;
    collect(QAccessible::queryAccessibleInterface(root), out);
    return out;
}

QAccessibleInterface* find(QObject* root, const QString& object_name) {
    // Some nodes have no QObject behind them, so the pointer is tested before its name is read.
    // The first match in tree order wins, and null means that none was found.
    for (QAccessibleInterface* node : tree(root))
        if (node->object() != nullptr && node->object()->objectName() == object_name)
            return node;
    return nullptr;
}

// One character from U+3000 upwards is enough, so a mixed name such as "QUIBO電卓" passes.
bool is_japanese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3000)
            return true;
    return false;
}

// The "&" that marks a shortcut letter is removed, because the accessible name comes without it:
// "編集(&E)" is compared as "編集(E)". A null object, or one that is neither button nor action, gives
// an empty text.
QString shown_caption(QObject* object) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        text = button->text();
    else if (auto* action = qobject_cast<QAction*>(object))
        text = action->text();
    return text.remove(QLatin1Char('&'));
}

// The scripted boxes are built on the calculator, so they are declared after it and are destroyed
// first. The settings window is a plain pointer that this struct doesn't delete.
struct Windows {
    frmCalc calc;
    ScriptedBoxes boxes{calc};
    frmOpt* settings = nullptr;

    Windows() {
        calc.show();
        calc.action("Mnuopt")->trigger();
        settings = calc.settings_window();
    }
};

// A failed QVERIFY leaves this helper, not the test that called it. The test is marked as failed
// but goes on with its next line.
void press(QAccessibleInterface* node) {
    QVERIFY(node != nullptr);
    QAccessibleActionInterface* actions = node->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void controlsHaveTheirRolesAndNames_data() {
        QTest::addColumn<bool>("in_settings");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // Names go through fromUtf8 because they hold Japanese text. The role travels as an int
        // and is compared as one.
        auto row = [](bool in_settings, const char* control, QAccessible::Role role,
                      const char* name) {
            QTest::newRow(control) << in_settings << QString::fromLatin1(control) << int(role)
                                   << QString::fromUtf8(name);
        };
        row(false, "frmCalc", QAccessible::Window, "QUIBO電卓");
        row(false, "txt0", QAccessible::EditableText, "表示");
        row(false, "lblM", QAccessible::StaticText, "メモリー");
        row(false, "CMD1x", QAccessible::Button, "1/x");
        row(false, "cmdMT", QAccessible::Button, "M+");
        row(false, "MnuEdit", QAccessible::PopupMenu, "編集(E)");
        row(false, "MnuVeasion", QAccessible::MenuItem, "バージョン情報(A)");
        row(false, "Mnuopt", QAccessible::MenuItem, "設定(O)");
        row(true, "frmOpt", QAccessible::Window, "設定");
        row(true, "cboF", QAccessible::ComboBox, "フォント");
        row(true, "txtKeta", QAccessible::EditableText, "最大桁数");
        row(true, "ln0", QAccessible::Separator, "区切り線");
        row(true, "cmdOK", QAccessible::Button, "OK");
        row(true, "cmdCancel", QAccessible::Button, "Cancel");
    }

    void controlsHaveTheirRolesAndNames() {
        QFETCH(bool, in_settings);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        Windows w;
        // The cast gives both branches one pointer type; the two window classes have none in
        // common without it.
        QObject* root = in_settings ? static_cast<QObject*>(w.settings) : &w.calc;
        QAccessibleInterface* node = find(root, control);
        QVERIFY(node != nullptr);
        QCOMPARE(int(node->role()), role);
        QCOMPARE(node->text(QAccessible::Name), name);
    }

    void everyControlHasAJapaneseNameOrItsCaption() {
        Windows w;
        QList<QAccessibleInterface*> nodes = tree(&w.calc) + tree(w.settings);
        // Guards the loop below, which would pass without checking anything if the tree came back
        // nearly empty.
        QVERIFY(nodes.size() > 40);
        for (QAccessibleInterface* node : nodes) {
            const QString name = node->text(QAccessible::Name);
            const QString what = node->object() ? node->object()->objectName() : QString();
            // Separators in menus are actions without text and may stay unnamed. The line in the
            // settings window is a separator too, but a widget, so it still needs a name.
            const bool menu_separator =
                node->role() == QAccessible::Separator && qobject_cast<QAction*>(node->object());
            if (node->role() == QAccessible::Client || menu_separator)
                continue;
            QVERIFY2(!name.isEmpty(),
                     qPrintable(
                         QStringLiteral("unnamed %1 (role %2)").arg(what).arg(int(node->role()))));
            const QString caption = shown_caption(node->object());
            // A name in Latin letters is accepted when it equals the caption, as with "M+" or
            // "1/x".
            QVERIFY2(is_japanese(name) || (!caption.isEmpty() && name == caption),
                     qPrintable(QStringLiteral("%1 is called %2").arg(what, name)));
        }
    }

    void boxesAreModalAlertsWithEveryPartNamed_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("ok") << mb::ok;
        QTest::newRow("error") << mb::icon_error;
        QTest::newRow("warning") << mb::icon_warning;
        QTest::newRow("question") << mb::yes_no + mb::icon_question;
    }

    void boxesAreModalAlertsWithEveryPartNamed() {
        QFETCH(int, style);
        auto box = make_message_box(QStringLiteral("そんな計算、いちいち電卓で計算するな！"), style,
                                    QStringLiteral("電卓"));
        // show returns at once, where exec would hold the test until someone answered the box.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box.get());
        QCOMPARE(node->role(), QAccessible::AlertMessage);
        QVERIFY(node->state().modal);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("電卓"));
        QCOMPARE(node->text(QAccessible::Description), box->text());
        bool text_shown = false;
        for (QAccessibleInterface* part : tree(box.get())) {
            // One static text carrying the message is enough, so the result is gathered over the
            // parts and checked after the loop.
            text_shown |= part->role() == QAccessible::StaticText &&
                          part->text(QAccessible::Name) == box->text();
            if (!part->state().invisible)
                QVERIFY2(
                    !part->text(QAccessible::Name).isEmpty(),
                    qPrintable(QStringLiteral("unnamed part, role %1").arg(int(part->role()))));
        }
        QVERIFY(text_shown);
    }

    void menuActionsReturnBeforeTheirBoxOpens_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("MnuVeasion") << QStringLiteral("MnuVeasion");
        QTest::newRow("MnuTopic") << QStringLiteral("MnuTopic");
        QTest::newRow("MnuKansuu") << QStringLiteral("MnuKansuu");
    }

    void menuActionsReturnBeforeTheirBoxOpens() {
        QFETCH(QString, item);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        press(find(&window, item));
        // Checked before events are processed again: a box opened inside the press call would
        // already be recorded here. The next line then runs the event loop until the box arrives.
        QVERIFY(boxes.shown.empty());
        QTRY_VERIFY(!boxes.shown.empty());
        // The fixed check marks stay.
        QVERIFY(!window.action(item.toStdString())->isCheckable() ||
                window.action(item.toStdString())->isChecked());
    }

    void keysPressedByTheReaderCalculate() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* key : {"cmd1", "cmd2", "cmdT", "cmd3", "cmd4", "cmdEq"}) {
            // The spy must exist before the press, or a click sent at once would be missed.
            QSignalSpy clicked(window.key(key), &QAbstractButton::clicked);
            press(find(&window, QString::fromLatin1(key)));
            // The click may arrive later through the event loop. Waiting for it keeps the keys in
            // order, so that 12 + 34 gives 46.
            QTRY_COMPARE(clicked.size(), 1);
        }
        QCOMPARE(window.txt0->text(), QStringLiteral(" 46"));
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
