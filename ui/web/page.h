// The page's drawing functions (page*.js) as C++ sees them. Each control is
// the element whose id is its name; places are twips of its window's client
// area, which the page draws at 15 twips to a CSS pixel. Colours are
// 0x00BBGGRR. Clicks come back through page_events.h.
#pragma once

#include <string>

#include "page_events.h"

extern "C" {
// A window with a title bar showing only its caption. `placed`: its client
// area's origin lies at left, top of the page; otherwise the page places it.
void page_window(const char* name, const char* caption, int left, int top, int width, int height,
                 bool placed, bool sizable);
void page_text_box(const char* window, const char* name, const char* text, int left, int top,
                   int width, int height, double points, bool right_aligned,
                   const char* accessible_name, const char* labelled_by);
void page_label(const char* window, const char* name, const char* text, int left, int top,
                int width, int height, double points, bool bordered, bool centred,
                const char* accessible_name);
// A push button drawn in `face` with its caption in `ink`; a click calls
// `target` with `index`.
void page_key(const char* window, const char* name, const char* caption, int left, int top,
              int width, int height, double points, bool bold, quibo::web::PageEvents* target,
              int index);
void page_check_box(const char* window, const char* name, const char* caption, int left, int top,
                    int width, int height, double points);
void page_drop_down(const char* window, const char* name, int left, int top, int width, int height,
                    double points, const char* labelled_by);
void page_line(const char* window, const char* name, int x1, int y1, int x2, int y2,
               const char* accessible_name);
// A menu on the window's bar; one without items is a command of its own and
// calls `target` with (menu, -1). Captions mark their access key with "&".
void page_menu(const char* window, const char* name, const char* caption,
               quibo::web::PageEvents* target, int menu, bool command);
// An item of `menu` (caption nullptr: a separator); `ctrl_key` is its
// Ctrl+letter shortcut or 0. It calls `target` with (menu, item).
void page_menu_item(const char* menu_name, const char* name, const char* caption, char ctrl_key,
                    bool checked, quibo::web::PageEvents* target, int menu, int item);

void page_set_text(const char* name, const char* text);
// The control's text, allocated with malloc: the caller frees it.
char* page_text(const char* name);
void page_set_face(const char* name, int face, int ink);
bool page_checked(const char* name);
void page_add_option(const char* name, const char* text);
// No option chosen.
void page_clear_choice(const char* name);
void page_show_window(const char* name, bool shown);
// Brings the window to the front and focuses `control`.
void page_activate(const char* name, const char* control);
void page_remove_window(const char* name);
// Every window goes at once, and no click reaches the program again.
void page_end();
}

namespace quibo::web {

// page_text as a string.
std::string control_text(const char* name);

} // namespace quibo::web
