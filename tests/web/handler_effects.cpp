// Runs controls of the calculator window, by name, through the handlers its
// table gives them, on the recording fake from a freshly loaded state, and
// prints what a user would see as JSON. The browser tests compare the page
// against it.
// Usage: handler_effects [--answers=yes,no,...] CONTROL...
//   Yes/No boxes take the answers in order, then No; OK boxes take OK.
// handler_effects --controls lists every key and menu command the table
// wires, in its order, with the menu each item opens from;
// handler_effects --names the names screen readers give the controls that
// show no caption of their own; handler_effects --layout each window's
// client size and each control's place in twips, and each button's face;
// handler_effects --box-keys the rows of keys pressed in a fresh box and the
// button each answers (box_key_rows.h), which every front end's tests press.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_names.h"
#include "box_key_rows.h"
#include "calc_window_layout.h"
#include "caption_ink.h"
#include "fake_window_services.h"
#include "message_style.h"
#include "settings_window_layout.h"

using namespace quibo;

namespace {

// Gives the text as a quoted JSON string. Bytes from 0x80 up pass through unchanged, so UTF-8 text
// stays whole. The cast to unsigned matters: where char is signed, those bytes would be negative,
// fall below 0x20 and be escaped as control characters.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// The name is put between quotes without escaping, so it must stay plain. A value outside the
// cases also ends up as "none".
const char* icon_name(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::error:
        return "error";
    case BoxIcon::warning:
        return "warning";
    case BoxIcon::question:
        return "question";
    case BoxIcon::none:
        break;
    }
    return "none";
}

// A hash sign, six hex digits and the terminator fill the eight bytes exactly, so each channel has
// to stay within 0 to 255; a longer result would be cut off.
std::string colour_name(Colour c) {
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour_red(c), colour_green(c),
                  colour_blue(c));
    return name;
}

// Searches the keys first, then each menu and its items, and the first match wins. Null means
// either an unknown name or a control without a handler, and main refuses both alike. Items
// without a caption are passed over, as they are in list_controls.
layout::CalcHandler handler_of(std::string_view name) {
    if (const layout::KeyDef* key = layout::find_key(name))
        return key->click;
    for (const layout::MenuDef& menu : layout::calc_menus()) {
        if (name == menu.name)
            return menu.click;
        for (const layout::MenuItemDef& item : menu.items)
            if (item.caption != nullptr && name == item.name)
                return item.click;
    }
    return nullptr;
}

// Keeps, for each box, whether the calculator was showing while it was open.
class Recorder : public testing::FakeWindowServices {
  public:
    // One entry for each call of show_message, in order. main reads it by the running number of
    // the "message" calls, so the two must stay in step.
    std::vector<bool> visible_during_box;
    int show_message(const std::string& text, int style, const std::string& title) override {
        // Noted before the base class gives its answer, so it is the state in which the box opens.
        visible_during_box.push_back(visible);
        return FakeWindowServices::show_message(text, style, title);
    }
};

// Prints one array: the keys, then for each menu its own command, if it has one, followed by its
// items. A menu without a handler appears only as the "menu" of its items.
void list_controls() {
    std::string out = "[";
    const char* separator = "";
    for (const layout::KeyDef& key : layout::calc_keys()) {
        // The separator is a bare pointer, so the literal after it has to be a std::string for +
        // to join them.
        out += separator + std::string("{\"name\": ") + json_string(key.name) + ", \"menu\": null}";
        separator = ", ";
    }
    for (const layout::MenuDef& menu : layout::calc_menus()) {
        // The comma is written unconditionally from here on, which gives valid JSON as long as at
        // least one key was listed before.
        if (menu.click != nullptr)
            out += ", {\"name\": " + json_string(menu.name) + ", \"menu\": null}";
        for (const layout::MenuItemDef& item : menu.items)
            if (item.caption != nullptr)
                out += ", {\"name\": " + json_string(item.name) +
                       ", \"menu\": " + json_string(menu.name) + "}";
    }
    std::puts((out + "]").c_str());
}

// The result is one object with the control's name as the member name, so a control should occur
// once in the table.
void list_names() {
    std::string out = "{";
    const char* separator = "";
    for (const layout::AccessibleName& entry : layout::accessible_names()) {
        out += separator + json_string(entry.control) + ": " + json_string(entry.name);
        separator = ", ";
    }
    std::puts((out + "}").c_str());
}

// Gives one member of a JSON object, without a comma, so the caller adds the separators. A place
// of 945, 960, 615, 405 becomes "place": [945, 960, 615, 405]. An empty face leaves that member
// out; any other is written without escaping, which suits the #rrggbb of colour_name.
std::string place(const char* name, const layout::Twips& at, const std::string& face = {}) {
    std::string out = json_string(name) + ": {\"place\": [" + std::to_string(at.left) + ", " +
                      std::to_string(at.top) + ", " + std::to_string(at.width) + ", " +
                      std::to_string(at.height) + "]";
    if (!face.empty())
        out += ", \"face\": \"" + face + "\"";
    return out + "}";
}

// Writes both windows into one object with the same shape: caption, client rectangle, then
// controls by name. The numbers are the tables' own twips, with no conversion to pixels.
void list_layout() {
    const layout::Twips& calc = layout::calc_client;
    const layout::Twips& opt = layout::settings_client;
    std::string out = "{\"frmCalc\": {\"caption\": " + json_string(layout::calc_caption) +
                      ", \"client\": [" + std::to_string(calc.left) + ", " +
                      std::to_string(calc.top) + ", " + std::to_string(calc.width) + ", " +
                      std::to_string(calc.height) + "], \"controls\": {";
    // The display and the memory label have no face. They come first, so each key after them can
    // start with a comma.
    out += place(layout::txt0.name, layout::txt0.place) + ", ";
    out += place(layout::lblM.name, layout::lblM.place);
    for (const layout::KeyDef& key : layout::calc_keys())
        out += ", " + place(key.name, key.place, colour_name(key.colour));
    out += "}}, \"frmOpt\": {\"caption\": " + json_string(layout::settings_caption) +
           ", \"client\": [" + std::to_string(opt.left) + ", " + std::to_string(opt.top) + ", " +
           std::to_string(opt.width) + ", " + std::to_string(opt.height) + "], \"controls\": {";
    const char* separator = "";
    for (const layout::SettingsControlDef& control : layout::settings_controls()) {
        out += separator;
        // Only a button passes its colour; the empty string of the other kinds makes place leave
        // the face out.
        out += place(control.name, control.place,
                     control.kind == layout::SettingsKind::button ? colour_name(control.colour)
                                                                  : std::string());
        separator = ", ";
    }
    std::puts((out + "}}}").c_str());
}

// Returns a finished JSON token with its quotes included, so that null can come out bare. The
// caller must not quote it again.
const char* answer_name(int answer) {
    switch (answer) {
    case id::ok:
        return "\"ok\"";
    case id::yes:
        return "\"yes\"";
    case id::no:
        return "\"no\"";
    default:
        return "null";
    }
}

void list_box_keys() {
    std::string out = "[";
    for (const box_rows::BoxKeyRow& row : box_rows::rows) {
        // Only the opening bracket is there at the first row, so size 1 means that no comma is
        // due.
        out += out.size() > 1 ? ", " : "";
        out += "{\"name\": " + json_string(row.name) + ", \"buttons\": \"" +
               (row.buttons == BoxButtons::yes_no ? "yes_no" : "ok") + "\", \"keys\": [";
        const char* separator = "";
        for (const KeyPress& key : row.keys) {
            // KeyName::other marks the end of a row's keys; entries after it are not printed.
            if (key.name == KeyName::other)
                break;
            out += separator;
            // A key goes out as three numbers: the enumerator's value, the character and the
            // modifiers. Reordering KeyName therefore changes what readers of this output get.
            out += "[" + std::to_string(static_cast<int>(key.name)) + ", " +
                   std::to_string(key.character) + ", " + std::to_string(key.modifiers) + "]";
            separator = ", ";
        }
        out += std::string("], \"answer\": ") + answer_name(row.answer) + "}";
    }
    std::puts((out + "]").c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    // The listing options count only as the sole argument. Next to others they are looked up as
    // control names and end the program with status 2.
    if (argc == 2 && std::string_view(argv[1]) == "--box-keys") {
        list_box_keys();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--controls") {
        list_controls();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--layout") {
        list_layout();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--names") {
        list_names();
        return 0;
    }
    Recorder fake;
    std::vector<std::string_view> controls;
    // Every argument is checked before a handler runs, so a wrong name gives status 2 and no JSON.
    // The answers may stand anywhere among the controls, and several lists add up.
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        constexpr std::string_view answers = "--answers=";
        if (arg.starts_with(answers)) {
            std::string_view list = arg.substr(answers.size());
            // With "yes,no" the first piece is "yes" and four characters go, its comma included.
            // Then no comma is found, the piece is the whole "no", and min limits the removal to
            // the two characters left, since remove_prefix must not go past the end. A piece other
            // than exactly "yes" counts as No.
            while (!list.empty()) {
                const std::string_view answer = list.substr(0, list.find(','));
                fake.yes_no_answers.push_back(answer == "yes" ? id::yes : id::no);
                list.remove_prefix(std::min(list.size(), answer.size() + 1));
            }
        } else if (handler_of(arg) != nullptr) {
            // The view points into argv, which lasts as long as main, so no copy is needed.
            controls.push_back(arg);
        } else {
            std::fprintf(stderr, "handler_effects: no control named %s\n", argv[a]);
            return 2;
        }
    }

    // One state, one fake and one random source serve all the controls, so each handler starts
    // from what the earlier ones left.
    CalculatorState state;
    frmCalc_Load(state);
    RandomSource random;
    layout::CalcContext context{state, fake, random};
    for (const std::string_view control : controls) {
        // Once a handler has ended the program, the remaining controls are not run, as a user
        // could not press them either.
        if (fake.ended)
            break;
        handler_of(control)(context);
    }

    std::string out = "{\"boxes\": [";
    // Counts message calls only, not all calls, because it is also the index into
    // visible_during_box.
    int box = 0;
    for (const testing::Call& call : fake.calls) {
        if (call.op != "message")
            continue;
        const BoxLook look = box_look(call.style);
        out += box ? ", " : "";
        out += "{\"title\": " + json_string(call.title) +
               ", \"text\": " + json_string(box_lines(call.text)) + ", \"icon\": \"" +
               icon_name(look.icon) + "\", \"buttons\": \"" +
               (look.buttons == BoxButtons::yes_no ? "yes_no" : "ok") +
               "\", \"calculator_visible\": " + (fake.visible_during_box[box] ? "true" : "false") +
               "}";
        ++box;
    }
    out += "], \"display\": " + json_string(fake.display);
    out += ", \"memory_label\": " + json_string(fake.memory_label);
    out += ", \"keys\": {";
    const char* separator = "";
    // The ink is not recorded by the fake: it is worked out here from the key's recorded colour.
    for (const Key key : {Key::CMD1x, Key::cmdC, Key::cmdP}) {
        out += separator;
        out += json_string(layout::key_def(key).name) +
               ": {\"caption\": " + json_string(fake.captions[key]) + ", \"colour\": \"" +
               colour_name(fake.colours[key]) + "\", \"ink\": \"" +
               colour_name(caption_ink(fake.colours[key])) + "\"}";
        separator = ", ";
    }
    // Both come from the whole list of calls: settings stays true after the first opening, while
    // hidden adds one for each hide, even if the window was shown again later.
    bool settings = false;
    int hidden = 0;
    for (const testing::Call& call : fake.calls) {
        settings = settings || call.op == "settings";
        hidden += call.op == "hide";
    }
    out += std::string("}, \"calculator_visible\": ") + (fake.visible ? "true" : "false");
    out += ", \"hidden_times\": " + std::to_string(hidden);
    out += std::string(", \"settings_opened\": ") + (settings ? "true" : "false");
    out += std::string(", \"ended\": ") + (fake.ended ? "true" : "false");
    out += std::string(", \"unanswered_questions\": ") + std::to_string(fake.unanswered_questions);
    out += "}\n";
    // The text already ends in a line feed, so fputs is used where puts would add a second one.
    // Unanswered questions are only reported in the JSON; the status is still 0.
    std::fputs(out.c_str(), stdout);
    return 0;
}
