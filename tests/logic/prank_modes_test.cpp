/*
 * Plays the joke keys and checks what they do to the mode j, the looks of three keys, the message
 * boxes and the secret digit z. From mode 0, "1/x" leads to mode 1, "Keta" to 2 and "Paste" to 3;
 * while the mode is not 0, "1/x", "C" and "%" ask yes-or-no questions whose answers follow the
 * colon in the key text. Two yeses to "%" draw the digit, and pressing that digit in mode 3 ends
 * the program. The first tests check single steps, the later ones the whole path and the draws.
 */
#include <set>

#include <gtest/gtest.h>

#include "keypad.h"

namespace quibo::testing {
namespace {

// Caption and colour change together when a key is armed or restored, so they are compared as one
// value.
struct Look {
    std::string caption;
    Colour colour;
    bool operator==(const Look&) const = default;
};

Look look(const Calculator& calc, Key key) {
    return {calc.w.captions.at(key), calc.w.colours.at(key)};
}

// An armed look does not prove that a key will ask its question: that depends on the mode, and a
// key can stay armed after the mode is back at 0.
const Look ONE_X_NORMAL{"1/x", COLOUR_LIGHT_CYAN};
const Look ONE_X_ARMED{"終了", COLOUR_WHITE};
const Look C_NORMAL{"C", COLOUR_LIGHT_RED};
const Look C_ARMED{"さよなら", COLOUR_GREEN};
const Look P_NORMAL{"%", COLOUR_LIGHT_CYAN};
const Look P_ARMED{"(*o*)/", COLOUR_YELLOW};

struct StateCase {
    const char* name;
    // Letters after a colon answer that key's questions in order: "%:YN" says yes to the first and
    // no to the second.
    const char* keys;
    int j;
    Look one_x;
    Look c;
    Look p;
    const char* display;
};

// Each dialogue restores only its own key. After "1/x %:N" the mode is 0 but "1/x" still looks
// armed, and after "Keta 1/x:N" a press of "C" merely clears. "Paste" keeps the display but makes
// the next digit start afresh: 1 2 Paste 5 shows 5.
TEST(PrankModes, KeySequencesMoveTheModeAndTheLooks) {
    const StateCase cases[] = {
        {"one_x_arms", "1/x", 1, ONE_X_ARMED, C_NORMAL, P_NORMAL, "0"},
        {"one_x_yes_stays_armed", "1/x 1/x:Y", 1, ONE_X_ARMED, C_NORMAL, P_NORMAL, "0"},
        {"one_x_no_restores", "1/x 1/x:N", 0, ONE_X_NORMAL, C_NORMAL, P_NORMAL, "0"},
        {"keta_then_one_x_no", "Keta 1/x:N", 0, ONE_X_NORMAL, C_ARMED, P_NORMAL, "0"},
        {"armed_c_clears_when_normal", "Keta 1/x:N 1 2 C", 0, ONE_X_NORMAL, C_ARMED, P_NORMAL, "0"},
        {"percent_plays_for_one_x", "1/x %:N", 0, ONE_X_ARMED, C_NORMAL, P_NORMAL, "0"},
        {"one_x_rearms_after_percent_no", "1/x %:N 1/x", 1, ONE_X_ARMED, C_NORMAL, P_NORMAL, "0"},
        {"paste_percent_yes_yes", "Paste %:YY", 3, ONE_X_NORMAL, C_NORMAL, P_NORMAL, "0"},
        {"paste_percent_yes_no", "Paste %:YN", 3, ONE_X_NORMAL, C_NORMAL, P_ARMED, "0"},
        {"paste_c_yes", "Paste C:Y", 0, ONE_X_NORMAL, C_NORMAL, P_ARMED, "0"},
        {"paste_c_no", "Paste C:N", 0, ONE_X_NORMAL, C_NORMAL, P_ARMED, "0"},
        {"armed_percent_only_appends", "Paste C:N %", 0, ONE_X_NORMAL, C_NORMAL, P_ARMED, "0％"},
        {"percent_twice", "% %", 0, ONE_X_NORMAL, C_NORMAL, P_NORMAL, "0％％"},
        {"paste_keeps_display", "1 2 Paste", 3, ONE_X_NORMAL, C_NORMAL, P_ARMED, "12"},
        {"paste_then_digit_starts_afresh", "1 2 Paste 5", 3, ONE_X_NORMAL, C_NORMAL, P_ARMED, "5"},
        {"keta_from_paste", "Paste Keta", 2, ONE_X_NORMAL, C_ARMED, P_ARMED, "0"},
        {"paste_from_keta", "Keta Paste", 3, ONE_X_NORMAL, C_ARMED, P_ARMED, "0"},
        {"c_in_mode_one", "1/x C:Y", 0, ONE_X_ARMED, C_NORMAL, P_NORMAL, "0"},
    };
    play_each(cases, [](const StateCase& c, const Calculator& calc) {
        EXPECT_EQ(calc.s.j, c.j);
        EXPECT_EQ(look(calc, Key::CMD1x), c.one_x);
        EXPECT_EQ(look(calc, Key::cmdC), c.c);
        EXPECT_EQ(look(calc, Key::cmdP), c.p);
        EXPECT_EQ(calc.w.display, c.display);
        // Together with the next check this fixes the number of questions: none lacked an answer
        // and no answer was left over.
        EXPECT_EQ(calc.w.unanswered_questions, 0);
        EXPECT_TRUE(calc.w.yes_no_answers.empty());
        // A yes to "C" hides the window for a while, and it must be back at the end.
        EXPECT_TRUE(calc.w.visible);
    });
}

struct DialogueCase {
    const char* name;
    // Keys that only bring the calculator into the right mode; their calls are not compared.
    const char* setup;
    const char* keys;
    std::vector<Call> calls;
};

// The order matters as much as the texts: a yes to "C" must hide the window between two boxes and
// show it again before the key's look is restored.
TEST(PrankModes, DialoguesShowTheirBoxesInOrder) {
    constexpr int Q = mb::yes_no + mb::icon_question;
    const DialogueCase cases[] = {
        {"one_x_first",
         "",
         "1/x",
         {message("っちゅーか、電卓にこんな訳わからんボタンいらないだろ！"),
          {"caption", "終了"},
          {"colour", std::to_string(COLOUR_WHITE)}}},
        {"one_x_yes",
         "1/x",
         "1/x:Y",
         {message("終わりにしたいの？", Q), message("やだよー、だ！")}},
        {"one_x_no",
         "1/x",
         "1/x:N",
         {message("終わりにしたいの？", Q),
          message("え？まだ使うの？\rもしかして、暇なの？"),
          {"caption", "1/x"},
          {"colour", std::to_string(COLOUR_LIGHT_CYAN)}}},
        {"c_plain", "1 2", "C", {{"display", "0"}}},
        {"c_yes",
         "Keta",
         "C:Y",
         {message("え？もういいの？", Q),
          message("終了します。"),
          {"hide"},
          message("なーんてね。うっそー。"),
          {"show"},
          {"caption", "C"},
          {"colour", std::to_string(COLOUR_LIGHT_RED)}}},
        {"c_no",
         "Keta",
         "C:N",
         {message("え？もういいの？", Q),
          message("ふう、あぶないあぶない・・・。"),
          {"caption", "C"},
          {"colour", std::to_string(COLOUR_LIGHT_RED)}}},
        {"percent_plain",
         "1 2",
         "%",
         {message("うーん、そうだねえ・・・。"), message("よし、決めた！"), {"display", "12％"}}},
        {"percent_no",
         "Paste",
         "%:N",
         {message("いいの？知らないよ？", Q),
          message("そうだろ？もっと使うだろ？"),
          {"caption", "%"},
          {"colour", std::to_string(COLOUR_LIGHT_CYAN)}}},
        {"percent_yes_no",
         "Paste",
         "%:YN",
         {message("いいの？知らないよ？", Q), message("ほんとに？", Q)}},
        {"percent_yes_yes",
         "Paste",
         "%:YY",
         {message("いいの？知らないよ？", Q),
          message("ほんとに？", Q),
          message("やだよー、もっと遊んでよー！"),
          {"caption", "%"},
          {"colour", std::to_string(COLOUR_LIGHT_CYAN)}}},
        {"keta",
         "",
         "Keta",
         {message("桁なんて区切っても意味ないのに・・・。"),
          {"caption", "さよなら"},
          {"colour", std::to_string(COLOUR_GREEN)},
          message("あれ！？間違った！", mb::icon_warning)}},
        {"paste",
         "",
         "Paste",
         {message("何を貼り付けようっていうの？"),
          {"caption", "(*o*)/"},
          {"colour", std::to_string(COLOUR_YELLOW)},
          message("頭悪いんじゃない？")}},
    };
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator calc;
        calc.play(c.setup);
        // Drops what the setup recorded, so the list holds only the calls of the keys under test.
        calc.w.calls.clear();
        calc.play(c.keys);
        EXPECT_EQ(calc.w.calls, c.calls);
    }
}

// Only the entry is cleared. The first operand and the plus survive, so 12 + 34 gives 46.
TEST(PrankModes, PlainClearKeepsThePendingOperation) {
    Calculator calc;
    calc.play("1 2 + C 3 4 =");
    EXPECT_EQ(calc.w.display, " 46");
}

TEST(PrankModes, ThePasteTrickLeadsToTheEnding) {
    Calculator calc;
    calc.play("Paste %:YY");
    const float drawn = calc.s.z;
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 9);
    // z is a float compared with whole digits, so a drawn 4.5 could never be matched by a key.
    EXPECT_EQ(drawn, static_cast<float>(static_cast<int>(drawn)));
    // Stops as soon as the program ends, because another press would raise called_after_end below.
    for (int d = 1; d <= 9 && !calc.w.ended; ++d)
        calc.press(std::to_string(d));
    EXPECT_TRUE(calc.w.ended);
    EXPECT_FALSE(calc.w.called_after_end);
    EXPECT_EQ(calc.w.display, "サヨナラ　サヨナラ　サヨナラ");

    Calculator closed;
    closed.play("Paste 1 2 3 4 5 6 7 8 9");
    EXPECT_FALSE(closed.w.ended) << "no digit drawn yet";

    // A digit drawn while the way was closed stays valid for a later paste.
    Calculator later;
    // Draws the digit in mode 2, returns to mode 0 through "C", then enters mode 3 without drawing
    // again.
    later.play("Keta %:YY C:N Paste");
    const int digit = static_cast<int>(later.s.z);
    later.press(std::to_string(digit));
    EXPECT_TRUE(later.w.ended);
}

// The "%" dialogue draws from 1 to 9: many draws give each of them, whole,
// and nothing else (no 0, no 10).
TEST(PrankModes, SecretDigitsAreExactlyOneToNine) {
    Calculator calc;
    std::set<float> seen;
    // With nine equally likely digits, the chance that 500 draws miss a given one is (8/9)^500,
    // about 3E-26.
    for (int k = 0; k < 500; ++k) {
        calc.play("Paste %:YY");
        seen.insert(calc.s.z);
    }
    EXPECT_EQ(seen, (std::set<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PrankModes, SecretDigitsFollowTheSameSequenceInEveryRun) {
    // Makes a new calculator on each call, so the sequence must start over with it and not carry
    // on from earlier draws.
    auto draws = [] {
        Calculator calc;
        std::vector<float> out;
        for (int k = 0; k < 20; ++k) {
            calc.play("Paste %:YY");
            out.push_back(calc.s.z);
        }
        return out;
    };
    const std::vector<float> first = draws();
    EXPECT_EQ(first, draws());
    // Guards against a draw that repeats merely because it hardly varies: twenty draws must hold
    // at least four different digits.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 3u);
}

} // namespace
} // namespace quibo::testing
