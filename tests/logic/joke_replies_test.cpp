/*
 * Checks the joke keys and menu entries that answer with a box, a display text or a memory label
 * instead of calculating. The first test compares the whole list of recorded calls, in order, for
 * one key at a time, then presses the key again and expects the same list. The second plays
 * replies in the middle of calculations and looks only at the final display and label. Both rest
 * on one rule: a reply sets Total to "0" but leaves the pending operator and the operands alone.
 */
#include <gtest/gtest.h>

#include "keypad.h"

namespace quibo::testing {
namespace {

constexpr const char* PI_TEXT =
    "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679∞";

struct ReplyCase {
    const char* key;
    std::vector<Call> calls; // after the presses of "1 2"
};

TEST(JokeReplies, EachReplyShowsItsBoxesThenThrowsTheNumberAway) {
    const ReplyCase cases[] = {
        {".",
         {message("小数点なんて使うの？みみっちい奴だなあ。"),
          message("しょうがない、やってやるか・・・。今回限りだぞ！"),
          {"display", PI_TEXT}}},
        {"+/-", {message("訳わかんないボタン押すな！")}},
        {"sqrt", {message("ごめん！わかんない！"), {"display", "ｍ（＊＿＊）ｍ"}}},
        {"MC", {message("「MC」？\r何かしゃべれって言うの？無理言うな！"), {"label", ""}}},
        {"MR", {message("そんな難しい要求するな！"), {"label", "(･_･)"}}},
        {"MS", {message("「MS」？\rマイクロソフトのことか？"), {"label", "(C)"}}},
        {"M+", {message("そのくらい覚えとけ！"), {"label", "怒"}}},
        {"CE",
         {message("何？\r「Ｃ」と何が違うの？"),
          message("ま、こんな感じかな？"),
          {"display", "12CE"}}},
        {"Copy", {message("コピーしてどうするの？\rこのくらい転記しろ！")}},
        {"End", {message("もっといじってー！")}},
        {"Hutsu", {message("「普通の電卓」って？\r俺のどこが普通じゃないって言うの？")}},
        {"Kansuu",
         {message("「関数電卓」なんてどうせ使いこなせないでしょ？\r意味ないことするな！ ", mb::ok,
                  "; 電卓; ")}},
        {"Topic", {message("電卓の何を検索しようっていうの？")}},
        {"Version", {message("バージョン２になっちゃった！")}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.key);
        Calculator calc;
        // The operator makes Cmd, Wrk1 and Wrk2 non-zero, so a reply that cleared them would be
        // noticed.
        calc.play("1 2 +");
        calc.w.calls.clear();
        const CalculatorState before = calc.s;
        calc.press(c.key);
        EXPECT_EQ(calc.w.calls, c.calls);
        EXPECT_EQ(calc.s.Total, "0");
        // Everything but Total survives the reply.
        EXPECT_EQ(calc.s.Cmd, before.Cmd);
        EXPECT_EQ(calc.s.i, before.i);
        EXPECT_EQ(calc.s.j, before.j);
        EXPECT_DOUBLE_EQ(calc.s.Wrk1, before.Wrk1);
        EXPECT_DOUBLE_EQ(calc.s.Wrk2, before.Wrk2);
        // Same reply on every press.
        calc.w.calls.clear();
        // CE appends to whatever is displayed, so without this its second press would give
        // "12CECE" and not match.
        calc.w.display = "12";
        calc.press(c.key);
        EXPECT_EQ(calc.w.calls, c.calls);
    }
}

struct SequenceCase {
    const char* name;
    const char* keys;
    const char* display;
    const char* label;
};

// A number thrown away counts as zero: after "1 2 +/-" the sum with 34 is 34, not 46. Once an
// operator has been pressed the 12 is already an operand, so MR in between still gives 46.
TEST(JokeReplies, RepliesInsideCalculations) {
    const SequenceCase cases[] = {
        {"display_kept_then_replaced", "1 2 +/-", "12", ""},
        {"next_digit_starts_afresh", "1 2 +/- 3", "3", ""},
        {"thrown_away_number_gives_zero_operand", "1 2 +/- + 3 4 =", " 34", ""},
        {"pending_operator_survives", "1 2 + MR 3 4 =", " 46", "(･_･)"},
        {"ce_twice", "CE CE", "0CECE", ""},
        {"mc_after_mr", "MR MC", "0", ""},
        {"sqrt_then_equals", "sqrt =", "アホーアホーアホーアホーアホー", ""},
        {"end_keeps_running", "End 5", "5", ""},
    };
    play_each(cases, [](const SequenceCase& c, const Calculator& calc) {
        EXPECT_EQ(calc.w.display, c.display);
        EXPECT_EQ(calc.w.memory_label, c.label);
        EXPECT_FALSE(calc.w.ended);
    });
}

} // namespace
} // namespace quibo::testing
