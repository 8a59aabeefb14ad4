// Hostile text typed into the display, then read back by the digit keys and
// used in a calculation through the real window.
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "scripted_boxes.h"

using namespace quibo;
using quibo::testing::ScriptedBoxes;

namespace {

// Each single click must answer within this bound; a hang would not.
constexpr qint64 CLICK_LIMIT_MS = 1000;

// Total must be "0" or plain digits with no leading zero: "12" passes, while "", "012" and "1.5"
// fail. Testing the first character alone would let "1x" through, so the rest is scanned as well.
bool state_is_sound(const CalculatorState& s) {
    const bool total_ok =
        s.Total == "0" || (!s.Total.empty() && s.Total[0] >= '1' && s.Total[0] <= '9' &&
                           s.Total.find_first_not_of("0123456789") == std::string::npos);
    return total_ok && s.Cmd >= 0 && s.Cmd <= 4 && (s.i == 0 || s.i == 1) && s.j >= 0 && s.j <= 3;
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each row holds a text, the number it must read as, and the display after that number is
    // added to 12. Only the leading number counts, after any blanks: 999,999 blanks and a 5 read
    // as 5, so the sum is " 17".
    void hostileDisplayTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("read");
        QTest::addColumn<QString>("sum");
        const QString overflow = QStringLiteral("オーバーフローしました");
        // Values beyond the range of a double read as infinity, and QCOMPARE takes two infinities
        // of the same sign as equal.
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("empty") << QString() << 0.0 << " 12";
        QTest::newRow("blanks_only") << QStringLiteral("   \t ") << 0.0 << " 12";
        QTest::newRow("400_digits") << QString(400, QLatin1Char('9')) << inf << overflow;
        QTest::newRow("exponent_overflow") << QStringLiteral("1E999") << inf << overflow;
        QTest::newRow("negative_overflow") << QStringLiteral("-1E999") << -inf << overflow;
        QTest::newRow("minus_zero") << QStringLiteral("-0") << 0.0 << " 12";
        QTest::newRow("million_characters")
            << QStringLiteral("7") + QString(999'999, QLatin1Char('0')) << inf << overflow;
        QTest::newRow("million_blanks_then_digit")
            << QString(999'999, QLatin1Char(' ')) + QStringLiteral("5") << 5.0 << " 17";
        QTest::newRow("fullwidth_digits") << QStringLiteral("１２") << 0.0 << " 12";
        QTest::newRow("emoji") << QStringLiteral("😀3") << 0.0 << " 12";
        QTest::newRow("digits_then_emoji") << QStringLiteral("3😀𝟘") << 3.0 << " 15";
        QTest::newRow("control_characters") << QStringLiteral("\x01\x1b[2J\x7f") << 0.0 << " 12";
        // The QString keeps the NUL and is three characters long, but reading stops there: 4, not
        // 44.
        QTest::newRow("nul_inside")
            << QStringLiteral("4") + QChar(0) + QStringLiteral("4") << 4.0 << " 16";
        // A hexadecimal prefix is not understood, so this is 0 and not 16.
        QTest::newRow("hex_prefix") << QStringLiteral("&H10") << 0.0 << " 12";
        QTest::newRow("bare_exponent") << QStringLiteral("1e") << 1.0 << " 13";
        // Reading stops at the second point, before either exponent: 1.2, and 12 + 1.2 gives 13.2.
        QTest::newRow("many_exponents") << QStringLiteral("1.2.3E+4E5") << 1.2 << " 13.2";
        // Half a surrogate pair is no blank, so reading stops before the 8 and yields 0.
        QTest::newRow("lone_surrogate")
            << QString(QChar(0xD800)) + QStringLiteral("8") << 0.0 << " 12";
    }

    void hostileDisplayTexts() {
        QFETCH(QString, text);
        QFETCH(double, read);
        QFETCH(QString, sum);
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        QElapsedTimer timer;
        // The clock restarts for each click. A failed QVERIFY2 returns from the lambda alone, so
        // the steps after it still run.
        auto timed_click = [&](QPushButton* key) {
            timer.start();
            key->click();
            QVERIFY2(timer.elapsed() < CLICK_LIMIT_MS, qPrintable(key->objectName()));
        };
        timed_click(window.key("cmd1"));
        timed_click(window.key("cmd2"));
        window.txt0->setText(text);
        // A QLineEdit holds 32,767 characters by default, so the rows with a million would fail
        // here if the display kept that limit.
        QCOMPARE(window.txt0->text().size(), text.size());
        // Key 1 with no operator pending leaves the display and reads it.
        timed_click(window.key("cmd1"));
        QCOMPARE(window.txt0->text().size(), text.size());
        QCOMPARE(window.state.Wrk2, read);
        // The digits typed before the hostile text are still there, which is why each expected sum
        // starts from 12.
        QCOMPARE(window.state.Total, std::string("12"));
        timed_click(window.key("cmdT"));
        timed_click(window.key("cmdEq"));
        QCOMPARE(window.txt0->text(), sum);
        QVERIFY(state_is_sound(window.state));

        // The text survives CE in full, and the calculator still computes.
        window.txt0->setText(text);
        timed_click(window.key("cmdCE"));
        // Invalid UTF-16 (a lone surrogate) comes back as U+FFFD.
        QCOMPARE(window.txt0->text(), QString::fromUtf8(text.toUtf8()) + QStringLiteral("CE"));
        // Works out 20 / 8 = 2.5 without clearing anything else first, so leftovers of the hostile
        // text would show in the result.
        for (QPushButton* key : {window.key("cmd2"), window.key("cmd0"), window.key("cmdW"),
                                 window.key("cmd8"), window.key("cmdEq")})
            timed_click(key);
        QCOMPARE(window.txt0->text(), QStringLiteral(" 2.5"));
        QVERIFY(state_is_sound(window.state));
        QCOMPARE(boxes.ended, 0);
    }

    void theDisplayIsNeverCut() {
        // The lengths that 100,000 presses of CE or "%", or 200,000 digits, reach.
        frmCalc window;
        ScriptedBoxes boxes(window);
        window.show();
        // 199,998 characters and the two of "CE" make 200,000, the length of 100,000 presses,
        // without clicking that often.
        const QString long_text(199'998, QLatin1Char('C'));
        window.txt0->setText(long_text);
        window.key("cmdCE")->click();
        QCOMPARE(window.txt0->text(), long_text + QStringLiteral("CE"));
        window.txt0->setText(long_text);
        window.key("cmdP")->click();
        QCOMPARE(window.txt0->text(), long_text + QStringLiteral("％"));

        // Sets the state by hand in place of 199,999 clicks; the display still holds the text of
        // the "%" step.
        window.state.Total = std::string(199'999, '7');
        window.state.i = 1;
        window.key("cmd8")->click();
        // The old display also had 199,999 characters, so the length alone would not show which
        // text grew. The ending "78" proves that the new one was built from Total.
        QCOMPARE(window.txt0->text().size(), 200'000);
        QVERIFY(window.txt0->text().endsWith(QStringLiteral("78")));
        window.key("cmdBk")->click();
        QCOMPARE(window.txt0->text(), QString(199'999, QLatin1Char('7')));
    }
};

// The QApplication must exist before any widget is made. qExec returns the number of failed tests,
// so the exit code is zero only when all pass.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    HostileInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hostile_input_test.moc"
