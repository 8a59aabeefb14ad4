#include "page_events.h"

#include <cstdlib>
#include <memory>

#include <emscripten/emscripten.h>

#include "page.h"

// The page calls these with the target it was given when the control was made.
extern "C" {
EMSCRIPTEN_KEEPALIVE void quibo_key(quibo::web::PageEvents* target, int index) {
    target->on_key(index);
}

EMSCRIPTEN_KEEPALIVE void quibo_menu(quibo::web::PageEvents* target, int menu, int item) {
    target->on_menu(menu, item);
}
}

namespace quibo::web {

std::string control_text(const char* name) {
    const std::unique_ptr<char, decltype(&std::free)> text(page_text(name), &std::free);
    return text ? std::string(text.get()) : std::string();
}

} // namespace quibo::web
