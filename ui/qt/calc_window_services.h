// WindowServices realised on the Qt calculator window.
#pragma once

#include <functional>

#include "message_box.h"
#include "window_services.h"

namespace quibo {

// Declared but not included, because frm_calc.h itself includes this header.
class frmCalc;

// Holds no display state of its own: text is read from and written to the window's controls.
class CalcWindowServices : public WindowServices {
  public:
    explicit CalcWindowServices(frmCalc& window);

    int show_message(const std::string& text, int style, const std::string& title) override;
    std::string display_text() override;
    void set_display_text(const std::string& text) override;
    void set_key_caption(Key key, const std::string& text) override;
    void set_key_colour(Key key, Colour colour) override;
    void set_memory_label(const std::string& text) override;
    void hide_calculator_window() override;
    void show_calculator_window() override;
    void open_settings_window() override;
    void end_program() override;

    // Tests answer boxes and observe the ending through these.
    void set_message_presenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
    void set_program_ender(std::function<void()> ender) { ender_ = std::move(ender); }

  private:
    // Not owned; the window holds this object as a member and so outlives it.
    frmCalc& window_;
    // Takes the finished box and returns the code of the chosen button.
    MessagePresenter presenter_;
    // The default does not return, but a replacement may, so end_program can come back to its
    // caller.
    std::function<void()> ender_;
};

} // namespace quibo
