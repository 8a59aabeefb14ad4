// Drives quibo.exe from outside, as a user would: finds its windows and
// controls, clicks them, reads texts and pixels, answers its message boxes.
// Every wait has a deadline, so a box that never comes (or never goes)
// fails the test instead of hanging it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "key_press.h"

namespace quibo::driver {

// How long any one step may take under Wine on a busy machine.
inline constexpr DWORD STEP_MS = 10000;
// How long a program may take to show its first window: the slowest step
// under Wine, which loads every library anew on a loaded machine.
inline constexpr DWORD START_MS = 30000;

std::wstring widen(const std::string& utf8);
std::string utf8(const std::wstring& wide);
// "a" CR "b": two lines in one box.
std::wstring lines(const std::wstring& first, const std::wstring& second);

std::wstring class_of(HWND window);
std::wstring text_of(HWND window);
// The window's text once it reads `expected`, else its text after `ms`: a
// handler goes on in its own process after the box it waited for has gone.
std::wstring text_becoming(HWND window, const std::wstring& expected, DWORD ms = STEP_MS);
void set_text(HWND window, const std::wstring& text);
// The name of one of the program's windows (its class) or controls (from its ID).
std::wstring name_of(HWND window);
// A window's client area in screen coordinates.
RECT client_on_screen(HWND window);
// r relative to the client area of `parent`.
RECT relative_to(HWND parent, const RECT& screen);
int dpi();
// Twips to pixels at the screen's resolution.
int px(int twips);

// A 32-bit drawing surface of the driver's own, read back pixel by pixel.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const; // 0x00BBGGRR, like the program's colours
  protected:
    const std::uint32_t* bits() const { return bits_; }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    const std::uint32_t* bits_ = nullptr;
};

// Pixels as they are on screen, once two readings HOLD_MS apart agree.
class Capture : public Canvas {
  public:
    explicit Capture(const RECT& screen);
    static constexpr DWORD HOLD_MS = 40;
};

enum class Icon { none, error, question, warning, information };
const char* icon_name(Icon icon);

struct Box {
    HWND window = nullptr;
    HWND owner = nullptr;
    std::wstring title;
    std::wstring text;        // a line break as a lone CR
    int text_lines = 0;       // lines of the box's message font its text takes
    int crlf_breaks = 0;      // CR LF pairs in the box's own text, which Windows breaks at
    std::vector<int> buttons; // control IDs, in ascending order
    Icon icon = Icon::none;
};

// One run of quibo.exe; ended (if still running) when the object goes, or
// when the driver's process ends without destroying it.
class App {
  public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    HWND calc() const { return calc_; }
    HANDLE process() const { return process_.hProcess; }
    DWORD pid() const { return process_.dwProcessId; }

    // A control of a window by its name; fails the test if there is none.
    HWND control(HWND window, const wchar_t* name) const;
    HWND key(const wchar_t* name) const { return control(calc_, name); }
    // The Settings window, if it is open.
    HWND settings() const;
    // Every visible top-level window of the program.
    std::vector<HWND> windows() const;

    // Clicks as the control's parent sees a click, then waits until the
    // program has either finished the handler or opened a box.
    void click(HWND window, const wchar_t* name);
    void click(const wchar_t* name) { click(calc_, name); }
    void menu(const wchar_t* name);
    // Returns once `window`'s thread has handled everything sent before.
    void settle(HWND window) const;
    void repaint(HWND window) const;

    // The next message box of this program, if one opens within `ms`.
    std::optional<Box> next_box(DWORD ms = STEP_MS) const;
    // Presses the button `id` of an open box and waits until it is gone.
    void answer(const Box& box, int id) const;
    // Whether an answered box is gone for good and its handler has moved
    // on, to its next box or its end.
    bool ended(const Box& box) const;
    // Exit code once the program has ended, or nothing after `ms`.
    std::optional<DWORD> exit_code(DWORD ms = STEP_MS) const;

    // Makes a window of the program the foreground one, to type keys into it.
    void bring_to_front(HWND window) const;
    void focus_calc() const { bring_to_front(calc_); }
    HWND focused() const;
    // Presses Tab (Shift+Tab backwards) and waits until the focus has moved.
    void tab(bool backwards = false) const;

  private:
    HWND find_window(const wchar_t* name, DWORD ms) const;
    std::wstring state_of_start() const;

    HANDLE job_ = nullptr;
    PROCESS_INFORMATION process_{};
    HWND calc_ = nullptr;
};

// Where quibo.exe is; set by main from the command line.
void set_program(const std::wstring& path);
const std::wstring& program();

// Whether `area` on screen shows `text` in the designed face at `points` on
// `background`: the inked pixels of the screen and of the same text drawn
// here, each cut to its bounds, must have one size and (nearly) one pattern.
struct InkMatch {
    SIZE shown{};
    SIZE drawn{};
    int differing = 0;
    COLORREF ink = 0;  // seen: the colour farthest from the background
    std::wstring face; // what the designed face resolves to here
};
// `ink`: the colour to draw the text here in; by default, the one seen.
InkMatch compare_ink(const RECT& area, COLORREF background, const std::wstring& text, double points,
                     bool bold = false, std::optional<COLORREF> ink = std::nullopt);

// The colour most of a control's inside shows on screen: a button's face.
COLORREF face_colour(HWND control);
// The command ID of a menu item, or of a top-level menu command.
int menu_id(const wchar_t* name);

// SendInput: one key with optional Ctrl held.
void type_key(WORD vk, bool ctrl = false);
// SendInput: Alt and a key together, as an access key is typed.
void type_alt_key(WORD vk);
// SendInput: a key with its modifiers held (quibo::mod bits).
void type_key_with(WORD vk, int modifiers);
// SendInput: a key press as the rules in ui/ name it.
void type_press(const KeyPress& key);
// SendInput: `clicks` presses of the left button, as quick as a double click,
// on the middle of `control`, which must be what shows there.
void mouse_click(HWND control, int clicks = 1);
// The program's boxes on screen.
int open_boxes(DWORD pid);

// How many GDI and USER objects a process holds: GetGuiResources where the
// system counts them; where it does not (Wine), the GDI handles in use in the
// process's handle table, and no USER count.
struct ObjectCounts {
    DWORD gdi = 0;
    std::optional<DWORD> user;
    bool gdi_from_table = false;
};
ObjectCounts object_counts(HANDLE process);
// Every window of a process, top-level and child.
int window_count(DWORD pid);

// Whether `condition` holds within `ms`, asked again and again.
bool comes_true(const std::function<bool()>& condition, DWORD ms = STEP_MS);

} // namespace quibo::driver
