// Every key and menu item, reached through the real widgets of a fresh
// window (mouse on keys; menus opened by mouse and by access key), has
// exactly the effects of the handler it belongs to, run on a recording fake
// from the same starting point.
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

#include "application.h"
#include "digit_entry.h"
#include "fake_window_services.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "joke_replies.h"
#include "operators.h"
#include "prank_modes.h"
#include "scripted_boxes.h"
#include "settings_window.h"
#include "widget_probe.h"

using namespace quibo;
using quibo::testing::centre_colour;
using quibo::testing::FakeWindowServices;
using quibo::testing::ScriptedBoxes;

namespace {

using Handler = void (*)(CalculatorState&, WindowServices&);

// "%" with its prank unarmed does not draw from the generator.
void cmdP_unarmed(CalculatorState& s, WindowServices& w) {
    // cmdP_Click takes a generator as a third argument, which Handler has no room for. This
    // wrapper supplies one, so that "%" fits in the same table as the other controls.
    RandomSource unused;
    cmdP_Click(s, w, unused);
}

// Travels through the data table as an int; eachControlRunsItsOwnHandler() casts it back.
enum class Reach { mouse, access_key };

// Filled once from the fake and once from the real window, so both fillers must spell every field
// alike: the same separators, line breaks, colour names and order.
struct Effects {
    QStringList boxes; // title|text|icon of each box, in order
    QString display;
    QString memory_label;
    QStringList keys; // caption and face of CMD1x, cmdC, cmdP
    bool settings_opened = false;
    // The expected side only puts 0 or 1 here, so any other number from the window's side fails
    // the comparison.
    int ended = 0;
    CalculatorState state;
};

// Folds a box into one string, so that a list of boxes compares in a single QCOMPARE. The icon is
// written as its QMessageBox number: a warning titled "A" with text "B" becomes "A|B|2".
QString box_entry(const QString& title, const QString& text, int icon) {
    return title + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(icon);
}

// Only bits 4 to 7 of the style choose the icon, so flags outside them do not matter: 0x24 is
// looked up as 0x20. A value that matches none of the three cases gives NoIcon.
QMessageBox::Icon icon_of(int style) {
    switch (style & 0xF0) {
    case mb::icon_error:
        return QMessageBox::Critical;
    case mb::icon_question:
        return QMessageBox::Question;
    case mb::icon_warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// Gives "#rrggbb" in lower case, the same form observed_effects() gets from QColor::name() for a
// pixel.
QString colour_name(Colour c) {
    return QColor(colour_red(c), colour_green(c), colour_blue(c)).name();
}

// A state where every handler leaves a trace: "78" typed, no operator.
void prepare(CalculatorState& s) {
    // The display's text is not part of the state, so each side sets its own "78" beside its call
    // to prepare().
    s.Total = "78";
    s.i = 1;
    s.Wrk2 = 78;
}

// Calls the handler directly on a prepared state and translates what the fake recorded into the
// terms observed_effects() reads from widgets. No window takes part, so a wrong connection in the
// window cannot affect this side.
Effects expected_effects(Handler handler) {
    FakeWindowServices fake;
    fake.display = "78";
    Effects e;
    prepare(e.state);
    handler(e.state, fake);
    for (const auto& call : fake.messages()) {
        QString text = QString::fromStdString(call.text);
        // The handlers' texts may break lines with a carriage return, while the window's boxes are
        // compared with line feeds: "a\rb" becomes "a\nb".
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        e.boxes << box_entry(QString::fromStdString(call.title), text, icon_of(call.style));
    }
    e.display = QString::fromStdString(fake.display);
    e.memory_label = QString::fromStdString(fake.memory_label);
    // The keys must come in the same order as in observed_effects(), as the list is compared by
    // position.
    for (Key key : {Key::CMD1x, Key::cmdC, Key::cmdP})
        e.keys << QString::fromStdString(fake.captions[key]) << colour_name(fake.colours[key]);
    // The settings window shows up only as a logged call here. Once one is found the flag stays
    // set, whatever calls follow.
    for (const auto& call : fake.calls)
        e.settings_opened = e.settings_opened || call.op == "settings";
    e.ended = fake.ended ? 1 : 0;
    return e;
}

Effects observed_effects(frmCalc& window, const ScriptedBoxes& boxes) {
    Effects e;
    for (const auto& box : boxes.shown)
        e.boxes << box_entry(box.title, box.text, box.icon);
    e.display = window.txt0->text();
    e.memory_label = window.lblM->text();
    // The face is read from a pixel of the drawn key, not from a property, so a colour that is
    // stored but not painted counts as a difference.
    for (Key key : {Key::CMD1x, Key::cmdC, Key::cmdP})
        e.keys << window.key(key)->text() << centre_colour(window.key(key)).name();
    e.settings_opened = window.settings_window() != nullptr;
    e.ended = boxes.ended;
    e.state = window.state;
    return e;
}

// Opens the menu bar entry `menu` and chooses `item` in it.
void choose(frmCalc& window, QMenu* menu, QAction* item, Reach reach) {
    QMenuBar* bar = window.menuBar();
    if (reach == Reach::mouse) {
        // The first click is in the menu bar's coordinates, the second in those of the menu that
        // popped up, so each takes its geometry from its own widget.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return;
    }
    // Takes the character after the first "&" as the key: "ヘルプ(&H)" gives H, and Qt's codes for
    // letter keys are their upper-case characters. The text must contain an "&", as without one
    // indexOf() returns -1 and the first character would be used.
    const auto access = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return text.at(at + 1).toUpper().unicode();
    };
    // Goes to the widget with the focus, so the window must already be active; the caller waits
    // for that.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(access(menu->title())),
                    Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    // Inside an open menu the letter works without Alt, so the menu has to be visible first.
    QTest::keyClick(menu, static_cast<Qt::Key>(access(item->text())));
}

} // namespace

class WiringTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. An empty menu column marks a control reached directly: a key, or a command of the
    // menu bar itself.
    void eachControlRunsItsOwnHandler_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("reach");
        // A column's type must be known to Qt's meta-type system. void* is, so the function
        // pointer travels as one and is cast back to Handler before the call.
        QTest::addColumn<void*>("handler");
        const auto key = [](const char* name, Handler handler) {
            QTest::newRow(name) << QString() << QString::fromLatin1(name) << int(Reach::mouse)
                                << reinterpret_cast<void*>(handler);
        };
        // Adds two rows per item, such as "MnuCopy_by_mouse" and "MnuCopy_by_access_key".
        const auto item = [](const char* menu, const char* name, Handler handler) {
            for (Reach reach : {Reach::mouse, Reach::access_key})
                QTest::addRow("%s_by_%s", name, reach == Reach::mouse ? "mouse" : "access_key")
                    << QString::fromLatin1(menu) << QString::fromLatin1(name) << int(reach)
                    << reinterpret_cast<void*>(handler);
        };
        key("cmdC", cmdC_Click);
        key("cmdCE", cmdCE_Click);
        key("cmdBk", cmdBk_Click);
        key("cmd0", cmd0_Click);
        key("cmd1", cmd1_Click);
        key("cmd2", cmd2_Click);
        key("cmd3", cmd3_Click);
        key("cmd4", cmd4_Click);
        key("cmd5", cmd5_Click);
        key("cmd6", cmd6_Click);
        key("cmd7", cmd7_Click);
        key("cmd8", cmd8_Click);
        key("cmd9", cmd9_Click);
        key("cmdT", cmdT_Click);
        key("cmdH", cmdH_Click);
        key("cmdK", cmdK_Click);
        key("cmdW", cmdW_Click);
        key("cmdEq", cmdEq_Click);
        key("cmdSQRT", cmdSQRT_Click);
        key("cmdP", cmdP_unarmed);
        key("CMD1x", CMD1x_Click);
        key("cmdf", cmdf_Click);
        // The key cmd_ goes with cmd_Click, which has one underscore, not two.
        key("cmd_", cmd_Click);
        key("cmdMC", cmdMC_Click);
        key("cmdMR", cmdMR_Click);
        key("cmdMS", cmdMS_Click);
        key("cmdMT", cmdMT_Click);
        item("MnuEdit", "MnuCopy", MnuCopy_Click);
        item("MnuEdit", "MnuPaste", MnuPaste_Click);
        item("MnuEdit", "MnuEnd", MnuEnd_Click);
        item("MnuView", "MnuHutsu", MnuHutsu_Click);
        item("MnuView", "MnuKansuu", MnuKansuu_Click);
        item("MnuView", "MnuKeta", MnuKeta_Click);
        item("MnuHelp", "MnuTopic", MnuTopic_Click);
        item("MnuHelp", "MnuVeasion", MnuVeasion_Click);
        // A command of the menu bar itself; its "(O)" is no access key.
        QTest::newRow("Mnuopt_by_mouse")
            << QString() << QStringLiteral("Mnuopt") << int(Reach::mouse)
            << reinterpret_cast<void*>(&Mnuopt_Click);
    }

    void eachControlRunsItsOwnHandler() {
        QFETCH(QString, menu);
        QFETCH(QString, control);
        QFETCH(int, reach);
        QFETCH(void*, handler);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The starting point is written straight into the state and the display instead of being
        // typed, so no other key's wiring can influence the row.
        prepare(window.state);
        window.txt0->setText(QStringLiteral("78"));

        const std::string name = control.toStdString();
        // Relies on key() giving null for a name that is no key; only then does the menu column
        // decide between a menu bar command and an item.
        if (KeyButton* key = window.key(name)) {
            QTest::mouseClick(key, Qt::LeftButton);
        } else if (menu.isEmpty()) {
            QMenuBar* bar = window.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(window.action(name)).center());
        } else {
            choose(window, window.menu(menu.toStdString()), window.action(name),
                   static_cast<Reach>(reach));
        }

        const Effects want = expected_effects(reinterpret_cast<Handler>(handler));
        const Effects got = observed_effects(window, boxes);
        // QCOMPARE leaves the slot at the first difference, so later effects go unreported once
        // one fails.
        QCOMPARE(got.boxes, want.boxes);
        QCOMPARE(got.display, want.display);
        QCOMPARE(got.memory_label, want.memory_label);
        QCOMPARE(got.keys, want.keys);
        QCOMPARE(got.settings_opened, want.settings_opened);
        QCOMPARE(got.ended, want.ended);
        // The state is compared field by field, so a field added to CalculatorState is checked
        // only when it gets its own line here.
        QCOMPARE(QString::fromStdString(got.state.Total), QString::fromStdString(want.state.Total));
        QCOMPARE(got.state.Cmd, want.state.Cmd);
        QCOMPARE(got.state.i, want.state.i);
        QCOMPARE(got.state.j, want.state.j);
        QCOMPARE(got.state.z, want.state.z);
        QCOMPARE(got.state.Wrk1, want.state.Wrk1);
        QCOMPARE(got.state.Wrk2, want.state.Wrk2);
        QCOMPARE(got.state.wrk3, want.state.wrk3);
    }

    // Settings re-seeds the program's one generator, so opening it changes
    // the digits "%" draws afterwards.
    void percentAndSettingsShareOneGenerator() {
        // Returns the eight digits that "%" leaves in state.z in a fresh window, with or without a
        // visit to the settings first.
        const auto secret_digits = [](bool open_settings_first) {
            frmCalc window;
            ScriptedBoxes boxes(window);
            window.show();
            if (open_settings_first) {
                window.action("Mnuopt")->trigger();
                window.settings_window()->control<KeyButton>("cmdCancel")->click();
            }
            QList<float> digits;
            for (int draw = 0; draw < 8; ++draw) {
                // Paste and two Yes answers come before each click on "%", since the key draws
                // from the generator only while its prank is armed.
                window.action("MnuPaste")->trigger();
                boxes.yes();
                boxes.yes();
                window.key("cmdP")->click();
                digits << window.state.z;
            }
            return digits;
        };
        // Two plain runs must agree first. If the digits varied from window to window anyway, the
        // difference checked next would prove nothing about the settings.
        const QList<float> plain = secret_digits(false);
        QCOMPARE(secret_digits(false), plain);
        QVERIFY(secret_digits(true) != plain);
    }
};

int main(int argc, char* argv[]) {
    // Widgets need an existing QApplication, so it is built before the test runs. The result of
    // qExec() becomes the exit code, which is nonzero when a test fails.
    QApplication app(argc, argv);
    configure_application(app);
    WiringTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wiring_test.moc"
