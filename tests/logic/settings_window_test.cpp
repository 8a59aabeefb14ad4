/*
 * Checks the logic behind the settings dialog without a real window. The tests call the load, OK
 * and cancel handlers with a fake set of controls, then read what the handlers left in those
 * controls, in the settings state or in the calculator's recorded window calls. Load fills the
 * three captions from the statement lists, OK turns the ticked captions into display text, and
 * cancel leaves the display alone. The last two tests cover the random draw over many openings and
 * the exact content of the lists.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "keypad.h"
#include "settings_window.h"
#include "statements.h"

namespace quibo::testing {
namespace {

// Keeps everything the handlers write in public fields, so a test can preset captions and ticks
// and inspect the result afterwards. Boxes are numbered from 1 and the arrays from 0: box 3 uses
// captions[2]. The number has to be 1 to 3, since it is used as an index unchecked.
class FakeSettingsControls : public SettingsControls {
  public:
    std::vector<std::string> font_items;
    std::string captions[3];
    bool ticks[3] = {false, false, false};
    bool unloaded = false;

    void add_font_item(const std::string& text) override { font_items.push_back(text); }
    void set_check_caption(int box, const std::string& text) override { captions[box - 1] = text; }
    std::string check_caption(int box) override { return captions[box - 1]; }
    bool is_checked(int box) override { return ticks[box - 1]; }
    void unload() override { unloaded = true; }
};

// Gives the 1-based row of the first equal caption, so a match in the third element returns 2 + 1
// = 3, and 0 is free to mean "not in the list".
int row_of(const StatementList& list, const std::string& caption) {
    auto found = std::find(list.begin(), list.end(), caption);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin()) + 1;
}

TEST(SettingsWindow, LoadDrawsOneStatementFromEachList) {
    Calculator calc;
    // Starts non-empty, so the check for "" below passes only if loading cleared it.
    SettingsState opt{"left over"};
    FakeSettingsControls controls;
    frmOpt_Load(opt, controls, calc.random);
    EXPECT_EQ(opt.opt, "");
    EXPECT_EQ(controls.font_items, (std::vector<std::string>{"ゴシック", "明朝"}));
    EXPECT_NE(row_of(CHK1_STATEMENTS, controls.captions[0]), 0);
    EXPECT_NE(row_of(CHK2_STATEMENTS, controls.captions[1]), 0);
    EXPECT_NE(row_of(CHK3_STATEMENTS, controls.captions[2]), 0);
}

TEST(SettingsWindow, OkWritesTheTickedStatementsEachWithAComma) {
    struct Case {
        const char* name;
        bool ticks[3];
        std::string expected;
    };
    const Case cases[] = {
        {"first_and_third", {true, false, true}, "A,C,"},
        {"none", {false, false, false}, ""},
        {"all", {true, true, true}, "A,B,C,"},
        {"second", {false, true, false}, "B,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator calc;
        calc.play("1 2 +");
        const CalculatorState before = calc.s;
        // Drops what playing the keys recorded, because the whole call list is compared below.
        calc.w.calls.clear();
        SettingsState opt;
        FakeSettingsControls controls;
        controls.captions[0] = "A";
        controls.captions[1] = "B";
        controls.captions[2] = "C";
        std::copy(std::begin(c.ticks), std::end(c.ticks), controls.ticks);
        cmdOK_Click(opt, controls, calc.w);
        // Exactly one message and then one display call, in that order. The last statement has a
        // comma too, and with nothing ticked the display call is still made, with an empty text.
        EXPECT_EQ(calc.w.calls,
                  (std::vector<Call>{message("設定を反映します。"), {"display", c.expected}}));
        EXPECT_TRUE(controls.unloaded);
        EXPECT_EQ(calc.s.Total, before.Total);
        EXPECT_EQ(calc.s.Cmd, before.Cmd);
        EXPECT_DOUBLE_EQ(calc.s.Wrk1, before.Wrk1);
    }
}

TEST(SettingsWindow, NextDigitReplacesTheStatementsAndCancelTouchesNothing) {
    Calculator calc;
    calc.play("1 2");
    SettingsState opt;
    FakeSettingsControls controls;
    frmOpt_Load(opt, controls, calc.random);
    controls.ticks[0] = true;
    cmdOK_Click(opt, controls, calc.w);
    EXPECT_EQ(calc.w.display, controls.captions[0] + ",");
    // Only the display shows the statement; the number being entered is still "12", which is why
    // the next digit gives "123".
    EXPECT_EQ(calc.s.Total, "12");
    calc.play("3");
    EXPECT_EQ(calc.w.display, "123");

    Calculator cancelled;
    cancelled.play("4 5");
    cancelled.w.calls.clear();
    SettingsState opt2;
    FakeSettingsControls controls2;
    // With a box ticked, a cancel that behaved like OK would add a display call and fail the
    // comparison.
    controls2.ticks[1] = true;
    cmdCancel_Click(opt2, controls2, cancelled.w);
    EXPECT_EQ(cancelled.w.calls, std::vector<Call>{message("設定を破棄します。")});
    EXPECT_EQ(cancelled.w.display, "45");
    EXPECT_TRUE(controls2.unloaded);
}

TEST(SettingsWindow, OpeningsDrawEveryRowAndUnrelatedCombinations) {
    RandomSource random;
    std::set<int> rows[3];
    std::set<std::tuple<int, int, int>> combinations;
    // One random source serves all openings. With even, independent draws, 3000 of them reach
    // about 950 of the 1000 combinations, so the limit of 800 leaves ample room for chance. A
    // caption from outside its list would put a 0 in its set and fail the comparison of rows.
    for (int k = 0; k < 3000; ++k) {
        SettingsState opt;
        FakeSettingsControls controls;
        frmOpt_Load(opt, controls, random);
        int r1 = row_of(CHK1_STATEMENTS, controls.captions[0]);
        int r2 = row_of(CHK2_STATEMENTS, controls.captions[1]);
        int r3 = row_of(CHK3_STATEMENTS, controls.captions[2]);
        rows[0].insert(r1);
        rows[1].insert(r2);
        rows[2].insert(r3);
        combinations.insert({r1, r2, r3});
    }
    for (const auto& seen : rows)
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Tied picks would give about ten combinations; free ones fill most of 1000.
    EXPECT_GT(combinations.size(), 800u);
}

// The lists as designed, row by row: a statement "corrected" in the table
// would show nowhere else, since every window test reads the same table.
TEST(SettingsWindow, ListsHoldTheDesignedStatementsInTheirRows) {
    const char* const designed[10][3] = {
        {"今日の夕食はカレーがいい", "明日は晴れいい", "残業なんて大嫌い"},
        {"おせちよりピザが好き", "震災が来ても自分だけ生き残れる", "やっぱりスーパードライだな"},
        {"生まれ変わるならカメになりたい", "ぺるもさんが好き", "パソコンなんて大嫌い"},
        {"カラオケに行きたい", "今日、紙で手を切った", "犬より猫が好き"},
        {"ビールが飲みたい", "自分は意志が弱い", "自分の良い所を10以上言える"},
        {"サザエさんを見ると憂鬱になる", "霧野マルグリットの首の傾きが気になる", "最近太ってきた"},
        {"泳ぐのは苦手", "ラーメンはスープも飲み干す", "親にもぶたれたことがない"},
        {"動物に似ていると言われる", "早く帰りたい", "結婚したい"},
        {"あの頃は良かった", "はっきり言って音痴である", "自分は足が臭い"},
        {"最近抜け毛が気になる", "誰かに見られている気がする", "このチェック項目は初めて見た"},
    };
    // The lists are indexed list first and the table row first, so designed[row][list] matches
    // (*lists[list])[row].
    const StatementList* lists[3] = {&CHK1_STATEMENTS, &CHK2_STATEMENTS, &CHK3_STATEMENTS};
    for (int row = 0; row < 10; ++row)
        for (int list = 0; list < 3; ++list)
            EXPECT_STREQ((*lists[list])[row], designed[row][list])
                << "list " << list + 1 << ", row " << row + 1;
}

} // namespace
} // namespace quibo::testing
