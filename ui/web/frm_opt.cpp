/*
 * Draws the Settings window from settings_controls() and lets the logic reach its controls by
 * number or kind instead of by page name. The constructor draws everything, then runs the load
 * against this object; later button clicks arrive in on_key as table positions and go through the
 * gate shared with the calculator. open_ turns false once, in unload(), and is never set again, so
 * reopening Settings takes a new object.
 */
#include "frm_opt.h"

#include <algorithm>

#include "accessible_names.h"
#include "caption_ink.h"
#include "page.h"
#include "settings_window_layout.h"

namespace quibo::web {

namespace {

using layout::settings_name;
using layout::SettingsControlDef;
using layout::SettingsKind;

// Turns the logic's number into a table entry: 2 gives chk2. The kind test matters because other
// controls carry 0 in check_box, so 0 would otherwise find cmdOK. The pointer refers to the static
// table, not to the local span.
const SettingsControlDef* check_box_def(int box) {
    const auto defs = layout::settings_controls();
    const auto found = std::find_if(defs.begin(), defs.end(), [box](const SettingsControlDef& d) {
        return d.kind == SettingsKind::check_box && d.check_box == box;
    });
    return found == defs.end() ? nullptr : &*found;
}

// Takes the first drop-down, which is enough while the table has just cboF.
const SettingsControlDef* drop_down_def() {
    const auto defs = layout::settings_controls();
    const auto found = std::find_if(defs.begin(), defs.end(), [](const SettingsControlDef& d) {
        return d.kind == SettingsKind::drop_down;
    });
    return found == defs.end() ? nullptr : &*found;
}

// The label a field goes by, as the page names it.
const char* label_name(std::size_t index) {
    const SettingsControlDef* label = layout::field_label(index);
    return label == nullptr ? nullptr : label->name;
}

} // namespace

frmOpt::frmOpt(RandomSource& random, WindowServices& calculator, HandlerGate& gate)
    : calculator_(calculator), gate_(gate) {
    const layout::Twips& client = layout::settings_client;
    // With `placed` false the zeros are no position; the page chooses one.
    page_window(settings_name, layout::settings_caption, 0, 0, client.width, client.height, false,
                true);
    const auto defs = layout::settings_controls();
    for (std::size_t index = 0; index < defs.size(); ++index) {
        const SettingsControlDef& def = defs[index];
        const layout::Twips& p = def.place;
        switch (def.kind) {
        case SettingsKind::button:
            // The index counts all controls, not just buttons, because on_key looks it up in the
            // same table.
            page_key(settings_name, def.name, def.text, p.left, p.top, p.width, p.height,
                     def.font.points, def.font.bold, this, static_cast<int>(index));
            page_set_face(def.name, static_cast<int>(def.colour),
                          static_cast<int>(caption_ink(def.colour)));
            break;
        case SettingsKind::label:
            page_label(settings_name, def.name, def.text, p.left, p.top, p.width, p.height,
                       def.font.points, false, false, nullptr);
            break;
        case SettingsKind::drop_down:
            // The label stands before its field in the table, so the element named here is already
            // drawn.
            page_drop_down(settings_name, def.name, p.left, p.top, p.width, p.height,
                           def.font.points, label_name(index));
            break;
        case SettingsKind::text_box:
            page_text_box(settings_name, def.name, def.text, p.left, p.top, p.width, p.height,
                          def.font.points, false, nullptr, label_name(index));
            break;
        case SettingsKind::check_box:
            page_check_box(settings_name, def.name, def.text, p.left, p.top, p.width, p.height,
                           def.font.points);
            break;
        }
    }
    const layout::LineDef& line = layout::ln0;
    page_line(settings_name, line.name, line.x1, line.y1, line.x2, line.y2,
              layout::accessible_name(line.name));

    // Runs after the drawing, since the load is handed this object and the overrides it can call
    // address controls by name. Virtual calls from this constructor's body already reach this
    // class's overrides.
    frmOpt_Load(opt, *this, random);
    // Follows the load so that the list starts with no choice, whatever options were added.
    if (const SettingsControlDef* list = drop_down_def())
        page_clear_choice(list->name);
}

frmOpt::~frmOpt() { unload(); }

void frmOpt::show() {
    page_activate(settings_name, layout::settings_controls()[layout::first_tab_stop()].name);
}

void frmOpt::on_key(int index) {
    const auto defs = layout::settings_controls();
    // The open_ test stops a late click from running a handler on a window already removed.
    if (!open_ || index < 0 || static_cast<std::size_t>(index) >= defs.size())
        return;
    // OK and Cancel remove the window: nothing of it is touched after.
    const layout::SettingsHandler click = defs[static_cast<std::size_t>(index)].click;
    // Unloading removes the page's window but not this object, so `opt` and the gate outlive the
    // handler's call.
    if (click != nullptr)
        gate_.run([&] { click(opt, *this, calculator_); });
}

// This window draws no menus, so there is nothing to dispatch.
void frmOpt::on_menu(int, int) {}

void frmOpt::add_font_item(const std::string& text) {
    if (const SettingsControlDef* list = drop_down_def())
        page_add_option(list->name, text.c_str());
}

void frmOpt::set_check_caption(int box, const std::string& text) {
    if (const SettingsControlDef* def = check_box_def(box))
        page_set_text(def->name, text.c_str());
}

// Reads the live page element, so a handler must ask before it calls unload(). A number without a
// check box gives an empty string.
std::string frmOpt::check_caption(int box) {
    const SettingsControlDef* def = check_box_def(box);
    return def != nullptr ? control_text(def->name) : std::string();
}

bool frmOpt::is_checked(int box) {
    const SettingsControlDef* def = check_box_def(box);
    return def != nullptr && page_checked(def->name);
}

// Works once per object: after OK or Cancel the destructor's call returns early. Otherwise it
// would remove by name a newer Settings window.
void frmOpt::unload() {
    if (!open_)
        return;
    open_ = false;
    page_remove_window(settings_name);
}

} // namespace quibo::web
