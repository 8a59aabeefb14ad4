// Looks at the windows from outside, as the X server and the window manager
// see them: properties through xprop, requests from another client, and the
// frames' pixels.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <xcb/xcb.h>

#include "pixel_match.h"

namespace quibo::testing {

inline QString xprop(WId window, const char* property) {
    QProcess process;
    process.start(QStringLiteral("xprop"),
                  {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(property)});
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The values after " = " (or after ": " for window ids), or empty if unset.
inline QString xprop_value(WId window, const char* property) {
    const QString line = xprop(window, property);
    for (const QString& separator : {QStringLiteral(" = "), QStringLiteral("window id # ")}) {
        const qsizetype at = line.indexOf(separator);
        if (at >= 0)
            return line.mid(at + separator.size());
    }
    return {};
}

// left, right, top, bottom; empty while the window manager has not framed it.
inline std::vector<int> frame_extents(WId window) {
    std::vector<int> sides;
    for (const QString& part : xprop_value(window, "_NET_FRAME_EXTENTS").split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            sides.push_back(part.trimmed().toInt());
    return sides.size() == 4 ? sides : std::vector<int>{};
}

inline QString window_manager_name() {
    QProcess process;
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("xprop -id \"$(xprop -root _NET_SUPPORTING_WM_CHECK | "
                                  "sed 's/.*# //')\" _NET_WM_NAME")});
    process.waitForFinished(5000);
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    const qsizetype quote = line.indexOf(QLatin1Char('"'));
    return quote < 0 ? QString() : line.mid(quote + 1).chopped(1);
}

// Another X client, as a pager, a task bar or xdotool would be.
class OtherClient {
  public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{0};
        std::free(reply);
        return atom;
    }

    // Asks the window manager to add _NET_WM_STATE properties (EWMH).
    void add_state(WId window, const char* first, const char* second = nullptr) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window);
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = 1; // add
        message.data.data32[1] = atom(first);
        message.data.data32[2] = second != nullptr ? atom(second) : xcb_atom_t{0};
        message.data.data32[3] = 2; // from a pager or task bar
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    void resize(WId window, int width, int height) {
        const std::uint32_t size[] = {static_cast<std::uint32_t>(width),
                                      static_cast<std::uint32_t>(height)};
        xcb_configure_window(connection_, static_cast<xcb_window_t>(window),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(connection_);
    }

    // The window's size as the X server has it.
    QSize size(WId window) {
        xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
            connection_, xcb_get_geometry(connection_, static_cast<xcb_drawable_t>(window)),
            nullptr);
        const QSize size = reply != nullptr ? QSize(reply->width, reply->height) : QSize();
        std::free(reply);
        return size;
    }

    // Whether the X server stacks `upper`'s frame above `lower`'s: the root's
    // children come bottom to top, whatever the window manager reports.
    bool stacked_above(WId upper, WId lower) {
        const xcb_window_t up = frame_of(static_cast<xcb_window_t>(upper));
        const xcb_window_t low = frame_of(static_cast<xcb_window_t>(lower));
        int up_at = -1;
        int low_at = -1;
        if (xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int k = 0; k < xcb_query_tree_children_length(tree); ++k) {
                up_at = children[k] == up ? k : up_at;
                low_at = children[k] == low ? k : low_at;
            }
            std::free(tree);
        }
        return up_at >= 0 && low_at >= 0 && up_at > low_at;
    }

  private:
    // The child of the root that holds `window`: the window manager's frame.
    xcb_window_t frame_of(xcb_window_t window) {
        for (;;) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            if (tree == nullptr)
                return window;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root_ || parent == XCB_NONE)
                return window;
            window = parent;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// The title bar the window manager drew above a framed window, inside its
// border: from the screen, so what any user would see.
inline QImage title_bar(const QWidget& window) {
    const std::vector<int> sides = frame_extents(window.winId());
    if (sides.empty())
        return {};
    const QPoint client = window.mapToGlobal(QPoint(0, 0));
    const int top = sides[2];
    const QRect bar(client.x() - sides[0], client.y() - top + 2,
                    window.width() + sides[0] + sides[1], top - 4);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Columns of a band that differ from the band's first column somewhere: a
// plain title bar (flat or with a vertical gradient) has none, a button glyph
// or text many.
inline int marked_columns(const QImage& image, int from, int to) {
    int marked = 0;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (!similar(image.pixel(x, y), image.pixel(from, y))) {
                ++marked;
                break;
            }
    return marked;
}

inline int differing_pixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += similar(a.pixel(x, y), b.pixel(x, y)) ? 0 : 1;
    return differing;
}

// Waits until the window manager has framed the window and drawn the frame:
// its extents are set and its title bar looks the same in two grabs in a row.
inline bool wait_for_frame(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return !frame_extents(window.winId()).empty(); }, 5000))
        return false;
    QImage last;
    return QTest::qWaitFor(
        [&] {
            const QImage now = title_bar(window);
            const bool settled = !now.isNull() && now == last;
            last = now;
            return settled;
        },
        3000);
}

} // namespace quibo::testing
