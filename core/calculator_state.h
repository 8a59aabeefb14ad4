// The one record every calculator handler reads and writes.
#pragma once

#include <cstdint>
#include <string>

namespace quibo {

struct CalculatorState {
    std::string Total = "0"; // digits being typed: "0" or digits without a leading zero
    std::int16_t Cmd = 0;    // pending operator: 0 none, 1 +, 2 -, 3 *, 4 /
    int i = 0;               // 0: next digit starts a new number while an operator is pending
    int j = 0;               // prank mode 0..3
    float z = 0;             // secret digit, 0 until the first draw
    double Wrk1 = 0;
    double Wrk2 = 0;
    double wrk3 = 0;
};

// The window's load step: sets every field to its start-up value.
void frmCalc_Load(CalculatorState& s);

} // namespace quibo
