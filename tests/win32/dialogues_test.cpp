/*
 * Runs the calculator as a separate process and plays its dialogues through App: trigger a key or
 * menu item, check and answer the boxes, then look at the display, label or key faces. Most
 * scenarios are table rows fed to one loop, with expect_boxes as the common middle step. What a
 * key does can depend on what was armed before it, so the order of acts in a row matters, and
 * tests that arm something start their own App.
 */
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_window_layout.h"
#include "checks.h"
#include "driver.h"
#include "settings_window_layout.h"
#include "texts.h"
#include "window_services.h"

namespace quibo::driver {
namespace {

// Characters without a case of their own are taken as digits and joined to "cmd", so "3+4=" clicks
// cmd3, cmdT, cmd4 and cmdEq. Each click settles before the next, which keeps the keys in order.
void press(App& app, const std::wstring& keys) {
    for (wchar_t k : keys) {
        const wchar_t* name = nullptr;
        switch (k) {
        case L'+':
            name = L"cmdT";
            break;
        case L'-':
            name = L"cmdH";
            break;
        case L'*':
            name = L"cmdK";
            break;
        case L'/':
            name = L"cmdW";
            break;
        case L'=':
            name = L"cmdEq";
            break;
        }
        std::wstring digit = std::wstring(L"cmd") + k;
        app.click(name != nullptr ? name : digit.c_str());
    }
}

TEST(Calculation, KeysComputeOrRefuseWithTheirBoxes) {
    const struct {
        const char* name;
        std::wstring keys;
        std::vector<Reply> boxes;
        std::wstring display;
    } cases[] = {
        {"twelve_plus_thirty_four", L"12+34=", {}, L" 46"},
        {"both_operands_below_ten_refused", L"3+4=", {{texts::REFUSAL}}, texts::REFUSAL_DISPLAY},
        {"division_by_zero_stop_icon",
         L"12/0=",
         {{texts::DIVISION_BY_ZERO, mb::icon_error}},
         L" 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        press(app, c.keys);
        // A row with no boxes still checks something: expect_boxes then only waits to see that no
        // box opens.
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        // The handler may write the display after its last box closes, so the text is polled and
        // not read once.
        EXPECT_EQ(text_becoming(app.key(L"txt0"), c.display), c.display);
    }
}

struct JokeCase {
    const char* name;
    const wchar_t* trigger; // a key, or a menu item when `menu`
    bool menu;
    std::vector<Reply> boxes;
    // Left empty, the display must keep the text it had before the trigger.
    std::optional<std::wstring> display;
    // Left empty, the label is not looked at. That differs from L"", as in memory_clear, which
    // demands a blank label.
    std::optional<std::wstring> label;
};

TEST(JokeReplies, EachShowsItsBoxesThenItsJoke) {
    const JokeCase cases[] = {
        {"point", L"cmd_", false, {{texts::POINT_1}, {texts::POINT_2}}, texts::PI_TEXT, {}},
        {"sign", L"cmdf", false, {{texts::SIGN}}, {}, {}},
        {"sqrt", L"cmdSQRT", false, {{texts::SQRT}}, texts::SQRT_DISPLAY, {}},
        {"memory_clear", L"cmdMC", false, {{lines(texts::MC_1, texts::MC_2)}}, {}, L""},
        {"memory_recall", L"cmdMR", false, {{texts::MR}}, {}, texts::MR_LABEL},
        {"memory_store", L"cmdMS", false, {{lines(texts::MS_1, texts::MS_2)}}, {}, texts::MS_LABEL},
        {"memory_add", L"cmdMT", false, {{texts::MT}}, {}, texts::MT_LABEL},
        {"clear_entry",
         L"cmdCE",
         false,
         {{lines(texts::CE_1, texts::CE_2)}, {texts::CE_3}},
         std::wstring(texts::SQRT_DISPLAY) + L"CE",
         {}},
        {"copy", L"MnuCopy", true, {{lines(texts::COPY_1, texts::COPY_2)}}, {}, {}},
        {"end", L"MnuEnd", true, {{texts::END}}, {}, {}},
        {"standard_view", L"MnuHutsu", true, {{lines(texts::HUTSU_1, texts::HUTSU_2)}}, {}, {}},
        {"scientific_view",
         L"MnuKansuu",
         true,
         {{lines(texts::KANSUU_1, texts::KANSUU_2), mb::ok, IDOK, texts::TITLE_KANSUU}},
         {},
         {}},
        {"topic_search", L"MnuTopic", true, {{texts::TOPIC}}, {}, {}},
        {"version", L"MnuVeasion", true, {{texts::VEASION}}, {}, {}},
    };
    // One run for all: each reply is the same whatever came before it.
    App app;
    HWND display = app.key(L"txt0");
    for (const JokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This joke adds "CE" to whatever the display holds, so the row needs a known text there
        // first. It must be set before `before` is read.
        if (c.name == std::string("clear_entry"))
            set_text(display, texts::SQRT_DISPLAY);
        const std::wstring before = text_of(display);
        c.menu ? app.menu(c.trigger) : app.click(c.trigger);
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        const std::wstring shown = c.display.value_or(before);
        EXPECT_EQ(text_becoming(display, shown), shown);
        if (c.label) {
            EXPECT_EQ(text_becoming(app.key(L"lblM"), *c.label), *c.label);
        }
        // Catches a joke that really closes or hides the calculator, above all the "end" menu
        // item, whose row expects only a box.
        EXPECT_TRUE(IsWindowVisible(app.calc()));
    }
}

// A key's look, checked on screen.
struct Look {
    const wchar_t* key;
    std::wstring caption;
    Colour colour;
};

// The caption text is asked of the window, but face and ink are read from the screen, so the key
// must be painted and uncovered when this runs. The ink check measures against look.colour, so a
// wrong face usually fails both colour checks.
void expect_look(App& app, const Look& look) {
    SCOPED_TRACE(utf8(look.key));
    HWND key = app.key(look.key);
    EXPECT_EQ(text_of(key), look.caption);
    EXPECT_EQ(face_colour(key), look.colour) << "on screen";
    expect_caption(key, look.caption, look.colour);
}

// One click and what follows it: boxes, then looks.
struct Act {
    const wchar_t* trigger;
    bool menu;
    std::vector<Reply> boxes;
    std::vector<Look> looks;
};

// Each armed look has a normal partner for the same key. A dialogue that ends must bring the
// partner back, and one that goes on must leave the armed look in place.
const Look RECIPROCAL_ARMED{L"CMD1x", texts::CAPTION_QUIT, COLOUR_WHITE};
const Look RECIPROCAL_NORMAL{L"CMD1x", L"1/x", COLOUR_LIGHT_CYAN};
const Look CLEAR_ARMED{L"cmdC", texts::CAPTION_GOODBYE, COLOUR_GREEN};
const Look CLEAR_NORMAL{L"cmdC", L"C", COLOUR_LIGHT_RED};
const Look PERCENT_ARMED{L"cmdP", texts::CAPTION_PASTE, COLOUR_YELLOW};
const Look PERCENT_NORMAL{L"cmdP", L"%", COLOUR_LIGHT_CYAN};

// Shared first act of the rows that need an armed "%" key. It checks the armed look itself, so a
// failure there is not mistaken for one in the dialogue that follows.
const Act PASTE{L"MnuPaste", true, {{texts::PASTE_1}, {texts::PASTE_2}}, {PERCENT_ARMED}};

TEST(PrankDialogues, KeysArmPlayTheirDialoguesAndComeBack) {
    const struct {
        const char* name;
        std::vector<Act> acts;
    } cases[] = {
        {"reciprocal_armed_yes_then_no",
         {{L"CMD1x", false, {{texts::RECIPROCAL_ARM}}, {RECIPROCAL_ARMED}},
          {L"CMD1x",
           false,
           {{texts::RECIPROCAL_ASK, QUESTION, IDYES}, {texts::RECIPROCAL_YES}},
           {RECIPROCAL_ARMED}},
          {L"CMD1x",
           false,
           {{texts::RECIPROCAL_ASK, QUESTION, IDNO},
            {lines(texts::RECIPROCAL_NO_1, texts::RECIPROCAL_NO_2)}},
           {RECIPROCAL_NORMAL}}}},
        {"keta_arms_clear_answered_no",
         {{L"MnuKeta", true, {{texts::KETA_1}, {texts::KETA_2, mb::icon_warning}}, {CLEAR_ARMED}},
          {L"cmdC",
           false,
           {{texts::CLEAR_ASK, QUESTION, IDNO}, {texts::CLEAR_NO}},
           {CLEAR_NORMAL}}}},
        {"paste_arms_percent_answered_no",
         {PASTE,
          {L"cmdP",
           false,
           {{texts::PERCENT_ASK_1, QUESTION, IDNO}, {texts::PERCENT_NO}},
           {PERCENT_NORMAL}}}},
        {"percent_yes_then_no_stays_armed",
         {PASTE,
          {L"cmdP",
           false,
           {{texts::PERCENT_ASK_1, QUESTION, IDYES}, {texts::PERCENT_ASK_2, QUESTION, IDNO}},
           {PERCENT_ARMED}}}},
        {"percent_yes_yes_looks_normal",
         {PASTE,
          {L"cmdP",
           false,
           {{texts::PERCENT_ASK_1, QUESTION, IDYES},
            {texts::PERCENT_ASK_2, QUESTION, IDYES},
            {texts::PERCENT_YES}},
           {PERCENT_NORMAL}}}},
        {"reciprocal_armed_survives_percent_no",
         {{L"CMD1x", false, {{texts::RECIPROCAL_ARM}}, {RECIPROCAL_ARMED}},
          {L"cmdP",
           false,
           {{texts::PERCENT_ASK_1, QUESTION, IDNO}, {texts::PERCENT_NO}},
           {RECIPROCAL_ARMED, PERCENT_NORMAL}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An armed key stays armed after its row ends, as in percent_yes_then_no_stays_armed, so
        // each row needs a fresh program.
        App app;
        for (const Act& act : c.acts) {
            SCOPED_TRACE(utf8(act.trigger));
            act.menu ? app.menu(act.trigger) : app.click(act.trigger);
            ASSERT_NO_FATAL_FAILURE(expect_boxes(app, act.boxes, app.calc()));
            // The boxes may have covered the keys; painting everything again keeps their traces
            // out of the pixels that expect_look reads.
            app.repaint(app.calc());
            for (const Look& look : act.looks)
                expect_look(app, look);
        }
    }
}

// A look changes on screen at its step, while the handler's next box is open.
TEST(PrankDialogues, ArmedLookShowsWhileTheNextBoxIsOpen) {
    App app;
    // The call returns although the handler is still inside its first box, because the command is
    // sent without waiting for its result.
    app.menu(L"MnuKeta");
    auto first = app.next_box();
    ASSERT_TRUE(first);
    app.answer(*first, IDOK);
    auto second = app.next_box();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, texts::KETA_2);
    // The second box must still be open here: once it is answered, the check could no longer tell
    // an early change of look from a late one.
    expect_look(app, CLEAR_ARMED);
    app.answer(*second, IDOK);
}

TEST(PrankDialogues, PercentWithNothingArmedAppendsItsSign) {
    App app;
    // The same program serves both rounds, so the second starts from the result of the first: "0％"
    // gains one more sign and becomes "0％％".
    for (const wchar_t* display : {L"0％", L"0％％"}) {
        app.click(L"cmdP");
        ASSERT_NO_FATAL_FAILURE(
            expect_boxes(app, {{texts::PERCENT_1}, {texts::PERCENT_2}}, app.calc()));
        EXPECT_EQ(text_becoming(app.key(L"txt0"), display), display);
    }
    expect_look(app, PERCENT_NORMAL);
}

TEST(PrankDialogues, ClearAnsweredYesHidesTheWindowForItsJokeAndShowsItAgain) {
    App app;
    HWND calc = app.calc();
    app.menu(L"MnuKeta");
    ASSERT_NO_FATAL_FAILURE(
        expect_boxes(app, {{texts::KETA_1}, {texts::KETA_2, mb::icon_warning}}, calc));
    // A text other than the starting one shows that hiding and showing again keeps the display.
    set_text(app.key(L"txt0"), L"12");
    RECT before;
    GetWindowRect(calc, &before);
    app.click(L"cmdC");
    // The last argument is false because a third box follows. It is read by hand below, since
    // expect_boxes would demand the calculator as its owner.
    ASSERT_NO_FATAL_FAILURE(expect_boxes(
        app, {{texts::CLEAR_ASK, QUESTION, IDYES}, {texts::CLEAR_YES_1}}, calc, false));
    std::optional<Box> hidden = app.next_box();
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->text, texts::CLEAR_YES_2);
    EXPECT_FALSE(IsWindowVisible(calc));
    EXPECT_EQ(hidden->owner, nullptr) << "no owner while the calculator is hidden";
    app.answer(*hidden, IDOK);
    // Shown again once the box has returned to the handler.
    EXPECT_TRUE(comes_true([&] { return IsWindowVisible(calc) != FALSE; }));
    RECT after;
    GetWindowRect(calc, &after);
    // Both rectangles are in screen coordinates, so a move and a change of size are both caught.
    EXPECT_TRUE(EqualRect(&before, &after)) << "same place";
    EXPECT_EQ(text_becoming(app.key(L"txt0"), L"12"), L"12");
    app.repaint(calc);
    expect_look(app, CLEAR_NORMAL);
    EXPECT_FALSE(app.next_box(300));
}

// Paste arms the ending, "%" Yes Yes draws the digit, and the digit keys are
// tried in turn until one of them says goodbye.
TEST(HiddenEnding, TheSecretDigitSaysGoodbyeAndEndsWithCodeZero) {
    App app;
    app.menu(L"MnuPaste");
    ASSERT_NO_FATAL_FAILURE(expect_boxes(app, {{texts::PASTE_1}, {texts::PASTE_2}}, app.calc()));
    app.click(L"cmdP");
    ASSERT_NO_FATAL_FAILURE(expect_boxes(app,
                                         {{texts::PERCENT_ASK_1, QUESTION, IDYES},
                                          {texts::PERCENT_ASK_2, QUESTION, IDYES},
                                          {texts::PERCENT_YES}},
                                         app.calc()));
    std::optional<Box> farewell;
    // Which digit ends the program is not known here, so the keys 1 to 9 are tried. A digit that
    // opens no box within 300 ms is passed over, and the loop stops at the first box, which must
    // stay open for the checks below.
    for (wchar_t digit = L'1'; digit <= L'9' && !farewell; ++digit) {
        app.click((std::wstring(L"cmd") + digit).c_str());
        farewell = app.next_box(300);
    }
    ASSERT_TRUE(farewell) << "no digit ended the program";
    // Read while the first farewell box is still open, so the display must have changed before
    // that box appeared.
    EXPECT_EQ(text_becoming(app.key(L"txt0"), texts::FAREWELL), texts::FAREWELL);
    EXPECT_EQ(farewell->text, texts::ENDING_1);
    app.answer(*farewell, IDOK);
    ASSERT_NO_FATAL_FAILURE(
        expect_boxes(app, {{texts::ENDING_2}, {texts::ENDING_3, mb::ok, IDOK, texts::TITLE_ENDING}},
                     app.calc()));
    std::optional<DWORD> code = app.exit_code();
    ASSERT_TRUE(code) << "still running after the farewell";
    // The code also tells a proper end from a forced one, since App stops a program with code 1.
    EXPECT_EQ(*code, 0u);
}

TEST(CalcWindow, CloseFromOutsideEndsTheProgram) {
    App app;
    // Posted and not sent, so the test does not depend on the window answering while it is being
    // destroyed.
    PostMessageW(app.calc(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.exit_code());
}

// The program keeps nothing of its own in the system's global atom table,
// which outlives it: not while it runs, nor after it ends at once in a box.
TEST(CalcWindow, LeavesNoGlobalAtomsBehind) {
    // Gathers the names from the same layout tables that describe the windows, so a control added
    // there is covered here too. GlobalFindAtomW gives 0 for a name that has no atom, and the
    // names left over are returned so that a failure lists them.
    auto atoms_left = [] {
        std::vector<std::string> names{layout::txt0.name, layout::lblM.name, layout::ln0.name};
        for (const layout::KeyDef& key : layout::calc_keys())
            names.emplace_back(key.name);
        for (const layout::SettingsControlDef& control : layout::settings_controls())
            names.emplace_back(control.name);
        std::vector<std::string> left;
        for (const std::string& name : names)
            if (GlobalFindAtomW(widen(name).c_str()) != 0)
                left.push_back(name);
        return left;
    };
    App app;
    // The settings window is opened first so that its controls exist as well when the atoms are
    // looked up.
    app.menu(L"Mnuopt");
    ASSERT_TRUE(comes_true([&] { return app.settings() != nullptr; }));
    app.click(L"cmdSQRT");
    // This box is deliberately left unanswered: the close message below then reaches the program
    // while a handler is still waiting inside it.
    ASSERT_TRUE(app.next_box());
    EXPECT_EQ(atoms_left(), std::vector<std::string>{}) << "while running";
    PostMessageW(app.calc(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(app.exit_code());
    EXPECT_EQ(atoms_left(), std::vector<std::string>{}) << "after the end";
}

} // namespace
} // namespace quibo::driver
