/*
 * Checks the keyboard rules for message boxes, menu shortcuts, menu access keys and Tab walks,
 * with no window involved. Rows of key presses are fed to the rule functions, and the results are
 * compared with the answer, menu item or stop each row names. Box rows go through a small
 * simulated box that holds the focus between keys; the other rules are asked about one key at a
 * time. Shortcuts, access keys and Tab walks are asked twice, once with a KeyPress and once
 * through the plain-int functions, and both must agree.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "box_key_rows.h"
#include "box_keys.h"
#include "menu_keys.h"
#include "tab_walk.h"

namespace {

using quibo::KeyName;
using quibo::KeyPress;
namespace mod = quibo::mod;
namespace layout = quibo::layout;

// A box that only follows the rules: the focus starts on its first button.
int play(const quibo::box_rows::BoxKeyRow& row) {
    // The order of the buttons is also the order the focus walks in, so `focus` is an index into
    // this list.
    const auto buttons = quibo::box_buttons(row.buttons);
    const int count = static_cast<int>(buttons.size());
    int focus = 0;
    for (const KeyPress& key : row.keys) {
        if (key.name == KeyName::other)
            break;
        const quibo::BoxKeyAction action = quibo::box_key_action(row.buttons, key);
        // This action names no button by itself: the answer depends on where earlier keys left the
        // focus, so it is resolved here and not by box_answer.
        if (action == quibo::BoxKeyAction::answer_focused)
            return buttons[static_cast<std::size_t>(focus)];
        // Zero from box_answer means the action is no answer, and the key may still move the focus
        // below.
        if (const int answer = quibo::box_answer(action))
            return answer;
        if (action == quibo::BoxKeyAction::focus_next)
            focus = (focus + 1) % count;
        // Adding count - 1 steps back without going negative, since % keeps the sign of its left
        // side in C++: with two buttons, from 0 it gives (0 + 1) % 2 = 1, the last one.
        if (action == quibo::BoxKeyAction::focus_previous)
            focus = (focus + count - 1) % count;
    }
    // The keys ran out, or an `other` key ended the row, with the box still open. Keys after an
    // answer are never played.
    return 0;
}

class BoxKeys : public ::testing::TestWithParam<quibo::box_rows::BoxKeyRow> {};

TEST_P(BoxKeys, AnswerAsTheRowSays) { EXPECT_EQ(play(GetParam()), GetParam().answer); }

INSTANTIATE_TEST_SUITE_P(Rows, BoxKeys, ::testing::ValuesIn(quibo::box_rows::rows),
                         [](const auto& info) { return std::string(info.param.name); });

// play() starts at index 0, so the front button is the one Enter would answer with before any Tab.
TEST(BoxKeys, FocusFirstTheDefaultButton) {
    EXPECT_EQ(quibo::box_buttons(quibo::BoxButtons::ok).front(), quibo::id::ok);
    EXPECT_EQ(quibo::box_buttons(quibo::BoxButtons::yes_no).front(), quibo::id::yes);
    EXPECT_EQ(quibo::box_buttons(quibo::BoxButtons::yes_no).back(), quibo::id::no);
}

// The page passes a style code and plain ints; arrows walk as Tab does, and
// the system's combinations with Escape and Tab are not the box's.
TEST(BoxKeys, ReadFromPlainInts) {
    // Casting the int back to the enum lets the expectations below name the actions.
    const auto action = [](int style, KeyName key, int character, int modifiers) {
        return static_cast<quibo::BoxKeyAction>(
            quibo_box_key_action(style, static_cast<int>(key), character, modifiers));
    };
    using enum quibo::BoxKeyAction;
    // The icon flag is mixed in on purpose: the buttons must be found from the style whatever icon
    // it carries.
    const int yes_no = quibo::mb::yes_no | quibo::mb::icon_question;
    // A style with only an icon and no button choice behaves as an OK box, where Escape answers
    // OK. A yes/no box has no such way out, so there Escape does nothing.
    EXPECT_EQ(action(quibo::mb::icon_error, KeyName::escape, 0, 0), answer_ok);
    EXPECT_EQ(action(yes_no, KeyName::escape, 0, 0), nothing);
    EXPECT_EQ(action(yes_no, KeyName::character, 'Y', mod::alt | mod::shift), answer_yes);
    EXPECT_EQ(action(yes_no, KeyName::character, 'n', mod::meta), nothing);
    EXPECT_EQ(action(yes_no, KeyName::right, 0, 0), focus_next);
    EXPECT_EQ(action(yes_no, KeyName::left, 0, 0), focus_previous);
    EXPECT_EQ(action(yes_no, KeyName::tab, 0, mod::alt), nothing);
    EXPECT_EQ(action(quibo::mb::ok, KeyName::escape, 0, mod::ctrl), nothing);
    EXPECT_EQ(action(quibo::mb::ok, KeyName::enter, 0, mod::alt), nothing);
    // The character alone must not decide: 'Y' would answer yes under KeyName::character, but not
    // under an unknown key name.
    EXPECT_EQ(action(yes_no, static_cast<KeyName>(99), 'Y', 0), nothing);
}

struct ShortcutCase {
    const char* name;
    KeyPress key;
    const char* item; // nullptr: runs nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortcutCase.
void PrintTo(const ShortcutCase& row, std::ostream* out) { *out << row.name; }

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, RunExactlyCtrlAndTheirKey) {
    const auto place = layout::shortcut_item(GetParam().key);
    const int menu = quibo_shortcut_menu(static_cast<int>(GetParam().key.name),
                                         GetParam().key.character, GetParam().key.modifiers);
    const int item = quibo_shortcut_item(static_cast<int>(GetParam().key.name),
                                         GetParam().key.character, GetParam().key.modifiers);
    // Both ints must be -1 together, and the return keeps the empty `place` from being
    // dereferenced below.
    if (GetParam().item == nullptr) {
        EXPECT_FALSE(place.has_value());
        EXPECT_EQ(menu, -1);
        EXPECT_EQ(item, -1);
        return;
    }
    ASSERT_TRUE(place.has_value());
    EXPECT_STREQ(layout::calc_menus()[static_cast<std::size_t>(place->menu)]
                     .items[static_cast<std::size_t>(place->item)]
                     .name,
                 GetParam().item);
    EXPECT_EQ(menu, place->menu);
    EXPECT_EQ(item, place->item);
}

constexpr KeyPress with(char c, int modifiers) { return {KeyName::character, c, modifiers}; }

// Letter case does not matter but the Shift flag does: 'V' with Ctrl alone, as Caps Lock gives,
// still pastes, while 'V' with Ctrl and Shift runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(ShortcutCase{"CtrlV", with('v', mod::ctrl), "MnuPaste"},
                      ShortcutCase{"CtrlUpperV", with('V', mod::ctrl), "MnuPaste"},
                      ShortcutCase{"CtrlC", with('c', mod::ctrl), "MnuCopy"},
                      ShortcutCase{"CtrlShiftV", with('V', mod::ctrl | mod::shift), nullptr},
                      ShortcutCase{"CtrlAltV", with('v', mod::ctrl | mod::alt), nullptr},
                      ShortcutCase{"CtrlMetaV", with('v', mod::ctrl | mod::meta), nullptr},
                      ShortcutCase{"CtrlShiftC", with('C', mod::ctrl | mod::shift), nullptr},
                      ShortcutCase{"AltV", with('v', mod::alt), nullptr},
                      ShortcutCase{"PlainV", with('v', 0), nullptr},
                      ShortcutCase{"CtrlX", with('x', mod::ctrl), nullptr},
                      ShortcutCase{"CtrlEnter", KeyPress{KeyName::enter, 0, mod::ctrl}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Every shortcut of the menus is reached, and by one key only.
TEST(Shortcuts, ReachEveryItemWithOne) {
    int shortcuts = 0;
    for (const layout::MenuDef& menu : layout::calc_menus())
        for (const layout::MenuItemDef& item : menu.items) {
            if (item.ctrl_key == 0)
                continue;
            ++shortcuts;
            const auto place = layout::shortcut_item(with(item.ctrl_key, mod::ctrl));
            ASSERT_TRUE(place.has_value()) << item.name;
            // Comparing addresses proves it is this very item. If two items shared a key,
            // shortcut_item could return only one place, and the other item would fail here. It
            // relies on calc_menus() giving the same storage at each call.
            EXPECT_EQ(&layout::calc_menus()[static_cast<std::size_t>(place->menu)]
                           .items[static_cast<std::size_t>(place->item)],
                      &item);
        }
    // Keeps the loop from passing with nothing checked; a new shortcut in the menus has to raise
    // this number.
    EXPECT_EQ(shortcuts, 2);
}

TEST(AccessKeys, OpenMenusWithAltAndTheirLetter) {
    const auto menu_of = [](const KeyPress& key) {
        const int m = layout::access_key_menu(key);
        EXPECT_EQ(quibo_access_key_menu(static_cast<int>(key.name), key.character, key.modifiers),
                  m);
        // A negative index means no menu and must not reach the list, so it becomes an empty name.
        return m < 0 ? std::string()
                     : std::string(layout::calc_menus()[static_cast<std::size_t>(m)].name);
    };
    EXPECT_EQ(menu_of(with('e', mod::alt)), "MnuEdit");
    EXPECT_EQ(menu_of(with('V', mod::alt | mod::shift)), "MnuView");
    EXPECT_EQ(menu_of(with('h', mod::alt)), "MnuHelp");
    // 設定(O) shows its letter but has no access key.
    EXPECT_EQ(menu_of(with('o', mod::alt)), "");
    EXPECT_EQ(menu_of(with('e', 0)), "");
    EXPECT_EQ(menu_of(with('e', mod::ctrl | mod::alt)), "");
    EXPECT_EQ(menu_of(with('"', mod::alt)), "");
}

TEST(AccessKeys, PickItemsOfTheOpenMenu) {
    const auto item_of = [](const char* menu_name, const KeyPress& key) {
        const auto menus = layout::calc_menus();
        const auto menu = std::find_if(menus.begin(), menus.end(), [&](const layout::MenuDef& m) {
            return std::string(m.name) == menu_name;
        });
        // The int functions take a menu's position, so the name is turned into one. `menu_name`
        // has to exist, or this would be one past the last menu.
        const int m = static_cast<int>(menu - menus.begin());
        const int k = layout::access_key_item(m, key);
        EXPECT_EQ(
            quibo_access_key_item(m, static_cast<int>(key.name), key.character, key.modifiers), k);
        return k < 0 ? std::string() : std::string(menu->items[static_cast<std::size_t>(k)].name);
    };
    // Once a menu is open the letter works alone, and Alt or Shift do not disturb it; Ctrl does.
    EXPECT_EQ(item_of("MnuEdit", with('p', 0)), "MnuPaste");
    EXPECT_EQ(item_of("MnuEdit", with('X', mod::alt)), "MnuEnd");
    EXPECT_EQ(item_of("MnuView", with('i', 0)), "MnuKeta");
    EXPECT_EQ(item_of("MnuHelp", with('a', mod::shift)), "MnuVeasion");
    EXPECT_EQ(item_of("MnuEdit", with('a', 0)), "");
    EXPECT_EQ(item_of("MnuEdit", with('p', mod::ctrl)), "");
    // Menu numbers outside the list give -1 instead of reading past it.
    EXPECT_EQ(layout::access_key_item(-1, with('p', 0)), -1);
    EXPECT_EQ(layout::access_key_item(99, with('p', 0)), -1);
    // The letter comes from the & mark, not from the brackets: without an & the result is 0.
    EXPECT_EQ(layout::access_key("コピー(&C)"), 'C');
    EXPECT_EQ(layout::access_key("設定(O)"), 0);
}

// `at` is the current stop, from 0 to count - 1, or a value outside that range when the focus is
// on none of them. `next` is -1 when the key is no walk or there is nowhere to go.
struct TabCase {
    const char* name;
    KeyPress key;
    int count;
    int at;
    int next;
};

void PrintTo(const TabCase& row, std::ostream* out) { *out << row.name; }

class TabWalk : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabWalk, MovesToTheRowsStop) {
    const TabCase& row = GetParam();
    EXPECT_EQ(quibo::tab_walk(row.key, row.count, row.at), row.next);
    EXPECT_EQ(quibo_tab_walk(static_cast<int>(row.key.name), row.key.character, row.key.modifiers,
                             row.count, row.at),
              row.next);
}

constexpr KeyPress tab{KeyName::tab, 0, 0};
constexpr KeyPress shift_tab{KeyName::tab, 0, mod::shift};

// Both ends wrap: with 28 stops, Tab from 27 gives 0 and Shift+Tab from 0 gives 27. From outside,
// either direction enters at 0, so Shift+Tab from 8 of 8 does not go to 7.
INSTANTIATE_TEST_SUITE_P(
    Keys, TabWalk,
    ::testing::Values(TabCase{"TabToTheNext", tab, 28, 3, 4},
                      TabCase{"TabFromTheLastToTheFirst", tab, 28, 27, 0},
                      TabCase{"ShiftTabToThePrevious", shift_tab, 28, 4, 3},
                      TabCase{"ShiftTabFromTheFirstToTheLast", shift_tab, 28, 0, 27},
                      TabCase{"FromOutsideToTheFirst", tab, 8, -1, 0},
                      TabCase{"ShiftTabFromOutsideToTheFirst", shift_tab, 8, 8, 0},
                      TabCase{"OneStopStays", shift_tab, 1, 0, 0},
                      TabCase{"NoStops", tab, 0, -1, -1},
                      TabCase{"CtrlTabIsNotAWalk", KeyPress{KeyName::tab, 0, mod::ctrl}, 8, 2, -1},
                      TabCase{"AltTabIsNotAWalk", KeyPress{KeyName::tab, 0, mod::alt}, 8, 2, -1},
                      TabCase{"EnterIsNotAWalk", KeyPress{KeyName::enter, 0, 0}, 8, 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
