/*
 * Compares what the running program shows with what a test expects and records differences as
 * GoogleTest failures. expect_caption gets a picture and freshly drawn text from compare_ink,
 * judges the colour with designed_ink and on_the_way, and leaves the shape to expect_same_ink.
 * expect_boxes reads a box, checks it and answers it before it looks for the next one.
 */
#include "checks.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace quibo::driver {
namespace {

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

} // namespace

// Position and size are rounded separately, then added. At 96 dpi a left of 10 and a width of 10
// twips give 1 + 1 = 2 for the right edge, while px(20) would give 1.
RECT pixels(const Place& p) {
    return {px(p.left), px(p.top), px(p.left) + px(p.width), px(p.top) + px(p.height)};
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

RECT place_in(HWND parent, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return relative_to(parent, r);
}

void expect_same_ink(const InkMatch& ink) {
    EXPECT_EQ(ink.shown.cx, ink.drawn.cx) << "width of the text";
    EXPECT_EQ(ink.shown.cy, ink.drawn.cy) << "height of the text";
    // At most 2% of the text's box may differ: in 40x10 = 400 pixels, 8 pass (8 * 50 = 400) and 9
    // fail.
    EXPECT_LE(ink.differing * 50, ink.drawn.cx * ink.drawn.cy) << "pixels of the glyphs";
}

COLORREF designed_ink(COLORREF face) {
    // Black on every face but blue; pure red is light enough for black.
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    const struct {
        Colour face;
        COLORREF ink;
    } inks[] = {{COLOUR_LIGHT_RED, black}, {COLOUR_LIGHT_CYAN, black}, {COLOUR_WHITE, black},
                {COLOUR_GREEN, black},     {COLOUR_YELLOW, black},     {COLOUR_RED, black},
                {COLOUR_BLUE, white}};
    for (const auto& entry : inks)
        if (entry.face == face)
            return entry.ink;
    // Records the failure without stopping, so the caller still gets a usable colour.
    ADD_FAILURE() << "no designed face " << std::hex << face;
    return black;
}

bool on_the_way(COLORREF face, COLORREF ink, COLORREF seen) {
    // Per channel, how far `seen` has gone from the face towards the ink.
    double least = 2;
    double most = -1;
    auto channel = [](COLORREF colour, int shift) {
        return static_cast<int>((colour >> shift) & 0xFF);
    };
    for (int shift : {0, 8, 16}) {
        const int span = channel(ink, shift) - channel(face, shift);
        const int gone = channel(seen, shift) - channel(face, shift);
        // Too short a span for a meaningful ratio; here `seen` just has to stay within 16 of the
        // face.
        if (std::abs(span) <= 32) {
            if (std::abs(gone) > 16)
                return false;
            continue;
        }
        // From white to black, a seen value of 128 gives -127 / -255, about 0.5. The channels'
        // shares may lie at most 0.12 apart, or the colour is off the line between face and ink.
        const double share = static_cast<double>(gone) / span;
        least = std::min(least, share);
        most = std::max(most, share);
    }
    return least >= 0.25 && most <= 1.0 && most - least <= 0.12;
}

void expect_caption(HWND key, const std::wstring& caption, COLORREF face) {
    RECT inside = client_on_screen(key);
    InflateRect(&inside, -2, -2); // inside the bevel
    const COLORREF ink_colour = designed_ink(face);
    InkMatch ink = compare_ink(inside, face, caption, 9, false, ink_colour);
    EXPECT_TRUE(on_the_way(face, ink_colour, ink.ink))
        << "caption colour " << std::hex << ink.ink << " on face " << face;
    expect_same_ink(ink);
}

void expect_boxes(App& app, const std::vector<Reply>& replies, HWND owner, bool last) {
    for (const Reply& reply : replies) {
        SCOPED_TRACE(utf8(reply.text));
        std::optional<Box> box = app.next_box();
        // A missing box ends this function at once; the remaining replies are not tried.
        ASSERT_TRUE(box) << "no box";
        EXPECT_EQ(box->text, reply.text);
        // A CR starts a line (a long line may wrap besides).
        const auto breaks = std::count(reply.text.begin(), reply.text.end(), L'\r');
        EXPECT_GE(box->text_lines, 1 + breaks);
        // Windows' boxes break only at CR LF; Wine's break at a lone CR too.
        EXPECT_EQ(box->crlf_breaks, breaks);
        EXPECT_EQ(box->title, reply.title);
        // The IDs stand in ascending order because next_box sorts them.
        const std::vector<int> buttons = (reply.style & 0x0F) == mb::yes_no
                                             ? std::vector<int>{IDYES, IDNO}
                                             : std::vector<int>{IDOK};
        EXPECT_EQ(box->buttons, buttons);
        EXPECT_EQ(icon_name(box->icon), icon_name(icon_of(reply.style)));
        EXPECT_EQ(box->owner, owner);
        for (HWND window : app.windows())
            if (window != box->window) {
                EXPECT_FALSE(IsWindowEnabled(window))
                    << "modal for the whole program: " << utf8(name_of(window));
            }
        // Returns once the box is destroyed, so the next round cannot pick it up again.
        app.answer(*box, reply.answer);
    }
    if (last) {
        EXPECT_FALSE(app.next_box(300)) << "one box too many";
    }
}

} // namespace quibo::driver
