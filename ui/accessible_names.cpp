/*
 * Holds the fixed table of spoken names and finds a control in it by an exact, case-sensitive
 * match, scanning from the top.
 */
#include "accessible_names.h"

#include <array>

namespace quibo::layout {

namespace {

const auto names = std::to_array<AccessibleName>({
    {"txt0", "表示"},
    {"lblM", "メモリー"},
    {"ln0", "区切り線"},
});

} // namespace

std::span<const AccessibleName> accessible_names() { return names; }

const char* accessible_name(std::string_view control) {
    for (const AccessibleName& entry : names)
        if (control == entry.control)
            return entry.name;
    return nullptr;
}

} // namespace quibo::layout
