#include "window_frame.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <xcb/xcb.h>

#include "title_bar.h"
#include "x11_connection.h"

namespace quibo {

namespace {

// The Motif window manager hints, which X11 window managers read for the
// decorations and functions a window wants.
namespace motif {
constexpr std::uint32_t flag_functions = 1u << 0;
constexpr std::uint32_t flag_decorations = 1u << 1;
constexpr std::uint32_t function_resize = 1u << 1;
constexpr std::uint32_t function_move = 1u << 2;
constexpr std::uint32_t decoration_border = 1u << 1;
constexpr std::uint32_t decoration_resize_handle = 1u << 2;
constexpr std::uint32_t decoration_title = 1u << 3;
constexpr char atom_name[] = "_MOTIF_WM_HINTS";
} // namespace motif

constexpr Qt::WindowStates ENLARGED_STATES = Qt::WindowMaximized | Qt::WindowFullScreen;

void write_motif_hints(QWidget& window, FrameKind kind) {
    xcb_connection_t* connection = xcb_connection();
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = intern_atom(connection, motif::atom_name);
    if (atom == XCB_ATOM_NONE)
        return;
    const bool sizable = kind == FrameKind::sizable;
    const std::array<std::uint32_t, 5> hints{motif::flag_functions | motif::flag_decorations,
                                             motif::function_move |
                                                 (sizable ? motif::function_resize : 0),
                                             motif::decoration_border | motif::decoration_title |
                                                 (sizable ? motif::decoration_resize_handle : 0),
                                             0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

// Writes the hints when the window is shown, after Qt has written its own
// and before the window is mapped.
class FrameRequest : public QObject {
    Q_OBJECT

  public:
    FrameRequest(QWidget& window, FrameKind kind) : QObject(&window), window_(window), kind_(kind) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show)
            write_motif_hints(window_, kind_);
        return false;
    }

  private:
    QWidget& window_;
    FrameKind kind_;
};

constexpr char WESTON_WINDOW_MANAGER[] = "Weston WM";

// The name the running window manager gives itself (EWMH), or empty.
QByteArray window_manager_name(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto read = [connection](xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        QByteArray value;
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, property, type, 0, 256),
                nullptr)) {
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return value;
    };
    const QByteArray check =
        read(root, intern_atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t wm_window = 0;
    std::memcpy(&wm_window, check.constData(), sizeof wm_window);
    return read(wm_window, intern_atom(connection, "_NET_WM_NAME"),
                intern_atom(connection, "UTF8_STRING"));
}

xcb_window_t parent_of(xcb_connection_t* connection, xcb_window_t window) {
    xcb_window_t parent = XCB_WINDOW_NONE;
    if (xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)) {
        parent = tree->parent;
        std::free(tree);
    }
    return parent;
}

// weston's window manager takes the position of a window that is mapped
// again from the last configure notification it saw, and ignores the
// position in a client's configure request; it does not look at where such a
// notification comes from. Before each map after the first, this tells it
// the place it honoured the first time. It also puts a window that leaves
// full screen at its frame's origin, and a mapped window cannot be moved
// there: the window is mapped again instead.
class PlaceKeeper : public QObject {
    Q_OBJECT

  public:
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show) {
            if (place_.isValid())
                tell_place();
            else
                place_ = window_.geometry();
        } else if (event->type() == QEvent::WindowStateChange &&
                   (static_cast<QWindowStateChangeEvent*>(event)->oldState() & ENLARGED_STATES) &&
                   !(window_.windowState() & ENLARGED_STATES) && under_weston()) {
            QTimer::singleShot(0, this, &PlaceKeeper::map_again);
        }
        return false;
    }

  private:
    static bool under_weston() {
        xcb_connection_t* connection = xcb_connection();
        return connection != nullptr && window_manager_name(connection) == WESTON_WINDOW_MANAGER;
    }

    void map_again() {
        if (!window_.isVisible() || (window_.windowState() & ENLARGED_STATES))
            return;
        window_.hide();
        window_.show();
    }

    void tell_place() {
        if (!under_weston())
            return;
        xcb_connection_t* connection = xcb_connection();
        const auto id = static_cast<xcb_window_t>(window_.winId());
        const xcb_window_t frame = parent_of(connection, id);
        if (frame == XCB_WINDOW_NONE)
            return;
        xcb_configure_notify_event_t notify{};
        notify.response_type = XCB_CONFIGURE_NOTIFY;
        notify.event = frame;
        notify.window = id;
        notify.x = static_cast<std::int16_t>(place_.x());
        notify.y = static_cast<std::int16_t>(place_.y());
        notify.width = static_cast<std::uint16_t>(place_.width());
        notify.height = static_cast<std::uint16_t>(place_.height());
        xcb_send_event(connection, 0, frame, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection);
    }

    QWidget& window_;
    QRect place_; // where the window first asked to be, which weston honoured
};

} // namespace

void request_frame(QWidget& window, FrameKind kind) {
    if (draws_own_frame())
        draw_own_frame(window, kind);
    else
        new FrameRequest(window, kind);
}

void keep_place_when_shown_again(QWidget& window) { new PlaceKeeper(window); }

void make_transient_for_no_window(QWidget& dialog) {
    xcb_connection_t* connection = xcb_connection();
    if (connection == nullptr || !dialog.isVisible())
        return;
    xcb_delete_property(connection, static_cast<xcb_window_t>(dialog.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connection);
}

FixedSizeKeeper::FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool FixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            watch_native_window();
            break;
        case QEvent::WindowStateChange:
            if (window_.windowState() & ENLARGED_STATES)
                schedule_restore();
            break;
        case QEvent::Resize:
            schedule_restore();
            break;
        default:
            break;
        }
    } else if (watched == native_ && event->type() == QEvent::WindowStateChange &&
               event->spontaneous()) {
        // What the window system reports, not what was asked of it.
        if (released_ && !(native_->windowStates() & ENLARGED_STATES)) {
            released_ = false;
            native_->setMinimumSize(window_.minimumSize());
            native_->setMaximumSize(window_.maximumSize());
        }
        schedule_restore();
    }
    return false;
}

void FixedSizeKeeper::watch_native_window() {
    QWindow* native = window_.windowHandle();
    if (native == nullptr || native == native_)
        return;
    native_ = native;
    native->installEventFilter(this);
    connect(native, &QWindow::windowStateChanged, this, &FixedSizeKeeper::state_requested);
}

void FixedSizeKeeper::state_requested(Qt::WindowState state) {
    // A Wayland compositor configures a maximised or full-screen surface to a
    // size the client must take exactly, and ends a client that does not:
    // lift the limits until it has been brought back to the normal state.
    if (!(state & ENLARGED_STATES) || released_ || native_.isNull() ||
        QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    released_ = true;
    native_->setMinimumSize(QSize(0, 0));
    native_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void FixedSizeKeeper::schedule_restore() {
    if (restore_pending_)
        return;
    restore_pending_ = true;
    QTimer::singleShot(0, this, &FixedSizeKeeper::restore);
}

void FixedSizeKeeper::restore() {
    restore_pending_ = false;
    const QSize fixed = window_.minimumSize();
    if (fixed != window_.maximumSize() || !window_.isVisible())
        return;
    if (window_.windowState() & ENLARGED_STATES) {
        // The window manager puts the size back as it leaves the state.
        window_.setWindowState(window_.windowState() & ~ENLARGED_STATES);
        return;
    }
    if (!released_ && window_.size() != fixed)
        window_.resize(fixed);
}

} // namespace quibo

#include "window_frame.moc"
