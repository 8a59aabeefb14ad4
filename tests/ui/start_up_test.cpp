// What start-up leaves for after the first frame (the window icon, the menu
// bar's overflow arrow) must change nothing the user sees in that frame or
// can use from it.
#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "application.h"
#include "calc_window_layout.h"
#include "frm_calc.h"

using namespace quibo;

namespace {

// What the window shows and holds when its first expose arrives, before the
// event loop has run anything queued behind it.
class FirstExpose : public QObject {
    Q_OBJECT

  public:
    explicit FirstExpose(frmCalc& window) : window_(window) {}

    bool seen = false;
    QImage client, menu_bar;
    bool had_icon = true;
    QStringList named; // menus and items found by name
    QStringList missing;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && !seen && window_.windowHandle()->isExposed()) {
            seen = true;
            client = window_.centralWidget()->grab().toImage();
            menu_bar = window_.menuBar()->grab().toImage();
            had_icon = !window_.windowIcon().isNull();
            for (const layout::MenuDef& menu : layout::calc_menus()) {
                note(menu.name, menu.items.empty()
                                    ? static_cast<QObject*>(window_.action(menu.name))
                                    : window_.menu(menu.name));
                for (const layout::MenuItemDef& item : menu.items)
                    note(item.name, window_.action(item.name));
            }
        }
        return false;
    }

  private:
    void note(const char* name, const QObject* found) {
        if (found != nullptr && found->objectName() == QLatin1String(name))
            named << QString::fromLatin1(name);
        else
            missing << QString::fromLatin1(name);
    }

    frmCalc& window_;
};

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void firstFrameIsTheFinishedWindow() {
        frmCalc window;
        window.winId();
        FirstExpose first(window);
        window.windowHandle()->installEventFilter(&first);
        window.show();
        QTRY_VERIFY(first.seen);
        QVERIFY2(first.missing.isEmpty(), qPrintable(first.missing.join(u' ')));
        QCOMPARE(first.named.size(), 14);
        QVERIFY(!first.had_icon);

        // The icon comes once the queued work has run, with all three sizes.
        QTRY_VERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.windowIcon().availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        QCOMPARE(window.centralWidget()->grab().toImage(), first.client);
        QCOMPARE(window.menuBar()->grab().toImage(), first.menu_bar);
    }

    void overflowArrowIsTheStylesOwnWhenShown() {
        // Menus too wide for their bar bring the overflow button out.
        QMainWindow window;
        for (int k = 0; k < 6; ++k)
            window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"))->addAction(QStringLiteral("x"));
        window.setFixedWidth(80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* overflow =
            window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow != nullptr);
        QTRY_VERIFY(overflow->isVisible());
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        const QImage want = style->baseStyle()
                                ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                .pixmap(16)
                                .toImage();
        const QImage got = overflow->icon().pixmap(16).toImage();
        QVERIFY(!want.isNull());
        QCOMPARE(got.convertToFormat(want.format()), want);
    }
};

int main(int argc, char* argv[]) {
    prepare_application();
    QApplication app(argc, argv);
    configure_application(app);
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
