// A message box drawn by the page, modal for the whole page; the calling
// handler waits (through Asyncify) until it is answered.
#pragma once

#include <string>

namespace quibo::web {

// Returns the button code of the answer (id::ok, id::yes or id::no).
int show_message_box(const std::string& text, int style, const std::string& title);

} // namespace quibo::web
