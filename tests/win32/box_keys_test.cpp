// The system's message boxes pressed with the rows every front end presses.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "box_key_rows.h"
#include "checks.h"
#include "driver.h"
#include "texts.h"

namespace quibo::driver {
namespace {

class BoxKeys : public ::testing::TestWithParam<box_rows::BoxKeyRow> {};

// A box that is merely hidden counts as gone too, as does one whose handle is no longer valid.
bool gone(HWND box) { return !IsWindow(box) || !IsWindowVisible(box); }

TEST_P(BoxKeys, AnswerAsTheRowSays) {
    const box_rows::BoxKeyRow& row = GetParam();
    App app;
    // The armed reciprocal key asks Yes or No and tells the answer by its
    // next box; the square root's box has OK alone.
    if (row.buttons == BoxButtons::yes_no) {
        app.click(L"CMD1x");
        ASSERT_NO_FATAL_FAILURE(expect_boxes(app, {{texts::RECIPROCAL_ARM}}, app.calc(), false));
        app.click(L"CMD1x");
    } else {
        app.click(L"cmdSQRT");
    }
    const std::optional<Box> box = app.next_box();
    ASSERT_TRUE(box);
    app.bring_to_front(box->window);
    for (const KeyPress& key : row.keys) {
        // Stops as soon as the box has closed, so that the row's remaining keys do not land in
        // another window.
        if (key.name == KeyName::other || gone(box->window))
            break;
        type_press(key);
        app.settle(box->window);
    }
    // A box still there after the wait is right only for a row whose answer is 0. It is then
    // closed by its first button, so that it is not left open when the test returns.
    if (!comes_true([&] { return gone(box->window); }, 1000)) {
        EXPECT_EQ(row.answer, 0) << "the box stays open";
        app.answer(*box, box->buttons.front());
        return;
    }
    if (row.buttons == BoxButtons::ok) {
        EXPECT_EQ(row.answer, IDOK);
        EXPECT_EQ(text_becoming(app.key(L"txt0"), texts::SQRT_DISPLAY), texts::SQRT_DISPLAY);
        return;
    }
    const std::optional<Box> told = app.next_box();
    ASSERT_TRUE(told) << "no box after the answer";
    // Any other text gives -1, which equals neither a button nor the 0 of a box that stays open,
    // so the comparison fails and prints the text.
    const int answer = told->text == texts::RECIPROCAL_YES                                   ? IDYES
                       : told->text == lines(texts::RECIPROCAL_NO_1, texts::RECIPROCAL_NO_2) ? IDNO
                                                                                             : -1;
    EXPECT_EQ(answer, row.answer) << utf8(told->text);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BoxKeys, ::testing::ValuesIn(box_rows::rows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quibo::driver
