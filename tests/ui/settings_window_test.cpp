/*
 * Drives the Settings window through the calculator's menu and checks its layout, its focus order
 * and what OK, Cancel and a plain close do to the calculator's display. Every test builds its own
 * calculator and puts ScriptedBoxes on it, so confirmation boxes are answered and recorded rather
 * than shown. A closed Settings window is deleted, possibly after the call that closed it, so
 * tests that watch for this hold it in a QPointer and let the event loop run until the pointer is
 * null.
 */
#include <QApplication>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "scripted_boxes.h"
#include "statements.h"
#include "widget_probe.h"

using namespace quibo;
using quibo::testing::centre_colour;
using quibo::testing::click;
using quibo::testing::ScriptedBoxes;

namespace {

// Exact match against the whole list. The tests accept any entry, as they do not fix which
// statement a checkbox shows.
bool in_list(const StatementList& list, const QString& caption) {
    for (const char* statement : list)
        if (caption == QString::fromUtf8(statement))
            return true;
    return false;
}

// While a Settings window is open this returns that same window; after it has been deleted, a new
// one.
frmOpt* open_settings(frmCalc& window) {
    window.action("Mnuopt")->trigger();
    return window.settings_window();
}

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void opensAsItsOwnTopLevelWindowWithItsLayout() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        frmOpt* settings = open_settings(window);
        QVERIFY(settings != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QCOMPARE(settings->objectName(), QStringLiteral("frmOpt"));
        QCOMPARE(settings->windowTitle(), QStringLiteral("設定"));
        QVERIFY(settings->isWindow());
        QVERIFY(settings->parentWidget() == nullptr);
        QVERIFY(!settings->isModal());
        // With none of these hints set, the title bar offers no system menu and no close, minimise
        // or maximise button.
        const Qt::WindowFlags flags = settings->windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(settings->size(), QSize(312, 238));
        // Equal limits would mean a fixed size; the window has to stay resizable for the resize
        // check further down.
        QVERIFY(settings->minimumSize() != settings->maximumSize());

        QCOMPARE(settings->control<QLabel>("lblF")->text(), QStringLiteral("フォント"));
        QCOMPARE(settings->control<QLabel>("lblF")->geometry(), QRect(32, 24, 57, 17));
        QCOMPARE(settings->control<QComboBox>("cboF")->geometry(), QRect(96, 24, 121, 20));
        QCOMPARE(settings->control<QLabel>("lblKeta")->text(), QStringLiteral("最大桁数"));
        QCOMPARE(settings->control<QLabel>("lblKeta")->geometry(), QRect(32, 56, 57, 17));
        QCOMPARE(settings->control<QLineEdit>("txtKeta")->geometry(), QRect(96, 56, 57, 18));
        QCOMPARE(settings->control<QFrame>("ln0")->geometry(), QRect(16, 96, 272, 1));
        QCOMPARE(settings->control<QCheckBox>("chk1")->geometry(), QRect(16, 112, 273, 20));
        QCOMPARE(settings->control<QCheckBox>("chk2")->geometry(), QRect(16, 136, 273, 20));
        QCOMPARE(settings->control<QCheckBox>("chk3")->geometry(), QRect(16, 160, 273, 20));
        QCOMPARE(settings->control<KeyButton>("cmdOK")->geometry(), QRect(80, 200, 73, 33));
        QCOMPARE(settings->control<KeyButton>("cmdCancel")->geometry(), QRect(160, 200, 73, 33));
        QCOMPARE(settings->control<KeyButton>("cmdOK")->text(), QStringLiteral("OK"));
        QCOMPARE(settings->control<KeyButton>("cmdCancel")->text(), QStringLiteral("Cancel"));
        QCOMPARE(centre_colour(settings->control<KeyButton>("cmdOK")).name(),
                 QStringLiteral("#0000ff"));
        QCOMPARE(centre_colour(settings->control<KeyButton>("cmdCancel")).name(),
                 QStringLiteral("#ff0000"));
        QCOMPARE(settings->control<KeyButton>("cmdOK")->font().pointSizeF(), 12.0);
        QVERIFY(settings->control<KeyButton>("cmdOK")->font().bold());
        QCOMPARE(settings->control<QCheckBox>("chk1")->font().pointSizeF(), 9.0);
        // The line is one pixel high, so row 0 is the only one to sample.
        QCOMPARE(settings->control<QFrame>("ln0")->grab().toImage().pixelColor(5, 0).name(),
                 settings->palette().color(QPalette::Dark).name());

        QCOMPARE(settings->control<QComboBox>("cboF")->count(), 2);
        QCOMPARE(settings->control<QComboBox>("cboF")->itemText(0), QStringLiteral("ゴシック"));
        QCOMPARE(settings->control<QComboBox>("cboF")->itemText(1), QStringLiteral("明朝"));
        // -1 means that no font is selected, although the list has two entries.
        QCOMPARE(settings->control<QComboBox>("cboF")->currentIndex(), -1);
        QVERIFY(!settings->control<QComboBox>("cboF")->isEditable());
        QCOMPARE(settings->control<QLineEdit>("txtKeta")->text(), QStringLiteral("10"));
        QVERIFY(in_list(CHK1_STATEMENTS, settings->control<QCheckBox>("chk1")->text()));
        QVERIFY(in_list(CHK2_STATEMENTS, settings->control<QCheckBox>("chk2")->text()));
        QVERIFY(in_list(CHK3_STATEMENTS, settings->control<QCheckBox>("chk3")->text()));
        QVERIFY(!settings->control<QCheckBox>("chk1")->isChecked() &&
                !settings->control<QCheckBox>("chk2")->isChecked() &&
                !settings->control<QCheckBox>("chk3")->isChecked());
        // Asks the window for its own focus widget, which is known even when the window is not
        // active.
        QCOMPARE(settings->focusWidget(), settings->control<KeyButton>("cmdOK"));

        // Resizing moves no control.
        settings->resize(500, 400);
        QCOMPARE(settings->control<KeyButton>("cmdOK")->geometry(), QRect(80, 200, 73, 33));
        // Opening and resizing must not have raised a message box.
        QVERIFY(boxes.shown.empty());
        settings->close();
    }

    void okWritesTheTickedStatementsIntoTheDisplay() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QTest::mouseClick(window.key("cmd1"), Qt::LeftButton);
        QTest::mouseClick(window.key("cmd2"), Qt::LeftButton);
        QPointer<frmOpt> settings = open_settings(window);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        settings->control<QCheckBox>("chk1")->setChecked(true);
        settings->control<QCheckBox>("chk3")->setChecked(true);
        // Every ticked caption is followed by a comma, the last one too, and the unticked chk2
        // leaves no gap. It is read before OK is pressed, because the checkboxes go away with the
        // window.
        const QString expected = settings->control<QCheckBox>("chk1")->text() + "," +
                                 settings->control<QCheckBox>("chk3")->text() + ",";
        QTest::mouseClick(settings->control<KeyButton>("cmdOK"), Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), std::size_t{1});
        QCOMPARE(boxes.shown[0].text, QStringLiteral("設定を反映します。"));
        QCOMPARE(window.txt0->text(), expected);
        QTRY_VERIFY(settings.isNull());
        // The statements replace the displayed text but not the number being entered: the total is
        // still 12, so pressing 3 next gives 123.
        QCOMPARE(window.state.Total, std::string("12"));
        QTest::mouseClick(window.key("cmd3"), Qt::LeftButton);
        QCOMPARE(window.txt0->text(), QStringLiteral("123"));
    }

    void reopeningStartsAfreshAndTheMenuWhileOpenKeepsTicks() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QPointer<frmOpt> first = open_settings(window);
        // Three fields are moved off their defaults, so that both a kept window and a fresh one
        // can be recognised below.
        first->control<QCheckBox>("chk2")->setChecked(true);
        first->control<QComboBox>("cboF")->setCurrentIndex(1);
        first->control<QLineEdit>("txtKeta")->setText(QStringLiteral("99"));
        const QString caption = first->control<QCheckBox>("chk2")->text();
        // The second trigger must neither replace the window nor fill it again: the tick and the
        // caption stay, and the font list still has 2 entries, not 4.
        QCOMPARE(open_settings(window), first.data());
        QVERIFY(first->control<QCheckBox>("chk2")->isChecked());
        QCOMPARE(first->control<QCheckBox>("chk2")->text(), caption);
        QCOMPARE(first->control<QComboBox>("cboF")->count(), 2);

        QTest::mouseClick(first->control<KeyButton>("cmdCancel"), Qt::LeftButton);
        QCOMPARE(boxes.shown.back().text, QStringLiteral("設定を破棄します。"));
        // chk2 was ticked, so its statement would show here if Cancel applied the settings.
        QCOMPARE(window.txt0->text(), QStringLiteral("0"));
        // Waits for the deletion, so that the next trigger has to build a new window.
        QTRY_VERIFY(first.isNull());

        frmOpt* second = open_settings(window);
        QVERIFY(second != nullptr);
        QVERIFY(!second->control<QCheckBox>("chk2")->isChecked());
        QCOMPARE(second->control<QComboBox>("cboF")->count(), 2);
        QCOMPARE(second->control<QComboBox>("cboF")->currentIndex(), -1);
        QCOMPARE(second->control<QLineEdit>("txtKeta")->text(), QStringLiteral("10"));
        QCOMPARE(second->focusWidget(), second->control<KeyButton>("cmdOK"));
        second->close();
    }

    void tabAndShiftTabWalkTheControlsFromOkAndSkipTheLabels() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        frmOpt* settings = open_settings(window);
        // Without an active window QApplication::focusWidget() can be null, and the lines below
        // dereference it.
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
        // The walk starts on OK, so OK comes last, as the stop where Tab wraps round.
        const QStringList order = {"cmdCancel", "cboF", "txtKeta", "chk1", "chk2", "chk3", "cmdOK"};
        for (const QString& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Shift+Tab walks them backwards, from OK round to it again.
        for (auto name = order.crbegin() + 1; name != order.crend(); ++name) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), *name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
        settings->close();
    }

    void theCalculatorWorksWhileSettingsIsOpen() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QPointer<frmOpt> settings = open_settings(window);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        // Enters 12 + 3 with the mouse; the calculator must take the clicks while the other window
        // is open.
        for (QWidget* key : {window.key("cmd1"), window.key("cmd2"), window.key("cmdT"),
                             window.key("cmd3"), window.key("cmdEq")})
            QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(window.txt0->text(), QStringLiteral(" 15"));
        QTest::mouseClick(settings->control<KeyButton>("cmdOK"), Qt::LeftButton);
        // With nothing ticked the joined statements are an empty text, and OK still writes it, so
        // the \" 15\" is wiped.
        QCOMPARE(window.txt0->text(), QString());
    }

    void closedByTheWindowingSystemItUnloadsSilently() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        // A value that no key produced, with a ticked box below, so an unwanted write to the
        // display would show.
        window.txt0->setText(QStringLiteral("77"));
        QPointer<frmOpt> settings = open_settings(window);
        settings->control<QCheckBox>("chk1")->setChecked(true);
        settings->close();
        QTRY_VERIFY(settings.isNull());
        QVERIFY(boxes.shown.empty());
        QCOMPARE(window.txt0->text(), QStringLiteral("77"));
        // Closing Settings must not take the calculator with it.
        QVERIFY(window.isVisible());
    }
};

// Returns the result of qExec, which is 0 when every test passes, so the exit code reports
// failures to the test runner.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    SettingsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_window_test.moc"
