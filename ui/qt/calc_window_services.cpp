/*
 * Carries out the program logic's requests on the calculator window, converting between its UTF-8
 * strings and Qt's. Requests go straight to the window's controls, except that showing a box and
 * ending the program pass through replaceable functions.
 */
#include "calc_window_services.h"

#include <cstdio>
#include <cstdlib>

#include "frm_calc.h"

namespace quibo {

namespace {
// The length is passed along, so a zero byte inside the text does not cut it short.
QString from_utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// _Exit runs no destructors or exit handlers and need not flush open streams, hence the explicit
// flush first.
void end_immediately() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
} // namespace

CalcWindowServices::CalcWindowServices(frmCalc& window)
    : window_(window), presenter_(exec_message_box), ender_(end_immediately) {}

// Returns after the presenter has an answer; with the default one, that means after the modal box
// closes.
int CalcWindowServices::show_message(const std::string& text, int style, const std::string& title) {
    auto box = make_message_box(from_utf8(text), style, from_utf8(title), &window_);
    box->setWindowIcon(window_.windowIcon());
    return presenter_(*box);
}

std::string CalcWindowServices::display_text() { return window_.txt0->text().toStdString(); }

void CalcWindowServices::set_display_text(const std::string& text) {
    window_.txt0->setText(from_utf8(text));
}

void CalcWindowServices::set_key_caption(Key key, const std::string& text) {
    window_.key(key)->setText(from_utf8(text));
}

void CalcWindowServices::set_key_colour(Key key, Colour colour) {
    window_.key(key)->set_colour(to_qcolor(colour));
}

void CalcWindowServices::set_memory_label(const std::string& text) {
    window_.lblM->setText(from_utf8(text));
}

void CalcWindowServices::hide_calculator_window() { window_.hide(); }

void CalcWindowServices::show_calculator_window() { window_.show(); }

void CalcWindowServices::open_settings_window() { window_.open_settings_window(); }

void CalcWindowServices::end_program() { ender_(); }

} // namespace quibo
