// Writes the calculator's menu bar and its shortcuts as a resource script,
// from the window description, so that the exe carries them as resources.
// Built and run on the build machine; standard library only.
#include <cstdio>
#include <string>

#include "calc_window_layout.h"
#include "control_ids.h"
#include "menu_resources.h"

namespace {

// Menu item flags as resource scripts spell them.
constexpr unsigned type_separator = 0x800; // MFT_SEPARATOR
constexpr unsigned state_checked = 0x8;    // MFS_CHECKED

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace

int main() {
    using namespace quibo;
    using win32::control_id::menu;
    using win32::control_id::menu_item;
    const auto menus = layout::calc_menus();

    std::printf("#pragma code_page(65001)\nLANGUAGE 0x11, 0x01\n\n");
    std::printf("%d MENUEX\nBEGIN\n", win32::menu_resource);
    for (int m = 0; m < static_cast<int>(menus.size()); ++m) {
        const layout::MenuDef& def = menus[static_cast<std::size_t>(m)];
        if (def.items.empty()) {
            std::printf("    MENUITEM %s, %d\n", quoted(def.caption).c_str(), menu(m));
            continue;
        }
        std::printf("    POPUP %s, %d\n    BEGIN\n", quoted(def.caption).c_str(), menu(m));
        for (int k = 0; k < static_cast<int>(def.items.size()); ++k) {
            const layout::MenuItemDef& item = def.items[static_cast<std::size_t>(k)];
            if (item.caption == nullptr) {
                std::printf("        MENUITEM \"\", %d, %u\n", menu_item(m, k), type_separator);
                continue;
            }
            std::string text = item.caption;
            if (item.ctrl_key != 0)
                text += std::string("\tCtrl+") + item.ctrl_key;
            // The check marks are part of the design and never change.
            std::printf("        MENUITEM %s, %d, 0, %u\n", quoted(text).c_str(), menu_item(m, k),
                        item.checked ? state_checked : 0U);
        }
        std::printf("    END\n");
    }
    std::printf("END\n\n%d ACCELERATORS\nBEGIN\n", win32::accelerator_resource);
    for (int m = 0; m < static_cast<int>(menus.size()); ++m) {
        const layout::MenuDef& def = menus[static_cast<std::size_t>(m)];
        for (int k = 0; k < static_cast<int>(def.items.size()); ++k)
            if (const char key = def.items[static_cast<std::size_t>(k)].ctrl_key; key != 0)
                std::printf("    \"%c\", %d, VIRTKEY, CONTROL\n", key, menu_item(m, k));
    }
    std::printf("END\n");
    return 0;
}
