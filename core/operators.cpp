/*
 * Carries out the operator, equals and backspace keys on the shared state. An operator key stores
 * its code and reads Total into Wrk1; digit entry then fills Wrk2, and equals combines the two
 * into wrk3 and shows it.
 */
#include "operators.h"

#include "number_text.h"

namespace quibo {

namespace {
void operator_key(CalculatorState& s, std::int16_t code) {
    s.Cmd = code;
    s.Wrk1 = parse_number(s.Total);
    // Makes the next digit start the second number instead of extending the first.
    s.i = 0;
}

void reset_operands(CalculatorState& s) {
    s.Wrk1 = 0;
    s.Wrk2 = 0;
    s.i = 0;
    s.Cmd = 0;
}
} // namespace

void cmdT_Click(CalculatorState& s, WindowServices&) { operator_key(s, 1); }
void cmdH_Click(CalculatorState& s, WindowServices&) { operator_key(s, 2); }
void cmdK_Click(CalculatorState& s, WindowServices&) { operator_key(s, 3); }
void cmdW_Click(CalculatorState& s, WindowServices&) { operator_key(s, 4); }

void cmdEq_Click(CalculatorState& s, WindowServices& w) {
    // Both operands must be below 10 for the taunt: 9 + 9 is refused, 10 + 2 is worked out.
    if (s.Wrk1 < 10 && s.Wrk2 < 10) {
        w.show_message("そんな計算、いちいち電卓で計算するな！", mb::ok, "電卓");
        s.Total = "0";
        w.set_display_text("アホーアホーアホーアホーアホー");
        s.Cmd = 0;
        return;
    }
    switch (s.Cmd) {
    case 1:
        s.wrk3 = s.Wrk1 + s.Wrk2;
        reset_operands(s);
        break;
    case 2:
        s.wrk3 = s.Wrk1 - s.Wrk2;
        reset_operands(s);
        break;
    case 3:
        s.wrk3 = s.Wrk1 * s.Wrk2;
        reset_operands(s);
        break;
    case 4:
        if (s.Wrk2 == 0) {
            w.show_message("０で割るなっちゅーに！", mb::icon_error, "電卓");
            s.wrk3 = 0;
            reset_operands(s);
        } else {
            s.wrk3 = s.Wrk1 / s.Wrk2;
            s.Cmd = 0;
        }
        break;
    default:
        break;
    }
    // A product too large for a double is infinite here and shows as the overflow text.
    w.set_display_text(format_result(s.wrk3));
    s.Total = "0";
    s.i = 1;
}

// "12" becomes "1", then "0": Total is never left empty, and the next digit replaces that "0".
void cmdBk_Click(CalculatorState& s, WindowServices& w) {
    // Any length: the count is not held in 16 bits here.
    if (s.Total.size() < 2)
        s.Total = "0";
    else
        s.Total.pop_back();
    w.set_display_text(s.Total);
}

} // namespace quibo
