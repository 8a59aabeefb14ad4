/*
 * Describes the calculator window as constant tables: one row per key and per menu entry, with its
 * name, caption, look and click handler. The handlers in the rows share one signature taking a
 * CalcContext, so a front end can run an entry without knowing which function lies behind it.
 * Lookups by name or by Key return entries of the same tables, which live as long as the program.
 * The order of the rows carries meaning, so a new row belongs at its tab or menu position.
 */
#include "calc_window_layout.h"

#include <array>

#include "digit_entry.h"
#include "joke_replies.h"
#include "operators.h"
#include "prank_modes.h"
#include "settings_window.h"

namespace quibo::layout {

namespace {

// Adapts a handler taking state and services to CalcHandler. The handler is a template argument,
// so each use is a plain function whose address fits in a constant table.
template <void (*Handler)(CalculatorState&, WindowServices&)> void on(CalcContext& c) {
    Handler(c.state, c.services);
}

// "%" draws the secret digit from the program's generator.
void cmdP_on_click(CalcContext& c) { cmdP_Click(c.state, c.services, c.random); }

// build_keys in frm_calc.cpp repeats these names, captions, colours and places as literals, so a
// change here needs the same change there.
const auto keys = std::to_array<KeyDef>({
    {"cmdC", "C", COLOUR_LIGHT_RED, {3240, 480, 1065, 405}, on<cmdC_Click>},
    {"cmdCE", "CE", COLOUR_LIGHT_RED, {2055, 480, 1065, 405}, on<cmdCE_Click>},
    {"cmdBk", "Back", COLOUR_LIGHT_RED, {945, 480, 1065, 405}, on<cmdBk_Click>},
    {"cmd7", "7", COLOUR_LIGHT_CYAN, {945, 960, 615, 405}, on<cmd7_Click>},
    {"cmd8", "8", COLOUR_LIGHT_CYAN, {1605, 960, 615, 405}, on<cmd8_Click>},
    {"cmd9", "9", COLOUR_LIGHT_CYAN, {2265, 960, 615, 405}, on<cmd9_Click>},
    {"cmdW", "/", COLOUR_LIGHT_RED, {2955, 960, 615, 405}, on<cmdW_Click>},
    {"cmdSQRT", "sqrt", COLOUR_LIGHT_CYAN, {3720, 960, 615, 405}, on<cmdSQRT_Click>},
    {"cmd4", "4", COLOUR_LIGHT_CYAN, {945, 1425, 615, 405}, on<cmd4_Click>},
    {"cmd5", "5", COLOUR_LIGHT_CYAN, {1605, 1425, 615, 405}, on<cmd5_Click>},
    {"cmd6", "6", COLOUR_LIGHT_CYAN, {2265, 1425, 615, 405}, on<cmd6_Click>},
    {"cmdK", "*", COLOUR_LIGHT_RED, {2955, 1425, 615, 405}, on<cmdK_Click>},
    {"cmdP", "%", COLOUR_LIGHT_CYAN, {3630, 1425, 615, 405}, cmdP_on_click},
    {"cmd1", "1", COLOUR_LIGHT_CYAN, {945, 1890, 615, 405}, on<cmd1_Click>},
    {"cmd2", "2", COLOUR_LIGHT_CYAN, {1605, 1890, 615, 405}, on<cmd2_Click>},
    {"cmd3", "3", COLOUR_LIGHT_CYAN, {2280, 1890, 615, 405}, on<cmd3_Click>},
    {"cmdH", "-", COLOUR_LIGHT_RED, {2955, 1890, 615, 405}, on<cmdH_Click>},
    {"CMD1x", "1/x", COLOUR_LIGHT_CYAN, {3630, 1890, 615, 405}, on<CMD1x_Click>},
    {"cmd0", "0", COLOUR_LIGHT_CYAN, {945, 2355, 615, 405}, on<cmd0_Click>},
    {"cmdf", "+/-", COLOUR_LIGHT_CYAN, {1605, 2355, 615, 405}, on<cmdf_Click>},
    {"cmd_", ".", COLOUR_LIGHT_CYAN, {2265, 2355, 615, 405}, on<cmd_Click>},
    {"cmdT", "+", COLOUR_LIGHT_RED, {2955, 2355, 615, 405}, on<cmdT_Click>},
    {"cmdEq", "=", COLOUR_LIGHT_RED, {3630, 2355, 615, 405}, on<cmdEq_Click>},
    {"cmdMC", "MC", COLOUR_LIGHT_RED, {165, 960, 615, 405}, on<cmdMC_Click>},
    {"cmdMR", "MR", COLOUR_LIGHT_RED, {165, 1425, 615, 405}, on<cmdMR_Click>},
    {"cmdMS", "MS", COLOUR_LIGHT_RED, {165, 1890, 615, 405}, on<cmdMS_Click>},
    {"cmdMT", "M+", COLOUR_LIGHT_RED, {165, 2355, 615, 405}, on<cmdMT_Click>},
});

const auto edit_items = std::to_array<MenuItemDef>({
    {"MnuCopy", "コピー(&C)", 'C', false, on<MnuCopy_Click>},
    {"MnuPaste", "貼り付け(&P)", 'V', false, on<MnuPaste_Click>},
    {"MnuEnd", "電卓の終了(&X)", 0, false, on<MnuEnd_Click>},
});

const auto view_items = std::to_array<MenuItemDef>({
    {"MnuHutsu", "普通の電卓(&T)", 0, true, on<MnuHutsu_Click>},
    {"MnuKansuu", "関数電卓(&S)", 0, true, on<MnuKansuu_Click>},
    {"MnuKugiri1", nullptr, 0, false, nullptr},
    {"MnuKeta", "桁を区切る(&I)", 0, true, on<MnuKeta_Click>},
});

const auto help_items = std::to_array<MenuItemDef>({
    {"MnuTopic", "トピックの検索(&H)", 0, false, on<MnuTopic_Click>},
    {"MnuKugiri2", nullptr, 0, false, nullptr},
    {"MnuVeasion", "バージョン情報(&A)", 0, false, on<MnuVeasion_Click>},
});

// An entry has either items or a handler of its own, not both. The items are spans over the arrays
// above, so those must be declared first.
const auto menus = std::to_array<MenuDef>({
    {"MnuEdit", "編集(&E)", edit_items, nullptr},
    {"MnuView", "表示(&V)", view_items, nullptr},
    {"MnuHelp", "ヘルプ(&H)", help_items, nullptr},
    // "(O)" is plain text here, not an access key.
    {"Mnuopt", "設定(O)", {}, on<Mnuopt_Click>},
});

} // namespace

std::span<const KeyDef> calc_keys() { return keys; }

std::span<const MenuDef> calc_menus() { return menus; }

const KeyDef* find_key(std::string_view name) {
    for (const KeyDef& key : keys)
        if (name == key.name)
            return &key;
    return nullptr;
}

// The three names looked up here must stay in keys: the result of find_key is dereferenced without
// a test for nullptr.
const KeyDef& key_def(Key key) {
    switch (key) {
    case Key::CMD1x:
        return *find_key("CMD1x");
    case Key::cmdC:
        return *find_key("cmdC");
    case Key::cmdP:
        return *find_key("cmdP");
    }
    // Reached only by a value outside the enumerators, which gets the 1/x key.
    return *find_key("CMD1x");
}

} // namespace quibo::layout
