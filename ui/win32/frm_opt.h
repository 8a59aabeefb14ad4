// The Settings window, built from the toolkit-free description of its
// controls: a top-level window of its own, created on opening and destroyed
// by OK, Cancel or a close by the system.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <windows.h>

#include "handler_gate.h"
#include "random_pick.h"
#include "screen_reader_names.h"
#include "settings_window.h"
#include "settings_window_layout.h"
#include "window_kit.h"

namespace quibo::win32 {

class frmOpt final : public SettingsControls {
  public:
    // `calculator` shows its boxes and takes OK's text; `gate` is shared with
    // the calculator, so that handlers of both windows never overlap.
    frmOpt(HINSTANCE instance, const Scale& scale, RandomSource& random, WindowServices& calculator,
           HandlerGate& gate, ControlNames& names);
    ~frmOpt() override;
    frmOpt(const frmOpt&) = delete;
    frmOpt& operator=(const frmOpt&) = delete;

    SettingsState opt;

    // Once, before the first opening.
    static void register_class(HINSTANCE instance);

    HWND hwnd() const { return window_; }
    // False once the window has been destroyed.
    bool is_open() const { return window_ != nullptr; }
    void show();
    bool translate(MSG& message);

    void add_font_item(const std::string& text) override;
    void set_check_caption(int box, const std::string& text) override;
    std::string check_caption(int box) override;
    bool is_checked(int box) override;
    void unload() override;

  private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    HWND build(const layout::SettingsControlDef& def, int id);
    HWND check(int box) const;
    void fit_drop_down(HWND list, int height);
    HFONT font(const layout::FontDef& def);
    void name_for_screen_readers(ControlNames& names);

    const Scale& scale_;
    std::vector<std::pair<layout::FontDef, std::unique_ptr<Font>>> fonts_;
    WindowServices& calculator_;
    HandlerGate& gate_;
    HWND window_ = nullptr;
    HWND line_ = nullptr;
    HWND focus_ = nullptr;
    std::vector<HWND> controls_; // by row of the description
    std::array<HWND, 3> checks_{};
};

} // namespace quibo::win32
