// Which windowing system the program asks Qt for.
#pragma once

namespace quibo {

// Where an X server is reachable (XWayland in Wayland sessions too), X11: the
// window manager then draws the title bar from the window's hints and places
// the window where it was designed to appear. Wayland remains the fallback,
// and a platform the user chose is left alone. Call before QApplication.
void choose_platform();

} // namespace quibo
