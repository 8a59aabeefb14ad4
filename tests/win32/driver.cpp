/*
 * Starts the program under test as a separate process and works it from outside, through window
 * messages, injected keyboard and mouse input and pictures of the screen. set_program must run
 * before an App is made; the App then holds the process and its job until its destructor ends
 * them. click and menu send a command without waiting for its handler, and settle then waits until
 * the program takes messages again. Window searches run through collect, which relies on name_of
 * to turn classes and control IDs into layout names. Steps that cannot be carried out throw
 * through fail, while wait_for polls for things that may come late.
 */
#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "calc_window_layout.h"
#include "control_ids.h"
#include "settings_window_layout.h"
#include "texts.h"

namespace quibo::driver {
namespace {

// Set by set_program and read by the App constructor, which refuses to start while it is empty.
std::wstring program_path;

} // namespace

std::string utf8(const std::wstring& wide) {
    // The first call only measures. Because the length is passed explicitly, no terminating null
    // is counted, and an empty input yields 0 and so an empty string.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

namespace {

// Marked noreturn so that functions with a result, such as control and menu_id, may end in it.
[[noreturn]] void fail(const std::wstring& what) { throw std::runtime_error(utf8(what)); }

// Polls about every 10 ms until `found` gives something that tests true, and returns that. On
// timeout the result is the empty value of its type: a null handle, false or nullopt. The
// condition is tried before the clock is read, so even a wait of 0 ms looks once.
template <class Found> auto wait_for(DWORD ms, Found found) -> decltype(found()) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (;;) {
        if (auto got = found())
            return got;
        if (GetTickCount64() >= deadline)
            return {};
        Sleep(10);
    }
}

// What collect looks for and what it has found. A pid of 0, a null name or a null class name
// leaves that property unchecked.
struct WindowSearch {
    DWORD pid;
    const wchar_t* name;
    const wchar_t* class_name;
    std::vector<HWND> found;
};

// Returns TRUE for rejected windows too, since FALSE would stop the enumeration before the
// remaining windows are seen.
BOOL CALLBACK collect(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (search->pid != 0 && pid != search->pid)
        return TRUE;
    if (search->class_name != nullptr && class_of(window) != search->class_name)
        return TRUE;
    if (search->name != nullptr && name_of(window) != search->name)
        return TRUE;
    search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> top_level(DWORD pid, const wchar_t* name, const wchar_t* class_name) {
    WindowSearch search{pid, name, class_name, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// EnumChildWindows also descends into children of children, so the result holds all descendants.
// No filter is set.
std::vector<HWND> children(HWND parent) {
    WindowSearch search{0, nullptr, nullptr, {}};
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Ends runs left behind by a driver that was itself stopped by a timeout.
void end_stray_programs() {
    // A pid of 0 searches the whole desktop, so a calculator started by another driver or by hand
    // is ended as well. Two drivers therefore cannot share one desktop.
    for (HWND window : top_level(0, L"frmCalc", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(process, 1);
            // Termination is asynchronous; waiting keeps the old window from being around when the
            // new program starts.
            WaitForSingleObject(process, STEP_MS);
            CloseHandle(process);
        }
    }
}

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
// Thresholds on colours in this code are in this unit.
int distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The height of one line in the font the system gives message boxes.
int message_line_height() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    Canvas canvas(1, 1);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    TEXTMETRICW text{};
    GetTextMetricsW(canvas.dc(), &text);
    // The font must be out of the device context before it can be deleted.
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    // Never below 1, because next_box divides by the result.
    return std::max(static_cast<int>(text.tmHeight), 1);
}

// How many pixels of `shown` equal the icon drawn on the same background.
int icon_match(const Capture& shown, HICON icon) {
    Canvas drawn(shown.width(), shown.height());
    // The top left pixel is taken for the background, so the icon is expected not to cover that
    // corner.
    HBRUSH background = CreateSolidBrush(shown.at(0, 0));
    RECT all{0, 0, shown.width(), shown.height()};
    FillRect(drawn.dc(), &all, background);
    DeleteObject(background);
    DrawIconEx(drawn.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // GDI may batch its drawing; the pixels are read straight from memory afterwards, so the batch
    // has to be carried out first.
    GdiFlush();
    int same = 0;
    // A total difference of up to 24 over the three channels still counts as the same pixel.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            same += distance(drawn.at(x, y), shown.at(x, y)) <= 24;
    return same;
}

Icon identify_icon(HWND box) {
    HWND picture = nullptr;
    for (HWND child : children(box))
        if (class_of(child) == L"Static" &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            picture = child;
    DWORD_PTR icon = 0;
    // The message merely tells whether the control has an icon at all; without one there is
    // nothing to recognise on screen.
    if (picture == nullptr || !IsWindowVisible(picture) ||
        !SendMessageTimeoutW(picture, STM_GETICON, 0, 0, SMTO_NORMAL, STEP_MS, &icon) || icon == 0)
        return Icon::none;
    RECT place;
    GetWindowRect(picture, &place);
    if (place.right - place.left < 8 || place.bottom - place.top < 8)
        return Icon::none;
    // The icon's handle belongs to the program; which one it is shows on
    // screen, once the box has painted it.
    const struct {
        Icon icon;
        LPCWSTR id;
    } candidates[] = {{Icon::error, IDI_HAND},
                      {Icon::question, IDI_QUESTION},
                      {Icon::warning, IDI_EXCLAMATION},
                      {Icon::information, IDI_ASTERISK}};
    // Taken afresh on each try, because the box may not have painted its icon yet. Just an empty
    // optional keeps the wait going.
    const std::optional<Icon> seen = wait_for(STEP_MS, [&]() -> std::optional<Icon> {
        const Capture shown(place);
        const int all = shown.width() * shown.height();
        Icon best = Icon::none;
        int best_score = 0;
        for (const auto& c : candidates) {
            int score = icon_match(shown, LoadIconW(nullptr, c.id));
            if (score > best_score) {
                best = c.icon;
                best_score = score;
            }
        }
        // The best candidate must match at least 95% of the picture: of 32x32 = 1024 pixels, 973
        // are enough and 972 are not.
        if (best_score * 100 < all * 95)
            return std::nullopt;
        return best;
    });
    if (!seen)
        fail(L"the box shows an icon that is none of the system's");
    return *seen;
}

// The name of the control with command ID `id`, from the same rows of the
// window description that the program numbers its controls by.
std::string control_name(int id) {
    using namespace win32::control_id;
    if (id == txt0)
        return layout::txt0.name;
    if (id == lblM)
        return layout::lblM.name;
    if (id == ln0)
        return layout::ln0.name;
    const auto keys = layout::calc_keys();
    // The IDs of keys run on from key(0), so the difference is the index into the rows, and
    // key(size) is the first ID past them. The settings controls below work the same way.
    if (id >= key(0) && id < key(static_cast<int>(keys.size())))
        return keys[static_cast<std::size_t>(id - key(0))].name;
    const auto controls = layout::settings_controls();
    if (id >= settings_control(0) && id < settings_control(static_cast<int>(controls.size())))
        return controls[static_cast<std::size_t>(id - settings_control(0))].name;
    // An ID outside these ranges has no name; collect then finds no match for it when a name is
    // asked for.
    return {};
}

} // namespace

// The reverse of utf8, with the same measuring call first and the same explicit length.
std::wstring widen(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Joined by a lone CR, the form in which next_box reports a box's text.
std::wstring lines(const std::wstring& first, const std::wstring& second) {
    return first + L"\r" + second;
}

std::wstring class_of(HWND window) {
    // Zeroed so that a failed call, as for a window already gone, gives an empty string.
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Asks by message because GetWindowText does not fetch the text of a control in another process.
// The timeout keeps a hung program from hanging the driver.
std::wstring text_of(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, STEP_MS, &length))
        fail(L"no answer to WM_GETTEXTLENGTH");
    // One more than the length, as WM_GETTEXT counts the terminating null in the buffer size but
    // not in its result. The resize below drops that null and any length reported in excess.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, STEP_MS, &copied))
        fail(L"no answer to WM_GETTEXT");
    text.resize(copied);
    return text;
}

// Returns the last text read whether or not it became the expected one, so a caller's comparison
// can show what was there instead. The outcome of the wait itself is not needed.
std::wstring text_becoming(HWND window, const std::wstring& expected, DWORD ms) {
    std::wstring text;
    wait_for(ms, [&] {
        text = text_of(window);
        return text == expected;
    });
    return text;
}

void set_text(HWND window, const std::wstring& text) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_NORMAL, STEP_MS, &result))
        fail(L"no answer to WM_SETTEXT");
}

// A window without WS_CHILD is named by its class, and only if that is one of the program's two
// own classes; message boxes get an empty name. A child is named through its control ID.
std::wstring name_of(HWND window) {
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) {
        const std::wstring kind = class_of(window);
        return kind == win32::calc_class || kind == win32::settings_class ? kind : std::wstring();
    }
    return widen(control_name(GetDlgCtrlID(window)));
}

// GetClientRect gives a rectangle starting at 0,0, so moving it by the client origin on screen is
// enough.
RECT client_on_screen(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The inverse shift of client_on_screen: a point at the parent's client origin becomes 0,0.
RECT relative_to(HWND parent, const RECT& screen) {
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    RECT r = screen;
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
}

int dpi() {
    HDC screen = GetDC(nullptr);
    int d = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return d;
}

// An inch has 1440 twips, so at 96 dpi a pixel is 15 twips. MulDiv rounds to the nearest: 100
// twips are 6.67 pixels and give 7. The horizontal resolution serves for heights too.
int px(int twips) { return MulDiv(twips, dpi(), 1440); }

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32 bits per pixel leave no padding
    // at the end of a row. Canvas::at depends on both for its index y * width_ + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const std::uint32_t*>(bits);
    // From here on, drawing on dc_ lands in bits_. The previous bitmap is kept for the destructor.
    old_ = SelectObject(dc_, bitmap_);
    ReleaseDC(nullptr, screen);
}

Canvas::~Canvas() {
    // The bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF Canvas::at(int x, int y) const {
    // Coordinates are not checked; callers stay within width() and height(). The bitmap holds red
    // in the high byte and COLORREF holds it in the low one: 0x00FF0000 here becomes 0x000000FF.
    std::uint32_t v = bits_[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

Capture::Capture(const RECT& screen)
    : Canvas(screen.right - screen.left, screen.bottom - screen.top) {
    // The program draws through its own connection to the display, which a
    // busy machine serves late: the picture is taken again until it holds.
    const std::size_t count = static_cast<std::size_t>(width()) * height();
    std::vector<std::uint32_t> before;
    const DWORD start = GetTickCount();
    for (;;) {
        HDC desktop = GetDC(nullptr);
        BitBlt(dc(), 0, 0, width(), height(), desktop, screen.left, screen.top, SRCCOPY);
        GdiFlush();
        ReleaseDC(nullptr, desktop);
        const std::uint32_t* now = bits();
        // `before` is empty in the first round, so at least two pictures HOLD_MS apart are
        // compared. If the screen keeps changing, the latest picture is used after STEP_MS. The
        // unsigned subtraction stays right when the tick count wraps: 0x10 - 0xFFFFFFF0 is 32.
        if (std::equal(before.begin(), before.end(), now, now + count) ||
            GetTickCount() - start > STEP_MS)
            return;
        before.assign(now, now + count);
        Sleep(HOLD_MS);
    }
}

const char* icon_name(Icon icon) {
    switch (icon) {
    case Icon::none:
        return "none";
    case Icon::error:
        return "error";
    case Icon::question:
        return "question";
    case Icon::warning:
        return "warning";
    case Icon::information:
        return "information";
    }
    return "?";
}

void set_program(const std::wstring& path) {
    // A Windows path is kept as it is; /opt/app.exe becomes Z:\opt\app.exe.
    program_path = path;
    // A path as the Linux side gives it lies on Wine's drive Z:.
    if (!program_path.empty() && program_path[0] == L'/') {
        std::replace(program_path.begin(), program_path.end(), L'/', L'\\');
        program_path = L"Z:" + program_path;
    }
}

const std::wstring& program() { return program_path; }

App::App() {
    if (program_path.empty())
        fail(L"no program given on the command line");
    end_stray_programs();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write to its command line, so it needs a buffer of its own. The quotes
    // keep a path with spaces in one piece.
    std::wstring command = L"\"" + program_path + L"\"";
    // In a job that ends it when the job's last handle closes: with this
    // object, or with the driver however it ends (a failure, a timeout).
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_ == nullptr ||
        !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        fail(L"cannot make a job for the program");
    // Started suspended so that the program runs none of its code before it is in the job;
    // processes it starts later then belong to the job as well by default.
    if (!CreateProcessW(program_path.c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &process_))
        fail(L"cannot start " + program_path);
    if (!AssignProcessToJobObject(job_, process_.hProcess)) {
        // Not yet in the job, the suspended process would not be ended by closing it.
        TerminateProcess(process_.hProcess, 1);
        fail(L"cannot put the program in its job");
    }
    ResumeThread(process_.hThread);
    // One deadline for the start, whichever part of it is slow.
    const DWORD started = GetTickCount();
    WaitForInputIdle(process_.hProcess, START_MS);
    const DWORD spent = GetTickCount() - started;
    // The search gets what WaitForInputIdle has left of START_MS. With nothing left, find_window
    // still looks once.
    calc_ = find_window(L"frmCalc", spent < START_MS ? START_MS - spent : 0);
    if (calc_ == nullptr)
        fail(L"the calculator window did not open within " + std::to_wstring(START_MS / 1000) +
             L" s: " + state_of_start());
    settle(calc_);
}

// What the program is doing when its window did not come, for the failure.
std::wstring App::state_of_start() const {
    DWORD code = 0;
    // While a process runs, its exit code reads as STILL_ACTIVE.
    if (GetExitCodeProcess(process_.hProcess, &code) && code != STILL_ACTIVE)
        return L"the program ended with code " + std::to_wstring(code);
    std::wstring windows;
    for (HWND window : top_level(pid(), nullptr, nullptr))
        windows += L" " + class_of(window) + (IsWindowVisible(window) ? L"" : L" (hidden)") + L";";
    return L"the program runs; its top-level windows:" + (windows.empty() ? L" none" : windows);
}

App::~App() {
    // A program that has already ended by itself is left alone. Otherwise the wait lets its
    // windows disappear before another App is made.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, STEP_MS);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    CloseHandle(job_);
}

// Hidden windows do not count, so this waits for a window to be shown and not just created. Gives
// null when the time runs out.
HWND App::find_window(const wchar_t* name, DWORD ms) const {
    return wait_for(ms, [&]() -> HWND {
        for (HWND window : top_level(pid(), name, nullptr))
            if (IsWindowVisible(window))
                return window;
        return nullptr;
    });
}

// Looks once, without waiting, and throws when the name is absent, so callers need no null check.
HWND App::control(HWND window, const wchar_t* name) const {
    for (HWND child : children(window))
        if (name_of(child) == name)
            return child;
    fail(std::wstring(L"no control named ") + name);
}

// Unlike find_window this neither waits nor asks for visibility: a hidden settings window is
// returned too, and null means that none exists.
HWND App::settings() const {
    auto found = top_level(pid(), L"frmOpt", nullptr);
    return found.empty() ? nullptr : found.front();
}

// Message boxes are included, as they are top-level windows of the same process.
std::vector<HWND> App::windows() const {
    std::vector<HWND> shown;
    for (HWND window : top_level(pid(), nullptr, nullptr))
        if (IsWindowVisible(window))
            shown.push_back(window);
    return shown;
}

void App::click(HWND window, const wchar_t* name) {
    HWND target = control(window, name);
    // Tells the parent that the button was clicked, without using the mouse. SendNotifyMessageW
    // returns at once; a plain SendMessage would block here if the handler opens a modal box,
    // since it would wait until that box is answered.
    SendNotifyMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(target), BN_CLICKED),
                       reinterpret_cast<LPARAM>(target));
    settle(window);
}

void App::menu(const wchar_t* name) {
    // A zero high word and no control handle mark the command as coming from a menu.
    SendNotifyMessageW(calc_, WM_COMMAND, MAKEWPARAM(menu_id(name), 0), 0);
    settle(calc_);
}

// WM_NULL does nothing, but it is answered only when the window's thread takes messages again,
// either after the handler or inside a box's own loop. No answer is an error only while both
// process and window exist, so a command that closes the window passes.
void App::settle(HWND window) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, STEP_MS, &result) &&
        WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT && IsWindow(window))
        fail(L"the program does not answer");
}

void App::repaint(HWND window) const {
    // Invalidates the window with its children and has them painted now, so pictures taken
    // afterwards do not show stale content.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    settle(window);
}

std::optional<Box> App::next_box(DWORD ms) const {
    HWND window = wait_for(ms, [&]() -> HWND {
        // #32770 is the system's class for dialogs, message boxes included.
        for (HWND w : top_level(pid(), nullptr, L"#32770"))
            if (IsWindowVisible(w))
                return w;
        return nullptr;
    });
    if (window == nullptr)
        return std::nullopt;
    settle(window);
    repaint(window);
    Box box;
    box.window = window;
    box.owner = GetWindow(window, GW_OWNER);
    box.title = text_of(window);
    for (HWND child : children(window)) {
        const std::wstring kind = class_of(child);
        const int id = GetDlgCtrlID(child);
        // The ID 0xFFFF marks the message text and sets it apart from the other static control,
        // the icon.
        if (kind == L"Static" && id == 0xFFFF) {
            box.text = text_of(child);
            RECT area;
            GetClientRect(child, &area);
            // Whole lines that fit the label's height: 32 pixels with 15-pixel lines give 2.
            box.text_lines = area.bottom / message_line_height();
        }
        // Line breaks as the logic writes them: a lone CR.
        for (std::size_t at = box.text.find(L"\r\n"); at != std::wstring::npos;
             at = box.text.find(L"\r\n", at)) {
            // Drops the LF and counts it, so "a\r\nb" becomes "a\rb" with one break. The loop runs
            // again for later children but finds nothing more, so no break is counted twice.
            box.text.erase(at + 1, 1);
            ++box.crlf_breaks;
        }
        if (kind == L"Button" && IsWindowVisible(child))
            box.buttons.push_back(id);
    }
    // Children come in window order; sorting by ID gives callers a fixed order to compare with.
    std::sort(box.buttons.begin(), box.buttons.end());
    box.icon = identify_icon(window);
    return box;
}

void App::answer(const Box& box, int id) const {
    // Checked first, because the command below would be sent even for a button the box does not
    // have.
    HWND button = GetDlgItem(box.window, id);
    if (button == nullptr)
        fail(L"the box has no such button");
    SendNotifyMessageW(box.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    if (!ended(box))
        fail(L"the box stays open after its answer");
}

// Waits up to STEP_MS for the box to be destroyed and gives false if it is not. The settle
// afterwards also accepts that the answer has closed the calculator.
bool App::ended(const Box& box) const {
    // Hidden is not enough: the box hides when answered, but its loop may
    // still take a message sent to the program, and a click sent then
    // meets the box's handler still running, which lets no other start.
    if (!wait_for(STEP_MS, [&] { return !IsWindow(box.window); }))
        return false;
    // The handler goes on after the box: let it reach its next box or its end.
    settle(calc_);
    return true;
}

// An empty result means that the program still runs after `ms`; with 0 this is a plain check.
std::optional<DWORD> App::exit_code(DWORD ms) const {
    if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

// Injected keys go to the foreground window, so this belongs before typing. The system may refuse
// a change of foreground, hence the request is repeated until it holds.
void App::bring_to_front(HWND window) const {
    bool front = wait_for(STEP_MS, [&] {
        if (GetForegroundWindow() != window)
            SetForegroundWindow(window);
        return GetForegroundWindow() == window;
    });
    if (!front)
        fail(L"the window does not come to the front");
    settle(window);
}

// GetFocus would see only the driver's own thread, so the focus is asked of the thread that owns
// the calculator window. Null if no window has it.
HWND App::focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(calc_, nullptr), &info);
    return info.hwndFocus;
}

void App::tab(bool backwards) const {
    // Must be read before the key is sent; the wait below needs the old focus to notice a change.
    HWND before = focused();
    type_key_with(VK_TAB, backwards ? mod::shift : 0);
    if (!wait_for(STEP_MS, [&] { return focused() != before; }))
        fail(L"Tab does not move the focus");
}

void type_key(WORD vk, bool ctrl) {
    std::vector<INPUT> keys;
    auto add = [&](WORD code, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = code;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(in);
    };
    if (ctrl)
        add(VK_CONTROL, false);
    add(vk, false);
    add(vk, true);
    if (ctrl)
        add(VK_CONTROL, true);
    // One call for the whole sequence keeps other input from getting between its events, such as
    // between Ctrl and the key.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void type_alt_key(WORD vk) {
    INPUT keys[4]{};
    // Alt down, key down, key up, Alt up: the first two entries are presses, the last two
    // releases.
    const WORD order[] = {VK_MENU, vk, vk, VK_MENU};
    for (int k = 0; k < 4; ++k) {
        keys[k].type = INPUT_KEYBOARD;
        keys[k].ki.wVk = order[k];
        keys[k].ki.dwFlags = k < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof(INPUT));
}

void type_key_with(WORD vk, int modifiers) {
    const std::pair<int, WORD> held[] = {
        {mod::ctrl, VK_CONTROL}, {mod::alt, VK_MENU}, {mod::shift, VK_SHIFT}, {mod::meta, VK_LWIN}};
    std::vector<INPUT> keys;
    auto add = [&](WORD code, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = code;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(in);
    };
    for (const auto& [bit, code] : held)
        if (modifiers & bit)
            add(code, false);
    add(vk, false);
    add(vk, true);
    // Released in the reverse order of pressing: Ctrl+Shift goes Ctrl down, Shift down, key down,
    // key up, Shift up, Ctrl up.
    for (auto k = std::rbegin(held); k != std::rend(held); ++k)
        if (modifiers & k->first)
            add(k->second, true);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void type_press(const KeyPress& key) {
    WORD vk = 0;
    switch (key.name) {
    case KeyName::enter:
        vk = VK_RETURN;
        break;
    case KeyName::escape:
        vk = VK_ESCAPE;
        break;
    case KeyName::tab:
        vk = VK_TAB;
        break;
    case KeyName::space:
        vk = VK_SPACE;
        break;
    case KeyName::left:
        vk = VK_LEFT;
        break;
    case KeyName::right:
        vk = VK_RIGHT;
        break;
    case KeyName::up:
        vk = VK_UP;
        break;
    case KeyName::down:
        vk = VK_DOWN;
        break;
    case KeyName::character:
        // Letters and digits: their virtual-key codes are the upper-case characters.
        vk = static_cast<WORD>(key_letter(key.character));
        break;
    case KeyName::other:
        // No virtual key is known for it, so nothing is typed.
        return;
    }
    type_key_with(vk, key.modifiers);
}

void mouse_click(HWND control, int clicks) {
    RECT place;
    GetWindowRect(control, &place);
    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    // A disabled window may answer for its control; another window must not.
    const HWND shown = WindowFromPoint(middle);
    if (shown != control && GetAncestor(shown, GA_ROOT) != GetAncestor(control, GA_ROOT))
        fail(L"another window covers the control to be clicked");
    // Every event carries the place, so that none lands where the pointer was.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute mouse coordinates run from 0 to 65535 over the primary screen. Dividing by width -
    // 1 maps the last pixel exactly: at a width of 1920, 1919 becomes 65535.
    const LONG x = MulDiv(middle.x, 65535, width - 1);
    const LONG y = MulDiv(middle.y, 65535, height - 1);
    std::vector<INPUT> presses;
    // Each click is a press and a release at the same point. Sent in one call, two of them follow
    // closely enough to count as a double click.
    for (int k = 0; k < clicks; ++k)
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT in{};
            in.type = INPUT_MOUSE;
            in.mi.dx = x;
            in.mi.dy = y;
            in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flag;
            presses.push_back(in);
        }
    SendInput(static_cast<UINT>(presses.size()), presses.data(), sizeof(INPUT));
}

// Counts the dialogs visible at this moment, without waiting for one to come.
int open_boxes(DWORD pid) {
    int shown = 0;
    for (HWND box : top_level(pid, nullptr, L"#32770"))
        shown += IsWindowVisible(box) != FALSE;
    return shown;
}

namespace {

// Where Wine keeps a process's GDI handles: a table the process environment
// block points to, one 24-byte entry per handle, its type byte non-zero in use.
constexpr std::size_t peb_gdi_table = 0xF8;
constexpr std::size_t gdi_handles = 0x10000;
// Mirrors the table's memory layout, so the order and widths of the fields must stay: 8 + 4 + 2 +
// 1 + 1 + 8 = 24 bytes. Only `type` is evaluated.
struct GdiEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(GdiEntry) == 24);

// Follows two pointers in the other process: its environment block, then the handle table that
// block refers to. Both are addresses in that process, so they are read with ReadProcessMemory and
// never dereferenced here. The pointer is read at the driver's own pointer size, which the program
// must share.
DWORD gdi_table_count(HANDLE process) {
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    struct {
        void* reserved1;
        void* peb;
        void* reserved2[4];
    } basic{};
    ULONG length = 0;
    // Information class 0 is the basic information, which includes the address of the environment
    // block; a status of 0 means success.
    if (query == nullptr || query(process, 0, &basic, sizeof basic, &length) != 0)
        fail(L"no process information");
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + peb_gdi_table, &table,
                           sizeof table, &read) ||
        table == nullptr)
        fail(L"no GDI handle table");
    // The whole table is copied at once, 65536 entries of 24 bytes or 1.5 MiB, and counted in the
    // driver's memory.
    std::vector<GdiEntry> entries(gdi_handles);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiEntry),
                           &read))
        fail(L"the GDI handle table cannot be read");
    return static_cast<DWORD>(std::count_if(entries.begin(), entries.end(),
                                            [](const GdiEntry& e) { return e.type != 0; }));
}

} // namespace

ObjectCounts object_counts(HANDLE process) {
    ObjectCounts counts;
    counts.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    // 0 can also mean that the call failed, so the field then keeps its default value.
    if (const DWORD user = GetGuiResources(process, GR_USEROBJECTS); user != 0)
        counts.user = user;
    // With no GDI count from the system, the handles are counted in the table, and the flag tells
    // the caller which way the number was made.
    if (counts.gdi == 0) {
        counts.gdi = gdi_table_count(process);
        counts.gdi_from_table = true;
    }
    return counts;
}

// Counts hidden windows too: each top-level window as 1, plus its descendants.
int window_count(DWORD pid) {
    int all = 0;
    for (HWND window : top_level(pid, nullptr, nullptr))
        all += 1 + static_cast<int>(children(window).size());
    return all;
}

bool comes_true(const std::function<bool()>& condition, DWORD ms) {
    return wait_for(ms, condition);
}

// Finds the ink in the picture of `area`, draws the same text off screen, and compares size and
// pattern of the two. Without `drawn_ink` the colour seen is used for drawing as well. The font
// height comes from points: at 96 dpi, 9 points give 900 * 96 / 7200 = 12 pixels, negative so that
// it means the character height without internal leading.
InkMatch compare_ink(const RECT& area, COLORREF background, const std::wstring& text, double points,
                     bool bold, std::optional<COLORREF> drawn_ink) {
    const Capture shown(area);
    // The ink seen is the colour farthest from the background; the text is
    // drawn here in it (or in the ink given), and a pixel is ink when nearer
    // to it than to the background.
    COLORREF seen = background;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (distance(shown.at(x, y), background) > distance(seen, background))
                seen = shown.at(x, y);
    const COLORREF ink_colour = drawn_ink.value_or(seen);
    // Half the way from background to ink. For black on white it is 765 / 2 = 382, so a grey of
    // 127 (distance 384) is ink and one of 128 (381) is not. The minimum of 1 covers an ink equal
    // to the background.
    const int threshold = std::max(distance(ink_colour, background) / 2, 1);
    // Text drawn the same way in the designed face, on the same background.
    HFONT font = CreateFontW(-MulDiv(static_cast<int>(points * 100 + 0.5), dpi(), 7200), 0, 0, 0,
                             bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, texts::FONT_FACE);
    SIZE extent{};
    {
        // The size of the final canvas depends on the text, so the text is measured on a throwaway
        // one first.
        Canvas measure(1, 1);
        HGDIOBJ old = SelectObject(measure.dc(), font);
        GetTextExtentPoint32W(measure.dc(), text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(measure.dc(), old);
    }
    // Together with the text's start at 4,4 this leaves a margin of 4 pixels on each side for
    // glyphs that reach beyond the measured extent.
    Canvas drawn(extent.cx + 8, extent.cy + 8);
    HGDIOBJ old_font = SelectObject(drawn.dc(), font);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, drawn.width(), drawn.height()};
    FillRect(drawn.dc(), &all, brush);
    DeleteObject(brush);
    SetBkMode(drawn.dc(), TRANSPARENT);
    SetTextColor(drawn.dc(), ink_colour);
    TextOutW(drawn.dc(), 4, 4, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    // The font mapper may pick a substitute; this is the name of the font really used, passed on
    // in the result.
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(drawn.dc(), LF_FACESIZE, face);
    SelectObject(drawn.dc(), old_font);
    DeleteObject(font);
    // Ink: pixels far from the background, cut to their bounds.
    auto is_ink = [&](const Canvas& c, int x, int y) {
        return distance(c.at(x, y), background) > threshold;
    };
    struct Ink {
        // Inverted bounds, so the first ink pixel sets all four. If there is none, right stays -1,
        // which the comparison below tests.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    auto bounds = [&](const Canvas& c) {
        Ink ink;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (is_ink(c, x, y)) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    };
    const Ink a = bounds(shown);
    const Ink b = bounds(drawn);
    InkMatch match;
    match.face = face;
    match.ink = seen;
    // Both edges are inside the ink, hence the + 1. Without ink the width comes out as -1 - 2^30 +
    // 1, a negative number that equals no real width.
    match.shown = {a.right - a.left + 1, a.bottom - a.top + 1};
    match.drawn = {b.right - b.left + 1, b.bottom - b.top + 1};
    // Patterns are compared only for equal sizes, since pixels would not correspond otherwise.
    // Both are read from their own top left corner of ink, so where the text stands in `area` does
    // not matter.
    if (a.right >= 0 && match.shown.cx == match.drawn.cx && match.shown.cy == match.drawn.cy)
        for (int y = 0; y < match.shown.cy; ++y)
            for (int x = 0; x < match.shown.cx; ++x)
                match.differing +=
                    is_ink(shown, a.left + x, a.top + y) != is_ink(drawn, b.left + x, b.top + y);
    return match;
}

// The most frequent colour inside the control, after 2 pixels are cut off each side to leave out
// the border. The face must cover more pixels than the caption's ink for this to be the face.
COLORREF face_colour(HWND control) {
    RECT screen;
    GetWindowRect(control, &screen);
    InflateRect(&screen, -2, -2);
    const Capture shown(screen);
    std::vector<COLORREF> all;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            all.push_back(shown.at(x, y));
    std::sort(all.begin(), all.end());
    COLORREF most = 0;
    std::size_t most_count = 0;
    // Equal colours stand together after sorting, so each round measures one run and jumps to its
    // end. On a tie the smaller colour value stays, because a later run must be strictly longer.
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = at;
        while (end < all.size() && all[end] == all[at])
            ++end;
        if (end - at > most_count) {
            most = all[at];
            most_count = end - at;
        }
        at = end;
    }
    return most;
}

// Searches menus in layout order, each menu's own name before its items, and builds the ID from
// the positions found. The first match wins, and an unknown name throws.
int menu_id(const wchar_t* name) {
    const auto menus = layout::calc_menus();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        if (widen(menus[m].name) == name)
            return win32::control_id::menu(static_cast<int>(m));
        for (std::size_t k = 0; k < menus[m].items.size(); ++k)
            if (widen(menus[m].items[k].name) == name)
                return win32::control_id::menu_item(static_cast<int>(m), static_cast<int>(k));
    }
    fail(std::wstring(L"no menu item named ") + name);
}

} // namespace quibo::driver
