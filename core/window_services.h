// The calculator's logic and the only door it has to the screen.
//
// Data flow: a click on a key or menu item reaches the window's handler, which
// calls one of the logic handlers (core/, pranks/, settings/) with the window's
// CalculatorState and a WindowServices. The handler reads and writes the state
// and shows every effect through WindowServices: display text, key captions
// and colours, the memory label, modal message boxes, hiding the window,
// opening Settings, ending the program. ui/ realises WindowServices with Qt;
// tests realise it with a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace quibo {

// Message box styles and results, with the values the platform gives them.
// Lower-case and scoped, so that the platform's own MB_ and ID macros
// cannot collide with them in any include order.
namespace mb {
inline constexpr int ok = 0;
inline constexpr int yes_no = 4;
inline constexpr int icon_error = 16;
inline constexpr int icon_question = 32;
inline constexpr int icon_warning = 48;
} // namespace mb
namespace id {
inline constexpr int ok = 1;
inline constexpr int yes = 6;
inline constexpr int no = 7;
} // namespace id

// Colours as the platform stores them: 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;
inline constexpr Colour COLOUR_LIGHT_RED = 0x008080FF;
inline constexpr Colour COLOUR_LIGHT_CYAN = 0x00FFFF80;
inline constexpr Colour COLOUR_WHITE = 0x00FFFFFF;
inline constexpr Colour COLOUR_GREEN = 0x0000FF00;
inline constexpr Colour COLOUR_YELLOW = 0x0000FFFF;
inline constexpr Colour COLOUR_BLUE = 0x00FF0000;
inline constexpr Colour COLOUR_RED = 0x000000FF;

constexpr int colour_red(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int colour_green(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colour_blue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The three keys whose caption and colour change at run time.
enum class Key { CMD1x, cmdC, cmdP };

// All texts are UTF-8. A "\r" in a message text starts a new line in the box.
class WindowServices {
  public:
    virtual ~WindowServices() = default;

    // Modal for the whole program; returns the button code (id::yes for Yes).
    virtual int show_message(const std::string& text, int style, const std::string& title) = 0;
    virtual std::string display_text() = 0;
    virtual void set_display_text(const std::string& text) = 0;
    virtual void set_key_caption(Key key, const std::string& text) = 0;
    virtual void set_key_colour(Key key, Colour colour) = 0;
    virtual void set_memory_label(const std::string& text) = 0;
    virtual void hide_calculator_window() = 0;
    virtual void show_calculator_window() = 0;
    // Returns at once, leaving the Settings window open beside the calculator.
    virtual void open_settings_window() = 0;
    // Ends the program at once. A fake may return; callers then return at once.
    virtual void end_program() = 0;
};

} // namespace quibo
