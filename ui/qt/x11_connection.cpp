/*
 * Hands out Qt's own xcb connection and looks up atoms on it, blocking for the server's reply.
 */
#include "x11_connection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>

namespace quibo {

xcb_connection_t* xcb_connection() {
    // Other plugins may offer the X11 interface without an xcb connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return x11->connection();
}

xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name) {
    // The 0 is only_if_exists: an unknown name is created, not refused.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates the reply with malloc and leaves it to the caller, so the atom is copied out
    // first.
    std::free(reply);
    return atom;
}

} // namespace quibo
