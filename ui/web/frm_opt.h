// The Settings window in the page, built from the toolkit-free description of
// its controls; modeless beside the calculator, removed by its OK or Cancel.
#pragma once

#include <string>

#include "handler_gate.h"
#include "page_events.h"
#include "random_pick.h"
#include "settings_window.h"
#include "window_services.h"

namespace quibo::web {

class frmOpt final : public SettingsControls, public PageEvents {
  public:
    // Builds the window and runs its load; `calculator` shows its boxes and
    // takes OK's text; `gate` is shared with the calculator.
    frmOpt(RandomSource& random, WindowServices& calculator, HandlerGate& gate);
    ~frmOpt() override;
    frmOpt(const frmOpt&) = delete;
    frmOpt& operator=(const frmOpt&) = delete;

    SettingsState opt;

    bool is_open() const { return open_; }
    // Brings the window to the front with its first tab stop focused.
    void show();

    void add_font_item(const std::string& text) override;
    void set_check_caption(int box, const std::string& text) override;
    std::string check_caption(int box) override;
    bool is_checked(int box) override;
    void unload() override;

    void on_key(int index) override;
    void on_menu(int menu, int item) override;

  private:
    WindowServices& calculator_;
    HandlerGate& gate_;
    bool open_ = true;
};

} // namespace quibo::web
