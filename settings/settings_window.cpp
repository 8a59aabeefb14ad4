/*
 * Fills the Settings window and turns its ticked boxes into one string for the calculator's
 * display. frmOpt_Load has to run first, because cmdOK_Click reads back the captions it drew. Both
 * closing handlers call unload last, as it destroys the window.
 */
#include "settings_window.h"

#include "statements.h"

namespace quibo {

void Mnuopt_Click(CalculatorState&, WindowServices& w) { w.open_settings_window(); }

void frmOpt_Load(SettingsState& opt, SettingsControls& c, RandomSource& random) {
    opt.opt = "";
    c.add_font_item("ゴシック");
    c.add_font_item("明朝");
    random.reseed_from_clock();
    // random_pick gives 1 to 10, so subtracting 1 gives a valid index, 0 to 9.
    c.set_check_caption(1, CHK1_STATEMENTS.at(random_pick(random, 10) - 1));
    random.reseed_from_clock();
    c.set_check_caption(2, CHK2_STATEMENTS.at(random_pick(random, 10) - 1));
    random.reseed_from_clock();
    c.set_check_caption(3, CHK3_STATEMENTS.at(random_pick(random, 10) - 1));
}

void cmdOK_Click(SettingsState& opt, SettingsControls& c, WindowServices& w) {
    w.show_message("設定を反映します。", mb::ok, "電卓");
    if (c.is_checked(1))
        opt.opt += c.check_caption(1) + ",";
    if (c.is_checked(2))
        opt.opt += c.check_caption(2) + ",";
    if (c.is_checked(3))
        opt.opt += c.check_caption(3) + ",";
    // Ticking boxes 1 and 3 shows both captions, each followed by a comma.
    w.set_display_text(opt.opt);
    c.unload();
}

void cmdCancel_Click(SettingsState& opt, SettingsControls& c, WindowServices& w) {
    w.show_message("設定を破棄します。", mb::ok, "電卓");
    opt.opt = "";
    c.unload();
}

} // namespace quibo
