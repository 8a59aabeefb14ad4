// The digit keys 0 to 9: build Total, mirror it in the display, read the
// display back into Wrk2; keys 1 to 9 also hold the hidden ending.
#pragma once

#include "calculator_state.h"
#include "window_services.h"

namespace quibo {

void cmd0_Click(CalculatorState& s, WindowServices& w);
void cmd1_Click(CalculatorState& s, WindowServices& w);
void cmd2_Click(CalculatorState& s, WindowServices& w);
void cmd3_Click(CalculatorState& s, WindowServices& w);
void cmd4_Click(CalculatorState& s, WindowServices& w);
void cmd5_Click(CalculatorState& s, WindowServices& w);
void cmd6_Click(CalculatorState& s, WindowServices& w);
void cmd7_Click(CalculatorState& s, WindowServices& w);
void cmd8_Click(CalculatorState& s, WindowServices& w);
void cmd9_Click(CalculatorState& s, WindowServices& w);

// The farewell: display text, three boxes, end program.
void ending_sequence(WindowServices& w);

} // namespace quibo
