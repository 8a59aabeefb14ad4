// The calculator window in the page, built from the toolkit-free description
// of its controls and menus; each key and menu item runs its logic handler
// with the window's state.
#pragma once

#include <memory>

#include "calc_window_layout.h"
#include "calculator_state.h"
#include "frm_opt.h"
#include "handler_gate.h"
#include "page_events.h"
#include "random_pick.h"
#include "window_services.h"

namespace quibo::web {

class frmCalc;

// WindowServices realised on the page's calculator window.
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

class frmCalc final : public PageEvents {
  public:
    // Builds the window on the page and shows it with the display focused.
    frmCalc();
    frmCalc(const frmCalc&) = delete;
    frmCalc& operator=(const frmCalc&) = delete;

    CalculatorState state;
    RandomSource random; // the program's one generator, shared with Settings

    void on_key(int index) override;
    void on_menu(int menu, int item) override;

  private:
    friend class CalcWindowServices;

    void run_handler(layout::CalcHandler handler);
    void open_settings_window();
    void end();

    CalcWindowServices services_;
    layout::CalcContext context_;
    HandlerGate gate_;
    std::unique_ptr<frmOpt> settings_;
};

} // namespace quibo::web
