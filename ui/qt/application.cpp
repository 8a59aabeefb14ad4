#include "application.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWindow>

#include "accessibility.h"
#include "window_font.h"
#include "window_palette.h"

namespace quibo {

namespace {

// Sets the window icon once the first window is exposed, after its first
// frame has been painted and sent: decoding the images and sending them to
// the window system then costs the first frame nothing.
class IconAfterFirstFrame : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the expose is painted and flushed before this runs.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::setWindowIcon(application_icon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// The menu bar's overflow button asks for its arrow icon when the bar is
// made, and reading that image sets Qt probing (and loading) every image
// format plugin. The button shows only when the menus do not fit, so the
// icon is read when it is first drawn.
class OnFirstPaint : public QIconEngine {
  public:
    OnFirstPaint(const QPointer<const QStyle>& style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QIconEngine* clone() const override { return new OnFirstPaint(style_, which_); }

  private:
    const QIcon& icon() {
        if (icon_.isNull() && style_)
            icon_ = style_->standardIcon(which_);
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

// The windows' style, whatever style or hints a platform theme brings: Qt's
// Fusion, message box buttons in the Windows order (はい before いいえ, not
// GNOME's) and without icons (the generic desktop theme gives them some),
// and the overflow arrow read when first drawn.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

  public:
    WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return QIcon(new OnFirstPaint(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void prepare_application() { QGuiApplication::setDesktopSettingsAware(false); }

void configure_application(QApplication& app) {
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("quibo"));
    // The installed desktop entry's name: desktops (Wayland's app id) find
    // the running window's name and icon through it.
    app.setDesktopFileName(QStringLiteral("org.quibo.calculator"));
    // Menus and message boxes speak Japanese too: a face with the glyphs
    // spares the font fallback search at start-up.
    app.setFont(window_font(9));
    app.setStyle(new WindowStyle);
    // The design's colours and plain menus even under a platform theme the
    // user forces (QT_QPA_PLATFORMTHEME=gtk3 with a dark theme, say), which
    // Qt loads whatever the desktop settings: its palette and its menu icons
    // (the display's context menu) would otherwise apply.
    QApplication::setPalette(window_palette());
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
    // The program speaks Japanese whatever the user's locale: Qt's own texts
    // (the display's context menu, the boxes' buttons) too.
    auto* qt_texts = new QTranslator(&app);
    if (qt_texts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt_texts);
    app.installEventFilter(new IconAfterFirstFrame(&app));
    install_accessibility();
}

QIcon application_icon() {
    QIcon icon;
    // Small sizes only: the X11 window icon property carries every size given,
    // and desktops take large ones from the installed theme icons.
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/quibo/quibo-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quibo

#include "application.moc"
