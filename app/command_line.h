// What the program does with its command line and without a display: it
// takes no arguments of its own beyond --help and --version, and ends with a
// clear line instead of Qt's abort when no window system can be reached.
#pragma once

#include <optional>

namespace quibo {

// Before the application object exists: the exit code for --help, --version,
// an argument that is neither ours nor one of Qt's options (2, checked before
// the display) or a missing display (1), or nothing to go on.
std::optional<int> answer_before_start(int argc, char* argv[]);

// While the application object is being made: a window system that cannot be
// reached ends the program with one line and exit code 1.
void end_quietly_without_display(bool enabled);

// After Qt has taken its own options: the exit code for anything left over
// (an X11 option on another platform, say).
std::optional<int> reject_leftover_arguments(int argc, char* argv[]);

} // namespace quibo
