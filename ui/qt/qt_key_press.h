// A Qt key event as the rules in ui/ read it.
#pragma once

#include <QKeyEvent>

#include "key_press.h"

namespace quibo {

KeyPress key_press(const QKeyEvent& event);

} // namespace quibo
