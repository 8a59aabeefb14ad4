/*
 * Measures, creates, places and paints Win32 windows and their controls. Scale reads the DPI once
 * at construction, and that value sizes both control rectangles and fonts. A key is made in
 * separate steps: make_key changes how a button takes clicks, draw_key paints it from a draw
 * request, and is_key recognises it by class and style before press_focused_key clicks it.
 */
#include "window_kit.h"

#include <cmath>

#include <commctrl.h>

#include "caption_ink.h"
#include "wide_text.h"

namespace quibo::win32 {

namespace {

// Together with key_proc this id names the subclass, so a repeated make_key on one button updates
// the entry instead of stacking a second.
constexpr UINT_PTR key_subclass = 1;

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

LRESULT CALLBACK key_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                          DWORD_PTR) {
    // An owner-drawn button turns the second click of a pair into a
    // double-click notification and never shows it pressed.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return DefSubclassProc(window, message, wparam, lparam);
}

} // namespace

Scale::Scale() : dpi_(screen_dpi()) {}

// Width and height are rounded apart from the position, so equal sizes stay equal anywhere. At 120
// dpi, left 100 and width 100 each give 8 pixels, so right is 16, though 200 twips alone would
// give 17.
RECT Scale::rect(const layout::Twips& at) const {
    const int left = px(at.left);
    const int top = px(at.top);
    return RECT{left, top, left + px(at.width), top + px(at.height)};
}

// A negative height asks for the character height without internal leading: 9 points at 96 dpi is
// 9 * 96 / 72 = 12, passed as -12.
Font::Font(const layout::FontDef& def, const Scale& scale)
    : font_(CreateFontW(-static_cast<int>(std::lround(def.points * scale.dpi() / 72.0)), 0, 0, 0,
                        def.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FIXED_PITCH | FF_MODERN, to_wide(layout::font_face).c_str())) {}

// Controls given this handle by WM_SETFONT do not own it, so the Font must outlive them.
Font::~Font() { DeleteObject(font_); }

void register_window_class(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush must be passed as its index plus one.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // Shown on the taskbar button and in the task switcher, never in a title bar.
    // Shared icons are loaded once from the module and freed with it.
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
}

// Valid only for WM_NCCREATE, where route calls it, because lparam then points to a CREATESTRUCTW.
// The creation parameter must be exactly the Owner pointer that attached casts back, with no
// check.
void attach(HWND window, LPARAM create_params) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(create_params);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

HWND create_control(HWND parent, const wchar_t* window_class, const std::wstring& text, DWORD style,
                    DWORD ex_style, const RECT& place, int id, HFONT font) {
    // For a child window the menu argument carries the control id.
    HWND control = CreateWindowExW(
        ex_style, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

std::wstring window_text(HWND window) {
    // The extra element holds the terminator. The reported length may exceed the real one, so the
    // string is cut to the count actually copied, or to empty on failure.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

void fit_client_area(HWND window, int x, int y, int width, int height) {
    // The menu bar may wrap, so measure instead of trusting AdjustWindowRectEx.
    RECT frame;
    RECT client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Shifts the frame by the gap between the wanted and present client origin: frame.left 50,
    // origin.x 58 and x 100 give 92, which puts the client area at 100.
    const int left = x == CW_USEDEFAULT ? frame.left : frame.left + x - origin.x;
    const int top = y == CW_USEDEFAULT ? frame.top : frame.top + y - origin.y;
    // A client rectangle starts at 0, so client.right is its width; the borders are kept and only
    // the difference is added.
    const int frame_width = frame.right - frame.left + width - client.right;
    const int frame_height = frame.bottom - frame.top + height - client.bottom;
    SetWindowPos(window, nullptr, left, top, frame_width, frame_height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void draw_key(const DRAWITEMSTRUCT& item, Colour face, HFONT font) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(face));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawEdge(dc, &area, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    // Keeps the caption inside the bevel; while pressed it moves one pixel right and down with the
    // sunken edge.
    RECT text_area = area;
    InflateRect(&text_area, -2, -2);
    if (pressed)
        OffsetRect(&text_area, 1, 1);
    const std::wstring caption = window_text(item.hwndItem);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(caption_ink(face)));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text_area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Puts the earlier font back, so the caller's font is not left selected in a DC this function
    // does not own.
    SelectObject(dc, old_font);

    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT mark = area;
        InflateRect(&mark, -4, -4);
        // The focus pattern takes the DC's text and background colours, and the text colour is
        // still the caption's here.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &mark);
    }
}

void make_key(HWND button) { SetWindowSubclass(button, key_proc, key_subclass, 0); }

bool is_key(HWND window) {
    // The keys are the program's only owner-drawn buttons.
    wchar_t kind[8] = {};
    // "Button" and its terminator fit in 8 characters, and a longer class name is cut to 7, so it
    // cannot match. The class is tested before the style because the low style bits mean other
    // things in other classes. The button type is a value, not a flag, hence the mask.
    return window != nullptr && GetClassNameW(window, kind, 8) > 0 &&
           CompareStringOrdinal(kind, -1, L"Button", -1, TRUE) == CSTR_EQUAL &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

void press_focused_key(HWND window) {
    HWND focus = GetFocus();
    // is_key also rejects a null focus. BM_CLICK makes the button notify its parent as a mouse
    // click would.
    if (is_key(focus) && IsChild(window, focus))
        SendMessageW(focus, BM_CLICK, 0, 0);
}

bool keep_focus(HWND window, HWND& focus, WPARAM wparam) {
    if (LOWORD(wparam) == WA_INACTIVE) {
        // If the focus is not on a child, the control remembered earlier is kept.
        if (HWND now = GetFocus(); now != nullptr && IsChild(window, now))
            focus = now;
        return false;
    }
    // A nonzero high word means the window is minimised. IsChild also rejects a remembered control
    // that has since been destroyed. Returning true lets the caller skip default handling, which
    // would move the focus to the window itself.
    if (HIWORD(wparam) == 0 && focus != nullptr && IsChild(window, focus)) {
        SetFocus(focus);
        return true;
    }
    return false;
}

} // namespace quibo::win32
