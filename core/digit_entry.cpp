/*
 * Turns digit presses into the text of the number being typed, shows it, and reads the display
 * back as the second operand. The ten handlers share one routine, which starts a number, appends
 * to it, or runs the farewell when mode 3 is on and the secret digit is pressed.
 */
#include "digit_entry.h"

#include "number_text.h"

namespace quibo {

namespace {

// Every digit key; key 0 has no ending, key 1 its own append rule.
void digit_key(CalculatorState& s, WindowServices& w, int d) {
    const std::string digit(1, static_cast<char>('0' + d));
    // Key 0 is excluded because z is 0 until the first draw and would match it.
    if (d != 0 && s.j == 3 && s.z == static_cast<float>(d)) {
        ending_sequence(w);
        return;
    }
    // With Total "12", + pending and i at 0, key 3 gives "3" and sets i to 1, so key 4 then gives
    // "34".
    if ((s.i == 0 && s.Cmd != 0) || s.Total == "0") {
        s.Total = digit;
        w.set_display_text(s.Total);
        s.i = 1;
    } else if (d != 1 || s.Cmd != 0) { // key 1 appends only while an operator is pending
        s.Total += digit;
        w.set_display_text(s.Total);
    }
    s.Wrk2 = parse_number(w.display_text());
}

} // namespace

void ending_sequence(WindowServices& w) {
    w.set_display_text("サヨナラ　サヨナラ　サヨナラ");
    w.show_message("良くぞ見破ったな！", mb::ok, "電卓");
    w.show_message("天晴れ！", mb::ok, "電卓");
    w.show_message("再見！", mb::ok, "雷卓");
    w.end_program();
}

void cmd0_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 0); }

void cmd1_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 1); }
void cmd2_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 2); }
void cmd3_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 3); }
void cmd4_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 4); }
void cmd5_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 5); }
void cmd6_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 6); }
void cmd7_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 7); }
void cmd8_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 8); }
void cmd9_Click(CalculatorState& s, WindowServices& w) { digit_key(s, w, 9); }

} // namespace quibo
