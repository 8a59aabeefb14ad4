/*
 * Builds the settings window from the rows of layout::settings_controls() and runs the click
 * handlers named there. The row index ties everything together: row i is controls_[i] and has the
 * ID settings_control(i), so clicks and drawing requests are traced back to their row by a search.
 * Handlers go through the gate handed in by the calculator, which its own handlers use too.
 * Destroying the window does not destroy this object; the calculator makes a new one when it finds
 * the old one no longer open.
 */
#include "frm_opt.h"

#include <stdexcept>

#include "accessible_names.h"
#include "control_ids.h"
#include "wide_text.h"

namespace quibo::win32 {

namespace {

// No system menu, so no close button; a sizable border.
constexpr DWORD settings_style = WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD settings_ex_style = WS_EX_APPWINDOW;

using layout::SettingsKind;

} // namespace

// The order of the steps matters: the window comes before its controls, and all controls before
// naming and before frmOpt_Load, which is handed this object and needs the controls in place to
// fill them.
frmOpt::frmOpt(HINSTANCE instance, const Scale& scale, RandomSource& random,
               WindowServices& calculator, HandlerGate& gate, ControlNames& names)
    : scale_(scale), calculator_(calculator), gate_(gate) {
    const RECT client = scale_.rect(layout::settings_client);
    RECT frame = client;
    // Grows the client rectangle by border and caption, so the differences of its sides give the
    // outer size. FALSE means that the window has no menu bar.
    AdjustWindowRectEx(&frame, settings_style, FALSE, settings_ex_style);
    // No owner: a window of its own beside the calculator, placed by the system.
    window_ = CreateWindowExW(settings_ex_style, settings_class,
                              to_wide(layout::settings_caption).c_str(), settings_style,
                              CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, this);
    fit_client_area(window_, CW_USEDEFAULT, CW_USEDEFAULT, client.right - client.left,
                    client.bottom - client.top);

    const auto defs = layout::settings_controls();
    // Push one control for each row and in row order; the rest of the class uses a row's index
    // directly in controls_.
    for (std::size_t index = 0; index < defs.size(); ++index)
        controls_.push_back(
            build(defs[index], control_id::settings_control(static_cast<int>(index))));

    const layout::LineDef& line = layout::ln0;
    // The line is a static control one pixel high. Only y1 is read, so it is horizontal, and
    // WM_CTLCOLORSTATIC below gives it its colour.
    const int y = scale_.px(line.y1);
    line_ = create_control(window_, L"STATIC", L"", SS_NOPREFIX, 0,
                           RECT{scale_.px(line.x1), y, scale_.px(line.x2), y + 1}, control_id::ln0,
                           nullptr);

    name_for_screen_readers(names);

    frmOpt_Load(opt, *this, random);
    // Selection -1 leaves each drop-down with nothing chosen, whatever loading did to it.
    for (std::size_t index = 0; index < defs.size(); ++index)
        if (defs[index].kind == SettingsKind::drop_down)
            SendMessageW(controls_[index], CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    focus_ = controls_[layout::first_tab_stop()];
}

// The window goes here, before the members are destroyed, so the fonts in fonts_ outlive the
// controls drawn with them.
frmOpt::~frmOpt() {
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void frmOpt::register_class(HINSTANCE instance) {
    register_window_class(instance, settings_class, window_proc);
}

void frmOpt::name_for_screen_readers(ControlNames& names) {
    // A field goes by its label, unless it has a name of its own.
    const auto defs = layout::settings_controls();
    for (std::size_t index = 0; index < defs.size(); ++index) {
        if (const char* own = layout::accessible_name(defs[index].name))
            names.name(controls_[index], own);
        else if (const layout::SettingsControlDef* label = layout::field_label(index))
            names.name(controls_[index], label->text);
    }
    if (const char* own = layout::accessible_name(layout::ln0.name))
        names.name(line_, own);
}

// Makes a font on first use and shares it between definitions of equal points and boldness. fonts_
// owns it, so callers must not delete the handle.
HFONT frmOpt::font(const layout::FontDef& def) {
    for (const auto& [made, font] : fonts_)
        if (made.points == def.points && made.bold == def.bold)
            return font->handle();
    fonts_.emplace_back(def, std::make_unique<Font>(def, scale_));
    return fonts_.back().second->handle();
}

HWND frmOpt::build(const layout::SettingsControlDef& def, int id) {
    const RECT place = scale_.rect(def.place);
    const std::wstring text = to_wide(def.text);
    HFONT face = font(def.font);
    HWND control = nullptr;
    switch (def.kind) {
    case SettingsKind::button:
        // An owner-drawn button paints nothing itself; its look comes from WM_DRAWITEM in handle.
        control =
            create_control(window_, L"BUTTON", text, WS_TABSTOP | BS_OWNERDRAW, 0, place, id, face);
        make_key(control);
        break;
    case SettingsKind::label:
        control =
            create_control(window_, L"STATIC", text, SS_LEFT | SS_NOPREFIX, 0, place, id, face);
        break;
    case SettingsKind::drop_down: {
        // A drop-down's height includes its list; the closed box is fitted below.
        RECT with_list = place;
        // Room for the open list, in layout units: 100 pixels where 15 units make a pixel.
        with_list.bottom += scale_.px(1500);
        control =
            create_control(window_, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                           with_list, id, face);
        fit_drop_down(control, place.bottom - place.top);
        break;
    }
    case SettingsKind::text_box:
        control = create_control(window_, L"EDIT", text, WS_TABSTOP | ES_AUTOHSCROLL,
                                 WS_EX_CLIENTEDGE, place, id, face);
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        break;
    case SettingsKind::check_box:
        control = create_control(window_, L"BUTTON", text, WS_TABSTOP | BS_AUTOCHECKBOX, 0, place,
                                 id, face);
        // Check boxes are numbered from 1 in the layout. A number of 0 or one past the end makes
        // at() throw instead of writing outside checks_.
        checks_.at(static_cast<std::size_t>(def.check_box - 1)) = control;
        break;
    }
    return control;
}

// Item -1 in these messages means the selection field, not a list entry. Example: for a height of
// 21, a box measuring 23 with a field of 15 gives an error of -2, so 13 is requested and the box
// is measured again.
void frmOpt::fit_drop_down(HWND list, int height) {
    // The closed box is its selection field plus a frame whose size the
    // control decides (and some versions add to the field height asked for):
    // correct the request until the box has the designed height.
    auto request =
        static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // The limit of four corrections ends the loop even if the control never settles on the height.
    // It also stops before asking for a field of zero or less.
    for (int attempt = 0; attempt < 4; ++attempt) {
        RECT closed;
        GetWindowRect(list, &closed);
        const int error = height - (closed.bottom - closed.top);
        if (error == 0 || request + error <= 0)
            return;
        request += error;
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), request);
    }
}

// The focus is set last, once the window is visible and in front.
void frmOpt::show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (focus_ != nullptr)
        SetFocus(focus_);
}

// Gives Tab, Enter and the other dialogue keys their effect in a window that is not a dialogue.
// True means the message is used up and must not be dispatched again.
bool frmOpt::translate(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

LRESULT CALLBACK frmOpt::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return route(window, message, wparam, lparam, &frmOpt::window_, &frmOpt::handle);
}

LRESULT frmOpt::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    const auto defs = layout::settings_controls();
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // A zero lparam means that no control sent the command. Enter presses the focused key
        // instead of looking for a row.
        if (lparam == 0 && id == IDOK) { // Enter, sent by the dialog manager
            press_focused_key(window_);
            return 0;
        }
        // BN_CLICKED is 0, so this turns away notifications such as a changed text or selection.
        // Escape arrives as IDCANCEL with code 0 and passes, but its ID of 2 matches no row, since
        // those start at 3000, and nothing happens.
        if (HIWORD(wparam) != BN_CLICKED)
            break;
        for (std::size_t index = 0; index < defs.size(); ++index)
            if (id == control_id::settings_control(static_cast<int>(index)) &&
                defs[index].click != nullptr) {
                // OK and Cancel destroy the window: nothing of it is touched after.
                const layout::SettingsHandler click = defs[index].click;
                gate_.run([&] { click(opt, *this, calculator_); });
                return 0;
            }
        return 0;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // The size test matters while the constructor is still filling controls_: a row may not
        // have its control yet.
        for (std::size_t index = 0; index < defs.size(); ++index)
            if (controls_.size() > index && controls_[index] == item.hwndItem)
                draw_key(item, defs[index].colour, font(defs[index].font));
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        // Labels and check boxes send this message too and keep the default colours. The brush
        // belongs to the system and must not be deleted.
        if (reinterpret_cast<HWND>(lparam) == line_ && line_ != nullptr)
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNSHADOW));
        break;
    case WM_ACTIVATE:
        // When this reports the message as handled, the default procedure is skipped, as it would
        // put the focus on the window itself.
        if (keep_focus(window_, focus_, wparam))
            return 0;
        break;
    case WM_CLOSE:
        // Closed by the system: gone without a word, the calculator untouched.
        DestroyWindow(window_);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

// Boxes count from 1, so box 1 is checks_[0]; a number outside the range throws.
HWND frmOpt::check(int box) const {
    if (box < 1 || box > static_cast<int>(checks_.size()))
        throw std::out_of_range("no such check box");
    return checks_[static_cast<std::size_t>(box - 1)];
}

// Adds the text to every drop-down, so they all offer the same list. The temporary wide string
// lives until SendMessageW returns, by which time the control has its own copy.
void frmOpt::add_font_item(const std::string& text) {
    for (std::size_t index = 0; index < controls_.size(); ++index)
        if (layout::settings_controls()[index].kind == SettingsKind::drop_down) {
            SendMessageW(controls_[index], CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(to_wide(text).c_str()));
            SendMessageW(controls_[index], CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
}

void frmOpt::set_check_caption(int box, const std::string& text) {
    SetWindowTextW(check(box), to_wide(text).c_str());
}

std::string frmOpt::check_caption(int box) { return to_utf8(window_text(check(box))); }

// The control toggles itself when clicked, so its state is asked for here and not tracked in a
// member.
bool frmOpt::is_checked(int box) {
    return SendMessageW(check(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void frmOpt::unload() {
    if (window_ != nullptr)
        DestroyWindow(window_);
}

} // namespace quibo::win32
