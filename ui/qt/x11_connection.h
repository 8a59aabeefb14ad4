// The program's X11 connection and atoms, for the few window properties Qt
// cannot write as the windows need them.
#pragma once

#include <xcb/xcb.h>

namespace quibo {

// Qt's xcb connection, or null on any other platform plugin.
xcb_connection_t* xcb_connection();

// The atom of that name, interned if need be; XCB_ATOM_NONE if the server
// did not answer.
xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name);

} // namespace quibo
