// The Settings window's logic: load draws three statements, OK writes the
// ticked ones into the calculator's display, Cancel discards them.
#pragma once

#include <string>

#include "calculator_state.h"
#include "random_pick.h"
#include "window_services.h"

namespace quibo {

struct SettingsState {
    std::string opt;
};

// The Settings window's own controls, as its handlers need them.
class SettingsControls {
  public:
    virtual ~SettingsControls() = default;
    virtual void add_font_item(const std::string& text) = 0;
    // box is 1, 2 or 3 (chk1..chk3).
    virtual void set_check_caption(int box, const std::string& text) = 0;
    virtual std::string check_caption(int box) = 0;
    virtual bool is_checked(int box) = 0;
    // Closes and destroys the window; the handler returns right after it.
    virtual void unload() = 0;
};

// 設定(O) of the calculator's menu: opens the window, or shows it again as it is.
void Mnuopt_Click(CalculatorState& s, WindowServices& w);

void frmOpt_Load(SettingsState& opt, SettingsControls& c, RandomSource& random);
// `w` is the calculator's: its message box and its display.
void cmdOK_Click(SettingsState& opt, SettingsControls& c, WindowServices& w);
void cmdCancel_Click(SettingsState& opt, SettingsControls& c, WindowServices& w);

} // namespace quibo
