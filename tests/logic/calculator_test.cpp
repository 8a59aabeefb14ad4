// Digit entry, operators, "=" and Back, driven key by key.
#include <string>

#include <gtest/gtest.h>

#include "keypad.h"

namespace quibo::testing {
namespace {

// One row of the table below: the keys to press and the state expected after the last of them.
// Rows are filled by position, so moving a field changes what their numbers mean.
struct SequenceCase {
    const char* name;
    const char* keys;
    // A result has a blank where a minus sign would stand (" 15" but "-8"); typed digits have
    // none.
    const char* display;
    // Text of the number being typed. A digit typed on "0" replaces it, so 0 then 5 gives "5", and
    // "=" puts "0" back.
    const char* total;
    // First operand, taken from Wrk2 when an operator is pressed. In "1 2 + 3 0 - 5 =" the minus
    // overwrites 12 with 30, so the result is 25.
    double wrk1;
    // Value of the last entry. Back leaves it alone: after 1 2 + 3 4 Back it is still 34, and "="
    // gives 46.
    double wrk2;
    // Last result. It outlives later digits, and "=" without an operator shows it again, whatever
    // was typed since.
    double wrk3;
    // 1 once a digit is typed, 0 after an operator, so that the next digit starts a new number.
    int i;
    // Pending operator, 0 for none; "=" clears it even when it refuses.
    int cmd;
    int boxes;
};

// Takes the place of a result when both operands are below ten: 3 + 4 is refused, 5 + 20 is not.
constexpr const char* REFUSED = "アホーアホーアホーアホーアホー";

// Key 1 differs from the other digits: with no operator pending it adds nothing to a number
// already begun, so 2 1 stays 2, while 1 2 + 1 1 gives 11. Adding, subtracting and multiplying set
// both operands to 0, but 20 / 8 keeps them. A second "=" is therefore refused after 12 + 3, where
// 0 and 0 are both below ten, yet shows 2.5 again after 20 / 8.
TEST(Calculator, KeySequencesLeaveTheStateTheyShould) {
    const SequenceCase cases[] = {
        // name, keys, display, Total, Wrk1, Wrk2, wrk3, i, Cmd, boxes
        {"start_up", "", "0", "0", 0, 0, 0, 0, 0, 0},
        {"one_two", "1 2", "12", "12", 0, 12, 0, 1, 0, 0},
        {"two_one_keeps_two", "2 1", "2", "2", 0, 2, 0, 1, 0, 0},
        {"one_one_keeps_one", "1 1", "1", "1", 0, 1, 0, 1, 0, 0},
        {"one_appends_with_operator", "1 2 + 1 1", "11", "11", 12, 11, 0, 1, 1, 0},
        {"zero_on_zero", "0", "0", "0", 0, 0, 0, 1, 0, 0},
        {"zero_then_five_second_operand", "1 2 + 0 5", "5", "5", 12, 5, 0, 1, 1, 0},
        {"operator_keeps_wrk2", "1 2 +", "12", "12", 12, 12, 0, 0, 1, 0},
        {"add", "1 2 + 3 =", " 15", "0", 0, 0, 15, 1, 0, 0},
        {"example_road", "1 2 + 3 4 =", " 46", "0", 0, 0, 46, 1, 0, 0},
        {"both_below_ten_refused", "3 + 4 =", REFUSED, "0", 3, 4, 0, 1, 0, 1},
        {"one_operand_below_ten", "5 + 2 0 =", " 25", "0", 0, 0, 25, 1, 0, 0},
        {"ten_is_not_below_ten", "1 0 + 5 =", " 15", "0", 0, 0, 15, 1, 0, 0},
        {"nine_plus_nine_refused", "9 + 9 =", REFUSED, "0", 9, 9, 0, 1, 0, 1},
        {"subtract", "1 2 - 2 0 =", "-8", "0", 0, 0, -8, 1, 0, 0},
        {"divide", "2 0 / 8 =", " 2.5", "0", 20, 8, 2.5, 1, 0, 0},
        {"divide_repeating", "1 0 / 3 =", " 3.33333333333333", "0", 10, 3, 10.0 / 3, 1, 0, 0},
        {"multiply", "1 2 * 3 =", " 36", "0", 0, 0, 36, 1, 0, 0},
        {"divide_by_zero", "1 2 / 0 =", " 0", "0", 0, 0, 0, 1, 0, 1},
        {"equals_at_start_up", "=", REFUSED, "0", 0, 0, 0, 0, 0, 1},
        {"no_operator_shows_last_result", "1 2 =", " 0", "0", 0, 12, 0, 1, 0, 0},
        {"no_operator_repeats_result", "1 2 + 3 = 4 5 =", " 15", "0", 0, 45, 15, 1, 0, 0},
        {"operator_then_equals", "1 2 + =", " 24", "0", 0, 0, 24, 1, 0, 0},
        {"second_operator_replaces", "1 2 + * 3 =", " 36", "0", 0, 0, 36, 1, 0, 0},
        {"pending_dropped", "1 2 + 3 0 - 5 =", " 25", "0", 0, 0, 25, 1, 0, 0},
        {"equals_twice_refused", "1 2 + 3 = =", REFUSED, "0", 0, 0, 15, 1, 0, 1},
        {"division_keeps_operands", "2 0 / 8 = =", " 2.5", "0", 20, 8, 2.5, 1, 0, 0},
        {"refusal_keeps_operands", "3 + 4 = =", REFUSED, "0", 3, 4, 0, 1, 0, 2},
        {"back", "1 2 3 Back", "12", "12", 0, 123, 0, 1, 0, 0},
        {"back_one_digit", "1 Back", "0", "0", 0, 1, 0, 1, 0, 0},
        {"back_on_zero", "Back", "0", "0", 0, 0, 0, 0, 0, 0},
        {"back_keeps_wrk2", "1 2 + 3 4 Back =", " 46", "0", 0, 0, 46, 1, 0, 0},
        {"back_after_result", "1 2 + 3 = Back", "0", "0", 0, 0, 15, 1, 0, 0},
        {"operator_after_result", "1 2 + 3 = +", " 15", "0", 0, 0, 15, 0, 1, 0},
        {"digits_after_result_start_new", "1 2 + 3 = 4", "4", "4", 0, 4, 15, 1, 0, 0},
    };
    play_each(cases, [](const SequenceCase& c, const Calculator& calc) {
        EXPECT_EQ(calc.w.display, c.display);
        EXPECT_EQ(calc.s.Total, c.total);
        EXPECT_DOUBLE_EQ(calc.s.Wrk1, c.wrk1);
        EXPECT_DOUBLE_EQ(calc.s.Wrk2, c.wrk2);
        EXPECT_DOUBLE_EQ(calc.s.wrk3, c.wrk3);
        EXPECT_EQ(calc.s.i, c.i);
        EXPECT_EQ(calc.s.Cmd, c.cmd);
        EXPECT_EQ(calc.w.messages().size(), static_cast<std::size_t>(c.boxes));
        EXPECT_FALSE(calc.w.ended);
    });
}

// Each field starts with a value other than the expected one, so an assignment left out of the
// load handler shows up.
TEST(Calculator, LoadSetsEveryFieldWhateverItHeld) {
    CalculatorState s{"123", 3, 1, 2, 7, 1.5, 2.5, 3.5};
    frmCalc_Load(s);
    EXPECT_EQ(s.Total, "0");
    EXPECT_EQ(s.Cmd, 0);
    EXPECT_EQ(s.i, 0);
    EXPECT_EQ(s.j, 0);
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(s.Wrk1, 0);
    EXPECT_EQ(s.Wrk2, 0);
    EXPECT_EQ(s.wrk3, 0);
}

TEST(Calculator, RefusalAndDivisionByZeroShowTheirBoxes) {
    Calculator refused;
    refused.play("3 + 4 =");
    // Comparing the whole list also proves that no further box appeared.
    EXPECT_EQ(refused.w.messages(),
              std::vector<Call>{message("そんな計算、いちいち電卓で計算するな！")});

    Calculator divided;
    divided.play("1 2 / 0 =");
    EXPECT_EQ(divided.w.messages(),
              std::vector<Call>{message("０で割るなっちゅーに！", mb::icon_error)});
    // The box comes before the display shows the zero result.
    EXPECT_EQ(divided.w.calls.back(), (Call{"display", " 0"}));
}

TEST(Calculator, DigitKeysReadTheDisplayBack) {
    // Text put into the display by other means: key 1 leaves it, key 3 replaces it.
    Calculator one;
    // Leaves Total at "12" and a number begun with no operator pending, the state in which key 1
    // does not append.
    one.play("1 2");
    one.w.display = "今日の夕食はカレーがいい,";
    one.play("1");
    EXPECT_EQ(one.w.display, "今日の夕食はカレーがいい,");
    EXPECT_EQ(one.s.Total, "12");
    // Wrk2 is read from the display, not from Total: the text has no leading number, so it becomes
    // 0 although Total is still "12".
    EXPECT_DOUBLE_EQ(one.s.Wrk2, 0);

    Calculator three;
    three.play("1 2");
    three.w.display = "今日の夕食はカレーがいい,";
    three.play("3");
    // Key 3 appends to Total and writes that to the display before reading it, so the foreign text
    // is gone by then.
    EXPECT_EQ(three.w.display, "123");
    EXPECT_DOUBLE_EQ(three.s.Wrk2, 123);

    Calculator typed;
    typed.play("1 2");
    // The blank is dropped and reading stops at the letters, which gives 75.5.
    typed.w.display = "7 5.5abc";
    typed.play("1");
    EXPECT_DOUBLE_EQ(typed.s.Wrk2, 75.5);
}

TEST(Calculator, HiddenEndingRunsOnlyForTheSecretDigitInModeThree) {
    Calculator calc;
    calc.s.j = 3;
    calc.s.z = 7;
    calc.play("1 2");
    calc.play("7");
    const std::vector<Call> expected = {
        {"display", "サヨナラ　サヨナラ　サヨナラ"},
        message("良くぞ見破ったな！"),
        message("天晴れ！"),
        message("再見！", mb::ok, "雷卓"),
        {"end"},
    };
    // Must stop the test here: with fewer calls, end() - 5 below would point before the start of
    // the vector.
    ASSERT_GE(calc.w.calls.size(), expected.size());
    EXPECT_EQ(std::vector<Call>(calc.w.calls.end() - 5, calc.w.calls.end()), expected);
    EXPECT_TRUE(calc.w.ended);
    EXPECT_EQ(calc.s.Total, "12"); // the 7 is not entered
    EXPECT_DOUBLE_EQ(calc.s.Wrk2, 12);

    // Key 1 has its own rule for appending, so its way to the ending is checked separately.
    Calculator key_one;
    key_one.s.j = 3;
    key_one.s.z = 1;
    key_one.play("1");
    EXPECT_TRUE(key_one.w.ended);

    struct NoEnding {
        const char* name;
        int j;
        float z;
        const char* keys;
    };
    // z is 0 until a digit is drawn, so in the first row key 0 equals z and still must not end the
    // program.
    const NoEnding quiet[] = {
        {"zero_never_ends", 3, 0, "0 0 1 2 3 4 5 6 7 8 9"},
        {"mode_two", 2, 7, "7 1 2 3 4 5 6 8 9"},
        {"mode_one", 1, 7, "7"},
        {"mode_zero", 0, 7, "7"},
        {"wrong_digits", 3, 7, "1 2 3 4 5 6 8 9 0"},
    };
    for (const NoEnding& c : quiet) {
        SCOPED_TRACE(c.name);
        Calculator other;
        other.s.j = c.j;
        other.s.z = c.z;
        other.play(c.keys);
        EXPECT_FALSE(other.w.ended);
        EXPECT_TRUE(other.w.messages().empty());
    }
}

TEST(Calculator, BackWorksOnATotalOfAnyLength) {
    Calculator calc;
    // Past 32,767 characters a 16-bit length would go negative.
    calc.s.Total = "1" + std::string(99'999, '2');
    calc.play("Back");
    EXPECT_EQ(calc.s.Total.size(), 99'999u);
    EXPECT_EQ(calc.w.display, calc.s.Total);
    // Starts from 99,999 characters: 99,998 presses leave the single "1", and the last one turns
    // it into "0" rather than an empty text.
    for (int k = 0; k < 99'999; ++k) {
        cmdBk_Click(calc.s, calc.w);
        calc.w.calls.clear(); // the record would hold every shortened text
    }
    EXPECT_EQ(calc.s.Total, "0");
    EXPECT_EQ(calc.w.display, "0");
}

TEST(Calculator, ResultsBeyondADoubleShowTheOverflowText) {
    // Puts a blank after each digit, as play() expects: "12" becomes "1 2 ".
    auto digits = [](const std::string& number) {
        std::string keys;
        for (char d : number)
            keys += std::string(1, d) + " ";
        return keys;
    };
    // 1E200 fits a double, but its square, 1E400, does not; 400 nines are already infinite when
    // typed.
    const std::string big = "1" + std::string(200, '0');
    const std::string huge(400, '9');
    struct Overflow {
        const char* name;
        std::string keys;
    };
    const Overflow cases[] = {
        {"product", digits(big) + "* " + digits(big) + "="},
        {"infinite_operand", digits(huge) + "+ 1 2 ="},
        {"infinite_difference", digits(huge) + "- " + digits(huge) + "="},
        {"infinite_quotient", digits(huge) + "/ 3 ="},
    };
    // Infinity minus infinity is not a number, yet it must give the same text as an infinite
    // result.
    play_each(cases, [](const Overflow&, const Calculator& calc) {
        EXPECT_EQ(calc.w.display, "オーバーフローしました");
        EXPECT_EQ(calc.s.Total, "0");
        EXPECT_EQ(calc.s.Cmd, 0);
        EXPECT_EQ(calc.s.i, 1);
    });
}

// The fake's own flags, which many tests expect to stay down: they must go up
// when the handlers give them cause, or those expectations would hold anyway.
TEST(FakeWindowServices, FlagsACallAfterTheEndAndAQuestionLeftUnanswered) {
    FakeWindowServices ending;
    ending.end_program();
    // Ending the program does not raise the flag by itself; only a later call does.
    EXPECT_FALSE(ending.called_after_end);
    ending.set_display_text("1");
    EXPECT_TRUE(ending.called_after_end);

    FakeWindowServices asking;
    asking.yes_no_answers = {id::yes};
    EXPECT_EQ(asking.show_message("?", mb::yes_no + mb::icon_question, "電卓"), id::yes);
    EXPECT_EQ(asking.unanswered_questions, 0);
    // The single prepared answer is used up, so this question falls back to "no" and is counted.
    EXPECT_EQ(asking.show_message("?", mb::yes_no + mb::icon_question, "電卓"), id::no);
    EXPECT_EQ(asking.unanswered_questions, 1);
}

} // namespace
} // namespace quibo::testing
