// What both windows are made of, free of any toolkit: each front end builds
// its widgets from these tables. Places are twips (1/1440 inch) inside the
// client area; the platform maps 15 twips to one pixel at 96 dpi.
#pragma once

namespace quibo::layout {

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

struct FontDef {
    double points;
    bool bold;
};

// The designed face; front ends fall back to an installed Japanese Gothic.
inline constexpr char font_face[] = "ＭＳ ゴシック";

} // namespace quibo::layout
