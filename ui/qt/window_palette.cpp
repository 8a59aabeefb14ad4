/*
 * Builds a palette from two constant tables, applied in order: one colour for every state, then
 * replacements for disabled widgets.
 */
#include "window_palette.h"

#include <QColor>

namespace quibo {

namespace {

struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour; // with its alpha
};

constexpr RoleColour EVERY_STATE[] = {
    {QPalette::WindowText, 0xff000000},    {QPalette::Button, 0xffefefef},
    {QPalette::Light, 0xffffffff},         {QPalette::Midlight, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f},          {QPalette::Mid, 0xffb8b8b8},
    {QPalette::Text, 0xff000000},          {QPalette::BrightText, 0xffffffff},
    {QPalette::ButtonText, 0xff000000},    {QPalette::Base, 0xffffffff},
    {QPalette::Window, 0xffefefef},        {QPalette::Shadow, 0xff767676},
    {QPalette::Highlight, 0xff308cc6},     {QPalette::HighlightedText, 0xffffffff},
    {QPalette::Link, 0xff0000ff},          {QPalette::LinkVisited, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000},   {QPalette::PlaceholderText, 0x80000000},
};

// A role not listed here keeps its EVERY_STATE colour when disabled: Button stays 0xffefefef.
constexpr RoleColour DISABLED[] = {
    {QPalette::WindowText, 0xffbebebe}, {QPalette::Text, 0xffbebebe},
    {QPalette::ButtonText, 0xffbebebe}, {QPalette::Dark, 0xffbebebe},
    {QPalette::Base, 0xffefefef},       {QPalette::Shadow, 0xffb1b1b1},
    {QPalette::Highlight, 0xff919191},
};

} // namespace

QPalette window_palette() {
    QPalette palette;
    // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor ignores:
    // PlaceholderText, 0x80000000, is black at about half opacity.
    for (const RoleColour& entry : EVERY_STATE)
        palette.setColor(QPalette::All, entry.role, QColor::fromRgba(entry.colour));
    // Must follow the loop above, because QPalette::All includes the disabled group and would
    // overwrite these entries. Text ends up black, but 0xffbebebe when disabled.
    for (const RoleColour& entry : DISABLED)
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.colour));
    return palette;
}

} // namespace quibo
