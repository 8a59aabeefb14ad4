// The four operator keys, "=" and Back. No chaining: a result is shown but
// never becomes the next first operand.
#pragma once

#include "calculator_state.h"
#include "window_services.h"

namespace quibo {

void cmdT_Click(CalculatorState& s, WindowServices& w); // +
void cmdH_Click(CalculatorState& s, WindowServices& w); // -
void cmdK_Click(CalculatorState& s, WindowServices& w); // *
void cmdW_Click(CalculatorState& s, WindowServices& w); // /
void cmdEq_Click(CalculatorState& s, WindowServices& w);
void cmdBk_Click(CalculatorState& s, WindowServices& w);

} // namespace quibo
