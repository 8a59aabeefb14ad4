// Resource IDs of the calculator's menu bar and shortcuts in the exe, both
// written from the window description at build time.
#pragma once

namespace quibo::win32 {

inline constexpr int menu_resource = 1;
inline constexpr int accelerator_resource = 1;

} // namespace quibo::win32
