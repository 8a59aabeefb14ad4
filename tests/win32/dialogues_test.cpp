#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "statements.h"
#include "texts.h"
#include "window_services.h"

namespace quibo::driver {
namespace {

constexpr int QUESTION = mb::yes_no | mb::icon_question;

// One expected box, and the answer to give it.
struct Reply {
    std::wstring text;
    int style = mb::ok;
    int answer = IDOK;
    std::wstring title = texts::TITLE;
};

Icon icon_of(int style) {
    switch (style & 0xF0) {
    case mb::icon_error:
        return Icon::error;
    case mb::icon_question:
        return Icon::question;
    case mb::icon_warning:
        return Icon::warning;
    }
    return Icon::none;
}

// Boxes in order, each answered; then, unless more are to come, no other.
void expect_boxes(App& app, const std::vector<Reply>& replies, HWND owner, bool last = true) {
    for (const Reply& reply : replies) {
        SCOPED_TRACE(utf8(reply.text));
        std::optional<Box> box = app.next_box();
        ASSERT_TRUE(box) << "no box";
        EXPECT_EQ(box->text, reply.text);
        EXPECT_EQ(box->title, reply.title);
        const std::vector<int> buttons =
            (reply.style & 0x0F) == mb::yes_no ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
        EXPECT_EQ(box->buttons, buttons);
        EXPECT_EQ(icon_name(box->icon), icon_name(icon_of(reply.style)));
        EXPECT_EQ(box->owner, owner);
        for (HWND window : app.windows())
            if (window != box->window) {
                EXPECT_FALSE(IsWindowEnabled(window)) << "modal for the whole program: " << utf8(name_of(window));
            }
        app.answer(*box, reply.answer);
    }
    if (last) {
        EXPECT_FALSE(app.next_box(300)) << "one box too many";
    }
}

void press(App& app, const std::wstring& keys) {
    for (wchar_t k : keys) {
        const wchar_t* name = nullptr;
        switch (k) {
        case L'+': name = L"cmdT"; break;
        case L'-': name = L"cmdH"; break;
        case L'*': name = L"cmdK"; break;
        case L'/': name = L"cmdW"; break;
        case L'=': name = L"cmdEq"; break;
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
        {"division_by_zero_stop_icon", L"12/0=", {{texts::DIVISION_BY_ZERO, mb::icon_error}}, L" 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        press(app, c.keys);
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        EXPECT_EQ(text_of(app.key(L"txt0")), c.display);
    }
}

struct JokeCase {
    const char* name;
    const wchar_t* trigger; // a key, or a menu item when `menu`
    bool menu;
    std::vector<Reply> boxes;
    std::optional<std::wstring> display;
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
        {"clear_entry", L"cmdCE", false, {{lines(texts::CE_1, texts::CE_2)}, {texts::CE_3}},
         std::wstring(texts::SQRT_DISPLAY) + L"CE", {}},
        {"copy", L"MnuCopy", true, {{lines(texts::COPY_1, texts::COPY_2)}}, {}, {}},
        {"end", L"MnuEnd", true, {{texts::END}}, {}, {}},
        {"standard_view", L"MnuHutsu", true, {{lines(texts::HUTSU_1, texts::HUTSU_2)}}, {}, {}},
        {"scientific_view", L"MnuKansuu", true,
         {{lines(texts::KANSUU_1, texts::KANSUU_2), mb::ok, IDOK, texts::TITLE_KANSUU}}, {}, {}},
        {"topic_search", L"MnuTopic", true, {{texts::TOPIC}}, {}, {}},
        {"version", L"MnuVeasion", true, {{texts::VEASION}}, {}, {}},
    };
    // One run for all: each reply is the same whatever came before it.
    App app;
    HWND display = app.key(L"txt0");
    for (const JokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("clear_entry"))
            set_text(display, texts::SQRT_DISPLAY);
        const std::wstring before = text_of(display);
        c.menu ? app.menu(c.trigger) : app.click(c.trigger);
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        EXPECT_EQ(text_of(display), c.display.value_or(before));
        if (c.label) {
            EXPECT_EQ(text_of(app.key(L"lblM")), *c.label);
        }
        EXPECT_TRUE(IsWindowVisible(app.calc()));
    }
}

// A key's look, checked in its state and on screen.
struct Look {
    const wchar_t* key;
    std::wstring caption;
    Colour colour;
};

void expect_look(App& app, const Look& look) {
    SCOPED_TRACE(utf8(look.key));
    HWND key = app.key(look.key);
    EXPECT_EQ(text_of(key), look.caption);
    EXPECT_EQ(stored_colour(key), look.colour);
    EXPECT_EQ(face_colour(key), look.colour) << "on screen";
}

// One click and what follows it: boxes, then looks.
struct Act {
    const wchar_t* trigger;
    bool menu;
    std::vector<Reply> boxes;
    std::vector<Look> looks;
};

const Look RECIPROCAL_ARMED{L"CMD1x", texts::CAPTION_QUIT, COLOUR_WHITE};
const Look RECIPROCAL_NORMAL{L"CMD1x", L"1/x", COLOUR_LIGHT_CYAN};
const Look CLEAR_ARMED{L"cmdC", texts::CAPTION_GOODBYE, COLOUR_GREEN};
const Look CLEAR_NORMAL{L"cmdC", L"C", COLOUR_LIGHT_RED};
const Look PERCENT_ARMED{L"cmdP", texts::CAPTION_PASTE, COLOUR_YELLOW};
const Look PERCENT_NORMAL{L"cmdP", L"%", COLOUR_LIGHT_CYAN};

const Act PASTE{L"MnuPaste", true, {{texts::PASTE_1}, {texts::PASTE_2}}, {PERCENT_ARMED}};

TEST(PrankDialogues, KeysArmPlayTheirDialoguesAndComeBack) {
    const struct {
        const char* name;
        std::vector<Act> acts;
    } cases[] = {
        {"reciprocal_armed_yes_then_no",
         {{L"CMD1x", false, {{texts::RECIPROCAL_ARM}}, {RECIPROCAL_ARMED}},
          {L"CMD1x", false, {{texts::RECIPROCAL_ASK, QUESTION, IDYES}, {texts::RECIPROCAL_YES}}, {RECIPROCAL_ARMED}},
          {L"CMD1x", false,
           {{texts::RECIPROCAL_ASK, QUESTION, IDNO}, {lines(texts::RECIPROCAL_NO_1, texts::RECIPROCAL_NO_2)}},
           {RECIPROCAL_NORMAL}}}},
        {"keta_arms_clear_answered_no",
         {{L"MnuKeta", true, {{texts::KETA_1}, {texts::KETA_2, mb::icon_warning}}, {CLEAR_ARMED}},
          {L"cmdC", false, {{texts::CLEAR_ASK, QUESTION, IDNO}, {texts::CLEAR_NO}}, {CLEAR_NORMAL}}}},
        {"paste_arms_percent_answered_no",
         {PASTE, {L"cmdP", false, {{texts::PERCENT_ASK_1, QUESTION, IDNO}, {texts::PERCENT_NO}}, {PERCENT_NORMAL}}}},
        {"percent_yes_then_no_stays_armed",
         {PASTE,
          {L"cmdP", false,
           {{texts::PERCENT_ASK_1, QUESTION, IDYES}, {texts::PERCENT_ASK_2, QUESTION, IDNO}},
           {PERCENT_ARMED}}}},
        {"percent_yes_yes_looks_normal",
         {PASTE,
          {L"cmdP", false,
           {{texts::PERCENT_ASK_1, QUESTION, IDYES}, {texts::PERCENT_ASK_2, QUESTION, IDYES}, {texts::PERCENT_YES}},
           {PERCENT_NORMAL}}}},
        {"reciprocal_armed_survives_percent_no",
         {{L"CMD1x", false, {{texts::RECIPROCAL_ARM}}, {RECIPROCAL_ARMED}},
          {L"cmdP", false, {{texts::PERCENT_ASK_1, QUESTION, IDNO}, {texts::PERCENT_NO}},
           {RECIPROCAL_ARMED, PERCENT_NORMAL}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        for (const Act& act : c.acts) {
            SCOPED_TRACE(utf8(act.trigger));
            act.menu ? app.menu(act.trigger) : app.click(act.trigger);
            ASSERT_NO_FATAL_FAILURE(expect_boxes(app, act.boxes, app.calc()));
            app.repaint(app.calc());
            for (const Look& look : act.looks)
                expect_look(app, look);
        }
    }
}

// A look changes on screen at its step, while the handler's next box is open.
TEST(PrankDialogues, ArmedLookShowsWhileTheNextBoxIsOpen) {
    App app;
    app.menu(L"MnuKeta");
    auto first = app.next_box();
    ASSERT_TRUE(first);
    app.answer(*first, IDOK);
    auto second = app.next_box();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, texts::KETA_2);
    expect_look(app, CLEAR_ARMED);
    app.answer(*second, IDOK);
}

TEST(PrankDialogues, PercentWithNothingArmedAppendsItsSign) {
    App app;
    for (const wchar_t* display : {L"0％", L"0％％"}) {
        app.click(L"cmdP");
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, {{texts::PERCENT_1}, {texts::PERCENT_2}}, app.calc()));
        EXPECT_EQ(text_of(app.key(L"txt0")), display);
    }
    expect_look(app, PERCENT_NORMAL);
}

TEST(PrankDialogues, ClearAnsweredYesHidesTheWindowForItsJokeAndShowsItAgain) {
    App app;
    HWND calc = app.calc();
    app.menu(L"MnuKeta");
    ASSERT_NO_FATAL_FAILURE(expect_boxes(app, {{texts::KETA_1}, {texts::KETA_2, mb::icon_warning}}, calc));
    set_text(app.key(L"txt0"), L"12");
    RECT before;
    GetWindowRect(calc, &before);
    app.click(L"cmdC");
    ASSERT_NO_FATAL_FAILURE(
        expect_boxes(app, {{texts::CLEAR_ASK, QUESTION, IDYES}, {texts::CLEAR_YES_1}}, calc, false));
    std::optional<Box> hidden = app.next_box();
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->text, texts::CLEAR_YES_2);
    EXPECT_FALSE(IsWindowVisible(calc));
    EXPECT_EQ(hidden->owner, nullptr) << "no owner while the calculator is hidden";
    app.answer(*hidden, IDOK);
    EXPECT_TRUE(IsWindowVisible(calc));
    RECT after;
    GetWindowRect(calc, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "same place";
    EXPECT_EQ(text_of(app.key(L"txt0")), L"12");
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
    for (wchar_t digit = L'1'; digit <= L'9' && !farewell; ++digit) {
        app.click((std::wstring(L"cmd") + digit).c_str());
        farewell = app.next_box(300);
    }
    ASSERT_TRUE(farewell) << "no digit ended the program";
    EXPECT_EQ(text_of(app.key(L"txt0")), texts::FAREWELL);
    EXPECT_EQ(farewell->text, texts::ENDING_1);
    app.answer(*farewell, IDOK);
    ASSERT_NO_FATAL_FAILURE(
        expect_boxes(app, {{texts::ENDING_2}, {texts::ENDING_3, mb::ok, IDOK, texts::TITLE_ENDING}}, app.calc()));
    std::optional<DWORD> code = app.exit_code();
    ASSERT_TRUE(code) << "still running after the farewell";
    EXPECT_EQ(*code, 0u);
}

TEST(CalcWindow, CloseFromOutsideEndsTheProgram) {
    App app;
    PostMessageW(app.calc(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.exit_code());
}

// Settings: a window of its own, three random statements, OK and Cancel.
struct SettingsCase {
    const char* name;
    const wchar_t* button; // nullptr: closed by the system
    std::vector<int> ticked;
    std::vector<Reply> boxes;
    bool writes; // OK writes the ticked statements into the display
};

bool in_list(const StatementList& list, const std::wstring& caption) {
    for (const char* statement : list)
        if (widen(statement) == caption)
            return true;
    return false;
}

HWND open_settings(App& app) {
    app.menu(L"Mnuopt");
    for (int tries = 0; tries < 500 && app.settings() == nullptr; ++tries)
        Sleep(10);
    return app.settings();
}

TEST(Settings, OpensAsItsOwnWindowWithThreeStatements) {
    App app;
    HWND settings = open_settings(app);
    ASSERT_NE(settings, nullptr);
    app.settle(settings);
    EXPECT_EQ(text_of(settings), texts::SETTINGS_CAPTION);
    EXPECT_EQ(GetWindow(settings, GW_OWNER), nullptr);
    EXPECT_TRUE(GetWindowLongW(settings, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const LONG style = GetWindowLongW(settings, GWL_STYLE);
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_TRUE(style & WS_THICKFRAME);
    RECT client;
    GetClientRect(settings, &client);
    EXPECT_EQ(client.right, px(4680));
    EXPECT_EQ(client.bottom, px(3570));
    const StatementList* lists[] = {&CHK1_STATEMENTS, &CHK2_STATEMENTS, &CHK3_STATEMENTS};
    for (int k = 0; k < 3; ++k) {
        HWND box = app.control(settings, (L"chk" + std::to_wstring(k + 1)).c_str());
        EXPECT_TRUE(in_list(*lists[k], text_of(box))) << utf8(text_of(box));
        DWORD_PTR state = 1;
        SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, STEP_MS, &state);
        EXPECT_EQ(state, static_cast<DWORD_PTR>(BST_UNCHECKED));
    }
    HWND fonts = app.control(settings, L"cboF");
    DWORD_PTR count = 0;
    DWORD_PTR selected = 0;
    SendMessageTimeoutW(fonts, CB_GETCOUNT, 0, 0, SMTO_NORMAL, STEP_MS, &count);
    SendMessageTimeoutW(fonts, CB_GETCURSEL, 0, 0, SMTO_NORMAL, STEP_MS, &selected);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(static_cast<LRESULT>(selected), CB_ERR);
    EXPECT_EQ(GetWindowLongW(fonts, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
    EXPECT_EQ(text_of(app.control(settings, L"txtKeta")), L"10");
    EXPECT_EQ(text_of(app.control(settings, L"lblF")), texts::LABEL_FONT);
    EXPECT_EQ(text_of(app.control(settings, L"lblKeta")), texts::LABEL_DIGITS);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(settings, nullptr), &info);
    EXPECT_EQ(name_of(info.hwndFocus), L"cmdOK");
    app.repaint(settings);
    for (const auto& [name, colour] : {std::pair{L"cmdOK", COLOUR_BLUE}, std::pair{L"cmdCancel", COLOUR_RED}}) {
        SCOPED_TRACE(utf8(name));
        HWND button = app.control(settings, name);
        EXPECT_EQ(stored_colour(button), colour);
        EXPECT_EQ(face_colour(button), colour) << "on screen";
    }
    // Asked again while open: the same window, statements kept.
    const std::wstring first = text_of(app.control(settings, L"chk1"));
    app.menu(L"Mnuopt");
    EXPECT_EQ(app.settings(), settings);
    EXPECT_EQ(text_of(app.control(settings, L"chk1")), first);
}

TEST(Settings, OkWritesTheTickedStatementsAndCancelDiscardsThem) {
    const SettingsCase cases[] = {
        {"ok_first_and_third", L"cmdOK", {1, 3}, {{texts::SETTINGS_OK}}, true},
        {"ok_nothing_ticked_empties", L"cmdOK", {}, {{texts::SETTINGS_OK}}, true},
        {"cancel_discards", L"cmdCancel", {2}, {{texts::SETTINGS_CANCEL}}, false},
        {"close_by_the_system_says_nothing", nullptr, {1}, {}, false},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        HWND display = app.key(L"txt0");
        set_text(display, L"12");
        HWND settings = open_settings(app);
        ASSERT_NE(settings, nullptr);
        app.settle(settings);
        std::wstring written;
        for (int k : c.ticked) {
            HWND box = app.control(settings, (L"chk" + std::to_wstring(k)).c_str());
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(box, BM_SETCHECK, BST_CHECKED, 0, SMTO_NORMAL, STEP_MS, &ignored);
            written += text_of(box) + L",";
        }
        if (c.button != nullptr) {
            app.click(settings, c.button);
        } else {
            PostMessageW(settings, WM_CLOSE, 0, 0);
            app.settle(app.calc());
        }
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        EXPECT_FALSE(IsWindow(settings)) << "destroyed";
        EXPECT_TRUE(IsWindowVisible(app.calc()));
        EXPECT_EQ(text_of(display), c.writes ? written : L"12");
    }
}

} // namespace
} // namespace quibo::driver
