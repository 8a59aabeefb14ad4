// What both windows build their controls with: twips at the system's DPI,
// the design's fonts and the coloured keys.
#pragma once

#include <string>

#include <windows.h>

#include "window_layout.h"
#include "window_services.h"

namespace quibo::win32 {

// Twips to pixels at the system's DPI (15 twips a pixel at 96 dpi).
class Scale {
  public:
    Scale();
    int dpi() const { return dpi_; }
    int px(int twips) const { return MulDiv(twips, dpi_, 1440); }
    RECT rect(const layout::Twips& at) const;

  private:
    int dpi_;
};

// Owns one GDI font.
class Font {
  public:
    Font(const layout::FontDef& def, const Scale& scale);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT handle() const { return font_; }

  private:
    HFONT font_;
};

// Registers a top-level window class with the program's icon; called once
// per class, the icons shared, so that nothing is left to free.
void register_window_class(HINSTANCE instance, const wchar_t* name, WNDPROC proc);

// Keeps `owner` (the window object behind `window`) in the window's user data.
void attach(HWND window, LPARAM create_params);
template <class Owner> Owner* attached(HWND window) {
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// WM_ACTIVATE of a window that keeps its focused control across a box or
// another window: remembers it on leaving, gives it back on return. True
// when the message is handled.
bool keep_focus(HWND window, HWND& focus, WPARAM wparam);

// A window procedure's body for a window object attached at creation: the
// object learns its window on the first message, handles every message and
// forgets its window on the last.
template <class Owner>
LRESULT route(HWND window, UINT message, WPARAM wparam, LPARAM lparam, HWND Owner::*own_window,
              LRESULT (Owner::*handle)(UINT, WPARAM, LPARAM)) {
    if (message == WM_NCCREATE)
        attach(window, lparam);
    Owner* self = attached<Owner>(window);
    if (self == nullptr)
        return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        self->*own_window = nullptr;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (self->*own_window == nullptr)
        self->*own_window = window;
    return (self->*handle)(message, wparam, lparam);
}

HWND create_control(HWND parent, const wchar_t* window_class, const std::wstring& text, DWORD style,
                    DWORD ex_style, const RECT& place, int id, HFONT font);

std::wstring window_text(HWND window);

// Sizes and moves `window` so that its client area is `client` (in screen
// coordinates); `x` or `y` of CW_USEDEFAULT keep the window where it is.
void fit_client_area(HWND window, int x, int y, int width, int height);

// A coloured key or button: face colour, raised bevel (sunken while pressed),
// caption in black or white, whichever stands out against the face, and a
// focus mark.
void draw_key(const DRAWITEMSTRUCT& item, Colour face, HFONT font);
// Keys take a quick second click as a click of its own, not a double-click.
void make_key(HWND button);
bool is_key(HWND window);

// While the focus is on a key, Enter presses it; elsewhere Enter does nothing.
void press_focused_key(HWND window);

} // namespace quibo::win32
