#include <windows.h>

#include <iostream>

#include <gtest/gtest.h>

#include "checks.h"
#include "driver.h"

namespace quibo::driver {
namespace {

bool inside(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void expect_whole(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(inside(screen, frame)) << "off the screen: " << describe(frame);
    const RECT client = client_on_screen(window);
    EXPECT_GT(client.bottom - client.top, 0);
    HWND child = GetWindow(window, GW_CHILD);
    for (; child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SCOPED_TRACE(utf8(name_of(child)));
        RECT place;
        GetWindowRect(child, &place);
        EXPECT_TRUE(inside(client, place)) << "cut by the window: " << describe(place);
    }
}

// At any resolution: both windows whole on the screen, every control inside
// its window (the texts' shapes and sizes are checked with each control).
TEST(Layout, WindowsLieWhollyOnTheScreenAndControlsInsideThem) {
    App app;
    std::cout << "at " << dpi() << " dpi\n";
    expect_whole(app.calc());
    app.menu(L"Mnuopt");
    ASSERT_TRUE(comes_true([&] { return app.settings() != nullptr; }));
    app.settle(app.settings());
    expect_whole(app.settings());
}

} // namespace
} // namespace quibo::driver
