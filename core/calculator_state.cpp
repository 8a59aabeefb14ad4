/*
 * Gives every field its start-up value; Total becomes "0", which the next digit replaces.
 */
#include "calculator_state.h"

namespace quibo {

void frmCalc_Load(CalculatorState& s) {
    s.Total = "0";
    s.Cmd = 0;
    s.Wrk1 = 0;
    s.Wrk2 = 0;
    s.wrk3 = 0;
    s.i = 0;
    s.j = 0;
    s.z = 0;
}

} // namespace quibo
