// The logic speaks UTF-8, the Windows API UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quibo::win32 {

std::wstring to_wide(std::string_view text);
std::string to_utf8(std::wstring_view text);

// A carriage return alone starts a new line in the logic's texts; a message
// box breaks lines only at CR LF.
std::wstring box_text(std::wstring_view text);

} // namespace quibo::win32
