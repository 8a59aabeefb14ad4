/*
 * Renders the calculator's keys and the Settings buttons to images, and sends them key presses, to
 * check that captions can be read, that the focus frame shows and that Enter works as a press. The
 * pixel helpers compare a grabbed image with the key's face colour or with another grab, and the
 * checks are built on them. Palette and layout direction belong to the whole application, so scope
 * objects set them before a window is built and reset them after it is destroyed. Tests that
 * depend on focus wait first until the window is active.
 */
#include <utility>

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "application.h"
#include "calc_window_layout.h"
#include "dark_palette.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "scripted_boxes.h"
#include "widget_probe.h"

using namespace quibo;
using quibo::testing::contrast_ratio;
using quibo::testing::dark_palette;
using quibo::testing::ScriptedBoxes;

namespace {

// Must be declared before the windows it is meant for: locals are destroyed in reverse order, so
// the window goes first and the saved palette returns after it.
struct PaletteScope {
    explicit PaletteScope(const QPalette& palette) : saved(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved); }
    QPalette saved;
};

// Ends at left-to-right whatever was set before, so an inner scope would not give back an outer
// scope's direction.
struct DirectionScope {
    explicit DirectionScope(Qt::LayoutDirection direction) {
        QApplication::setLayoutDirection(direction);
    }
    ~DirectionScope() { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

// The caption's own pixels: inside the bevel and the focus frame, anything
// that is not the face.
QList<QColor> caption_pixels(const QImage& image, QColor face) {
    QList<QColor> ink;
    // The margin of 6 keeps the focus frame, which runs 4 pixels inside the edges, out of the
    // result. On a 41 by 27 key this scans x from 6 to 34 and y from 6 to 20.
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 6; x < image.width() - 6; ++x)
            if (image.pixelColor(x, y) != face)
                ink << image.pixelColor(x, y);
    return ink;
}

// Where `image` differs from `other`, or from `face` when there is no other.
QRect changed_box(const QImage& image, const QImage* other, QColor face, int margin) {
    // Starts as a null rectangle, which uniting ignores, so the box grows from the first differing
    // pixel and stays empty when nothing differs. `other` must be at least as large as `image`,
    // because it is read at the same coordinates.
    QRect box;
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x)
            if (other != nullptr ? image.pixel(x, y) != other->pixel(x, y)
                                 : image.pixelColor(x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

double best_contrast(const QList<QColor>& pixels, QColor face) {
    // An empty list yields 1, which fails the 3:1 checks.
    double best = 1;
    for (QColor c : pixels)
        best = std::max(best, contrast_ratio(c, face));
    return best;
}

// Pixels the focus adds that stand out from the face by 3:1 at least.
int visible_focus_pixels(KeyButton* key) {
    // The unfocused grab has to come first, as the focused one is compared with it pixel by pixel.
    // The key is left holding the focus.
    key->clearFocus();
    const QImage plain = key->grab().toImage();
    key->setFocus(Qt::TabFocusReason);
    const QImage focused = key->grab().toImage();
    int visible = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (focused.pixel(x, y) != plain.pixel(x, y) &&
                contrast_ratio(focused.pixelColor(x, y), key->colour()) >= 3)
                ++visible;
    return visible;
}

// A failed QVERIFY2 returns from this helper alone: the failure is recorded, but the calling test
// goes on to its next statement.
void check_readable(KeyButton* key) {
    const QImage image = key->grab().toImage();
    const QList<QColor> ink = caption_pixels(image, key->colour());
    QVERIFY2(!ink.isEmpty(), qPrintable(key->objectName()));
    // Thin antialiased strokes ("/") never reach full ink: 3:1 at their darkest.
    QVERIFY2(best_contrast(ink, key->colour()) >= 3,
             qPrintable(QStringLiteral("%1: caption contrast %2 on %3")
                            .arg(key->objectName())
                            .arg(best_contrast(ink, key->colour()))
                            .arg(key->colour().name())));
    const int visible = visible_focus_pixels(key);
    // For a 41 by 27 key the limit is (41 + 27) / 2 = 34 pixels. A frame 4 pixels inside has an
    // outline of 100, so a dotted one that marks every other pixel, about 50, still passes.
    QVERIFY2(
        visible >= (key->width() + key->height()) / 2,
        qPrintable(
            QStringLiteral("%1: %2 visible focus pixels").arg(key->objectName()).arg(visible)));
}

// Relies on the menu action creating the window before trigger() returns.
frmOpt* open_settings(frmCalc& window) {
    window.action("Mnuopt")->trigger();
    return window.settings_window();
}

// Taken from the layout table, so a key added there joins these tests without a change here.
QStringList key_names() {
    QStringList names;
    for (const layout::KeyDef& def : layout::calc_keys())
        names << QString::fromLatin1(def.name);
    return names;
}

void add_key_rows() {
    QTest::addColumn<QString>("name");
    for (const QString& name : key_names())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class KeyButtonTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void captionsAndFocusStandOutUnderADarkPalette() {
        PaletteScope dark(dark_palette());
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const QString& name : key_names())
            check_readable(window.key(name.toStdString()));
        // Opened after the calculator's keys are checked, because it takes the activation that
        // their focus frames need.
        frmOpt* settings = open_settings(window);
        QVERIFY(QTest::qWaitForWindowActive(settings));
        check_readable(settings->control<KeyButton>("cmdOK"));
        check_readable(settings->control<KeyButton>("cmdCancel"));
    }

    // Each face with the ink the caption must be drawn in: the darker faces
    // take white, the rest black, the turn lying between #757575 and #767676.
    void captionsAndFocusStandOutOnAnyFace_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("ink");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // By the WCAG formula pure red gives black 5.25:1 and white 4.00:1, so it belongs with
        // black, while pure blue gives white 8.59:1 and black 2.44:1.
        const std::pair<const char*, QColor> rows[] = {
            {"#80ffff", black}, {"#ff8080", black}, {"#ffffff", black}, {"#00ff00", black},
            {"#ffff00", black}, {"#0000ff", white}, {"#ff0000", black}, {"#000000", white},
            {"#404040", white}, {"#808080", black}, {"#757575", white}, {"#767676", black}};
        for (const auto& [name, ink] : rows)
            QTest::newRow(name) << QColor(QString::fromLatin1(name)) << ink;
    }

    void captionsAndFocusStandOutOnAnyFace() {
        QFETCH(QColor, face);
        QFETCH(QColor, ink);
        PaletteScope dark(dark_palette());
        // A bare parent is enough here: the key takes its face from the constructor, and the
        // window owns and deletes it.
        QWidget window;
        auto* key = new KeyButton(QStringLiteral("+/-"), face, &window);
        key->setGeometry(10, 10, 41, 27);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        check_readable(key);
        // Antialiased strokes never quite reach the ink, but the caption's
        // strongest pixel lies on the ink's side of the face.
        QColor strongest = face;
        // The focus that check_readable left on the key does no harm, since its frame lies outside
        // the scanned area.
        for (QColor c : caption_pixels(key->grab().toImage(), face))
            if (contrast_ratio(c, face) > contrast_ratio(strongest, face))
                strongest = c;
        // This tells black ink from white without needing the exact colour. On #000000 the
        // strongest pixel is lighter, so `darker` is false, which matches the white ink of that
        // row.
        const bool darker = strongest.lightnessF() < face.lightnessF();
        QVERIFY2(darker == (ink == QColor(Qt::black)),
                 qPrintable(QStringLiteral("caption %1 on %2, wanted %3 ink")
                                .arg(strongest.name(), face.name(), ink.name())));
    }

    // As the desktop draws a key: pressed, the caption moves one pixel down
    // and right; the focus frame runs four pixels inside the key's edges.
    void pressedCaptionMovesAndFocusFrameSitsInside_data() { add_key_rows(); }

    void pressedCaptionMovesAndFocusFrameSitsInside() {
        QFETCH(QString, name);
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        KeyButton* key = window.key(name.toStdString());
        // `up` serves as the base for both comparisons below, so it must show neither focus nor
        // press.
        key->clearFocus();
        const QImage up = key->grab().toImage();
        // Changes the key's look without a click, so no handler runs.
        key->setDown(true);
        const QImage down = key->grab().toImage();
        key->setDown(false);
        const QRect caption = changed_box(up, nullptr, key->colour(), 6);
        QVERIFY(!caption.isEmpty());
        // Both boxes are cut at the same margin, so the caption needs a spare pixel to the right
        // and below. A box from (10, 8) to (30, 18) must come back as (11, 9) to (31, 19).
        QCOMPARE(changed_box(down, nullptr, key->colour(), 6), caption.translated(1, 1));
        key->setFocus(Qt::TabFocusReason);
        const QImage focused = key->grab().toImage();
        // Margin 0 also proves that nothing outside the frame changes. The corners are inclusive:
        // at a width of 41 the right edge is column 36, which leaves columns 37 to 40 free, four
        // as on the left.
        QCOMPARE(changed_box(focused, &up, key->colour(), 0),
                 QRect(QPoint(4, 4), QPoint(up.width() - 5, up.height() - 5)));
    }

    void captionsAreNotMirroredRightToLeft() {
        auto grabs = [](Qt::LayoutDirection direction) {
            // Declared first, so the calculator and its Settings window are built under this
            // direction, not switched to it later.
            DirectionScope scope(direction);
            frmCalc window;
            ScriptedBoxes boxes(window);
            window.show();
            QList<QImage> images;
            for (const QString& name : key_names())
                images << window.key(name.toStdString())->grab().toImage();
            frmOpt* settings = open_settings(window);
            images << settings->control<KeyButton>("cmdOK")->grab().toImage()
                   << settings->control<KeyButton>("cmdCancel")->grab().toImage();
            return images;
        };
        const QList<QImage> left_to_right = grabs(Qt::LeftToRight);
        const QList<QImage> right_to_left = grabs(Qt::RightToLeft);
        QStringList names = key_names();
        // Must follow the order in which the lambda appends its images, because the loop below
        // pairs names and images by index.
        names << QStringLiteral("cmdOK") << QStringLiteral("cmdCancel");
        QCOMPARE(right_to_left.size(), names.size());
        for (qsizetype k = 0; k < names.size(); ++k)
            QVERIFY2(right_to_left[k] == left_to_right[k], qPrintable(names[k]));
    }

    void enterPressesTheFocusedKey_data() { add_key_rows(); }

    void enterPressesTheFocusedKey() {
        QFETCH(QString, name);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        KeyButton* key = window.key(name.toStdString());
        key->setFocus(Qt::TabFocusReason);
        // The spy's count runs on through the test, so each comparison is with the total so far;
        // the last stays at 3 because Alt+Enter adds nothing.
        QSignalSpy clicks(key, &QAbstractButton::clicked);
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        QTest::keyClick(key, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.size(), 2);
        QTest::keyClick(key, Qt::Key_Space);
        QCOMPARE(clicks.size(), 3);
        // Alt+Enter is a system key, which no dialog manager takes for a press.
        QTest::keyClick(key, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(clicks.size(), 3);
    }

    void enterOnKeysCalculates() {
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Enters 12 + 34 by focus and Return alone. Had Return pressed some default button instead
        // of the focused key, the sum would not come out.
        for (const char* name : {"cmd1", "cmd2", "cmdT", "cmd3", "cmd4", "cmdEq"}) {
            window.key(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window.key(name), Qt::Key_Return);
        }
        // The leading space is part of how a result is displayed; digits being typed have none.
        QCOMPARE(window.txt0->text(), QStringLiteral(" 46"));
    }

    void enterPressesOkAndCancelInSettings_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("cmdOK") << QStringLiteral("cmdOK") << QStringLiteral("設定を反映します。");
        QTest::newRow("cmdCancel")
            << QStringLiteral("cmdCancel") << QStringLiteral("設定を破棄します。");
    }

    void enterPressesOkAndCancelInSettings() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        // Guarded, because the press below may delete the window, and the last check must be able
        // to tell.
        QPointer<frmOpt> settings = open_settings(window);
        QVERIFY(QTest::qWaitForWindowActive(settings));
        auto* key = settings->control<KeyButton>(button.toStdString());
        key->setFocus(Qt::TabFocusReason);
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(boxes.shown.size(), std::size_t{1});
        QCOMPARE(boxes.shown[0].text, message);
        // Either state will do, since a closed window may be deleted only once the event loop runs
        // again.
        QVERIFY(settings.isNull() || !settings->isVisible());
    }

    void enterAndEscapeDoNothingInTheTextFields_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void enterAndEscapeDoNothingInTheTextFields() {
        QFETCH(int, key);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Leaves 1 + 2 unfinished, with \"2\" on display. An Enter taken as the equals key would
        // finish the sum and change the text.
        for (const char* name : {"cmd1", "cmdT", "cmd2"})
            testing::click(window.key(name));
        // A copy, so that it keeps the values from before the key press.
        const CalculatorState before = window.state;
        window.txt0->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.txt0, static_cast<Qt::Key>(key));
        QCOMPARE(window.txt0->text(), QStringLiteral("2"));
        QCOMPARE(window.state.Total, before.Total);
        QCOMPARE(window.state.Cmd, before.Cmd);
        QVERIFY(window.isVisible());

        QPointer<frmOpt> settings = open_settings(window);
        QVERIFY(QTest::qWaitForWindowActive(settings));
        auto* digits = settings->control<QLineEdit>("txtKeta");
        digits->setFocus(Qt::TabFocusReason);
        QTest::keyClick(digits, static_cast<Qt::Key>(key));
        QVERIFY(!settings.isNull() && settings->isVisible());
        // The field's initial text, so the key neither edited nor cleared it.
        QCOMPARE(digits->text(), QStringLiteral("10"));
        QVERIFY(boxes.shown.empty());
        settings->close();
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Runs after QApplication exists and before the tests build their windows, so all of them get
    // the same setup.
    configure_application(app);
    KeyButtonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "key_button_test.moc"
