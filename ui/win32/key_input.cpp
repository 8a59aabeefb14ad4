#include "key_input.h"

namespace quibo::win32 {

namespace {

bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

} // namespace

int held_modifiers() {
    return (down(VK_SHIFT) ? mod::shift : 0) | (down(VK_CONTROL) ? mod::ctrl : 0) |
           (down(VK_MENU) ? mod::alt : 0) | (down(VK_LWIN) || down(VK_RWIN) ? mod::meta : 0);
}

KeyPress key_press(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return {KeyName::other, 0, 0};
    const int modifiers = held_modifiers();
    const auto vk = static_cast<int>(message.wParam);
    switch (vk) {
    case VK_RETURN:
        return {KeyName::enter, 0, modifiers};
    case VK_ESCAPE:
        return {KeyName::escape, 0, modifiers};
    case VK_TAB:
        return {KeyName::tab, 0, modifiers};
    case VK_SPACE:
        return {KeyName::space, 0, modifiers};
    case VK_LEFT:
        return {KeyName::left, 0, modifiers};
    case VK_RIGHT:
        return {KeyName::right, 0, modifiers};
    case VK_UP:
        return {KeyName::up, 0, modifiers};
    case VK_DOWN:
        return {KeyName::down, 0, modifiers};
    default:
        break;
    }
    // The virtual-key codes of letters and digits are their characters.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return {KeyName::character, vk, modifiers};
    return {KeyName::other, 0, modifiers};
}

} // namespace quibo::win32
