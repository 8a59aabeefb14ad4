// Writes the page's calculator window into its markup, and the window's
// places, faces, inks and fonts into its stylesheet, from the window
// description: the page paints the calculator as soon as its HTML and CSS
// are in, and the module takes the window over when it starts. The markup is
// what page.js builds for the same calls; the style rules carry what it sets
// on each control, so nothing moves when it does.
// Built and run on the build machine; standard library only.
// Usage: make_page PAGE_TEMPLATE STYLESHEET OUT_PAGE OUT_STYLESHEET
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "accessible_names.h"
#include "calc_window_layout.h"
#include "caption_ink.h"

namespace {

using namespace quibo;

// Where the template takes the window.
constexpr std::string_view window_mark = "@QUIBO_CALC_WINDOW@";

// What page.css puts between a window's edge and its client area, in CSS
// pixels: border and padding, then the title bar and the menu bar.
constexpr int frame_px = 3;
constexpr int title_px = 18;
constexpr int menubar_px = 19;
// page.js raises a window when it is built and again when it is activated.
constexpr int calc_stacking = 2;
// page.js's scale: 15 twips to a CSS pixel.
constexpr double twips_per_px = 15.0;

// A number as JavaScript writes it (the shortest text that reads back).
std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string px(int twips) { return number(twips / twips_per_px) + "px"; }

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string hex(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour_red(colour), colour_green(colour),
                  colour_blue(colour));
    return text;
}

// A caption with "&X" as page.js shows it: the text with <u>X</u>.
std::string caption(std::string_view text) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&' || text[at + 1] == '&')
            continue;
        return escaped(text.substr(0, at)) + "<u>" + escaped(text.substr(at + 1, 1)) + "</u>" +
               escaped(text.substr(at + 2));
    }
    return escaped(text);
}

std::string attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

struct Output {
    std::string markup;
    std::string style;

    void place(std::string_view name, const layout::Twips& at, const layout::FontDef& font,
               std::string_view extra = {}) {
        style += "#" + std::string(name) + " { left: " + px(at.left) + "; top: " + px(at.top) +
                 "; width: " + px(at.width) + "; height: " + px(at.height) +
                 "; font-size: " + number(font.points) + "pt;" +
                 (font.bold ? " font-weight: bold;" : "") + std::string(extra) + " }\n";
    }
};

void write_menus(Output& out) {
    const std::string bar = std::string(layout::calc_name) + "-menubar";
    out.markup += "<div class=\"menubar\"" + attribute("id", bar) + " role=\"menubar\">";
    for (const layout::MenuDef& menu : layout::calc_menus()) {
        const std::string shown = caption(menu.caption);
        out.markup += "<div class=\"menu\"><div" + attribute("id", menu.name) +
                      " tabindex=\"-1\" role=\"menuitem\"";
        if (menu.click != nullptr) {
            out.markup += ">" + shown + "</div></div>";
            continue;
        }
        const std::string popup = std::string(menu.name) + "-menu";
        out.markup += " aria-haspopup=\"menu\" aria-expanded=\"false\">" + shown + "</div><div" +
                      attribute("id", popup) + " class=\"popup\" hidden role=\"menu\"" +
                      attribute("aria-labelledby", menu.name) + ">";
        for (const layout::MenuItemDef& item : menu.items) {
            if (item.caption == nullptr) {
                out.markup += "<div" + attribute("id", item.name) +
                              " class=\"separator\" role=\"separator\"></div>";
                continue;
            }
            const std::string text = caption(item.caption);
            const std::string ctrl = item.ctrl_key != 0 ? std::string(1, item.ctrl_key) : "";
            out.markup += "<div" + attribute("id", item.name) + " tabindex=\"-1\"" +
                          (item.checked ? " role=\"menuitemcheckbox\" aria-checked=\"true\""
                                        : " role=\"menuitem\"") +
                          (ctrl.empty() ? "" : attribute("aria-keyshortcuts", "Control+" + ctrl)) +
                          "><span class=\"mark\"></span><span class=\"text\">" + text +
                          "</span><span class=\"shortcut\">" +
                          (ctrl.empty() ? "" : "Ctrl+" + ctrl) + "</span></div>";
        }
        out.markup += "</div></div>";
    }
    out.markup += "</div>";
}

void write_controls(Output& out) {
    const layout::TextControl& txt0 = layout::txt0;
    out.markup += "<input" + attribute("id", txt0.name) +
                  " class=\"textbox right\" type=\"text\" spellcheck=\"false\" "
                  "autocomplete=\"off\"" +
                  attribute("aria-label", layout::accessible_name(txt0.name)) +
                  attribute("value", txt0.text) + " readonly>";
    out.place(txt0.name, txt0.place, layout::calc_font);

    for (const layout::KeyDef& key : layout::calc_keys()) {
        const std::string face = hex(key.colour), ink = hex(caption_ink(key.colour));
        out.markup += "<button" + attribute("id", key.name) + " class=\"key\" type=\"button\"" +
                      attribute("data-face", face) + attribute("data-ink", ink) + ">" +
                      escaped(key.caption) + "</button>";
        out.place(key.name, key.place, layout::calc_font,
                  " background-color: " + face + "; color: " + ink + ";");
    }

    const layout::TextControl& lblM = layout::lblM;
    out.markup += "<div" + attribute("id", lblM.name) +
                  " class=\"label bordered centred\" role=\"status\"" +
                  attribute("aria-label", layout::accessible_name(lblM.name)) + ">" +
                  escaped(lblM.text) + "</div>";
    out.place(lblM.name, lblM.place, layout::lblM_font);
}

Output calc_window() {
    using layout::calc_name;
    const layout::Twips& client = layout::calc_client;
    const std::string name = calc_name;
    Output out;
    out.markup = "<section" + attribute("id", name) + " class=\"window\" role=\"dialog\"" +
                 attribute("aria-labelledby", name + "-title") +
                 attribute("data-left", std::to_string(client.left)) +
                 attribute("data-top", std::to_string(client.top)) + "><div class=\"title\"" +
                 attribute("id", name + "-title") + ">" + escaped(layout::calc_caption) + "</div>";
    write_menus(out);
    out.markup += "<div class=\"client\"" + attribute("id", name + "-client") + ">";
    write_controls(out);
    out.markup += "</div></section>";

    // The window with its client area's origin at its stored place.
    out.style = "#" + name + " { left: " + number(client.left / twips_per_px - frame_px) +
                "px; top: " + number(client.top / twips_per_px - frame_px - title_px - menubar_px) +
                "px; z-index: " + std::to_string(calc_stacking) + "; }\n#" + name +
                "-client { width: " + px(client.width) + "; height: " + px(client.height) +
                "; }\n" + out.style;
    // Where the page's script scales the desk (a screen narrower than the
    // window with its left margin on both sides, or a phone's), the desk is
    // not drawn until it has: a frame before would show it at its own size.
    const double left = client.left / twips_per_px - frame_px;
    const double need = 2 * left + client.width / twips_per_px + 2 * frame_px;
    out.style += "@media (max-width: " + number(need) +
                 "px), (pointer: coarse) and (max-width: 599.98px) {\n  .fitting #desk { "
                 "visibility: hidden; }\n}\n";
    return out;
}

bool read(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

bool write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_page PAGE_TEMPLATE STYLESHEET OUT_PAGE OUT_STYLESHEET\n");
        return 2;
    }
    std::string page, style;
    if (!read(argv[1], page) || !read(argv[2], style)) {
        std::fprintf(stderr, "make_page: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const auto at = page.find(window_mark);
    if (at == std::string::npos) {
        std::fprintf(stderr, "make_page: %s has no %s\n", argv[1],
                     std::string(window_mark).c_str());
        return 1;
    }
    const Output window = calc_window();
    page.replace(at, window_mark.size(), window.markup);
    style += "\n/* The calculator window, written from its description at build time. */\n" +
             window.style;
    if (!write(argv[3], page) || !write(argv[4], style)) {
        std::fprintf(stderr, "make_page: cannot write %s or %s\n", argv[3], argv[4]);
        return 1;
    }
    return 0;
}
