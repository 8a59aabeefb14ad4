// The program's own texts, as the windows and boxes must show them.
#pragma once

namespace quibo::texts {

// Also the ProductName expected in the version record. The constants here are arrays that decay to
// pointers, so a comparison needs a std::wstring on one side; with two bare constants it would
// compare addresses.
inline constexpr wchar_t CALC_CAPTION[] = L"QUIBO電卓";
inline constexpr wchar_t TITLE[] = L"電卓";
// Begins with 雷 where TITLE has 電. The two look alike but are different characters, so a check for
// one title fails on the other.
inline constexpr wchar_t TITLE_ENDING[] = L"雷卓";
// The space after each semicolon belongs to the text, the one at the very end too.
inline constexpr wchar_t TITLE_KANSUU[] = L"; 電卓; ";
inline constexpr wchar_t MENU_EDIT[] = L"編集(&E)";
inline constexpr wchar_t MENU_VIEW[] = L"表示(&V)";
inline constexpr wchar_t MENU_HELP[] = L"ヘルプ(&H)";
// Unlike the other menu texts it holds no &, so no letter is underlined. The tests compare menu
// texts with their & signs in place, so these must stay.
inline constexpr wchar_t MENU_OPT[] = L"設定(O)";
// Stops before the shortcut; the menu test appends a tab and Ctrl+C itself.
inline constexpr wchar_t MENU_COPY[] = L"コピー(&C)";
inline constexpr wchar_t MENU_PASTE[] = L"貼り付け(&P)";
inline constexpr wchar_t MENU_END[] = L"電卓の終了(&X)";
inline constexpr wchar_t MENU_HUTSU[] = L"普通の電卓(&T)";
inline constexpr wchar_t MENU_KANSUU[] = L"関数電卓(&S)";
inline constexpr wchar_t MENU_KETA[] = L"桁を区切る(&I)";
inline constexpr wchar_t MENU_TOPIC[] = L"トピックの検索(&H)";
inline constexpr wchar_t MENU_VEASION[] = L"バージョン情報(&A)";
inline constexpr wchar_t FILE_DESCRIPTION[] = L"ｍ（・＿・）ｍ";
inline constexpr wchar_t FILE_VERSION[] = L"1.00";
// The gaps are full-width spaces (U+3000); ordinary spaces would not match.
inline constexpr wchar_t FAREWELL[] = L"サヨナラ　サヨナラ　サヨナラ";
inline constexpr wchar_t ENDING_1[] = L"良くぞ見破ったな！";
inline constexpr wchar_t ENDING_2[] = L"天晴れ！";
inline constexpr wchar_t ENDING_3[] = L"再見！";
inline constexpr wchar_t REFUSAL[] = L"そんな計算、いちいち電卓で計算するな！";
inline constexpr wchar_t REFUSAL_DISPLAY[] = L"アホーアホーアホーアホーアホー";
inline constexpr wchar_t DIVISION_BY_ZERO[] = L"０で割るなっちゅーに！";
inline constexpr wchar_t POINT_1[] = L"小数点なんて使うの？みみっちい奴だなあ。";
inline constexpr wchar_t POINT_2[] = L"しょうがない、やってやるか・・・。今回限りだぞ！";
// A hundred decimals of pi and an infinity sign: 1 + 1 + 100 + 1 = 103 characters, so a buffer for
// it needs 104 with the terminating null.
inline constexpr wchar_t PI_TEXT[] =
    L"3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679∞";
inline constexpr wchar_t SIGN[] = L"訳わかんないボタン押すな！";
inline constexpr wchar_t SQRT[] = L"ごめん！わかんない！";
inline constexpr wchar_t SQRT_DISPLAY[] = L"ｍ（＊＿＊）ｍ";
inline constexpr wchar_t MC_1[] = L"「MC」？";
inline constexpr wchar_t MC_2[] = L"何かしゃべれって言うの？無理言うな！";
inline constexpr wchar_t MR[] = L"そんな難しい要求するな！";
inline constexpr wchar_t MR_LABEL[] = L"(･_･)";
inline constexpr wchar_t MS_1[] = L"「MS」？";
inline constexpr wchar_t MS_2[] = L"マイクロソフトのことか？";
inline constexpr wchar_t MS_LABEL[] = L"(C)";
inline constexpr wchar_t MT[] = L"そのくらい覚えとけ！";
inline constexpr wchar_t MT_LABEL[] = L"怒";
inline constexpr wchar_t CE_1[] = L"何？";
inline constexpr wchar_t CE_2[] = L"「Ｃ」と何が違うの？";
inline constexpr wchar_t CE_3[] = L"ま、こんな感じかな？";
inline constexpr wchar_t COPY_1[] = L"コピーしてどうするの？";
inline constexpr wchar_t COPY_2[] = L"このくらい転記しろ！";
inline constexpr wchar_t END[] = L"もっといじってー！";
inline constexpr wchar_t HUTSU_1[] = L"「普通の電卓」って？";
inline constexpr wchar_t HUTSU_2[] = L"俺のどこが普通じゃないって言うの？";
inline constexpr wchar_t KANSUU_1[] = L"「関数電卓」なんてどうせ使いこなせないでしょ？";
// Ends in a space, which an exact comparison needs.
inline constexpr wchar_t KANSUU_2[] = L"意味ないことするな！ ";
inline constexpr wchar_t TOPIC[] = L"電卓の何を検索しようっていうの？";
inline constexpr wchar_t VEASION[] = L"バージョン２になっちゃった！";
inline constexpr wchar_t CAPTION_QUIT[] = L"終了";
inline constexpr wchar_t CAPTION_GOODBYE[] = L"さよなら";
inline constexpr wchar_t CAPTION_PASTE[] = L"(*o*)/";
inline constexpr wchar_t RECIPROCAL_ARM[] =
    L"っちゅーか、電卓にこんな訳わからんボタンいらないだろ！";
inline constexpr wchar_t RECIPROCAL_ASK[] = L"終わりにしたいの？";
inline constexpr wchar_t RECIPROCAL_YES[] = L"やだよー、だ！";
inline constexpr wchar_t RECIPROCAL_NO_1[] = L"え？まだ使うの？";
inline constexpr wchar_t RECIPROCAL_NO_2[] = L"もしかして、暇なの？";
inline constexpr wchar_t CLEAR_ASK[] = L"え？もういいの？";
inline constexpr wchar_t CLEAR_YES_1[] = L"終了します。";
inline constexpr wchar_t CLEAR_YES_2[] = L"なーんてね。うっそー。";
inline constexpr wchar_t CLEAR_NO[] = L"ふう、あぶないあぶない・・・。";
inline constexpr wchar_t PERCENT_1[] = L"うーん、そうだねえ・・・。";
inline constexpr wchar_t PERCENT_2[] = L"よし、決めた！";
// The full-width sign (U+FF05), not the ASCII percent sign.
inline constexpr wchar_t PERCENT_SIGN[] = L"％";
inline constexpr wchar_t PERCENT_ASK_1[] = L"いいの？知らないよ？";
inline constexpr wchar_t PERCENT_NO[] = L"そうだろ？もっと使うだろ？";
inline constexpr wchar_t PERCENT_ASK_2[] = L"ほんとに？";
inline constexpr wchar_t PERCENT_YES[] = L"やだよー、もっと遊んでよー！";
inline constexpr wchar_t KETA_1[] = L"桁なんて区切っても意味ないのに・・・。";
inline constexpr wchar_t KETA_2[] = L"あれ！？間違った！";
inline constexpr wchar_t PASTE_1[] = L"何を貼り付けようっていうの？";
inline constexpr wchar_t PASTE_2[] = L"頭悪いんじゃない？";
// The window's caption, without the (O) that MENU_OPT carries.
inline constexpr wchar_t SETTINGS_CAPTION[] = L"設定";
inline constexpr wchar_t SETTINGS_OK[] = L"設定を反映します。";
inline constexpr wchar_t SETTINGS_CANCEL[] = L"設定を破棄します。";
inline constexpr wchar_t FONT_GOTHIC[] = L"ゴシック";
inline constexpr wchar_t FONT_MINCHO[] = L"明朝";
// Serves twice: as the text of lblF and as the accessible name expected for cboF, which has no
// caption of its own.
inline constexpr wchar_t LABEL_FONT[] = L"フォント";
// Likewise the text of lblKeta and the spoken name of txtKeta.
inline constexpr wchar_t LABEL_DIGITS[] = L"最大桁数";
// The letters are full-width and the space between the words is an ordinary one; a font name has
// to match in this detail.
inline constexpr wchar_t FONT_FACE[] = L"ＭＳ ゴシック";

} // namespace quibo::texts
