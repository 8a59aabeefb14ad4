// Checks shared by the window tests: places in twips, and the boxes a
// handler must show.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "driver.h"
#include "texts.h"
#include "window_services.h"

namespace quibo::driver {

struct Place {
    int left, top, width, height; // twips
};

RECT pixels(const Place& p);
std::string describe(const RECT& r);
// Where a control lies inside its parent's client area.
RECT place_in(HWND parent, HWND control);

// The text on screen and the same text drawn here agree in size and pattern.
void expect_same_ink(const InkMatch& ink);
// The caption colour the design gives each face a key or button can have.
COLORREF designed_ink(COLORREF face);
// Whether `seen` lies on the way from `face` to `ink`, as a smoothed edge of
// text in `ink` does (or is `ink` itself), well away from the face.
bool on_the_way(COLORREF face, COLORREF ink, COLORREF seen);
// A key's caption shows whole, in the window's face and size, in its face's ink.
void expect_caption(HWND key, const std::wstring& caption, COLORREF face);

inline constexpr int QUESTION = mb::yes_no | mb::icon_question;

// One expected box, and the answer to give it.
struct Reply {
    std::wstring text;
    int style = mb::ok;
    int answer = IDOK;
    std::wstring title = texts::TITLE;
};

// Boxes in order, each answered; then, unless more are to come, no other.
void expect_boxes(App& app, const std::vector<Reply>& replies, HWND owner, bool last = true);

} // namespace quibo::driver
