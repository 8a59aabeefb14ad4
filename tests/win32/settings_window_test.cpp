/*
 * Starts the program afresh for each test or case, opens Settings through the calculator's menu
 * and checks it from outside, by window messages, screen pixels and typed keys. The first two
 * tests look at the window as it opens: styles, contents, places, colours and tab order. The
 * others close it or open a calculator box beside it, and watch what that does to the display, to
 * the window's enabled state and to the process's object counts. A freshly opened window is
 * settled before it is read, and repainted before its pixels are compared.
 */
#include <windows.h>

#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "checks.h"
#include "driver.h"
#include "statements.h"
#include "texts.h"
#include "window_services.h"

namespace quibo::driver {
namespace {

// Settings: a window of its own, three random statements, OK and Cancel.
struct SettingsCase {
    const char* name;
    const wchar_t* button; // nullptr: closed by the system
    // Numbers put after "chk" to find the check boxes; their order is also the order in which the
    // captions are expected in the display.
    std::vector<int> ticked;
    std::vector<Reply> boxes;
    bool writes; // OK writes the ticked statements into the display
};

// The lists hold UTF-8 and window texts are UTF-16, so each statement is widened before it is
// compared.
bool in_list(const StatementList& list, const std::wstring& caption) {
    for (const char* statement : list)
        if (widen(statement) == caption)
            return true;
    return false;
}

// Looks up to 500 times, 10 ms apart, so about five seconds, and returns null if no window came;
// callers must assert on the result before using it.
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
    // With no owner and this style, the window gets a taskbar button of its own.
    EXPECT_TRUE(GetWindowLongW(settings, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const LONG style = GetWindowLongW(settings, GWL_STYLE);
    // Without a system menu the caption has no close button, which is why other tests post
    // WM_CLOSE to close the window without OK or Cancel.
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_TRUE(style & WS_THICKFRAME);
    RECT client;
    GetClientRect(settings, &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height: at 96 dpi,
    // 15 twips to a pixel, 312 by 238.
    EXPECT_EQ(client.right, px(4680));
    EXPECT_EQ(client.bottom, px(3570));
    const StatementList* lists[] = {&CHK1_STATEMENTS, &CHK2_STATEMENTS, &CHK3_STATEMENTS};
    for (int k = 0; k < 3; ++k) {
        HWND box = app.control(settings, (L"chk" + std::to_wstring(k + 1)).c_str());
        EXPECT_TRUE(in_list(*lists[k], text_of(box))) << utf8(text_of(box));
        // Starts as 1, the value of BST_CHECKED, so that a call that fails without writing a
        // result does not pass for an unchecked box.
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
    // CB_ERR is -1 and means that no entry is selected; the unsigned result must be cast to a
    // signed type to compare equal to it.
    EXPECT_EQ(static_cast<LRESULT>(selected), CB_ERR);
    // The low two bits hold the combo box's kind as one number, so they are masked out and
    // compared whole, not tested bit by bit.
    EXPECT_EQ(GetWindowLongW(fonts, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
    EXPECT_EQ(text_of(app.control(settings, L"txtKeta")), L"10");
    EXPECT_EQ(text_of(app.control(settings, L"lblF")), texts::LABEL_FONT);
    EXPECT_EQ(text_of(app.control(settings, L"lblKeta")), texts::LABEL_DIGITS);
    // The focus belongs to a thread of another process, where GetFocus would not see it;
    // GetGUIThreadInfo does, provided cbSize is set.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(settings, nullptr), &info);
    EXPECT_EQ(name_of(info.hwndFocus), L"cmdOK");
    app.repaint(settings);
    for (const auto& [name, colour] :
         {std::pair{L"cmdOK", COLOUR_BLUE}, std::pair{L"cmdCancel", COLOUR_RED}}) {
        SCOPED_TRACE(utf8(name));
        HWND button = app.control(settings, name);
        EXPECT_EQ(face_colour(button), colour) << "on screen";
    }
    // Asked again while open: the same window, statements kept.
    const std::wstring first = text_of(app.control(settings, L"chk1"));
    app.menu(L"Mnuopt");
    EXPECT_EQ(app.settings(), settings);
    EXPECT_EQ(text_of(app.control(settings, L"chk1")), first);
}

TEST(Settings, ControlsLineTabOrderAndFontsAreAsDesigned) {
    App app;
    HWND settings = open_settings(app);
    ASSERT_NE(settings, nullptr);
    app.settle(settings);
    const struct {
        const wchar_t* name;
        Place place;
        double points; // 0: text not compared
        // Also marks the coloured buttons: it decides the inset, how the background is found and
        // whether the ink is prescribed.
        bool bold;
    } controls[] = {
        {L"lblF", {480, 360, 855, 255}, 9, false},
        {L"cboF", {1440, 360, 1815, 300}, 0, false},
        {L"lblKeta", {480, 840, 855, 255}, 9, false},
        {L"txtKeta", {1440, 840, 855, 270}, 0, false},
        {L"chk1", {240, 1680, 4095, 300}, 0, false},
        {L"chk2", {240, 2040, 4095, 300}, 0, false},
        {L"chk3", {240, 2400, 4095, 300}, 0, false},
        {L"cmdOK", {1200, 3000, 1095, 495}, 12, true},
        {L"cmdCancel", {2400, 3000, 1095, 495}, 12, true},
    };
    app.repaint(settings);
    for (const auto& c : controls) {
        SCOPED_TRACE(utf8(c.name));
        HWND control = app.control(settings, c.name);
        const RECT place = place_in(settings, control);
        const RECT expected = pixels(c.place);
        EXPECT_TRUE(EqualRect(&place, &expected)) << describe(place);
        if (c.points == 0)
            continue;
        RECT area = client_on_screen(control);
        if (c.bold)
            InflateRect(&area, -5, -5); // inside the bevel and the focus mark
        // A label's background is read from its top left pixel, which the text must therefore
        // leave bare; a button's is the colour most of its face shows.
        COLORREF background = c.bold ? face_colour(control) : Capture(area).at(0, 0);
        // A coloured button: its caption in the face's ink.
        const std::optional<COLORREF> ink =
            c.bold ? std::optional{designed_ink(background)} : std::nullopt;
        const InkMatch match =
            compare_ink(area, background, text_of(control), c.points, c.bold, ink);
        expect_same_ink(match);
        if (ink) {
            EXPECT_TRUE(on_the_way(background, *ink, match.ink)) << std::hex << match.ink;
        }
    }
    // The line: one pixel high, in the system's button-shadow colour.
    const RECT client = client_on_screen(settings);
    // Three rows of pixels with the line in the middle one: at 96 dpi rows 95, 96 and 97 of the
    // client area. The rows above and below must differ from the line's colour, which proves it is
    // just one pixel high.
    const RECT band{client.left + px(240), client.top + px(1440) - 1, client.left + px(4320),
                    client.top + px(1440) + 2};
    const Capture line(band);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int x = 0; x < line.width(); x += 16) {
        EXPECT_NE(line.at(x, 0), shadow) << x;
        EXPECT_EQ(line.at(x, 1), shadow) << x;
        EXPECT_NE(line.at(x, 2), shadow) << x;
    }
    app.bring_to_front(settings);
    EXPECT_EQ(name_of(app.focused()), L"cmdOK");
    // Starts after cmdOK, which has the focus already, and ends on it, so the loop makes one full
    // round.
    const wchar_t* order[] = {L"cmdCancel", L"cboF", L"txtKeta", L"chk1",
                              L"chk2",      L"chk3", L"cmdOK"};
    for (const wchar_t* name : order) {
        app.tab();
        EXPECT_EQ(name_of(app.focused()), name);
    }
    // Shift+Tab walks them backwards, from OK round to it again.
    for (auto name = std::rbegin(order) + 1; name != std::rend(order); ++name) {
        app.tab(true);
        EXPECT_EQ(name_of(app.focused()), *name);
    }
    // The backward loop skipped the last entry, cmdOK, because the focus stood there, and stopped
    // at cmdCancel; this press closes the round.
    app.tab(true);
    EXPECT_EQ(name_of(app.focused()), L"cmdOK");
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
        // A known text to start from: it must survive Cancel and a close by the system, and must
        // vanish when OK is pressed with nothing ticked.
        set_text(display, L"12");
        HWND settings = open_settings(app);
        ASSERT_NE(settings, nullptr);
        app.settle(settings);
        std::wstring written;
        for (int k : c.ticked) {
            HWND box = app.control(settings, (L"chk" + std::to_wstring(k)).c_str());
            DWORD_PTR ignored = 0;
            // BM_SETCHECK changes the state without sending the parent a click, so no handler runs
            // here.
            SendMessageTimeoutW(box, BM_SETCHECK, BST_CHECKED, 0, SMTO_NORMAL, STEP_MS, &ignored);
            // The statements are random, so the expected text is built from the captions while the
            // window still exists. Ticking 1 and 3 gives chk1's caption, a comma, chk3's caption
            // and a comma; ticking nothing gives an empty text.
            written += text_of(box) + L",";
        }
        if (c.button != nullptr) {
            app.click(settings, c.button);
        } else {
            PostMessageW(settings, WM_CLOSE, 0, 0);
            // Settles the calculator, since the handle of Settings may be dead by now.
            app.settle(app.calc());
        }
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, c.boxes, app.calc()));
        EXPECT_FALSE(IsWindow(settings)) << "destroyed";
        EXPECT_TRUE(IsWindowVisible(app.calc()));
        const std::wstring shown = c.writes ? written : L"12";
        EXPECT_EQ(text_becoming(display, shown), shown);
    }
}

// A box of the calculator disables every other window of the program while
// it is open, Settings too; once it is answered, Settings takes input again.
TEST(Settings, IsDisabledWhileACalculatorBoxIsOpenAndEnabledAfter) {
    App app;
    HWND settings = open_settings(app);
    ASSERT_NE(settings, nullptr);
    app.settle(settings);
    app.click(L"cmdSQRT");
    const std::optional<Box> box = app.next_box();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, texts::SQRT);
    EXPECT_FALSE(IsWindowEnabled(settings));
    app.answer(*box, IDOK);
    // Asked repeatedly, because answer waits for the box to go and not for the handler behind it
    // to finish.
    EXPECT_TRUE(comes_true([&] { return IsWindowEnabled(settings) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(app.calc()));
}

// Opening Settings again and again leaves no object behind: the first opening
// may load what stays (the window class), every later one frees what it made.
TEST(Settings, FiftyOpeningsLeaveTheProcessObjectCountsFlat) {
    App app;
    // The ASSERT macros need a function returning void, and a failure in here leaves only the
    // lambda; ASSERT_NO_FATAL_FAILURE around each call is what stops the test.
    auto open_and_close = [&] {
        HWND settings = open_settings(app);
        ASSERT_NE(settings, nullptr);
        app.settle(settings);
        PostMessageW(settings, WM_CLOSE, 0, 0);
        // A posted WM_CLOSE returns at once, so the window must be seen to go before anything is
        // counted or opened again.
        ASSERT_TRUE(comes_true([&] { return !IsWindow(settings); }));
        app.settle(app.calc());
    };
    ASSERT_NO_FATAL_FAILURE(open_and_close());
    const ObjectCounts before = object_counts(app.process());
    const int windows_before = window_count(app.pid());
    constexpr int openings = 50;
    for (int k = 0; k < openings; ++k)
        ASSERT_NO_FATAL_FAILURE(open_and_close());
    const ObjectCounts after = object_counts(app.process());
    std::cout << "GDI objects " << before.gdi << " -> " << after.gdi
              << (before.gdi_from_table ? " (from the GDI handle table)" : "") << "; USER objects "
              << (before.user ? std::to_string(*before.user) + " -> " + std::to_string(*after.user)
                              : std::string("not counted here"))
              << "; windows " << windows_before << " -> " << window_count(app.pid()) << "\n";
    // One object lost per opening would add 50; the system's own caches (Wine
    // makes a few bitmaps at odd moments) add a handful at most.
    constexpr DWORD slack = openings / 10;
    // The slack is added to the earlier count, not the counts subtracted: they are unsigned, and a
    // fall would wrap round to a huge number. From 40 objects, up to 45 pass, while one lost per
    // opening would give 90.
    EXPECT_LE(after.gdi, before.gdi + slack);
    if (before.user && after.user) {
        EXPECT_LE(*after.user, *before.user + slack);
    }
    // Windows get no slack: the count must return exactly to what it was after the first opening.
    EXPECT_EQ(window_count(app.pid()), windows_before);
}

} // namespace
} // namespace quibo::driver
