#include "qt_key_press.h"

namespace quibo {

namespace {

int modifiers_of(Qt::KeyboardModifiers held) {
    int modifiers = 0;
    if (held & Qt::ShiftModifier)
        modifiers |= mod::shift;
    if (held & Qt::ControlModifier)
        modifiers |= mod::ctrl;
    if (held & Qt::AltModifier)
        modifiers |= mod::alt;
    if (held & Qt::MetaModifier)
        modifiers |= mod::meta;
    return modifiers;
}

} // namespace

KeyPress key_press(const QKeyEvent& event) {
    const int modifiers = modifiers_of(event.modifiers());
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {KeyName::enter, 0, modifiers};
    case Qt::Key_Escape:
        return {KeyName::escape, 0, modifiers};
    case Qt::Key_Tab:
        return {KeyName::tab, 0, modifiers};
    // Qt names Shift+Tab apart; the rules read it as Tab with Shift.
    case Qt::Key_Backtab:
        return {KeyName::tab, 0, modifiers | mod::shift};
    case Qt::Key_Space:
        return {KeyName::space, 0, modifiers};
    case Qt::Key_Left:
        return {KeyName::left, 0, modifiers};
    case Qt::Key_Right:
        return {KeyName::right, 0, modifiers};
    case Qt::Key_Up:
        return {KeyName::up, 0, modifiers};
    case Qt::Key_Down:
        return {KeyName::down, 0, modifiers};
    default:
        break;
    }
    // Qt's key codes of printable ASCII are the characters themselves, letters
    // upper-cased, whatever Shift or Ctrl make of the event's text.
    if (key > Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return {KeyName::character, key, modifiers};
    return {KeyName::other, 0, modifiers};
}

} // namespace quibo
