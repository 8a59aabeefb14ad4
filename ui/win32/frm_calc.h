// The calculator window, built from the toolkit-free description of its
// controls and menus; each key and menu item runs its logic handler with the
// window's state.
#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include "calc_window_layout.h"
#include "calculator_state.h"
#include "frm_opt.h"
#include "handler_gate.h"
#include "random_pick.h"
#include "screen_reader_names.h"
#include "window_kit.h"
#include "window_services.h"

namespace quibo::win32 {

class frmCalc;

// WindowServices realised on the Win32 calculator window.
class CalcWindowServices final : public WindowServices {
  public:
    explicit CalcWindowServices(frmCalc& window) : window_(window) {}

    int show_message(const std::string& text, int style, const std::string& title) override;
    std::string display_text() override;
    void set_display_text(const std::string& text) override;
    void set_key_caption(Key key, const std::string& text) override;
    void set_key_colour(Key key, Colour colour) override;
    void set_memory_label(const std::string& text) override;
    void hide_calculator_window() override;
    void show_calculator_window() override;
    void open_settings_window() override;
    void end_program() override;

  private:
    frmCalc& window_;
};

class frmCalc {
  public:
    // `names` names the controls of both windows for screen readers.
    frmCalc(HINSTANCE instance, ControlNames& names);
    ~frmCalc();
    frmCalc(const frmCalc&) = delete;
    frmCalc& operator=(const frmCalc&) = delete;

    CalculatorState state;
    RandomSource random; // the program's one generator, shared with Settings

    HWND hwnd() const { return window_; }
    void show(int show_command);
    // The program's message loop; returns the exit code.
    int run();

  private:
    friend class CalcWindowServices;

    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void on_command(int id);
    void run_handler(layout::CalcHandler handler);
    bool translate(MSG& message);
    void build_controls();
    HWND key(Key key) const;
    int key_index(Key key) const;
    void open_settings_window();

    HINSTANCE instance_;
    Scale scale_;
    Font font_;
    Font label_font_;
    ControlNames& names_;
    CalcWindowServices services_;
    layout::CalcContext context_;
    HandlerGate gate_;
    HWND window_ = nullptr;
    HWND txt0_ = nullptr;
    HWND lblM_ = nullptr;
    HWND focus_ = nullptr; // restored when the window is activated again
    std::vector<HWND> keys_;
    std::vector<Colour> key_colours_;
    HACCEL accelerators_ = nullptr;
    std::unique_ptr<frmOpt> settings_;
};

} // namespace quibo::win32
