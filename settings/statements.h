// The joke statements the Settings window draws for its three check boxes.
#pragma once

#include <array>

namespace quibo {

using StatementList = std::array<const char*, 10>;

// Row k of a list (1..10) is element k - 1.
extern const StatementList CHK1_STATEMENTS;
extern const StatementList CHK2_STATEMENTS;
extern const StatementList CHK3_STATEMENTS;

} // namespace quibo
