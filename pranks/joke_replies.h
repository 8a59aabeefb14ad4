// Keys and menu commands that answer with a teasing box instead of their job.
// Each shows its boxes, throws away the number being typed (Total = "0"), then
// writes the display or the memory label where it has a joke for them.
#pragma once

#include "calculator_state.h"
#include "window_services.h"

namespace quibo {

void cmd_Click(CalculatorState& s, WindowServices& w);     // cmd_, the "." key
void cmdf_Click(CalculatorState& s, WindowServices& w);    // +/-
void cmdSQRT_Click(CalculatorState& s, WindowServices& w); // sqrt
void cmdMC_Click(CalculatorState& s, WindowServices& w);
void cmdMR_Click(CalculatorState& s, WindowServices& w);
void cmdMS_Click(CalculatorState& s, WindowServices& w);
void cmdMT_Click(CalculatorState& s, WindowServices& w); // M+
void cmdCE_Click(CalculatorState& s, WindowServices& w);
void MnuCopy_Click(CalculatorState& s, WindowServices& w);
void MnuEnd_Click(CalculatorState& s, WindowServices& w);
void MnuHutsu_Click(CalculatorState& s, WindowServices& w);
void MnuKansuu_Click(CalculatorState& s, WindowServices& w);
void MnuTopic_Click(CalculatorState& s, WindowServices& w);
void MnuVeasion_Click(CalculatorState& s, WindowServices& w);

} // namespace quibo
