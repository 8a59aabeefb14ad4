/*
 * Runs the pranks as a small state machine held in s.j, where 0 is the plain mode. CMD1x_Click,
 * MnuKeta_Click and MnuPaste_Click set it to 1, 2 and 3 and give one key an armed look. The three
 * key handlers test only whether j is 0, so arming one key changes the answer of all three: after
 * MnuPaste_Click, "C" asks its quit question too. A key handler restores only its own key's look.
 */
#include "prank_modes.h"

namespace quibo {

void CMD1x_Click(CalculatorState& s, WindowServices& w) {
    if (s.j == 0) {
        w.show_message("っちゅーか、電卓にこんな訳わからんボタンいらないだろ！", mb::ok, "電卓");
        s.Total = "0";
        w.set_key_caption(Key::CMD1x, "終了");
        w.set_key_colour(Key::CMD1x, COLOUR_WHITE);
        s.j = 1;
        return;
    }
    // Yes changes neither j nor the key, so the next click asks again; No is the way back to
    // "1/x".
    if (w.show_message("終わりにしたいの？", mb::yes_no + mb::icon_question, "電卓") == id::yes) {
        w.show_message("やだよー、だ！", mb::ok, "電卓");
    } else {
        w.show_message("え？まだ使うの？\rもしかして、暇なの？", mb::ok, "電卓");
        w.set_key_caption(Key::CMD1x, "1/x");
        w.set_key_colour(Key::CMD1x, COLOUR_LIGHT_CYAN);
        s.j = 0;
    }
}

void cmdC_Click(CalculatorState& s, WindowServices& w) {
    if (s.j == 0) {
        s.Total = "0";
        w.set_display_text(s.Total);
        return;
    }
    if (w.show_message("え？もういいの？", mb::yes_no + mb::icon_question, "電卓") == id::yes) {
        w.show_message("終了します。", mb::ok, "電卓");
        w.hide_calculator_window();
        // This box opens while the calculator is hidden, and the window comes back only once it is
        // closed.
        w.show_message("なーんてね。うっそー。", mb::ok, "電卓");
        w.show_calculator_window();
    } else {
        w.show_message("ふう、あぶないあぶない・・・。", mb::ok, "電卓");
    }
    // Both answers end here, so one armed click is enough to return to the plain mode.
    w.set_key_caption(Key::cmdC, "C");
    w.set_key_colour(Key::cmdC, COLOUR_LIGHT_RED);
    s.j = 0;
}

void cmdP_Click(CalculatorState& s, WindowServices& w, RandomSource& random) {
    if (s.j == 0) {
        w.show_message("うーん、そうだねえ・・・。", mb::ok, "電卓");
        w.show_message("よし、決めた！", mb::ok, "電卓");
        s.Total = "0";
        w.set_display_text(w.display_text() + "％");
        return;
    }
    if (w.show_message("いいの？知らないよ？", mb::yes_no + mb::icon_question, "電卓") != id::yes) {
        w.show_message("そうだろ？もっと使うだろ？", mb::ok, "電卓");
        w.set_key_caption(Key::cmdP, "%");
        w.set_key_colour(Key::cmdP, COLOUR_LIGHT_CYAN);
        s.j = 0;
        return;
    }
    // No to this second question changes nothing, so the next click starts again from the first
    // one.
    if (w.show_message("ほんとに？", mb::yes_no + mb::icon_question, "電卓") != id::yes)
        return;
    w.show_message("やだよー、もっと遊んでよー！", mb::ok, "電卓");
    w.set_key_caption(Key::cmdP, "%");
    w.set_key_colour(Key::cmdP, COLOUR_LIGHT_CYAN);
    s.z = static_cast<float>(random_pick(random, 9));
}

void MnuKeta_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("桁なんて区切っても意味ないのに・・・。", mb::ok, "電卓");
    w.set_key_caption(Key::cmdC, "さよなら");
    w.set_key_colour(Key::cmdC, COLOUR_GREEN);
    // The look and the mode are set before the warning box, so the key is already armed while that
    // box is open.
    s.j = 2;
    w.show_message("あれ！？間違った！", mb::icon_warning, "電卓");
    s.Total = "0";
}

void MnuPaste_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("何を貼り付けようっていうの？", mb::ok, "電卓");
    w.set_key_caption(Key::cmdP, "(*o*)/");
    w.set_key_colour(Key::cmdP, COLOUR_YELLOW);
    s.j = 3;
    w.show_message("頭悪いんじゃない？", mb::ok, "電卓");
    s.Total = "0";
}

} // namespace quibo
