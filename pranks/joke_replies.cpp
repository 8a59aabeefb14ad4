/*
 * Answers clicks with fixed boxes and leaves the requested work undone. A handler here runs
 * straight through: its boxes, then Total, then at most one write to the display or the memory
 * label. The boxes are modal, so Total and the screen stay as they were until the last one is
 * closed. No handler reads Total or the mode j, so they work the same in every prank mode.
 */
#include "joke_replies.h"

namespace quibo {

void cmd_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("小数点なんて使うの？みみっちい奴だなあ。", mb::ok, "電卓");
    w.show_message("しょうがない、やってやるか・・・。今回限りだぞ！", mb::ok, "電卓");
    s.Total = "0";
    // The display and Total part here: the screen shows this text while Total holds "0".
    w.set_display_text(
        "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679∞");
}

void cmdf_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("訳わかんないボタン押すな！", mb::ok, "電卓");
    s.Total = "0";
}

void cmdSQRT_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("ごめん！わかんない！", mb::ok, "電卓");
    s.Total = "0";
    w.set_display_text("ｍ（＊＿＊）ｍ");
}

void cmdMC_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("「MC」？\r何かしゃべれって言うの？無理言うな！", mb::ok, "電卓");
    s.Total = "0";
    w.set_memory_label("");
}

void cmdMR_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("そんな難しい要求するな！", mb::ok, "電卓");
    s.Total = "0";
    w.set_memory_label("(･_･)");
}

void cmdMS_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("「MS」？\rマイクロソフトのことか？", mb::ok, "電卓");
    s.Total = "0";
    // The label is replaced, not extended, so it shows the mark of the memory key clicked last.
    w.set_memory_label("(C)");
}

void cmdMT_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("そのくらい覚えとけ！", mb::ok, "電卓");
    s.Total = "0";
    w.set_memory_label("怒");
}

void cmdCE_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("何？\r「Ｃ」と何が違うの？", mb::ok, "電卓");
    w.show_message("ま、こんな感じかな？", mb::ok, "電卓");
    s.Total = "0";
    // The mark is added to the text on screen: "12" becomes "12CE", and a second click makes it
    // "12CECE".
    w.set_display_text(w.display_text() + "CE");
}

void MnuCopy_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("コピーしてどうするの？\rこのくらい転記しろ！", mb::ok, "電卓");
    s.Total = "0";
}

// The program keeps running, since end_program is not called.
void MnuEnd_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("もっといじってー！", mb::ok, "電卓");
    s.Total = "0";
}

void MnuHutsu_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("「普通の電卓」って？\r俺のどこが普通じゃないって言うの？", mb::ok, "電卓");
    s.Total = "0";
}

void MnuKansuu_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("「関数電卓」なんてどうせ使いこなせないでしょ？\r意味ないことするな！ ", mb::ok,
                   "; 電卓; ");
    s.Total = "0";
}

void MnuTopic_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("電卓の何を検索しようっていうの？", mb::ok, "電卓");
    s.Total = "0";
}

void MnuVeasion_Click(CalculatorState& s, WindowServices& w) {
    w.show_message("バージョン２になっちゃった！", mb::ok, "電卓");
    s.Total = "0";
}

} // namespace quibo
