/*
 * Converts text through the system's code page calls and completes line ends for message boxes.
 * Both converters measure first, then fill a string of exactly that length.
 */
#include "wide_text.h"

#include <windows.h>

namespace quibo::win32 {

std::wstring to_wide(std::string_view text) {
    // The conversion calls reject a source length of zero, so empty text returns early.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string to_utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// Adds LF only where none follows: "a\rb" becomes "a\r\nb", "a\r\n" stays as it is, and a final CR
// gains one.
std::wstring box_text(std::wstring_view text) {
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        lines += text[at];
        if (text[at] == L'\r' && (at + 1 == text.size() || text[at + 1] != L'\n'))
            lines += L'\n';
    }
    return lines;
}

} // namespace quibo::win32
