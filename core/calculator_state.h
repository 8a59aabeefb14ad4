// The one record every calculator handler reads and writes.
#pragma once

#include <cstdint>
#include <string>

namespace quibo {

// The start-up values are the load step's alone; the fields are only
// emptied here, so that a record is never indeterminate before it.
struct CalculatorState {
    std::string Total{}; // digits being typed: "0" or digits without a leading zero
    std::int16_t Cmd{};  // pending operator: 0 none, 1 +, 2 -, 3 *, 4 /
    int i{};             // 0: next digit starts a new number while an operator is pending
    int j{};             // prank mode 0..3
    float z{};           // secret digit, 0 until the first draw
    double Wrk1{};
    double Wrk2{};
    double wrk3{};
};

// The window's load step: sets every field to its start-up value.
void frmCalc_Load(CalculatorState& s);

} // namespace quibo
