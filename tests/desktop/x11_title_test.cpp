// The windows' titles as X11 tools read them, with the program in the C
// locale (the test runs under LANG=C): WM_NAME, which old tools and window
// lists read in their own locale's encoding (here UTF-8 and EUC-JP), and
// _NET_WM_NAME in UTF-8 both say the title.
#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "message_style.h"

using namespace quibo;

namespace {

// xprop's line for the property, read in `locale` and turned into UTF-8.
QString read_title(WId window, const char* property, const char* locale, const char* encoding) {
    QProcess process;
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("LC_ALL=%1 xprop -id %2 %3 | iconv -f %4 -t UTF-8")
                       .arg(QString::fromLatin1(locale))
                       .arg(window)
                       .arg(QString::fromLatin1(property), QString::fromLatin1(encoding))});
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// WM_NAME in both locales; _NET_WM_NAME is UTF-8 by definition, read by
// tools that know UTF-8.
void check_titles(QWidget& window, const QString& title) {
    const QString quoted = QStringLiteral(" = \"%1\"").arg(title);
    QCOMPARE(read_title(window.winId(), "WM_NAME", "ja_JP.UTF-8", "UTF-8"),
             QStringLiteral("WM_NAME(COMPOUND_TEXT)") + quoted);
    QCOMPARE(read_title(window.winId(), "WM_NAME", "ja_JP.eucJP", "EUC-JP"),
             QStringLiteral("WM_NAME(COMPOUND_TEXT)") + quoted);
    QCOMPARE(read_title(window.winId(), "_NET_WM_NAME", "ja_JP.UTF-8", "UTF-8"),
             QStringLiteral("_NET_WM_NAME(UTF8_STRING)") + quoted);
}

} // namespace

class X11TitleTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QByteArray(setlocale(LC_CTYPE, nullptr)) == "C", "the test runs in the C locale");
    }

    void calculatorAndSettings() {
        frmCalc window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        check_titles(window, QStringLiteral("QUIBO電卓"));
        window.open_settings_window();
        QVERIFY(QTest::qWaitForWindowExposed(window.settings_window()));
        check_titles(*window.settings_window(), QStringLiteral("設定"));
    }

    void boxes_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("電卓") << QStringLiteral("電卓");
        QTest::newRow("farewell") << QStringLiteral("雷卓");
        QTest::newRow("with ASCII") << QStringLiteral("; 電卓; ");
    }

    void boxes() {
        QFETCH(QString, title);
        auto box = make_message_box(QStringLiteral("設定を破棄します。"), mb::ok, title);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        check_titles(*box, title);
        // A title changed while shown is written again.
        box->setWindowTitle(QStringLiteral("QUIBO電卓"));
        check_titles(*box, QStringLiteral("QUIBO電卓"));
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    X11TitleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11_title_test.moc"
