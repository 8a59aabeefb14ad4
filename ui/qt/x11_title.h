// The X11 title a window manager or an old tool reads from WM_NAME. Qt writes
// it in the locale's encoding, which under LANG=C mangles Japanese; this
// writes it as COMPOUND_TEXT, the encoding every locale can read.
#pragma once

class QWidget;

namespace quibo {

// Rewrites the window's WM_NAME from its title whenever it is shown or its
// title changes, on X11 only (_NET_WM_NAME, in UTF-8, is Qt's own). ASCII is
// kept as it is, kanji and kana go in JIS X 0208, Latin-1 stays; a character
// in none of them becomes "?".
void keep_x11_title_readable(QWidget& window);

} // namespace quibo
