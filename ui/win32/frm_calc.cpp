#include "frm_calc.h"

#include <utility>

#include "accessible_names.h"
#include "box_keys.h"
#include "control_ids.h"
#include "key_input.h"
#include "menu_keys.h"
#include "menu_resources.h"
#include "wide_text.h"

namespace quibo::win32 {

namespace {

// No system menu, so no close, minimise or maximise button; a fixed border.
constexpr DWORD calc_style = WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD calc_ex_style = WS_EX_APPWINDOW;

struct Disabled {
    HWND keep;
    std::vector<HWND> windows;
};

BOOL CALLBACK disable_window(HWND window, LPARAM data) {
    auto& disabled = *reinterpret_cast<Disabled*>(data);
    if (window != disabled.keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled.windows.push_back(window);
    }
    return TRUE;
}

// Escape as the box keys table says. The system's dialogue manager turns it
// into Cancel, which some systems' Yes/No boxes (Wine's) take for いいえ.
LRESULT CALLBACK box_escape(int code, WPARAM wparam, LPARAM lparam) {
    const MSG& message = *reinterpret_cast<const MSG*>(lparam);
    const KeyPress key = key_press(message);
    if (code == MSGF_DIALOGBOX && key.name == KeyName::escape) {
        HWND box = GetAncestor(message.hwnd, GA_ROOT);
        const BoxButtons buttons =
            GetDlgItem(box, IDYES) != nullptr ? BoxButtons::yes_no : BoxButtons::ok;
        if (box_key_action(buttons, key) != BoxKeyAction::answer_ok)
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// For the thread's boxes while it lives.
class BoxEscape {
  public:
    BoxEscape()
        : hook_(SetWindowsHookExW(WH_MSGFILTER, box_escape, nullptr, GetCurrentThreadId())) {}
    ~BoxEscape() {
        if (hook_ != nullptr)
            UnhookWindowsHookEx(hook_);
    }
    BoxEscape(const BoxEscape&) = delete;
    BoxEscape& operator=(const BoxEscape&) = delete;

  private:
    HHOOK hook_;
};

} // namespace

frmCalc::frmCalc(HINSTANCE instance, ControlNames& names)
    : instance_(instance), font_(layout::calc_font, scale_), label_font_(layout::lblM_font, scale_),
      names_(names), services_(*this), context_{state, services_, random} {
    frmCalc_Load(state);
    register_window_class(instance, calc_class, window_proc);
    frmOpt::register_class(instance);

    const RECT client = scale_.rect(layout::calc_client);
    RECT frame = client;
    HMENU menus = LoadMenuW(instance, MAKEINTRESOURCEW(menu_resource));
    AdjustWindowRectEx(&frame, calc_style, TRUE, calc_ex_style);
    window_ = CreateWindowExW(calc_ex_style, calc_class, to_wide(layout::calc_caption).c_str(),
                              calc_style, frame.left, frame.top, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, menus, instance, this);
    fit_client_area(window_, client.left, client.top, client.right - client.left,
                    client.bottom - client.top);
    build_controls();
    // The menu's shortcuts; they run the items and never reach the display.
    accelerators_ = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(accelerator_resource));
}

frmCalc::~frmCalc() {
    settings_.reset();
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void frmCalc::build_controls() {
    txt0_ = create_control(window_, L"EDIT", to_wide(layout::txt0.text),
                           WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                           scale_.rect(layout::txt0.place), control_id::txt0, font_.handle());
    // No length limit: 0 asks for the largest the control allows.
    SendMessageW(txt0_, EM_SETLIMITTEXT, 0, 0);

    const auto keys = layout::calc_keys();
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const layout::KeyDef& def = keys[index];
        HWND button = create_control(window_, L"BUTTON", to_wide(def.caption),
                                     WS_TABSTOP | BS_OWNERDRAW, 0, scale_.rect(def.place),
                                     control_id::key(static_cast<int>(index)), font_.handle());
        make_key(button);
        keys_.push_back(button);
        key_colours_.push_back(def.colour);
    }

    // Last, so that it never sits between two tab stops; a label takes no focus.
    lblM_ = create_control(window_, L"STATIC", to_wide(layout::lblM.text),
                           SS_CENTER | SS_NOPREFIX | WS_BORDER, 0, scale_.rect(layout::lblM.place),
                           control_id::lblM, label_font_.handle());
    // The display and the label show no caption a reader could announce.
    for (const auto& [control, def] :
         {std::pair{txt0_, &layout::txt0}, std::pair{lblM_, &layout::lblM}})
        if (const char* own = layout::accessible_name(def->name))
            names_.name(control, own);
    focus_ = txt0_;
}

void frmCalc::show(int show_command) {
    ShowWindow(window_, show_command);
    UpdateWindow(window_);
    SetFocus(txt0_);
}

bool frmCalc::translate(MSG& message) {
    // The menu shortcuts come before the display, which would copy and paste.
    // The table decides which key presses they are (the accelerators would
    // take Ctrl with the Windows key too); the accelerators send the command.
    const bool for_calculator = message.hwnd == window_ || IsChild(window_, message.hwnd);
    if (for_calculator && layout::shortcut_item(key_press(message)) &&
        TranslateAcceleratorW(window_, accelerators_, &message))
        return true;
    if (IsDialogMessageW(window_, &message))
        return true;
    return settings_ != nullptr && settings_->is_open() && settings_->translate(message);
}

int frmCalc::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (translate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void frmCalc::run_handler(layout::CalcHandler handler) {
    gate_.run([&] { handler(context_); });
}

void frmCalc::on_command(int id) {
    const auto keys = layout::calc_keys();
    for (std::size_t index = 0; index < keys.size(); ++index)
        if (id == control_id::key(static_cast<int>(index)))
            return run_handler(keys[index].click);
    const auto menus = layout::calc_menus();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        if (id == control_id::menu(static_cast<int>(m)) && menus[m].click != nullptr)
            return run_handler(menus[m].click);
        for (std::size_t k = 0; k < menus[m].items.size(); ++k)
            if (id == control_id::menu_item(static_cast<int>(m), static_cast<int>(k)) &&
                menus[m].items[k].click != nullptr)
                return run_handler(menus[m].items[k].click);
    }
}

LRESULT CALLBACK frmCalc::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return route(window, message, wparam, lparam, &frmCalc::window_, &frmCalc::handle);
}

LRESULT frmCalc::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        const int code = HIWORD(wparam);
        if (lparam == 0 && id == IDOK) // Enter, sent by the dialog manager
            press_focused_key(window_);
        else if (lparam == 0 || code == BN_CLICKED)
            on_command(id);
        return 0;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        for (std::size_t index = 0; index < keys_.size(); ++index)
            if (keys_[index] == item.hwndItem)
                draw_key(item, key_colours_[index], font_.handle());
        return TRUE;
    }
    case WM_ACTIVATE:
        // Back from a message box or another window: the focus returns to
        // the control that had it.
        if (keep_focus(window_, focus_, wparam))
            return 0;
        break;
    case WM_SYSCOMMAND:
        // The system's close (the task bar's, say) comes even while a box
        // has disabled the window, when the default handling ignores it.
        if ((wparam & 0xFFF0) != SC_CLOSE)
            break;
        [[fallthrough]];
    case WM_CLOSE:
        // Closed by the system: the program ends with its window. A handler
        // waiting in a box would go on without its window, so end at once.
        if (gate_.busy())
            ExitProcess(0);
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

HWND frmCalc::key(Key which) const { return keys_[static_cast<std::size_t>(key_index(which))]; }

int frmCalc::key_index(Key which) const {
    return static_cast<int>(&layout::key_def(which) - layout::calc_keys().data());
}

void frmCalc::open_settings_window() {
    if (settings_ == nullptr || !settings_->is_open())
        settings_ = std::make_unique<frmOpt>(instance_, scale_, random, services_, gate_, names_);
    settings_->show();
}

int CalcWindowServices::show_message(const std::string& text, int style, const std::string& title) {
    // Owned by the calculator while it is shown; the box disables its owner,
    // and every other window of the program is disabled here.
    HWND owner = IsWindowVisible(window_.window_) ? window_.window_ : nullptr;
    Disabled disabled{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), disable_window, reinterpret_cast<LPARAM>(&disabled));
    const BoxEscape escape;
    const int answer = MessageBoxW(owner, box_text(to_wide(text)).c_str(), to_wide(title).c_str(),
                                   static_cast<UINT>(style));
    for (HWND window : disabled.windows)
        EnableWindow(window, TRUE);
    return answer;
}

std::string CalcWindowServices::display_text() { return to_utf8(window_text(window_.txt0_)); }

void CalcWindowServices::set_display_text(const std::string& text) {
    SetWindowTextW(window_.txt0_, to_wide(text).c_str());
    UpdateWindow(window_.txt0_);
}

void CalcWindowServices::set_key_caption(Key key, const std::string& text) {
    HWND button = window_.key(key);
    SetWindowTextW(button, to_wide(text).c_str());
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
}

void CalcWindowServices::set_key_colour(Key key, Colour colour) {
    HWND button = window_.key(key);
    window_.key_colours_[static_cast<std::size_t>(window_.key_index(key))] = colour;
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
}

void CalcWindowServices::set_memory_label(const std::string& text) {
    SetWindowTextW(window_.lblM_, to_wide(text).c_str());
    UpdateWindow(window_.lblM_);
}

void CalcWindowServices::hide_calculator_window() { ShowWindow(window_.window_, SW_HIDE); }

void CalcWindowServices::show_calculator_window() { ShowWindow(window_.window_, SW_SHOW); }

void CalcWindowServices::open_settings_window() { window_.open_settings_window(); }

void CalcWindowServices::end_program() { ExitProcess(0); }

} // namespace quibo::win32
