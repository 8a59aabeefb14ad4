#include <windows.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "checks.h"
#include "driver.h"
#include "texts.h"

namespace quibo::driver {
namespace {

// Real mouse input, as a user's hand gives it: SendInput on a control's middle.

// Answers a box by clicking its button, and waits until it is gone.
void click_answer(App& app, const Box& box, int id) {
    mouse_click(GetDlgItem(box.window, id));
    ASSERT_TRUE(app.ended(box)) << "the box stays open after its click";
}

// Settings beside the calculator, so that neither covers the other.
HWND open_settings_beside(App& app) {
    app.menu(L"Mnuopt");
    if (!comes_true([&] { return app.settings() != nullptr; }))
        return nullptr;
    HWND settings = app.settings();
    RECT calc;
    GetWindowRect(app.calc(), &calc);
    SetWindowPos(settings, nullptr, calc.right + 2, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    app.settle(settings);
    return settings;
}

TEST(Mouse, AClickRunsTheKeyAndTheFocusComesBackToItAfterItsBox) {
    App app;
    app.focus_calc();
    HWND key = app.key(L"cmdSQRT");
    mouse_click(key);
    std::optional<Box> box = app.next_box();
    ASSERT_TRUE(box) << "the click started nothing";
    EXPECT_EQ(box->text, texts::SQRT);
    ASSERT_NO_FATAL_FAILURE(click_answer(app, *box, IDOK));
    EXPECT_EQ(text_becoming(app.key(L"txt0"), texts::SQRT_DISPLAY), texts::SQRT_DISPLAY);
    EXPECT_TRUE(comes_true([&] { return app.focused() == key; }))
        << "the focus is on " << utf8(name_of(app.focused()));
}

// One handler at a time: while a box waits, clicks on either window and a
// command sent by another program start nothing, then and after the box.
TEST(Mouse, ClicksWhileABoxIsOpenStartNothing) {
    App app;
    HWND settings = open_settings_beside(app);
    ASSERT_NE(settings, nullptr);
    app.focus_calc();
    mouse_click(app.key(L"cmdSQRT"));
    std::optional<Box> box = app.next_box();
    ASSERT_TRUE(box);
    mouse_click(app.key(L"cmdMR"));
    mouse_click(app.control(settings, L"cmdOK"));
    HWND other = app.key(L"cmdMC");
    SendNotifyMessageW(app.calc(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(other), BN_CLICKED),
                       reinterpret_cast<LPARAM>(other));
    app.settle(app.calc());
    EXPECT_FALSE(comes_true([&] { return open_boxes(app.pid()) > 1; }, 500))
        << "a second handler opened its box";
    ASSERT_NO_FATAL_FAILURE(click_answer(app, *box, IDOK));
    EXPECT_FALSE(app.next_box(500)) << "a click held back ran after the box";
    EXPECT_TRUE(IsWindow(settings)) << "Settings' OK ran";
    EXPECT_EQ(text_becoming(app.key(L"txt0"), texts::SQRT_DISPLAY), texts::SQRT_DISPLAY);
    // Answered: the keys work again.
    mouse_click(app.key(L"cmdMR"));
    box = app.next_box();
    ASSERT_TRUE(box) << "the key stays dead after the box";
    EXPECT_EQ(box->text, texts::MR);
}

TEST(Mouse, ACloseFromTheSystemWhileABoxIsOpenEndsTheProgramAtOnce) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wparam;
    } cases[] = {
        {"close_message", WM_CLOSE, 0},
        {"close_command", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        // The close is what is tested: the box opens as a command would open it.
        app.click(L"cmdSQRT");
        ASSERT_TRUE(app.next_box());
        PostMessageW(app.calc(), c.message, c.wparam, 0);
        const std::optional<DWORD> code = app.exit_code(3000);
        ASSERT_TRUE(code) << "still running, its box open";
        EXPECT_EQ(*code, 0u);
    }
}

// Keys take the second click of a quick pair as a click of its own.
TEST(Mouse, AQuickDoubleClickOnAKeyCountsAsTwoClicks) {
    App app;
    app.focus_calc();
    mouse_click(app.key(L"cmd2"), 2);
    app.settle(app.calc());
    EXPECT_EQ(text_becoming(app.key(L"txt0"), L"22"), L"22");
}

} // namespace
} // namespace quibo::driver
