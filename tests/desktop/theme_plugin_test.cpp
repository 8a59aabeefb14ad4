// The windows keep their designed look under a platform theme the user
// forces: the test runs with QT_QPA_PLATFORMTHEME=gtk3 and a dark GTK theme
// (GTK_THEME=Adwaita:dark) on an X display, started as the program is.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "message_style.h"

using namespace quibo;

namespace {

// Searches the files mapped into this process, which Linux lists in /proc/self/maps. A list that
// cannot be opened counts as "not loaded", so the run fails instead of passing without the theme.
bool theme_plugin_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3.so");
}

// The light colours of the design, whatever the theme's.
void check_colours(QWidget& widget) {
    const QPalette palette = widget.palette();
    const QString what = widget.objectName();
    // name() gives lower-case "#rrggbb", so the expected colours must be written that way. A
    // failed QVERIFY2 leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    for (auto [role, colour] : {std::pair{QPalette::Window, "#efefef"},
                                {QPalette::WindowText, "#000000"},
                                {QPalette::Base, "#ffffff"},
                                {QPalette::Text, "#000000"},
                                {QPalette::Button, "#efefef"},
                                {QPalette::ButtonText, "#000000"}})
        QVERIFY2(palette.color(role).name() == QLatin1String(colour),
                 qPrintable(QStringLiteral("%1: role %2 is %3")
                                .arg(what)
                                .arg(int(role))
                                .arg(palette.color(role).name())));
}

// The colour shown at a point of a widget.
QString shown_colour(QWidget& widget, QPoint at) {
    // Renders the widget and reads one pixel, which shows what was really painted where
    // check_colours sees only the palette. The point counts image pixels, equal to widget
    // coordinates at a scale of 1.
    return widget.grab().toImage().pixelColor(at).name();
}

} // namespace

// Qt Test runs initTestCase first and skips the other tests if it fails, so they run only with the
// theme loaded.
class ThemePluginTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(theme_plugin_loaded(), "the GTK platform theme is not loaded"); }

    void windowsKeepTheirColours() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        check_colours(window);
        check_colours(*window.txt0);
        check_colours(*window.menuBar());
        // Between the memory label and the keys nothing is drawn but the window.
        QCOMPARE(shown_colour(*window.centralWidget(), QPoint(4, 80)), QStringLiteral("#efefef"));
        QCOMPARE(shown_colour(*window.txt0, QPoint(10, 10)), QStringLiteral("#ffffff"));
        window.open_settings_window();
        QVERIFY(QTest::qWaitForWindowExposed(window.settings_window()));
        check_colours(*window.settings_window());
        QCOMPARE(shown_colour(*window.settings_window(), QPoint(2, 2)), QStringLiteral("#efefef"));
    }

    // A platform theme can also choose the order of dialog buttons, and GTK's puts Yes after No.
    // The order is therefore read from the positions after layout, once the box is exposed.
    void boxesPutYesBeforeNo() {
        auto box = make_message_box(QStringLiteral("終了しますか？"),
                                    mb::yes_no + mb::icon_question, QStringLiteral("電卓"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        check_colours(*box);
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* no = box->button(QMessageBox::No);
        QVERIFY(yes != nullptr && no != nullptr);
        QCOMPARE(yes->text(), QStringLiteral("はい(&Y)"));
        QVERIFY2(yes->x() < no->x(),
                 qPrintable(QStringLiteral("はい at %1, いいえ at %2").arg(yes->x()).arg(no->x())));
        // The same height proves that the buttons share a row, which comparing x alone would not.
        QCOMPARE(yes->y(), no->y());
    }

    void displayMenuHasNoIcons() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr
        // deletes it.
        std::unique_ptr<QMenu> menu(window.txt0->createStandardContextMenu());
        // Without this check an empty menu would pass, as the loop below would test nothing.
        QVERIFY(menu->actions().size() > 4);
        check_colours(*menu);
        for (QAction* item : menu->actions())
            QVERIFY2(item->icon().isNull() || !item->isIconVisibleInMenu(),
                     qPrintable(QStringLiteral("%1 shows an icon").arg(item->text())));
    }
};

int main(int argc, char* argv[]) {
    // The QApplication constructor loads the platform theme, so this call has to come before it,
    // while configure_application needs the finished object. QTEST_MAIN would create the
    // application itself, so main is written out.
    prepare_application();
    QApplication app(argc, argv);
    configure_application(app);
    ThemePluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "theme_plugin_test.moc"
