/*
 * Drives the running calculator from outside and checks its main window through window handles,
 * styles, screen captures and real key presses. Most tests start an App of their own, find
 * controls by name, act, let the window settle and then take the message boxes in the order they
 * appear. A box has to be answered before the test goes on to what follows it. Tests that compare
 * pixels repaint the window before they capture the screen, and those that type set the focus
 * first, since keys go to whatever has it.
 */
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks.h"
#include "driver.h"
#include "texts.h"
#include "window_services.h"

namespace quibo::driver {
namespace {

bool same_rect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

TEST(CalcWindow, HasItsCaptionFrameAndClientArea) {
    App app;
    HWND calc = app.calc();
    EXPECT_EQ(text_of(calc), texts::CALC_CAPTION);
    const LONG style = GetWindowLongW(calc, GWL_STYLE);
    // WS_CAPTION consists of two bits, so the whole mask is compared; a test for non-zero would
    // also accept a window with just a border.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0);
    EXPECT_TRUE(GetWindowLongW(calc, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const RECT client = client_on_screen(calc);
    // A RECT holds edges, not sizes, so right and bottom are sums. Position and size are converted
    // separately and then added: at 15 twips to a pixel, 45 and 4410 give 3 and 294, hence a right
    // edge of 297.
    const RECT expected{px(45), px(615), px(45) + px(4410), px(615) + px(2895)};
    EXPECT_TRUE(same_rect(client, expected))
        << describe(client) << " instead of " << describe(expected);
}

// What one key must look like. The place is left, top, width and height in twips within the client
// area, and the name is how the driver finds the key, so the order of the rows does not matter to
// the test.
struct KeyCase {
    const wchar_t* name;
    const wchar_t* caption;
    Place place;
    Colour colour;
};

constexpr Colour RED = COLOUR_LIGHT_RED;
constexpr Colour CYAN = COLOUR_LIGHT_CYAN;

// The places are exact and not quite a grid: cmd3 starts at 2280 where cmd9 and cmd6 above it
// start at 2265, and cmdSQRT at 3720 where the keys below it start at 3630. Evening them out would
// make the test fail.
const KeyCase KEYS[] = {
    {L"cmdC", L"C", {3240, 480, 1065, 405}, RED},
    {L"cmdCE", L"CE", {2055, 480, 1065, 405}, RED},
    {L"cmdBk", L"Back", {945, 480, 1065, 405}, RED},
    {L"cmd7", L"7", {945, 960, 615, 405}, CYAN},
    {L"cmd8", L"8", {1605, 960, 615, 405}, CYAN},
    {L"cmd9", L"9", {2265, 960, 615, 405}, CYAN},
    {L"cmdW", L"/", {2955, 960, 615, 405}, RED},
    {L"cmdSQRT", L"sqrt", {3720, 960, 615, 405}, CYAN},
    {L"cmd4", L"4", {945, 1425, 615, 405}, CYAN},
    {L"cmd5", L"5", {1605, 1425, 615, 405}, CYAN},
    {L"cmd6", L"6", {2265, 1425, 615, 405}, CYAN},
    {L"cmdK", L"*", {2955, 1425, 615, 405}, RED},
    {L"cmdP", L"%", {3630, 1425, 615, 405}, CYAN},
    {L"cmd1", L"1", {945, 1890, 615, 405}, CYAN},
    {L"cmd2", L"2", {1605, 1890, 615, 405}, CYAN},
    {L"cmd3", L"3", {2280, 1890, 615, 405}, CYAN},
    {L"cmdH", L"-", {2955, 1890, 615, 405}, RED},
    {L"CMD1x", L"1/x", {3630, 1890, 615, 405}, CYAN},
    {L"cmd0", L"0", {945, 2355, 615, 405}, CYAN},
    {L"cmdf", L"+/-", {1605, 2355, 615, 405}, CYAN},
    {L"cmd_", L".", {2265, 2355, 615, 405}, CYAN},
    {L"cmdT", L"+", {2955, 2355, 615, 405}, RED},
    {L"cmdEq", L"=", {3630, 2355, 615, 405}, RED},
    {L"cmdMC", L"MC", {165, 960, 615, 405}, RED},
    {L"cmdMR", L"MR", {165, 1425, 615, 405}, RED},
    {L"cmdMS", L"MS", {165, 1890, 615, 405}, RED},
    {L"cmdMT", L"M+", {165, 2355, 615, 405}, RED},
};

TEST(CalcWindow, KeysHaveTheirCaptionPlaceAndColourOnScreen) {
    App app;
    // Colours and captions are read from the screen below, so the window has to be freshly drawn
    // first.
    app.repaint(app.calc());
    for (const KeyCase& c : KEYS) {
        SCOPED_TRACE(utf8(c.name));
        HWND key = app.key(c.name);
        EXPECT_EQ(text_of(key), c.caption);
        const RECT place = place_in(app.calc(), key);
        EXPECT_TRUE(same_rect(place, pixels(c.place))) << describe(place);
        // Button types are numbers within the mask, not separate flags, so the masked value is
        // compared as a whole.
        const LONG style = GetWindowLongW(key, GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW) << "drawn by the program, in its colour";
        EXPECT_TRUE(style & WS_TABSTOP);
        EXPECT_TRUE(IsWindowVisible(key) && IsWindowEnabled(key));
        RECT screen;
        GetWindowRect(key, &screen);
        const Capture shown(screen);
        EXPECT_EQ(face_colour(key), c.colour) << "face colour on screen";
        expect_caption(key, c.caption, c.colour);
        // Raised: lit along the top and left, shaded along the bottom and right.
        auto grey = [](COLORREF v) { return GetRValue(v) + GetGValue(v) + GetBValue(v); };
        // Compares the pixel one in from each side, halfway along it, by the sum of its channels.
        // For a key 41 pixels wide those are columns 1 and 39.
        EXPECT_GT(grey(shown.at(1, shown.height() / 2)),
                  grey(shown.at(shown.width() - 2, shown.height() / 2)));
        EXPECT_GT(grey(shown.at(shown.width() / 2, 1)),
                  grey(shown.at(shown.width() / 2, shown.height() - 2)));
    }
}

TEST(CalcWindow, DisplayAndMemoryLabelAreAsDesigned) {
    App app;
    HWND display = app.key(L"txt0");
    EXPECT_EQ(text_of(display), L"0");
    EXPECT_TRUE(same_rect(place_in(app.calc(), display), pixels({120, 0, 4170, 315})))
        << describe(place_in(app.calc(), display));
    const LONG display_style = GetWindowLongW(display, GWL_STYLE);
    EXPECT_TRUE(display_style & ES_RIGHT);
    EXPECT_FALSE(display_style & ES_READONLY);
    EXPECT_TRUE(display_style & WS_TABSTOP);
    // Set to zero first, so a display that does not answer within STEP_MS fails the check below
    // instead of being judged by an uninitialised value.
    DWORD_PTR limit = 0;
    SendMessageTimeoutW(display, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, STEP_MS, &limit);
    EXPECT_GE(limit, 0x7FFFFFFEu) << "no length limit";

    HWND label = app.key(L"lblM");
    EXPECT_EQ(text_of(label), L"");
    EXPECT_TRUE(same_rect(place_in(app.calc(), label), pixels({225, 495, 480, 375})))
        << describe(place_in(app.calc(), label));
    const LONG label_style = GetWindowLongW(label, GWL_STYLE);
    EXPECT_EQ(label_style & SS_TYPEMASK, SS_CENTER);
    // Either kind of thin edge will do: the plain border or the static edge of the extended style.
    EXPECT_TRUE((label_style & WS_BORDER) ||
                (GetWindowLongW(label, GWL_EXSTYLE) & WS_EX_STATICEDGE));
    EXPECT_FALSE(label_style & WS_TABSTOP);
}

// The display's and the label's glyphs are those of the designed face at
// their sizes (the keys' captions are checked with the keys).
TEST(CalcWindow, DisplayAndLabelTextsAreDrawnInTheDesignedFaceAndSize) {
    App app;
    HWND display = app.key(L"txt0");
    // Tab moves the focus, and with it the display's caret, to the first key.
    app.focus_calc();
    app.tab();
    const std::wstring digits_and_kana = std::wstring(L"123") + texts::REFUSAL_DISPLAY;
    set_text(display, digits_and_kana);
    app.repaint(app.calc());
    RECT area = client_on_screen(display);
    // The colour handed over is that of the area's top left corner, so the text must be short
    // enough to leave that corner bare.
    InkMatch ink = compare_ink(area, Capture(area).at(0, 0), digits_and_kana, 9);
    EXPECT_TRUE(ink.face == texts::FONT_FACE || ink.face == L"MS Gothic" ||
                ink.face == L"IPAGothic" || ink.face == L"IPAゴシック")
        << "the designed face stands for " << utf8(ink.face) << " here";
    expect_same_ink(ink);
    // The label's own size, 8.25 points, shows with the text MR writes there.
    app.click(L"cmdMR");
    // The box is answered before the label is captured, so that it cannot lie over the label on
    // the screen.
    auto box = app.next_box();
    ASSERT_TRUE(box);
    app.answer(*box, IDOK);
    HWND label = app.key(L"lblM");
    app.repaint(app.calc());
    area = client_on_screen(label);
    // Leaves out one pixel on every side, so that a line along the label's rim affects neither the
    // corner's colour nor the comparison of the glyphs.
    InflateRect(&area, -1, -1);
    expect_same_ink(compare_ink(area, Capture(area).at(0, 0), text_of(label), 8.25));
}

TEST(CalcWindow, TabAndShiftTabWalkTheKeysInOrderFromTheDisplay) {
    App app;
    app.focus_calc();
    EXPECT_EQ(name_of(app.focused()), L"txt0");
    // The 27 keys and then the display again, so the last Tab also proves that the walk closes
    // into a ring.
    const wchar_t* order[] = {L"cmdC",  L"cmdCE",   L"cmdBk", L"cmd7", L"cmd8",  L"cmd9",
                              L"cmdW",  L"cmdSQRT", L"cmd4",  L"cmd5", L"cmd6",  L"cmdK",
                              L"cmdP",  L"cmd1",    L"cmd2",  L"cmd3", L"cmdH",  L"CMD1x",
                              L"cmd0",  L"cmdf",    L"cmd_",  L"cmdT", L"cmdEq", L"cmdMC",
                              L"cmdMR", L"cmdMS",   L"cmdMT", L"txt0"};
    for (const wchar_t* name : order) {
        app.tab();
        EXPECT_EQ(name_of(app.focused()), name);
    }
    // Shift+Tab walks the same stops backwards, from the display to the last key.
    for (auto name = std::rbegin(order) + 1; name != std::rend(order); ++name) {
        // The focus is on the display here, the last entry, so the reversed walk starts one before
        // it, at cmdMT, and ends at cmdC.
        app.tab(true);
        EXPECT_EQ(name_of(app.focused()), *name);
    }
    // One more step back from the first key closes the ring in this direction as well.
    app.tab(true);
    EXPECT_EQ(name_of(app.focused()), L"txt0");
}

// The focused key shows a mark, and Enter presses it.
TEST(CalcWindow, EnterPressesTheFocusedKey) {
    App app;
    HWND key = app.key(L"cmdSQRT");
    RECT place;
    // Taken once and used for both captures, so that equal coordinates mean the same spot on the
    // key.
    GetWindowRect(key, &place);
    app.repaint(app.calc());
    const Capture unfocused(place);
    app.focus_calc();
    // cmdSQRT is the eighth stop after the display: C, CE, Back, 7, 8, 9, / and then sqrt.
    for (int k = 0; k < 8; ++k) // to sqrt
        app.tab();
    ASSERT_EQ(app.focused(), key);
    app.repaint(app.calc());
    const Capture focused(place);
    int marked = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            marked += focused.at(x, y) != unfocused.at(x, y);
    // More pixels must differ than one row of the key holds: with a width of 41, at least 42. A
    // few stray pixels do not pass as a mark.
    EXPECT_GT(marked, focused.width()) << "no visible focus mark";
    type_key(VK_RETURN);
    app.settle(app.calc());
    auto box = app.next_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, texts::SQRT);
    app.answer(*box, IDOK);
    EXPECT_EQ(text_becoming(app.key(L"txt0"), texts::SQRT_DISPLAY), texts::SQRT_DISPLAY);
}

// A clipboard that cannot be opened gives a text of its own, which shows up in the failed
// comparison, and one without Unicode text gives an empty string. The handle belongs to the
// clipboard, so it is unlocked but not freed, and the text is copied before the clipboard is
// closed.
std::wstring clipboard_text() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"(clipboard busy)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop as well.
void put_on_clipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The size is in bytes and includes the terminator: "clipboard text" has 14 characters and
    // takes 15 times 2, or 30. The clipboard wants movable memory and owns it once
    // SetClipboardData has taken it, so it is not freed here.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// The menu shortcuts reach their handlers before the display, which would
// otherwise paste or copy.
TEST(CalcWindow, ShortcutsInTheDisplayRunTheirJokesAndLeaveClipboardAndDisplay) {
    const struct {
        const char* name;
        WORD key;
        int modifiers;
        // Each entry is one box: paste shows two in turn, copy a single one whose text has two
        // parts.
        std::vector<std::wstring> boxes;
    } cases[] = {
        {"ctrl_v_pastes_nothing", 'V', mod::ctrl, {texts::PASTE_1, texts::PASTE_2}},
        {"ctrl_c_copies_nothing", 'C', mod::ctrl, {lines(texts::COPY_1, texts::COPY_2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        HWND display = app.key(L"txt0");
        // A known text in the display and another on the clipboard make a paste or copy that got
        // through visible in the last two checks.
        set_text(display, L"12");
        ASSERT_NO_FATAL_FAILURE(put_on_clipboard(L"clipboard text"));
        app.focus_calc();
        ASSERT_EQ(app.focused(), display);
        type_key_with(c.key, c.modifiers);
        app.settle(app.calc());
        for (const std::wstring& text : c.boxes) {
            auto box = app.next_box();
            ASSERT_TRUE(box) << "no box for " << utf8(text);
            EXPECT_EQ(box->text, text);
            app.answer(*box, IDOK);
        }
        // Waits for a box that should not come, so every passing case spends this time in full.
        EXPECT_FALSE(app.next_box(500)) << "one box too many";
        EXPECT_EQ(text_of(display), L"12");
        EXPECT_EQ(clipboard_text(), L"clipboard text");
    }
}

// The shortcuts are exactly Ctrl and their key: a near miss runs no menu
// item, from the display or from a key. (The display, the system's own edit
// control, still pastes on Ctrl+Shift+V as it does everywhere.)
TEST(CalcWindow, ShortcutNearMissesRunNoMenuItem) {
    const struct {
        const char* name;
        WORD key;
        int modifiers;
    } cases[] = {
        {"ctrl_shift_v", 'V', mod::ctrl | mod::shift},
        {"ctrl_alt_v", 'V', mod::ctrl | mod::alt},
        {"ctrl_win_v", 'V', mod::ctrl | mod::meta},
        {"ctrl_shift_c", 'C', mod::ctrl | mod::shift},
        {"ctrl_alt_c", 'C', mod::ctrl | mod::alt},
    };
    // One App serves all the combinations, since none of them should open anything. The display's
    // text is not checked, as Ctrl+Shift+V may change it.
    App app;
    for (const wchar_t* focus : {L"txt0", L"cmd7"}) {
        app.focus_calc();
        // From the display, cmd7 is four Tabs away. A name that is not a tab stop would keep this
        // loop running forever.
        while (name_of(app.focused()) != focus)
            app.tab();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + utf8(focus));
            type_key_with(c.key, c.modifiers);
            app.settle(app.calc());
            EXPECT_FALSE(app.next_box(500)) << "a menu item ran";
        }
    }
}

// A menu opened by Alt and its access key, an item chosen by its own.
TEST(CalcWindow, MenusAnswerTheirAccessKeys) {
    const struct {
        const char* name;
        // The first key is pressed together with Alt, the second alone once the menu is open. The
        // boxes are listed in the order they must appear.
        WORD menu;
        WORD item;
        std::vector<Reply> boxes;
    } cases[] = {
        {"edit_paste", 'E', 'P', {{texts::PASTE_1}, {texts::PASTE_2}}},
        {"help_version", 'H', 'A', {{texts::VEASION}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.focus_calc();
        type_alt_key(c.menu);
        Sleep(300); // the menu opens
        // Sent before the menu is open, this key would go to the focused control instead of
        // choosing the item.
        type_key(c.item);
        expect_boxes(app, c.boxes, app.calc());
    }
}

} // namespace
} // namespace quibo::driver
