// What a window asks of the window manager or compositor around it: the
// frame it wants, and a size that stays put.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace quibo {

enum class FrameKind {
    fixed,   // title bar and border only
    sizable, // title bar, border and resize handles
};

// Asks for a frame of the given kind, with no buttons and no window menu,
// each time the window is shown; on Wayland the window draws it itself
// (title_bar.h). Qt's window flags cannot say this on X11:
// for a title bar without buttons its xcb plugin leaves the decorations
// unset, and window managers then draw all of them.
void request_frame(QWidget& window, FrameKind kind);

// Keeps a window where it was each time it is shown again. weston's X11
// window manager places a window mapped again at the origin of its own frame
// window, which lies a shadow's width above and left of the title bar, so
// each hide and show would walk the window up and left.
void keep_place_when_shown_again(QWidget& window);

// Qt makes an X11 dialog without a transient parent transient for the whole
// program (its client leader); this makes a shown dialog transient for no
// window.
void make_transient_for_no_window(QWidget& dialog);

// Brings a fixed-size window (minimum size equal to maximum size) back to its
// size and normal state whenever it is maximised, made full-screen or
// resized from outside.
class FixedSizeKeeper : public QObject {
    Q_OBJECT

  public:
    explicit FixedSizeKeeper(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch_native_window();
    void state_requested(Qt::WindowState state);
    void schedule_restore();
    void restore();

    QWidget& window_;
    QPointer<QWindow> native_;
    bool released_ = false; // size limits lifted until the compositor leaves the state
    bool restore_pending_ = false;
};

} // namespace quibo
