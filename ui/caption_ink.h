// The colour a key's caption and focus frame are drawn in: black or white,
// whichever stands out more against the key's face (the faces are fixed by
// design, so a theme's button text colour cannot be trusted on them).
#pragma once

#include "window_services.h"

namespace quibo {

Colour caption_ink(Colour face);

} // namespace quibo
