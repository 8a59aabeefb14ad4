// Presses keys by caption ("1 2 + 3 =") on a logic-only calculator.
#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "calculator_state.h"
#include "digit_entry.h"
#include "fake_window_services.h"
#include "joke_replies.h"
#include "operators.h"
#include "prank_modes.h"
#include "random_pick.h"

namespace quibo::testing {

struct Calculator {
    CalculatorState s;
    FakeWindowServices w;
    RandomSource random;

    // Tests start from the state the program has after loading, and may then set fields of s or w
    // before playing keys.
    Calculator() { frmCalc_Load(s); }

    void press(const std::string& key) {
        using Handler = void (*)(CalculatorState&, WindowServices&);
        // Built once and shared by all calculators, which works because the handlers get the state
        // and the window as arguments.
        static const std::pair<const char*, Handler> keys[] = {
            {"0", cmd0_Click},
            {"1", cmd1_Click},
            {"2", cmd2_Click},
            {"3", cmd3_Click},
            {"4", cmd4_Click},
            {"5", cmd5_Click},
            {"6", cmd6_Click},
            {"7", cmd7_Click},
            {"8", cmd8_Click},
            {"9", cmd9_Click},
            {"+", cmdT_Click},
            {"-", cmdH_Click},
            {"*", cmdK_Click},
            {"/", cmdW_Click},
            {"=", cmdEq_Click},
            {"Back", cmdBk_Click},
            {".", cmd_Click},
            {"+/-", cmdf_Click},
            {"sqrt", cmdSQRT_Click},
            {"MC", cmdMC_Click},
            {"MR", cmdMR_Click},
            {"MS", cmdMS_Click},
            {"M+", cmdMT_Click},
            {"CE", cmdCE_Click},
            {"1/x", CMD1x_Click},
            {"C", cmdC_Click},
            {"Copy", MnuCopy_Click},
            {"Paste", MnuPaste_Click},
            {"End", MnuEnd_Click},
            {"Hutsu", MnuHutsu_Click},
            {"Kansuu", MnuKansuu_Click},
            {"Keta", MnuKeta_Click},
            {"Topic", MnuTopic_Click},
            {"Version", MnuVeasion_Click},
        };
        // Stands outside the table because its handler also takes the random source and so does
        // not fit the Handler type.
        if (key == "%") {
            cmdP_Click(s, w, random);
            return;
        }
        for (const auto& [caption, handler] : keys) {
            if (key == caption) {
                handler(s, w);
                return;
            }
        }
        // A mistyped caption fails the test but does not stop it; the keys after it are still
        // pressed.
        ADD_FAILURE() << "no key " << key;
    }

    // Keys separated by blanks; "%:YN" presses "%" and answers its Yes/No
    // boxes Yes, then No.
    void play(const std::string& sequence) {
        std::istringstream in(sequence);
        std::string token;
        while (in >> token) {
            std::string key = token;
            // A token that begins with a colon is not split and is looked up whole.
            if (auto colon = token.find(':'); colon != std::string::npos && colon > 0) {
                key = token.substr(0, colon);
                // The answers are queued before the press because the handler asks while it runs.
                // Any letter but Y means No, and answers left over stay queued for later boxes.
                for (char answer : token.substr(colon + 1))
                    w.yes_no_answers.push_back(answer == 'Y' ? id::yes : id::no);
            }
            press(key);
        }
    }
};

// Plays each case's keys on a calculator fresh from start-up and hands both
// to `check`, under the case's name.
template <class Cases, class Check> void play_each(const Cases& cases, Check check) {
    // A case type needs only a name and keys; the rest of it is for check to read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew inside the loop, so no state, recorded call or queued answer passes from one
        // case to the next.
        Calculator calc;
        calc.play(c.keys);
        check(c, calc);
    }
}

} // namespace quibo::testing
