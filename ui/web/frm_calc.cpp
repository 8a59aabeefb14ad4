/*
 * Draws the calculator window from the layout tables and routes the page's clicks back to the
 * handlers in them. Each key and menu is registered with its table position; the page returns that
 * number to on_key or on_menu, which look it up again and run the handler through the gate.
 * Handlers reach the window through services_, which writes to the page or calls back into
 * frmCalc. Settings gets the same gate, so a handler waiting in either window blocks clicks in
 * both.
 */
#include "frm_calc.h"

#include "accessible_names.h"
#include "caption_ink.h"
#include "message_box.h"
#include "page.h"

namespace quibo::web {

namespace {

using layout::calc_name;

int to_int(Colour colour) { return static_cast<int>(colour); }

} // namespace

frmCalc::frmCalc() : services_(*this), context_{state, services_, random} {
    frmCalc_Load(state);
    const layout::Twips& client = layout::calc_client;
    // The flags are `placed` and `sizable`: this window sits at the designed position with a fixed
    // size, the reverse of Settings.
    page_window(calc_name, layout::calc_caption, client.left, client.top, client.width,
                client.height, true, false);

    const auto menus = layout::calc_menus();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const layout::MenuDef& menu = menus[m];
        page_menu(calc_name, menu.name, menu.caption, this, static_cast<int>(m),
                  menu.click != nullptr);
        for (std::size_t k = 0; k < menu.items.size(); ++k) {
            const layout::MenuItemDef& item = menu.items[k];
            page_menu_item(menu.name, item.name, item.caption, item.ctrl_key, item.checked, this,
                           static_cast<int>(m), static_cast<int>(k));
        }
    }

    const layout::TextControl& txt0 = layout::txt0;
    page_text_box(calc_name, txt0.name, txt0.text, txt0.place.left, txt0.place.top,
                  txt0.place.width, txt0.place.height, layout::calc_font.points, true,
                  layout::accessible_name(txt0.name), nullptr);
    const auto keys = layout::calc_keys();
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const layout::KeyDef& key = keys[index];
        page_key(calc_name, key.name, key.caption, key.place.left, key.place.top, key.place.width,
                 key.place.height, layout::calc_font.points, layout::calc_font.bold, this,
                 static_cast<int>(index));
        // The face is set by element name, so the key has to be drawn first.
        page_set_face(key.name, to_int(key.colour), to_int(caption_ink(key.colour)));
    }
    // Last, so that it never sits between two tab stops; a label takes no focus.
    const layout::TextControl& lblM = layout::lblM;
    page_label(calc_name, lblM.name, lblM.text, lblM.place.left, lblM.place.top, lblM.place.width,
               lblM.place.height, layout::lblM_font.points, true, true,
               layout::accessible_name(lblM.name));
    // Comes after the drawing because it focuses txt0 by name.
    page_activate(calc_name, txt0.name);
}

void frmCalc::run_handler(layout::CalcHandler handler) {
    // A click refused by the gate is lost, not queued for later.
    gate_.run([&] { handler(context_); });
}

void frmCalc::on_key(int index) {
    const auto keys = layout::calc_keys();
    if (index >= 0 && static_cast<std::size_t>(index) < keys.size())
        run_handler(keys[static_cast<std::size_t>(index)].click);
}

void frmCalc::on_menu(int menu, int item) {
    const auto menus = layout::calc_menus();
    if (menu < 0 || static_cast<std::size_t>(menu) >= menus.size())
        return;
    const layout::MenuDef& def = menus[static_cast<std::size_t>(menu)];
    // A negative item means the menu itself was clicked, as for a menu drawn as a command; a menu
    // without a handler ignores it.
    if (item < 0) {
        if (def.click != nullptr)
            run_handler(def.click);
        return;
    }
    // Positions past the end and items without a handler, such as separators, do nothing.
    if (static_cast<std::size_t>(item) < def.items.size() &&
        def.items[static_cast<std::size_t>(item)].click != nullptr)
        run_handler(def.items[static_cast<std::size_t>(item)].click);
}

void frmCalc::open_settings_window() {
    // An open window is only brought forward and keeps its state. A closed one is replaced here:
    // make_unique draws the new window before the old object is destroyed, and the old destructor
    // must then leave the page alone, since both windows have the same name.
    if (settings_ == nullptr || !settings_->is_open())
        settings_ = std::make_unique<frmOpt>(random, services_, gate_);
    settings_->show();
}

// Destroys no object, so the handler that asked still returns into a live window and state.
void frmCalc::end() {
    // The handler that asked returns at once; nothing runs after it.
    gate_.close();
    page_end();
}

int CalcWindowServices::show_message(const std::string& text, int style, const std::string& title) {
    // The calling handler is suspended here with the gate still busy, so keys clicked meanwhile
    // are dropped.
    return show_message_box(text, style, title);
}

std::string CalcWindowServices::display_text() { return control_text(layout::txt0.name); }

void CalcWindowServices::set_display_text(const std::string& text) {
    page_set_text(layout::txt0.name, text.c_str());
}

void CalcWindowServices::set_key_caption(Key key, const std::string& text) {
    page_set_text(layout::key_def(key).name, text.c_str());
}

void CalcWindowServices::set_key_colour(Key key, Colour colour) {
    // The ink is worked out again for each new face, so the caption's colour follows the key's.
    page_set_face(layout::key_def(key).name, to_int(colour), to_int(caption_ink(colour)));
}

void CalcWindowServices::set_memory_label(const std::string& text) {
    page_set_text(layout::lblM.name, text.c_str());
}

void CalcWindowServices::hide_calculator_window() { page_show_window(calc_name, false); }

void CalcWindowServices::show_calculator_window() { page_show_window(calc_name, true); }

void CalcWindowServices::open_settings_window() { window_.open_settings_window(); }

void CalcWindowServices::end_program() { window_.end(); }

} // namespace quibo::web
