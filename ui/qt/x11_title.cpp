#include "x11_title.h"

#include <cstdint>
#include <string>

#include <QEvent>
#include <QWidget>
#include <iconv.h>
#include <xcb/xcb.h>

#include "x11_connection.h"

namespace quibo {

namespace {

constexpr char COMPOUND_TEXT_ATOM[] = "COMPOUND_TEXT";
// Designations of the right half (G1): JIS X 0208, and back to Latin-1.
constexpr char RIGHT_HALF_JIS_X_0208[] = "\x1b$)B";
constexpr char RIGHT_HALF_LATIN_1[] = "\x1b-A";

// One character in EUC-JP, whose two-byte codes are JIS X 0208 with the high
// bits set; empty if it has none.
std::string euc_jp(char32_t c) {
    iconv_t to_euc = iconv_open("EUC-JP", "UTF-32LE");
    if (to_euc == reinterpret_cast<iconv_t>(-1))
        return {};
    char in[4] = {static_cast<char>(c & 0xff), static_cast<char>((c >> 8) & 0xff),
                  static_cast<char>((c >> 16) & 0xff), static_cast<char>((c >> 24) & 0xff)};
    char out[8];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    const bool converted =
        iconv(to_euc, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(to_euc);
    return converted ? std::string(out, static_cast<std::size_t>(out_at - out)) : std::string();
}

bool is_jis_x_0208(const std::string& euc) {
    return euc.size() == 2 && static_cast<unsigned char>(euc[0]) >= 0xa1 &&
           static_cast<unsigned char>(euc[1]) >= 0xa1;
}

// ASCII in the left half; kanji and kana (JIS X 0208) or Latin-1 in the right.
std::string compound_text(const QString& title) {
    std::string out;
    bool right_half_jis = false;
    for (char32_t c : title.toUcs4()) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (const std::string euc = euc_jp(c); is_jis_x_0208(euc)) {
            if (!right_half_jis)
                out += RIGHT_HALF_JIS_X_0208;
            right_half_jis = true;
            out += euc;
            continue;
        }
        if (right_half_jis)
            out += RIGHT_HALF_LATIN_1;
        right_half_jis = false;
        out += c >= 0xa0 && c <= 0xff ? static_cast<char>(c) : '?';
    }
    return out;
}

void write_wm_name(QWidget& window) {
    xcb_connection_t* connection = xcb_connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_atom_t type = intern_atom(connection, COMPOUND_TEXT_ATOM);
    if (type == XCB_ATOM_NONE)
        return;
    const std::string text = compound_text(window.windowTitle());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_NAME, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
    xcb_flush(connection);
}

// After Qt's own writes: the title is written when the native window is made
// (before Show) and on every change (before WindowTitleChange).
class TitleWriter : public QObject {
    Q_OBJECT

  public:
    explicit TitleWriter(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange))
            write_wm_name(window_);
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

void keep_x11_title_readable(QWidget& window) { new TitleWriter(window); }

} // namespace quibo

#include "x11_title.moc"
