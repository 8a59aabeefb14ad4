// The prank mode machine: "1/x", "C", "%" and the menu tricks 桁を区切る and
// 貼り付け share the mode j. Armed looks are set by these handlers alone and
// are not derived from j.
#pragma once

#include "calculator_state.h"
#include "random_pick.h"
#include "window_services.h"

namespace quibo {

void CMD1x_Click(CalculatorState& s, WindowServices& w);
void cmdC_Click(CalculatorState& s, WindowServices& w);
void cmdP_Click(CalculatorState& s, WindowServices& w, RandomSource& random); // %
void MnuKeta_Click(CalculatorState& s, WindowServices& w);
void MnuPaste_Click(CalculatorState& s, WindowServices& w);

} // namespace quibo
